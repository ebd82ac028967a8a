# The Python module `bluedot` (pybind11, Debian's pybind11-dev and
# python3-dev), built for the python3 on the PATH and installed into its
# site folder under the install prefix.
# A module built with AddressSanitizer cannot load into a Python built
# without it, so the sanitizer build leaves the module out; the game for
# programs beneath it is tested there all the same.
if(BLUEDOT_SANITIZE)
  message(STATUS "The Python module is left out of the sanitizer build")
  return()
endif()
find_package(Python3 COMPONENTS Interpreter Development.Module)
find_package(pybind11 CONFIG QUIET)
if(NOT Python3_FOUND OR NOT pybind11_FOUND)
  set(why "The Python module is left out: it needs python3-dev and pybind11-dev")
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${why} (CI is set: every suite must run)")
  endif()
  message(STATUS "${why}")
  return()
endif()
pybind11_add_module(bluedot_python MODULE src/python/bluedot_module.cpp)
set_target_properties(bluedot_python PROPERTIES OUTPUT_NAME bluedot LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/python)
target_link_libraries(bluedot_python PRIVATE bluedot_protocol)
bluedot_own(bluedot_python)
execute_process(
  COMMAND ${Python3_EXECUTABLE} -c "import sysconfig; print(sysconfig.get_path('platlib', vars={'base': '', 'platbase': ''}).lstrip('/'))"
  OUTPUT_VARIABLE BLUEDOT_PYTHON_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
install(TARGETS bluedot_python LIBRARY DESTINATION ${BLUEDOT_PYTHON_DIR} COMPONENT python)
set(BLUEDOT_PYTHON_MODULE_DIR ${CMAKE_BINARY_DIR}/python)
