# The world's names are held to its text by the compiler. Each case builds
# the parser (which names rows, rooms and verbs) against a changed copy of
# the built-in text and must build, or stop for the reason given: a row or a
# room that moves stops the build, a verb that moves does not, since the
# verbs reach their handlers by word.
#
#   cmake -DCXX=<compiler> -DSRC=<src folder> -DWORK=<a folder of its own> -P names_against_text.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${SRC}/world/world_text.hpp text)

# The copy of the text with the two whole lines that begin with `first` and
# `second` in each other's places.
function(swap_lines first second out)
  foreach(which first second)
    string(FIND "${text}" "\n${${which}}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "no line begins with ${${which}}")
    endif()
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "\n" length)
    string(SUBSTRING "${rest}" 0 ${length} line_${which})
  endforeach()
  string(REPLACE "${line_first}" "<the first line>" swapped "${text}")
  string(REPLACE "${line_second}" "${line_first}" swapped "${swapped}")
  string(REPLACE "<the first line>" "${line_second}" swapped "${swapped}")
  set(${out} "${swapped}" PARENT_SCOPE)
endfunction()

set(failures "")

# Builds the parser on `changed` as the world text; `expect` is "builds" or
# what the compiler must say when it stops.
function(build_on name changed expect)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/world/world_text.hpp "${changed}")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${dir} -I${SRC} ${SRC}/turn/parser.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(expect STREQUAL "builds")
    if(NOT result EQUAL 0)
      set(failures "${failures}\n${name}: should build, but the compiler said:\n${said}" PARENT_SCOPE)
    endif()
  elseif(result EQUAL 0)
    set(failures "${failures}\n${name}: should stop the build, but it built" PARENT_SCOPE)
  elseif(NOT said MATCHES "${expect}")
    set(failures "${failures}\n${name}: stopped, but not with \"${expect}\":\n${said}" PARENT_SCOPE)
  endif()
endfunction()

set(names_disagree "the_world_text_has_another_word_at_this_place")

build_on(as_it_is "${text}" builds)

swap_lines("\"Heavy duty Stapler\"" "\"Industrial Pricing Gun\"" rows_swapped)
build_on(two_rows_swapped "${rows_swapped}" ${names_disagree})

swap_lines("\"Inside Video Stop\"" "\"At the front counter (Video Stop)\"" rooms_swapped)
build_on(two_rooms_swapped "${rooms_swapped}" ${names_disagree})

string(REPLACE "\n\"Jock\",\"jock\"" "\n\"Jock\",\"jocks\"" noun_changed "${text}")
build_on(a_noun_changed "${noun_changed}" ${names_disagree})

swap_lines("\"climb\"" "\"examine\"" verbs_swapped)
build_on(two_verbs_swapped "${verbs_swapped}" builds)

set(verbs_disagree "the verbs of the world text and their handlers disagree")
string(REPLACE "\n\"talk\"\n" "\n\"chat\"\n" verb_renamed "${text}")
build_on(a_verb_renamed "${verb_renamed}" "${verbs_disagree}")
# "say" twice and "talk" gone: each verb still finds a handler.
string(REPLACE "\n\"talk\"\n" "\n\"say\"\n" verb_twice "${text}")
build_on(a_verb_twice "${verb_twice}" "${verbs_disagree}")

string(REPLACE "\n)WORLD" ",0\n)WORLD" number_added "${text}")
build_on(a_number_too_many "${number_added}" "the built-in world text is not 249 texts followed by 343 numbers")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
