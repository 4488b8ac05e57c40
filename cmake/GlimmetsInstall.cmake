# Installing on a freedesktop desktop (`cmake --install build/default --prefix ~/.local`, or a system
# prefix): the program, both resource bundles, the desktop entry that lists the app, offers its quick
# actions and hands it the desktopglimmets: and tuckitglimmets: links, and the icon at the usual sizes.

include(GNUInstallDirs)

set(GLIMMETS_APP_ID "com.zentrova.DesktopGlimmets")
# The sizes drawn in Art/app-icon (app-icon-<N>), installed as hicolor/<N>x<N>/apps/<app id>.png.
set(GLIMMETS_ICON_SIZES 16 22 24 32 48 64 128 256)

# The installed program finds the bundles relative to itself, so the prefix may change at install time.
file(RELATIVE_PATH GLIMMETS_DATA_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/desktopglimmets")
set_property(SOURCE Sources/HostServices/ResourceBundle.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "GLIMMETS_INSTALLED_DATA_FROM_BINARY=\"${GLIMMETS_DATA_FROM_BINARY}\"")

# The sound module likewise, found relative to the program.
file(RELATIVE_PATH GLIMMETS_MODULES_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/desktopglimmets")
set_property(SOURCE Sources/DesktopGlimmets/Runtime/Audio/GlimmetQtSoundOutput.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "GLIMMETS_INSTALLED_MODULES_FROM_BINARY=\"${GLIMMETS_MODULES_FROM_BINARY}\"")

install(TARGETS DesktopGlimmets RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS GlimmetsQtSound LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/desktopglimmets")
# The bundles as the build lays them out beside the binary, rendered sprites included.
install(DIRECTORY "${GLIMMETS_RESOURCE_OUTPUT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/desktopglimmets")
foreach(size ${GLIMMETS_ICON_SIZES})
  install(FILES "${GLIMMETS_SPRITE_OUTPUT}/app-icon/app-icon-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${GLIMMETS_APP_ID}.png")
endforeach()

# The desktop entry names the installed program by its absolute path (known only at install time, when
# the prefix may be another), so the desktop starts it whether or not its folder is on PATH.
install(CODE "
  set(GLIMMETS_ENTRY_TEMPLATE \"${CMAKE_SOURCE_DIR}/Packaging/${GLIMMETS_APP_ID}.desktop\")
  set(GLIMMETS_ENTRY_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(GLIMMETS_ENTRY_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/GlimmetsInstallDesktopEntry.cmake\")
")
