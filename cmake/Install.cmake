# What `cmake --install` needs beyond each target's own install rule (game,
# libraries, asset pack and solutions): run paths that work from the prefix,
# and the desktop entry and icon that put the game in the desktop's menu.

# The executable finds the engine in ../lib/rookwarden (CMAKE_INSTALL_RPATH);
# the libraries there find each other beside themselves. The game library is
# opened by dlopen, so its own run path is what finds the engine for it.
foreach(lib rwengine rwengine_sdl rookwarden_game)
  if(TARGET ${lib})
    set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

# The entry names the executable by its full path, which is only known once
# `--prefix` is: it is written at install time.
set(ROOKWARDEN_DESKTOP_IN ${CMAKE_CURRENT_LIST_DIR}/rookwarden.desktop.in)
set(ROOKWARDEN_DESKTOP_OUT ${CMAKE_BINARY_DIR}/install/rookwarden.desktop)
install(CODE "
  set(ROOKWARDEN_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/rookwarden\")
  configure_file(\"${ROOKWARDEN_DESKTOP_IN}\" \"${ROOKWARDEN_DESKTOP_OUT}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${ROOKWARDEN_DESKTOP_OUT}\")
")

# The icon is the asset pack's own, drawn at build time.
if(DEFINED ROOKWARDEN_ASSET_DIR)
  install(FILES ${ROOKWARDEN_ASSET_DIR}/rookwarden.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
