# One golden picture: the whole program, headless, in one display mode
# (MODE texture or surface), plays SCRIPT with the command-line OPTIONS for
# FRAMES frames (without FRAMES, the script's "# frames N" line), and its
# last frame must match the line NAME of golden_pictures.txt. The program
# runs from a copy of its folder in WORK, with no play log and an
# Options.avn that sets the mode.
#
# To regenerate after a deliberate change to the drawing, the menus, the
# fonts or the art: run the test, look at the picture the failure names
# (WORK/NAME.png, kept), and when it is right put the digest it prints into
# golden_pictures.txt.
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
get_filename_component(PROGRAM_DIR ${PROGRAM} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(GLOB texts ${PROGRAM_DIR}/*.avn ${PROGRAM_DIR}/*.mid)
list(FILTER texts EXCLUDE REGEX "/(Options|appendlog)\\.avn$")
file(COPY ${texts} ${PROGRAM_DIR}/avn.qda ${PROGRAM_DIR}/bmp ${PROGRAM_DIR}/wav
          ${PROGRAM_DIR}/AtlasBMP ${PROGRAM_DIR}/locale DESTINATION ${WORK}/data)
if(MODE STREQUAL "surface")
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=1\r\n")
else()
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=0\r\n")
endif()

if(NOT FRAMES)
  file(STRINGS ${SCRIPT} FRAMES REGEX "^# frames [0-9]+$")
  string(REGEX REPLACE "^# frames " "" FRAMES "${FRAMES}")
  if(NOT FRAMES MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${SCRIPT} needs one '# frames N' line")
  endif()
endif()
separate_arguments(OPTIONS UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${PROGRAM} --headless --seed 3 --data-dir ${WORK}/data ${OPTIONS}
          --script ${SCRIPT} --frames ${FRAMES} --screenshot ${WORK}/${NAME}.png
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME}: the program gave ${status}: ${errors}")
endif()
execute_process(COMMAND ${DIGEST} ${WORK}/${NAME}.png
  RESULT_VARIABLE status OUTPUT_VARIABLE digest ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME}: ${errors}")
endif()

file(STRINGS ${HERE}/golden_pictures.txt lines REGEX "^${NAME} ")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "golden_pictures.txt needs one line for ${NAME}; this run gave ${digest}")
endif()
string(REGEX REPLACE "^${NAME} " "" expected "${lines}")
if(NOT digest STREQUAL expected)
  message(FATAL_ERROR "${NAME} differs from its golden digest:\n"
                      "  expected ${expected}\n  got      ${digest}\n"
                      "  look at ${WORK}/${NAME}.png")
endif()
