# The browser build (emcmake): the libraries come from the folder that
# scripts/web-deps builds (ROOKWARDEN_WEB_DEPS), everything is linked
# statically into one program, and nothing built here runs on the host.
if(NOT ROOKWARDEN_WEB_DEPS)
  message(FATAL_ERROR "Set ROOKWARDEN_WEB_DEPS to the folder scripts/web-deps prints")
endif()
list(APPEND CMAKE_PREFIX_PATH ${ROOKWARDEN_WEB_DEPS})
list(APPEND CMAKE_FIND_ROOT_PATH ${ROOKWARDEN_WEB_DEPS})

# A page loads no libraries at run time: the engine and the game become
# static libraries (each add_library(... SHARED) falls back to STATIC).
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
set(ROOKWARDEN_TESTS OFF CACHE BOOL "" FORCE)
# No threads without shared memory: settings are written at once, on the
# frame, and the page copies them to its storage after each write.
set(ROOKWARDEN_THREADS OFF CACHE BOOL "" FORCE)

# emscripten's own system folder holds a stand-in SDL2 package that would
# pull in its downloaded port: each package is taken from the folder above.
foreach(package box2d SDL2 freetype SDL2_image SDL2_mixer SDL2_ttf)
  set(${package}_DIR ${ROOKWARDEN_WEB_DEPS}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()
find_package(box2d REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(Freetype REQUIRED CONFIG NAMES freetype)
# SDL2_image decodes PNG itself (stb_image), but its package file still asks
# for libpng: a stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)

# The same name the desktop build gets from pkg-config.
add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRA INTERFACE
  SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static
  Freetype::Freetype)

# The page, its asset pack and its scripts land at the top of the build folder.
set(ROOKWARDEN_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page is written")
set(ROOKWARDEN_BIN_DIR ${ROOKWARDEN_WEB_OUT})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ROOKWARDEN_BIN_DIR})
