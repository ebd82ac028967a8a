# The folders of src/ and the direction of their includes: each folder
# builds only on the folders named after it here and on what those build on,
# never on one above. Each names the folders its own sources include, no
# more: the game's rules sit on the core, the play loop on the rules; the
# screen layer knows the console and file contract and nothing of the game;
# the front ends sit on top. Each folder's library links the libraries named
# here, and the test Folders.IncludesRunDownOnly reads every include of src/
# against this table, fails on a folder named here that its folder does not
# use, and holds the folders' drawing in docs/ARCHITECTURE.md to it.
#
# The build and the include check both read this file.

set(BLUEDOT_FOLDERS world files console core ending phone combat verbs startup turn screen protocol program posix terminal windows web python)

set(BLUEDOT_BELOW_world)
set(BLUEDOT_BELOW_files)
set(BLUEDOT_BELOW_console)
set(BLUEDOT_BELOW_core world files console)
# The rules: the clock and the endings, the pay phone, the fights, the object
# verbs, start-up and the saves.
set(BLUEDOT_BELOW_ending core)
set(BLUEDOT_BELOW_phone core)
set(BLUEDOT_BELOW_combat core ending)
set(BLUEDOT_BELOW_verbs core ending)
set(BLUEDOT_BELOW_startup core)
# The play loop, the room display and the parser that hands out commands to
# every rule.
set(BLUEDOT_BELOW_turn core ending phone combat verbs startup)
# Under every front end: the wrap, the colours, the keys, the line editor.
set(BLUEDOT_BELOW_screen console files)
# The program around a game on a system of its own: the command line, the
# transcript, the seed, the game on the front end's console.
set(BLUEDOT_BELOW_program core protocol screen turn)
# The game for programs: a wait at a time, copies of it, the line protocol.
set(BLUEDOT_BELOW_protocol screen turn)
# Files on a POSIX system.
set(BLUEDOT_BELOW_posix files)
# The front ends: each plays the whole game.
set(BLUEDOT_BELOW_terminal program posix)
set(BLUEDOT_BELOW_windows program)
set(BLUEDOT_BELOW_web screen turn)
# The Python module on the game for programs.
set(BLUEDOT_BELOW_python protocol)

# The page's files (src/web/page): every file these patterns match is part
# of the site (web.cmake takes them by glob), so a new one joins it unseen by
# no one; the folder check holds each other file of the page, and each
# import between them, to this.
set(BLUEDOT_PAGE_PATTERNS *.js *.css)

# Every folder `folder` may include: itself and all below it, in
# BLUEDOT_REACH_<folder>.
foreach(folder ${BLUEDOT_FOLDERS})
  set(reach ${folder})
  set(todo ${BLUEDOT_BELOW_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${BLUEDOT_BELOW_${next}})
    endif()
  endwhile()
  set(BLUEDOT_REACH_${folder} ${reach})
endforeach()

# The library of one folder of src/, built from the sources given, on the
# libraries of the folders it builds on (the table above).
function(bluedot_folder folder)
  add_library(bluedot_${folder} STATIC ${ARGN})
  target_include_directories(bluedot_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(below ${BLUEDOT_BELOW_${folder}})
    target_link_libraries(bluedot_${folder} PUBLIC bluedot_${below})
  endforeach()
  bluedot_own(bluedot_${folder})
endfunction()

# A program of a front-end folder (its main): on the libraries that folder
# builds on.
function(bluedot_on_folders target folder)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  foreach(below ${BLUEDOT_BELOW_${folder}})
    target_link_libraries(${target} PRIVATE bluedot_${below})
  endforeach()
  bluedot_own(${target})
endfunction()
