# The installed program (cmake --install BUILD --prefix P):
#
#   P/bin/orvalis
#   P/lib/orvalis/modules/liborvalis_{web,pdf,print,network}.so  its modules
#   P/share/orvalis/Modèles                                the starting models
#   P/share/orvalis/Documentation/Documentation HTML       its own pages
#   P/share/applications/org.orvalis.Orvalis.desktop
#   P/share/metainfo/org.orvalis.Orvalis.metainfo.xml
#   P/share/mime/packages/org.orvalis.Orvalis.xml          group and account types
#   P/share/icons/hicolor/<size>x<size>/apps/org.orvalis.Orvalis.png
#   P/share/doc/orvalis/README.md
#
# The program finds its modules and its data from its own place
# (system/Modules.cpp, app/files/ORVMacContainer.cpp), so the tree works
# under any prefix. scripts/package makes the Debian package of it.

set(ORV_APPLICATION_ID org.orvalis.Orvalis)
set(orv_desktop "${CMAKE_SOURCE_DIR}/app/main/desktop")

# The icon theme's sizes, scaled at build time from the program's icon (the
# window's icon, :/images/orvalis.png).
add_executable(orv_icon_sizes platform/qt/icons/QtIconSizes.cpp)
target_link_libraries(orv_icon_sizes PRIVATE Qt6::Gui)
set(orv_icon "${CMAKE_SOURCE_DIR}/platform/qt/bridge/images/orvalis.png")
set(orv_icon_theme "${CMAKE_BINARY_DIR}/icons/hicolor")
set(orv_icon_stamp "${CMAKE_BINARY_DIR}/icons/hicolor.stamp")
add_custom_command(OUTPUT "${orv_icon_stamp}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${orv_icon_theme}"
  COMMAND orv_icon_sizes "${orv_icon}" "${orv_icon_theme}" ${ORV_APPLICATION_ID}
  COMMAND ${CMAKE_COMMAND} -E touch "${orv_icon_stamp}"
  DEPENDS orv_icon_sizes "${orv_icon}"
  COMMENT "Scaling the program's icon for the icon theme")
add_custom_target(orvalis_icons ALL DEPENDS "${orv_icon_stamp}")

configure_file("${orv_desktop}/${ORV_APPLICATION_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/${ORV_APPLICATION_ID}.metainfo.xml" @ONLY)

install(TARGETS orvalis RUNTIME DESTINATION bin)
install(TARGETS orvalis_web orvalis_pdf orvalis_print orvalis_network LIBRARY DESTINATION lib/orvalis/modules)
install(DIRECTORY "${CMAKE_BINARY_DIR}/app/main/Modèles" DESTINATION share/orvalis)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/app/displays/pages/" DESTINATION "share/orvalis/Documentation/Documentation HTML")
install(FILES "${orv_desktop}/${ORV_APPLICATION_ID}.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_BINARY_DIR}/${ORV_APPLICATION_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${orv_desktop}/${ORV_APPLICATION_ID}.xml" DESTINATION share/mime/packages)
install(DIRECTORY "${orv_icon_theme}" DESTINATION share/icons)
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION share/doc/orvalis)

# The Debian package (scripts/package): its library dependencies are those
# dpkg-shlibdeps finds in the program and its modules; the web engine's
# helper process, the platform plugins, Qt's French texts and the libraries
# the program loads at their first use (libxml2, minizip, libusb:
# system/LateBinding.h) are no library the program links, so they are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvalis)
set(CPACK_PACKAGE_VENDOR Orvalis)
set(CPACK_PACKAGE_CONTACT "Orvalis <contact@orvalis.fr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French-language finance manager for households and small businesses")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvalis)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, qt6-qpa-plugins, hicolor-icon-theme, libxml2, libminizip1, libusb-1.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
