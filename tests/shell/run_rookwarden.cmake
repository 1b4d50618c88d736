# Runs rookwarden once and checks its exit status and output.
#   EXE, WORK (scratch folder, also the working directory), ARGS ("|"-separated),
#   STATUS (expected exit status), STDERR / STDOUT (regular expressions that
#   must match), NOSTDOUT (stdout must be empty), STDIN (file fed to stdin).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" args "${ARGS}")
# Never touch the user's stored progress.
list(APPEND args --settings ${WORK}/settings.ini)
set(input)
if(STDIN)
  set(input INPUT_FILE ${STDIN})
endif()
execute_process(COMMAND ${EXE} ${args}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err ${input}
  TIMEOUT 600)
set(problems)
if(NOT "${status}" STREQUAL "${STATUS}")
  list(APPEND problems "exit status ${status}, expected ${STATUS}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
  list(APPEND problems "stderr does not match '${STDERR}'")
endif()
if(STDOUT AND NOT out MATCHES "${STDOUT}")
  list(APPEND problems "stdout does not match '${STDOUT}'")
endif()
if(NOSTDOUT AND NOT out STREQUAL "")
  list(APPEND problems "stdout should be empty")
endif()
if(problems)
  string(SUBSTRING "${out}" 0 2000 out_head)
  string(SUBSTRING "${err}" 0 4000 err_head)
  string(REPLACE ";" "\n  " problems "${problems}")
  message(FATAL_ERROR "rookwarden ${args}\n  ${problems}\n--- stdout:\n${out_head}\n--- stderr:\n${err_head}")
endif()
