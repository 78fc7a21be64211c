# Mission 906 headless: the rear guard reaches the harbour and boards, the
# boarding announced once on a minute tick; the battle sets up without a
# mission error.
execute_process(COMMAND ${PROGRAM} simulate --mission 906 --frames ${FRAMES} --seed 1
  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "simulate --mission 906 gave ${status}: ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "mission errors for 906: ${errors}")
endif()
string(REGEX MATCHALL "\"frame\": [0-9]+, \"text\": \"仏軍後衛部隊、乗船開始！\"" boarding "${json}")
list(LENGTH boarding count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "906 should announce the boarding once, not ${count} times: ${json}")
endif()
string(REGEX MATCH "[0-9]+" frame "${boarding}")
math(EXPR tick "${frame} % 60")
if(NOT tick EQUAL 0 OR frame EQUAL 0)
  message(FATAL_ERROR "the boarding came at frame ${frame}, not on a later minute tick")
endif()
