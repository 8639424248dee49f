# Run by cpack after it staged the install (CPACK_PRE_BUILD_SCRIPTS): in the Debian package the
# program lives in /usr/games, where Debian keeps games. It still finds ../lib/skyraid and
# ../share/skyraid/assets beside itself there.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(_root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${_root}/bin/skyraid")
  message(FATAL_ERROR "DebianLayout: no staged program at ${_root}/bin/skyraid")
endif()
file(MAKE_DIRECTORY "${_root}/games")
file(RENAME "${_root}/bin/skyraid" "${_root}/games/skyraid")
file(GLOB _left "${_root}/bin/*")
if(NOT _left)
  file(REMOVE_RECURSE "${_root}/bin")
endif()
