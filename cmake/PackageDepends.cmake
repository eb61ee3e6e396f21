# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the .deb's dependencies are what dpkg-shlibdeps finds
# for the program, its one binary. CPack's own way (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) first runs
# `file` on each of the package's hundred-odd files, which costs more than the rest of packaging.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(_qv_shlibdeps dpkg-shlibdeps)
  if(NOT _qv_shlibdeps)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (Debian package dpkg-dev)")
  endif()
  # dpkg-shlibdeps wants to run in a source package: an empty debian/control is enough.
  set(_qv_dir "${CPACK_PAWRINDLE_SHLIBDEPS_DIR}")
  file(MAKE_DIRECTORY "${_qv_dir}/debian")
  file(WRITE "${_qv_dir}/debian/control" "")
  execute_process(COMMAND "${_qv_shlibdeps}" -O "${CPACK_PAWRINDLE_PROGRAM}"
                  WORKING_DIRECTORY "${_qv_dir}" RESULT_VARIABLE _qv_result
                  OUTPUT_VARIABLE _qv_out ERROR_VARIABLE _qv_err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _qv_result EQUAL 0 OR NOT _qv_out MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_PAWRINDLE_PROGRAM}: ${_qv_err}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" _qv_out "${_qv_out}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${_qv_out}")
endif()
