# Headless frames are drawn only when a screenshot asks for them. Every
# picture must be the one drawing every frame gives: the same script is run
# both ways, with screenshots on every screen (mid-slide and settled) and at
# moments through every level's winning script, and the pictures must match.
#   -DMODE=on_demand|new_pictures|every_frame  plays the script one way, its
#                                              pictures into WORK/MODE
#   -DMODE=compare                             compares the three sets
# The three ways are tests of their own, so they run side by side.
if(NOT MODE MATCHES "^(on_demand|new_pictures|every_frame|compare)$")
  message(FATAL_ERROR "MODE must be on_demand, new_pictures, every_frame or compare, not '${MODE}'")
endif()
execute_process(COMMAND ${EXE} --level-count OUTPUT_VARIABLE levels RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT levels MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${EXE} --level-count said '${levels}' (status ${status})")
endif()
math(EXPR ending "${levels} + 1")

set(script "")
set(shot 0)
macro(add_shot)
  math(EXPR shot "${shot} + 1")
  # Uncompressed: the PNG encoder would take most of the time, and the
  # pixels are what is compared.
  string(APPEND script "screenshot SHOTS/${shot}.bmp\n")
endmacro()

# Every screen, while it slides in and once it has settled.
foreach(screen RANGE 0 ${ending})
  string(APPEND script "level ${screen}\nframes 10\n")
  add_shot()
  string(APPEND script "wait 1.5\n")
  add_shot()
endforeach()

# Every level as it is won: a picture after every third tap or drag (a
# screenshot takes no game time, so the script still wins) and on the dialog.
foreach(level RANGE 1 ${levels})
  if(level LESS 10)
    set(level "0${level}")
  endif()
  file(STRINGS ${SOLUTIONS}/level${level}.txt lines)
  set(touches 0)
  foreach(line IN LISTS lines)
    string(APPEND script "${line}\n")
    if(line MATCHES "^(tap|drag) ")
      math(EXPR touches "${touches} + 1")
      math(EXPR every "${touches} % 3")
      if(every EQUAL 0)
        add_shot()
      endif()
    elseif(line MATCHES "^until ")
      string(APPEND script "wait 2.1\n")
      add_shot()
    endif()
  endforeach()
endforeach()

# Drawing also each frame that first shows a picture (as the broken-asset
# check does) must not change a picture either.
if(NOT MODE STREQUAL "compare")
  file(REMOVE_RECURSE ${WORK}/${MODE})
  file(MAKE_DIRECTORY ${WORK}/${MODE})
  string(REPLACE "SHOTS" "${WORK}/${MODE}" mode_script "${script}")
  file(WRITE ${WORK}/${MODE}.txt "${mode_script}")
  set(extra "")
  if(MODE STREQUAL "every_frame")
    set(extra --draw-every-frame)
  elseif(MODE STREQUAL "new_pictures")
    set(extra --draw-new-pictures)
  endif()
  file(REMOVE ${WORK}/${MODE}.ini)
  execute_process(COMMAND ${EXE} --headless ${extra} --settings ${WORK}/${MODE}.ini
                          --script ${WORK}/${MODE}.txt
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 900)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MODE} exited with ${status}: ${err}")
  endif()
  message(STATUS "${shot} pictures drawn ${MODE}")
  return()
endif()

set(different "")
foreach(n RANGE 1 ${shot})
  foreach(mode on_demand new_pictures every_frame)
    if(NOT EXISTS ${WORK}/${mode}/${n}.bmp)
      message(FATAL_ERROR "no picture ${n} (of ${shot}) drawn ${mode}: see ${WORK}/${mode}")
    endif()
  endforeach()
  file(SHA256 ${WORK}/on_demand/${n}.bmp drawn_on_demand)
  file(SHA256 ${WORK}/new_pictures/${n}.bmp drawn_new_pictures)
  file(SHA256 ${WORK}/every_frame/${n}.bmp drawn_every_frame)
  if(NOT drawn_on_demand STREQUAL drawn_every_frame OR
     NOT drawn_new_pictures STREQUAL drawn_every_frame)
    list(APPEND different ${n})
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "pictures ${different} (of ${shot}) differ between drawing on demand (or "
                      "with new pictures) and drawing every frame; see ${WORK}/on_demand, "
                      "${WORK}/new_pictures and ${WORK}/every_frame")
endif()
# Uncompressed, the pictures take about a gigabyte: kept only to look at
# when they differ.
file(REMOVE_RECURSE ${WORK}/on_demand ${WORK}/new_pictures ${WORK}/every_frame)
message(STATUS "${shot} pictures identical")
