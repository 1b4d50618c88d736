# A headless screenshot is a PNG of the frame, with black show-all borders;
# named .bmp, the same pixels uncompressed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/shot.txt
     "wait 0.5\nscreenshot ${WORK}/shot.png\nscreenshot ${WORK}/shot.bmp\n")
execute_process(COMMAND ${EXE} --headless --frame 1920x1080 --settings ${WORK}/s.ini
                        --script ${WORK}/shot.txt
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exited with ${status}")
endif()
file(READ ${WORK}/shot.png header LIMIT 24 HEX)
# PNG signature, IHDR, width 1920 (0x780), height 1080 (0x438).
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000078000000438")
  message(FATAL_ERROR "not a 1920x1080 PNG: ${header}")
endif()
file(READ ${WORK}/shot.bmp header LIMIT 2)
if(NOT header STREQUAL "BM")
  message(FATAL_ERROR "shot.bmp is not a BMP: '${header}'")
endif()
find_program(COMPARE compare)
if(COMPARE)
  execute_process(COMMAND ${COMPARE} -metric AE ${WORK}/shot.png ${WORK}/shot.bmp null:
                  ERROR_VARIABLE differ RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT differ STREQUAL "0")
    message(FATAL_ERROR "the BMP and the PNG of one frame differ: ${differ} pixels (${status})")
  endif()
endif()
find_program(CONVERT convert)
if(CONVERT)
  # Design area 1620 x 1080 in the middle, 150-pixel bars either side.
  foreach(area left "150x1080+0+0" right "150x1080+1770+0" design "1620x1080+150+0")
    if(area MATCHES "x")
      execute_process(COMMAND ${CONVERT} ${WORK}/shot.png -crop ${area} +repage
                              -format "%[fx:maxima]" info:
        OUTPUT_VARIABLE brightest_${name})
    else()
      set(name ${area})
    endif()
  endforeach()
  if(NOT brightest_left EQUAL 0 OR NOT brightest_right EQUAL 0)
    message(FATAL_ERROR "the borders are not black (${brightest_left}, ${brightest_right})")
  endif()
  if(brightest_design EQUAL 0)
    message(FATAL_ERROR "nothing was drawn in the design area")
  endif()
endif()
