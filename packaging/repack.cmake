# Run by cpack once it has made the .deb. CPack stamps the package's members with
# the time of the build and their modes with its umask, so two builds of one
# commit would differ. dpkg-deb packs the same files and control data again:
# modes fixed (folders and programs 755, the rest 644), every file dated at the
# release (SOURCE_DATE_EPOCH, which dpkg-deb also puts in the ar headers),
# owned by root, in name order, compressed without a time stamp.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repack)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find ${tree} -exec touch -h -d @${CPACK_CATCHLINE_SOURCE_DATE_EPOCH} {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_CATCHLINE_SOURCE_DATE_EPOCH}
                          dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
