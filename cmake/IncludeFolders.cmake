# Each target hands on to its users only its own include folder. The
# repository's root in particular is nobody's interface: from it every file
# of every part could be included, the tests' own from the shipped code too.
# Fails the configuration naming each target that hands the root on.
#   rookwarden_check_include_folders()   (at the end of the top-level list)

# Every target defined in `dir` and the folders below it, into `out`.
function(rookwarden_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    rookwarden_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(rookwarden_check_include_folders)
  cmake_path(SET root NORMALIZE "${PROJECT_SOURCE_DIR}/")
  rookwarden_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(offenders)
  foreach(target IN LISTS targets)
    get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT folders)
      continue()
    endif()
    foreach(folder IN LISTS folders)
      # A folder only the build tree hands on counts as well.
      if(folder MATCHES "^\\$<BUILD_INTERFACE:(.*)>$")
        set(folder "${CMAKE_MATCH_1}")
      endif()
      if(folder MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} NORMALIZE)
      cmake_path(APPEND folder "")
      if(folder STREQUAL root)
        list(APPEND offenders ${target})
      endif()
    endforeach()
  endforeach()
  if(offenders)
    list(REMOVE_DUPLICATES offenders)
    list(JOIN offenders ", " names)
    message(FATAL_ERROR
      "the source root is handed on as an include folder by: ${names}. Make it PRIVATE "
      "(rookwarden_reads_game_sources for the game's own headers) and let each user say "
      "what it needs.")
  endif()
endfunction()
