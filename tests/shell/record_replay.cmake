# A session recorded with --record replays to the same events and scene.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --settings ${WORK}/a.ini --seed 5 --log-events
                        --record ${WORK}/recorded.txt --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE original TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${status}")
endif()
file(READ ${WORK}/recorded.txt recorded)
if(NOT recorded MATCHES "^seed 5\n" OR NOT recorded MATCHES "\ndown [0-9.]+ [0-9.]+\n")
  message(FATAL_ERROR "unexpected recording:\n${recorded}")
endif()
# The original ends with a dump; so does the replay.
file(WRITE ${WORK}/replay.txt "${recorded}dump\n")
execute_process(COMMAND ${EXE} --headless --settings ${WORK}/b.ini --log-events
                        --script ${WORK}/replay.txt
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE replayed TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${status}")
endif()
if(NOT original STREQUAL replayed)
  file(WRITE ${WORK}/original.txt "${original}")
  file(WRITE ${WORK}/replayed.txt "${replayed}")
  message(FATAL_ERROR "the replay differs; see ${WORK}/original.txt and replayed.txt")
endif()
