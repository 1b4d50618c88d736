# A window playing a script fast-forwarded plays exactly what it plays at real
# speed: the same events, the same final scene and the same picture on the
# same frame (on SDL's dummy video and audio drivers: no display needed).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run paced fast)
  set(extra "")
  if(run STREQUAL "fast")
    set(extra --fast-forward)
  endif()
  file(WRITE ${WORK}/${run}.txt
       "level 1\nwait 1\ntap 480 320\nwait 0.5\nscreenshot ${WORK}/${run}.png\ndump\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            ${EXE} --mute --log-events ${extra} --settings ${WORK}/${run}.ini
            --script ${WORK}/${run}.txt
    RESULT_VARIABLE status OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${status}:\n${err}")
  endif()
  file(WRITE ${WORK}/${run}-out.txt "${out_${run}}")
endforeach()
if(NOT out_paced MATCHES "\"kind\":\"scene\"")
  message(FATAL_ERROR "no dump in the output:\n${out_paced}")
endif()
if(NOT out_paced STREQUAL out_fast)
  message(FATAL_ERROR "the runs differ; see ${WORK}/paced-out.txt and fast-out.txt")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/paced.png ${WORK}/fast.png
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the screenshots differ: ${WORK}/paced.png, ${WORK}/fast.png")
endif()
