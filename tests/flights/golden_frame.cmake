# A battle frame of the first tutorial through the whole program, headless,
# in one display mode (MODE texture or surface), against its golden digest.
# The program runs from a copy of its folder in WORK, with an Options.avn
# that sets the mode; the frame is the circuit flight climbing out,
# over the runway, with the tower, the hangar and their labels.
#
# To regenerate after a deliberate change to the drawing or the art: run
# the test, look at WORK/<mode>.png (it is kept, e.g.
# build/tests/flights/golden_texture/texture.png), and when it is right put
# the digest the failure prints into golden_frames.txt.
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
get_filename_component(PROGRAM_DIR ${PROGRAM} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(GLOB texts ${PROGRAM_DIR}/*.avn ${PROGRAM_DIR}/*.mid)
list(FILTER texts EXCLUDE REGEX "/Options\\.avn$")
file(COPY ${texts} ${PROGRAM_DIR}/avn.qda ${PROGRAM_DIR}/bmp ${PROGRAM_DIR}/wav
          ${PROGRAM_DIR}/AtlasBMP DESTINATION ${WORK}/data)
if(MODE STREQUAL "surface")
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=1\r\n")
else()
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=0\r\n")
endif()

execute_process(
  COMMAND ${PROGRAM} --headless --mission 1 --seed 3 --data-dir ${WORK}/data
          --script ${HERE}/circuit.txt --frames 115 --screenshot ${WORK}/${MODE}.png
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MODE} mode: the program gave ${status}: ${errors}")
endif()
execute_process(COMMAND ${DIGEST} ${WORK}/${MODE}.png
  RESULT_VARIABLE status OUTPUT_VARIABLE digest ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MODE} mode: ${errors}")
endif()

file(STRINGS ${HERE}/golden_frames.txt lines REGEX "^${MODE} ")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "golden_frames.txt needs one line for ${MODE}")
endif()
string(REGEX REPLACE "^${MODE} " "" expected "${lines}")
if(NOT digest STREQUAL expected)
  message(FATAL_ERROR "${MODE} mode frame differs from its golden digest:\n"
                      "  expected ${expected}\n  got      ${digest}\n"
                      "  look at ${WORK}/${MODE}.png")
endif()
