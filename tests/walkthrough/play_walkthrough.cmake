# Plays the solution of docs/WALKTHROUGH.md in the real game, so the
# walkthrough cannot go stale: the commands of the fenced blocks between the
# solution's two markers, after the start-up answers, go through a pipe into
# the program with the seed the opening marker names, and the game must be
# won with every command taken at a prompt and none of them refused.
#   cmake -DPROGRAM=... -DWALKTHROUGH=... -DWORK_DIR=... -P play_walkthrough.cmake
file(READ "${WALKTHROUGH}" text)
string(FIND "${text}" "<!-- solution begins" begin)
string(FIND "${text}" "<!-- solution ends -->" end)
if(begin EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "no solution between '<!-- solution begins' and '<!-- solution ends -->' in ${WALKTHROUGH}")
endif()
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${text}" ${begin} ${length} solution)
if(NOT solution MATCHES "^<!-- solution begins[^\n]*--seed ([0-9]+)")
  message(FATAL_ERROR "the solution's opening marker names no --seed")
endif()
set(seed "${CMAKE_MATCH_1}")

# The lines inside the fences, in order.
string(REPLACE ";" "\\;" solution "${solution}")
string(REPLACE "\n" ";" lines "${solution}")
set(commands "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^```")
    if(inside)
      set(inside FALSE)
    else()
      set(inside TRUE)
    endif()
  elseif(inside)
    list(APPEND commands "${line}")
  endif()
endforeach()
list(LENGTH commands count)
if(count EQUAL 0 OR inside)
  message(FATAL_ERROR "the solution holds no whole fenced block of commands")
endif()

# The three introduction pages (a line is a key), a new game, then the
# commands; the input ends after them.
set(input "\n\n\nn\nSam\ncool\n")
foreach(command IN LISTS commands)
  string(APPEND input "${command}\n")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/input.txt" "${input}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat input.txt
                COMMAND "${PROGRAM}" --seed ${seed}
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE shown TIMEOUT 60)
file(WRITE "${WORK_DIR}/output.txt" "${shown}")
set(shown_at "the game's output is in ${WORK_DIR}/output.txt")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game ended with status ${status}; ${shown_at}")
endif()

# Every command was typed at a prompt, in order: a piped line is echoed after
# the ">" it answers.
set(from 0)
foreach(command IN LISTS commands)
  string(SUBSTRING "${shown}" ${from} -1 rest)
  string(FIND "${rest}" "\n>${command}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the command '${command}' never came to a prompt; ${shown_at}")
  endif()
  math(EXPR from "${from} + ${at} + 1")
endforeach()
foreach(refusal "You can't go that way." "I don't understand" "You can't do that here." "You can't pick that up"
        "That isn't here to kill, man!" "You aren't carrying that to use!" "You need the blue dot markdown."
        "You need 'Hamster Adventures' in order to price it!" "You've never used a pricing gun before!"
        "The Jock stops you!" "The Old Man stops you.")
  string(FIND "${shown}" "${refusal}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the game answered \"${refusal}\"; ${shown_at}")
  endif()
endforeach()

# The last command wins the game, and the final statistics close it.
string(SUBSTRING "${shown}" ${from} -1 ending)
if(NOT ending MATCHES "^>use gun\nYou set the price to 'clearance' and take it up to the counter\\.\nwalk\nwalk\nwalk\n'That'll be \\$22\\.53', says John\nYou have successfully purchased Hamster Adventures!\n")
  message(FATAL_ERROR "the last command did not buy the game; ${shown_at}")
endif()
if(NOT ending MATCHES "\nTHE END\n\nYour final stats were:\n\nHit points: +-?[0-9]+ / [0-9]+ \nGold coins: -?[0-9]+      Experience \\(exp\\): [0-9]+ \nScore: [0-9]+ \n\nGreat going, man!\n\nTHE END\n\n[^\n]+\n$")
  message(FATAL_ERROR "the final statistics do not close the game; ${shown_at}")
endif()
