# The node player of tests/cross: the core and the screen layer under node,
# with the POSIX files on node's own file system. Taken in by the browser
# build; the test that holds every build to the same bytes runs it.
file(GLOB BLUEDOT_NODE_PLAYER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/posix/*.cpp)
add_executable(bluedot_node_player ${PROJECT_SOURCE_DIR}/tests/cross/node_player.cpp ${BLUEDOT_NODE_PLAYER_FILES})
target_link_libraries(bluedot_node_player PRIVATE bluedot_screen)
target_link_options(bluedot_node_player PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=1)
