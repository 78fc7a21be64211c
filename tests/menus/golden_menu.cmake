# A menu page, or a battle's results screen reached through the menus,
# through the whole program, headless, in one display mode (MODE texture or
# surface), against its golden digest. The program runs from a copy of its
# folder in WORK with an Options.avn that sets the mode, and walks from the
# title to PAGE by its script in this folder.
#
# To regenerate after a deliberate change to the menus, the fonts or the
# art: run the test, look at WORK/<page>_<mode>.png, and when it is right
# put the digest the failure prints into golden_menus.txt.
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
get_filename_component(PROGRAM_DIR ${PROGRAM} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(GLOB texts ${PROGRAM_DIR}/*.avn ${PROGRAM_DIR}/*.mid)
list(FILTER texts EXCLUDE REGEX "/(Options|appendlog)\\.avn$")
file(COPY ${texts} ${PROGRAM_DIR}/avn.qda ${PROGRAM_DIR}/bmp ${PROGRAM_DIR}/wav
          ${PROGRAM_DIR}/AtlasBMP DESTINATION ${WORK}/data)
if(MODE STREQUAL "surface")
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=1\r\n")
else()
  file(WRITE ${WORK}/data/Options.avn "[OPTION]\r\nSurfacemode=0\r\n")
endif()

file(STRINGS ${HERE}/golden_${PAGE}.txt frames REGEX "^# frames [0-9]+")
string(REGEX REPLACE "^# frames " "" frames "${frames}")
execute_process(
  COMMAND ${PROGRAM} --headless --seed 3 --data-dir ${WORK}/data
          --script ${HERE}/golden_${PAGE}.txt --frames ${frames} --screenshot ${WORK}/${PAGE}_${MODE}.png
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PAGE} in ${MODE} mode: the program gave ${status}: ${errors}")
endif()
execute_process(COMMAND ${DIGEST} ${WORK}/${PAGE}_${MODE}.png
  RESULT_VARIABLE status OUTPUT_VARIABLE digest ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PAGE} in ${MODE} mode: ${errors}")
endif()

file(STRINGS ${HERE}/golden_menus.txt lines REGEX "^${PAGE}_${MODE} ")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "golden_menus.txt needs one line for ${PAGE}_${MODE}; this run gave ${digest}")
endif()
string(REGEX REPLACE "^${PAGE}_${MODE} " "" expected "${lines}")
if(NOT digest STREQUAL expected)
  message(FATAL_ERROR "${PAGE} in ${MODE} mode differs from its golden digest:\n"
                      "  expected ${expected}\n  got      ${digest}\n"
                      "  look at ${WORK}/${PAGE}_${MODE}.png")
endif()
