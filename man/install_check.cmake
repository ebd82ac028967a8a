# Installs a build into a fresh folder, checks that the game and its manual
# page land where players look for them (and the Debian package's own files
# do not), that the installed game starts and ends cleanly when nobody
# types anything, and, when the build has the Python module (PYTHONDIR, the
# site folder under the prefix), that Python imports it from there and plays.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DMANDIR=share/man [-DPYTHON=... -DPYTHONDIR=...]
#         -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file "${BINDIR}/bluedot" "${MANDIR}/man6/bluedot.6")
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# What only the Debian package holds stays out of a prefix.
foreach(file "games/bluedot" "${MANDIR}/man6/bluedot.6.gz" "share/doc/bluedot/copyright")
  if(EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "installed, but only the Debian package should hold it: ${file}")
  endif()
endforeach()
file(READ "${PREFIX}/${MANDIR}/man6/bluedot.6" page)
if(NOT page MATCHES "\\.TH BLUEDOT 6")
  message(FATAL_ERROR "the installed manual page is not the section 6 page of bluedot")
endif()
execute_process(COMMAND "${PREFIX}/${BINDIR}/bluedot" INPUT_FILE /dev/null WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE played OUTPUT_VARIABLE shown TIMEOUT 20)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game did not end with status 0: ${played}")
endif()
if(NOT shown MATCHES "Blue Dot Markdown")
  message(FATAL_ERROR "the installed game did not show its title")
endif()
if(PYTHONDIR)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PYTHONPATH=${PREFIX}/${PYTHONDIR}" "${PYTHON}" -c
                          "import bluedot; g = bluedot.Game(seed=7); assert g.current()['prompt'] == 'key'; print(bluedot.__file__)"
                  RESULT_VARIABLE imported OUTPUT_VARIABLE where ERROR_VARIABLE why TIMEOUT 20)
  if(NOT imported EQUAL 0 OR NOT where MATCHES "^${PREFIX}/${PYTHONDIR}/bluedot")
    message(FATAL_ERROR "the installed Python module does not play from ${PREFIX}/${PYTHONDIR}: ${where}${why}")
  endif()
endif()
