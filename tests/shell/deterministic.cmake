# The same script and seed give the same events and the same final scene.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
  execute_process(COMMAND ${EXE} --headless --settings ${WORK}/settings${run}.ini --seed 7
                          --log-events --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out${run} TIMEOUT 600)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}")
  endif()
endforeach()
if(NOT out1 MATCHES "\"kind\":\"scene\"")
  message(FATAL_ERROR "no dump in the output:\n${out1}")
endif()
if(NOT out1 STREQUAL out2)
  file(WRITE ${WORK}/run1.txt "${out1}")
  file(WRITE ${WORK}/run2.txt "${out2}")
  message(FATAL_ERROR "the two runs differ; see ${WORK}/run1.txt and run2.txt")
endif()
