# Runs the program headless with a script and checks its exit status, the
# scene trace, the screenshot and the boot log; then the error paths.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(PROGRAM_DIR ${PROGRAM} DIRECTORY)

execute_process(
  COMMAND ${PROGRAM} --headless --seed 1 --frames 200 --trace --script ${SCRIPT}
          --screenshot ${WORK}/last.png
  RESULT_VARIABLE status ERROR_VARIABLE trace OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${trace}")
endif()
foreach(line "frame 0 scene 1 -> 2" "frame 100 scene 2 -> 5" "frame 101 scene 5 -> 99"
             "frame 175 scene 99 -> 6")
  string(FIND "${trace}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "trace lacks '${line}':\n${trace}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/last.png)
  message(FATAL_ERROR "no screenshot written")
endif()
file(READ ${PROGRAM_DIR}/bootlog.txt bootlog HEX)
if(NOT bootlog MATCHES "^31")  # "1" then the CP932 full-width colon
  message(FATAL_ERROR "boot log does not start with line 1: ${bootlog}")
endif()

# A data folder that does not exist: one line, status 1.
execute_process(COMMAND ${PROGRAM} --headless --frames 1 --data-dir ${WORK}/nowhere
  RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR NOT message MATCHES "nowhere")
  message(FATAL_ERROR "missing data folder gave ${status}: ${message}")
endif()

# A folder without the briefing file: the input/output error, status 1.
execute_process(COMMAND ${PROGRAM} --headless --frames 1 --data-dir ${WORK}
  RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR NOT message MATCHES "brief.avn")
  message(FATAL_ERROR "missing brief.avn gave ${status}: ${message}")
endif()

# A script line that does not parse is named.
file(WRITE ${WORK}/bad.txt "10 z down\n20 zz down\n")
execute_process(COMMAND ${PROGRAM} --headless --frames 1 --script ${WORK}/bad.txt
  RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR NOT message MATCHES "bad.txt:2:")
  message(FATAL_ERROR "bad script gave ${status}: ${message}")
endif()
