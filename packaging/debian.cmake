# The Debian package, built by `make package` with CPack: the game in
# /usr/games, its manual page gzipped in section 6, the copyright file, the
# README, the walkthrough and the changelog in /usr/share/doc/bluedot (where --help sends the
# player). These files make a component of their own that a
# plain `cmake --install` (`make install`) leaves out, so an install into a
# prefix keeps its bin/ and share/man/ layout.

# Debian keeps manual pages gzipped, without a name or time in the header.
add_custom_command(OUTPUT bluedot.6.gz
                   COMMAND "${CMAKE_COMMAND}" -E copy "${BLUEDOT_MANUAL}" bluedot.6.packaged
                   COMMAND gzip -9nf bluedot.6.packaged
                   COMMAND "${CMAKE_COMMAND}" -E rename bluedot.6.packaged.gz bluedot.6.gz
                   DEPENDS "${BLUEDOT_MANUAL}" VERBATIM)
add_custom_target(bluedot_manual_gz ALL DEPENDS bluedot.6.gz)

install(TARGETS bluedot RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/bluedot.6.gz" DESTINATION share/man/man6 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${PROJECT_SOURCE_DIR}/README.md"
              "${PROJECT_SOURCE_DIR}/docs/WALKTHROUGH.md" "${PROJECT_SOURCE_DIR}/CHANGELOG.md" DESTINATION share/doc/bluedot COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bluedot)
set(CPACK_PACKAGE_VERSION "${BLUEDOT_VERSION}")
# The Maintainer: the team, and where reports go once there is an address.
if(BLUEDOT_BUG_ADDRESS)
  set(CPACK_PACKAGE_CONTACT "Blue Dot Markdown team <${BLUEDOT_BUG_ADDRESS}>")
else()
  set(CPACK_PACKAGE_CONTACT "Blue Dot Markdown team (no public address yet)")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour text adventure in a shopping mall")
# The long description, one line of the control file to each line here.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Your little brother wants the video game 'Hamster Adventures', it costs\n"
       "more than you have, and Speaksville Mall closes at six. Find the pricing\n"
       "gun and the Blue Dot Markdown label, dodge the security cameras of Video\n"
       "Stop and pay at the counter in time. For a terminal of 80 columns.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game links against, with the versions its symbols need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
