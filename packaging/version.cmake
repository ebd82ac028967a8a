# The version the game shows, from the one place that holds it
# (src/core/credits.hpp): BLUEDOT_VERSION as the title shows it ("1.20c"),
# and BLUEDOT_VERSION_NUMBERS, the four numbers Windows keeps for a program,
# its letter counted from a = 1 ("1,20,3,0").
file(STRINGS "${PROJECT_SOURCE_DIR}/src/core/credits.hpp" BLUEDOT_VERSION_LINE REGEX "kVersion = \"")
string(REGEX MATCH "\"([^\"]+)\"" BLUEDOT_VERSION_LINE "${BLUEDOT_VERSION_LINE}")
set(BLUEDOT_VERSION "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/core/credits.hpp")
if(NOT BLUEDOT_VERSION MATCHES "^([0-9]+)\\.([0-9]+)([a-z]?)$")
  message(FATAL_ERROR "the version '${BLUEDOT_VERSION}' is not a number, a dot, a number and maybe a letter")
endif()
set(BLUEDOT_VERSION_NUMBERS "${CMAKE_MATCH_1},${CMAKE_MATCH_2}")
set(letter_number 0)
if(CMAKE_MATCH_3)
  string(FIND "abcdefghijklmnopqrstuvwxyz" "${CMAKE_MATCH_3}" letter_number)
  math(EXPR letter_number "${letter_number} + 1")
endif()
string(APPEND BLUEDOT_VERSION_NUMBERS ",${letter_number},0")

# Where bug reports go, from the one place that holds it
# (packaging/bug-address): BLUEDOT_BUG_ADDRESS, empty while there is none,
# and BLUEDOT_BUG_WHERE, the sentence the documents say it in.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/bug-address" BLUEDOT_BUG_ADDRESS REGEX "^[^#]" LIMIT_COUNT 1)
string(STRIP "${BLUEDOT_BUG_ADDRESS}" BLUEDOT_BUG_ADDRESS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/bug-address")
if(BLUEDOT_BUG_ADDRESS)
  set(BLUEDOT_BUG_WHERE "Send the report to ${BLUEDOT_BUG_ADDRESS}.")
else()
  set(BLUEDOT_BUG_WHERE "There is no public address for reports yet.")
endif()
