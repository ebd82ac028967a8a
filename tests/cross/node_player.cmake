# The node player of tests/cross: the game and the screen layer under node,
# with the POSIX files on node's own file system. Taken in by the browser
# build; the test that holds every build to the same bytes runs it.
add_executable(bluedot_node_player ${PROJECT_SOURCE_DIR}/tests/cross/node_player.cpp)
target_link_libraries(bluedot_node_player PRIVATE bluedot_program bluedot_posix)
bluedot_own(bluedot_node_player)
target_link_options(bluedot_node_player PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=1)
