# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the win32
# thread model: the game needs no threads, and the executable then needs no
# threading DLL). With wine installed, CTest runs the Windows tests under it,
# in a wine prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BLUEDOT_MINGW x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${BLUEDOT_MINGW}-g++-win32 ${BLUEDOT_MINGW}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${BLUEDOT_MINGW}-gcc-win32 ${BLUEDOT_MINGW}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${BLUEDOT_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BLUEDOT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(BLUEDOT_WINE NAMES wine)
if(BLUEDOT_WINE)
  # Quiet, and without the .NET and HTML engines the new prefix would offer
  # to fetch; a run that wine ended before the program wrote anything is run
  # again (run_under_wine.sh says why).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/run_under_wine.sh
      env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${BLUEDOT_WINE})
endif()
