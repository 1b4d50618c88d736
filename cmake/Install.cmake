# What `cmake --install` needs beyond each target's own install rule (game,
# libraries, asset pack and solutions): run paths that work from the prefix;
# the desktop entry, icons and AppStream metadata that put the game in the
# desktop's menu and software centre; and the man page.

# The executable finds the engine through CMAKE_INSTALL_RPATH;
# the libraries there find each other beside themselves. The game library is
# opened by dlopen, so its own run path is what finds the engine for it.
foreach(lib rwengine rwengine_sdl rwengine_sdl_sound rookwarden_game)
  if(TARGET ${lib})
    set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# The entry names the executable by its full path, which is only known once
# `--prefix` is: it is written at install time.
set(ROOKWARDEN_DESKTOP_IN ${CMAKE_CURRENT_LIST_DIR}/rookwarden.desktop.in)
set(ROOKWARDEN_DESKTOP_OUT ${CMAKE_BINARY_DIR}/install/rookwarden.desktop)
install(CODE "
  set(ROOKWARDEN_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ROOKWARDEN_INSTALL_BINDIR}/rookwarden\")
  configure_file(\"${ROOKWARDEN_DESKTOP_IN}\" \"${ROOKWARDEN_DESKTOP_OUT}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${ROOKWARDEN_DESKTOP_OUT}\")
")

# The icon is the asset pack's own, drawn at build time, with the smaller
# theme sizes scaled from it.
if(DEFINED ROOKWARDEN_ASSET_DIR)
  install(FILES ${ROOKWARDEN_ASSET_DIR}/rookwarden.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  install(DIRECTORY ${ROOKWARDEN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# Software centres list the game from its AppStream metadata.
set(ROOKWARDEN_METAINFO ${CMAKE_BINARY_DIR}/install/${ROOKWARDEN_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rookwarden.metainfo.xml.in ${ROOKWARDEN_METAINFO} @ONLY)
install(FILES ${ROOKWARDEN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, in the games section.
set(ROOKWARDEN_MANPAGE ${CMAKE_BINARY_DIR}/install/rookwarden.6)
configure_file(${CMAKE_SOURCE_DIR}/docs/rookwarden.6.in ${ROOKWARDEN_MANPAGE} @ONLY)
install(FILES ${ROOKWARDEN_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
