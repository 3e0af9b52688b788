# The Windows build, cross-compiled on Debian by tools/windows.sh: only the game,
# against the static Allegro that script builds, as a GUI program (no console
# window) linked statically, with the desktop icon as its window and file icon
# and the project's version in its properties (windows/catchline.rc.in).
set(CATCHLINE_WINDOWS_ALLEGRO "" CACHE PATH "Allegro built for Windows (tools/windows.sh)")
set(CATCHLINE_WINDOWS_ICON "" CACHE FILEPATH "The game's icon as an .ico file")
enable_language(RC)

configure_file(windows/catchline.rc.in ${CMAKE_BINARY_DIR}/catchline.rc @ONLY)
add_executable(catchline WIN32 ${CATCHLINE_RULES} ${CATCHLINE_RECORDS} ${CATCHLINE_REPLAYS} ${CATCHLINE_CORE} ${CATCHLINE_MAIN} ${CATCHLINE_DESKTOP_WINDOW}
  src/windows/sys_wait.cpp src/windows/sys_signals.cpp src/windows/sys_system.cpp src/windows/sys_window.cpp
  src/windows/sys_lost.cpp src/windows/sys_pad.cpp src/windows/pad_makers.cpp src/windows/sys_sound.cpp src/windows/sys_store.cpp
  src/windows/sys_random.cpp
  ${CMAKE_BINARY_DIR}/catchline.rc)
# windres reads the manifest by name: an edit to it must build the resources again.
set_source_files_properties(${CMAKE_BINARY_DIR}/catchline.rc PROPERTIES
  OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/windows/catchline.manifest)
target_include_directories(catchline PRIVATE src ${CATCHLINE_WINDOWS_ALLEGRO}/include)
target_compile_definitions(catchline PRIVATE ALLEGRO_STATICLINK)
target_link_libraries(catchline PRIVATE ${CATCHLINE_WINDOWS_ALLEGRO}/lib/liballeg.a
  kernel32 user32 gdi32 comdlg32 ole32 dinput ddraw dxguid winmm dsound)
# No link time in the PE header: one commit gives one .exe.
target_link_options(catchline PRIVATE -static -Wl,--no-insert-timestamp)

# Not in the zip: tests/windows_test.sh runs it under Wine, the game's copy of
# the Windows C runtime's rand held against the real one.
add_executable(random_check tests/platform/random_check.cpp src/rules/generators.cpp src/windows/sys_random.cpp)
target_include_directories(random_check PRIVATE src)
target_link_options(random_check PRIVATE -static)
