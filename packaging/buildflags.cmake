# Sets CATCHLINE_CPPFLAGS, CATCHLINE_CXXFLAGS and CATCHLINE_LDFLAGS (lists) to the
# distribution's hardening flags. dpkg-buildflags answers for the machine's
# release, with every hardening feature on as a package's maintainer would ask;
# a packager's own DEB_*FLAGS_APPEND and DEB_BUILD_OPTIONS still apply. Where
# there is no dpkg, the list it gives on Debian today stands in for it.
set(CATCHLINE_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
set(CATCHLINE_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
set(CATCHLINE_LDFLAGS -Wl,-z,relro -Wl,-z,now)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation and debug information are the build type's; the folder
    # maps are set for both of the build's folders elsewhere.
    list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map=|^-fdebug-prefix-map=")
    set(CATCHLINE_${kind} ${flags})
  endforeach()
endif()

# Stack clash and control-flow protection came to dpkg-buildflags after
# Debian 12; hardening-check asks for the second. Each is added where the
# compiler knows it for this processor.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "CATCHLINE_HAS${flag}" known)
  if(NOT flag IN_LIST CATCHLINE_CXXFLAGS)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      list(APPEND CATCHLINE_CXXFLAGS ${flag})
    endif()
  endif()
endforeach()
