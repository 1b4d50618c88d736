# The browser build of the shell: the game linked in, the frames driven by
# the page, the asset pack preloaded into the page's file system at /res, the
# winning scripts ("show me" plays them) at /solutions and the default font at
# its desktop path.
if(NOT ROOKWARDEN_WEB_ASSETS)
  message(FATAL_ERROR "Set ROOKWARDEN_WEB_ASSETS to the asset pack folder for the page")
endif()
set(ROOKWARDEN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "The font the page's text is drawn with")
set(ROOKWARDEN_WEB_PAGE ${CMAKE_SOURCE_DIR}/web)

target_sources(rookwarden PRIVATE web/GameLibraryStatic.cpp web/PageHooks.cpp)
target_link_libraries(rookwarden PRIVATE
  rookwarden_shell_core rwengine rwengine_sdl rwengine_web
  rookwarden_game
  SDL2::SDL2 PkgConfig::SDL2_EXTRA)
target_link_options(rookwarden PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's browser audio wakes its audio context through these.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ROOKWARDEN_WEB_PAGE}/sdl-audio-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${ROOKWARDEN_WEB_PAGE}/pre.js"
  "SHELL:--preload-file ${ROOKWARDEN_WEB_ASSETS}@/res"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/solutions@/solutions"
  "SHELL:--preload-file ${ROOKWARDEN_WEB_FONT}@${ROOKWARDEN_WEB_FONT}")
# The page and its picture are copied after the link below, so a change to
# them must bring the link (and with it the copy) round again; so must a
# changed winning script, which the link packs.
file(GLOB_RECURSE ROOKWARDEN_WEB_SOLUTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/solutions/*.txt)
set_property(TARGET rookwarden APPEND PROPERTY LINK_DEPENDS
  ${ROOKWARDEN_WEB_PAGE}/pre.js ${ROOKWARDEN_WEB_ASSETS}.stamp
  ${ROOKWARDEN_WEB_PAGE}/index.html ${ROOKWARDEN_WEB_PAGE}/rotate.svg
  ${ROOKWARDEN_WEB_SOLUTIONS})

# The page itself and the winning scripts it can replay (?script=URL).
add_custom_command(TARGET rookwarden POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ROOKWARDEN_WEB_PAGE}/index.html
          ${ROOKWARDEN_WEB_PAGE}/rotate.svg ${ROOKWARDEN_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/solutions
          ${ROOKWARDEN_BIN_DIR}/solutions
  VERBATIM)
