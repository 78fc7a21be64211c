# aerovane check: every message of a faulty mission file with its line and
# section, status 1; a clean file prints nothing, status 0; --json for tools.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/faulty.apm
  "[Mission]\r\nName=faulty\r\nDfSub=Missile\r\n[Camp1]\r\nEscape=[HTF]\r\n"
  "[Camp2]\r\nEscape=[HTF]\r\n[PlayerUnit]\r\n[UnitSet1]\r\nUnitname=M4\r\nSector=13\r\n"
  "Factor=[EID,TuchDown]\r\n[UnitSet2]\r\nwave=1\r\nNum=2\r\nUnitname=USinf\r\n")
file(WRITE ${WORK}/clean.apm
  "[Mission]\nName=clean\n[Camp1]\nEscape=[HTF]\n[Camp2]\nEscape=[HTF]\n"
  "WinCond=[NoEnemyTank]\n[PlayerUnit]\nBlock=1\n[UnitSet1]\ncamp=2\nUnitname=M4\nNum=3\n")

execute_process(COMMAND ${PROGRAM} check ${WORK}/faulty.apm ${WORK}/clean.apm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "check of a faulty file gave ${status}: ${out}${errors}")
endif()
foreach(expected
    "faulty.apm:3: \\[Mission\\]DfSub"
    "faulty.apm:12: \\[UnitSet1\\] Factorにスペルミス"
    "faulty.apm:9: \\[UnitSet1\\] 以下のファクターは")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "check output lacks '${expected}':\n${out}")
  endif()
endforeach()
if(out MATCHES "clean.apm")
  message(FATAL_ERROR "the clean file got messages:\n${out}")
endif()

execute_process(COMMAND ${PROGRAM} check ${WORK}/clean.apm
  RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "check of a clean file gave ${status}: ${out}")
endif()

execute_process(COMMAND ${PROGRAM} check --json ${WORK}/faulty.apm ${WORK}/absent.apm
  RESULT_VARIABLE status OUTPUT_VARIABLE json)
if(NOT status EQUAL 1 OR NOT json MATCHES "\"line\": 12, \"section\": \"UnitSet1\""
   OR NOT json MATCHES "\"readable\": false")
  message(FATAL_ERROR "check --json gave ${status}: ${json}")
endif()

execute_process(COMMAND ${PROGRAM} check RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 2 OR NOT message MATCHES "no mission file")
  message(FATAL_ERROR "check without a file gave ${status}: ${message}")
endif()

# The example missions shipped beside the program are clean.
get_filename_component(folder ${PROGRAM} DIRECTORY)
file(GLOB examples ${folder}/Append/*.apm)
list(LENGTH examples count)
if(count LESS 3)
  message(FATAL_ERROR "expected the example missions in ${folder}/Append, found ${count}")
endif()
execute_process(COMMAND ${PROGRAM} check ${examples} RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "the example missions are not clean (${status}):\n${out}")
endif()

# An example mission plays headless from its file, without a mission error.
list(GET examples 0 example)
execute_process(COMMAND ${PROGRAM} simulate --mission-file ${example} --frames 300 --autopilot
  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT json MATCHES "\"hash\"")
  message(FATAL_ERROR "simulate --mission-file ${example} gave ${status}: ${errors}${json}")
endif()
execute_process(COMMAND ${PROGRAM} simulate --mission-file ${WORK}/faulty.apm --frames 10
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors MATCHES "mission error: \\[UnitSet1\\]Factor")
  message(FATAL_ERROR "simulate of a faulty file gave ${status}: ${errors}")
endif()
