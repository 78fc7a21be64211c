# simulate: the same seed gives the same hash, another seed another hash;
# the counters of mission 915 follow its placement.
function(simulate seed out)
  execute_process(COMMAND ${PROGRAM} simulate --mission 915 --frames 600 --seed ${seed}
    RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "simulate --seed ${seed} gave ${status}: ${errors}")
  endif()
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "mission errors for 915: ${errors}")
  endif()
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

simulate(1 first)
simulate(1 again)
simulate(2 other)
string(REGEX MATCH "\"hash\": *\"[0-9a-f]+\"" hash1 "${first}")
string(REGEX MATCH "\"hash\": *\"[0-9a-f]+\"" hash1b "${again}")
string(REGEX MATCH "\"hash\": *\"[0-9a-f]+\"" hash2 "${other}")
if(hash1 STREQUAL "" OR NOT hash1 STREQUAL hash1b)
  message(FATAL_ERROR "same seed, different runs: ${hash1} / ${hash1b}")
endif()
if(hash1 STREQUAL hash2)
  message(FATAL_ERROR "seeds 1 and 2 gave the same hash ${hash1}")
endif()
if(NOT first MATCHES "\"BombersTotal\":11")
  message(FATAL_ERROR "915 should field eleven transports: ${first}")
endif()

# Bad mission numbers: status 1 and a clear line.
execute_process(COMMAND ${PROGRAM} simulate --mission 1001
  RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR NOT message MATCHES "0-1000")
  message(FATAL_ERROR "simulate --mission 1001 gave ${status}: ${message}")
endif()

# Requests the game's menus could never make: status 1 and one line, with
# the prefix only once.
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
foreach(request
    "--mission;915;--plane;Tiger|not an aircraft the player can fly"
    "--mission;915;--plane;AirPort|not an aircraft the player can fly"
    "--mission;999;--plane;ZERO21|demonstration"
    "--mission;915;--script;${HERE}|not a regular file"
    "--mission;915;--script;${HERE}/no-such-script.txt|cannot read the input script"
    "--mission;915;--sub;napalm|bad value 'napalm'")
  string(REPLACE "|" ";" parts "${request}")
  list(POP_BACK parts expected)
  execute_process(COMMAND ${PROGRAM} simulate ${parts} --frames 1
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE message)
  string(REGEX MATCHALL "\n" lines "${message}")
  list(LENGTH lines lineCount)
  if(NOT status EQUAL 1 OR NOT message MATCHES "^aerovane simulate: [^\n]*${expected}"
     OR message MATCHES "simulate: simulate" OR NOT lineCount EQUAL 1)
    message(FATAL_ERROR "simulate ${parts} gave ${status}: ${message}")
  endif()
endforeach()

# dump catalogue: all 254 types.
execute_process(COMMAND ${PROGRAM} dump catalogue RESULT_VARIABLE status OUTPUT_VARIABLE json)
string(REGEX MATCHALL "\"Slot\":" slots "${json}")
list(LENGTH slots count)
if(NOT status EQUAL 0 OR NOT count EQUAL 254)
  message(FATAL_ERROR "dump catalogue gave ${status} with ${count} types")
endif()
if(NOT json MATCHES "\"Name\":\"ZERO21\"")
  message(FATAL_ERROR "dump catalogue lacks ZERO21")
endif()
if(NOT json MATCHES "\"YearLabel\":\"19[0-9][0-9]  ")
  message(FATAL_ERROR "dump catalogue has no year labels")
endif()

# The other tables.
execute_process(COMMAND ${PROGRAM} dump weapons RESULT_VARIABLE status OUTPUT_VARIABLE json)
string(REGEX MATCHALL "{\"Index\":" weapons "${json}")
list(LENGTH weapons count)
if(NOT status EQUAL 0 OR NOT count EQUAL 43)
  message(FATAL_ERROR "dump weapons gave ${status} with ${count} weapons")
endif()
execute_process(COMMAND ${PROGRAM} dump missions RESULT_VARIABLE status OUTPUT_VARIABLE json)
if(NOT status EQUAL 0 OR NOT json MATCHES "{\"Number\":915,\"Key\":\"SGM_MGarden\""
   OR NOT json MATCHES "{\"Number\":1,")
  message(FATAL_ERROR "dump missions gave ${status}: ${json}")
endif()
# simulate prints the texts a player reads in the language asked for.
execute_process(COMMAND ${PROGRAM} simulate --lang en --mission 915 --frames 60 RESULT_VARIABLE status
                OUTPUT_VARIABLE json)
if(NOT status EQUAL 0 OR NOT json MATCHES "\"SideName\":\"Friendly\"")
  message(FATAL_ERROR "simulate --lang en gave ${status} without English side names: ${json}")
endif()
execute_process(COMMAND ${PROGRAM} simulate --lang ja --mission 915 --frames 60 RESULT_VARIABLE status
                OUTPUT_VARIABLE json)
if(NOT status EQUAL 0 OR NOT json MATCHES "\"SideName\":\"友軍\"")
  message(FATAL_ERROR "simulate --lang ja gave ${status} without the Japanese side names: ${json}")
endif()
# The titles a player reads come in the language asked for; keys stay.
execute_process(COMMAND ${PROGRAM} dump missions --lang en RESULT_VARIABLE status OUTPUT_VARIABLE json)
if(NOT status EQUAL 0 OR NOT json MATCHES "{\"Number\":915,\"Key\":\"SGM_MGarden\",\"Title\":\"[ -~]+\",")
  message(FATAL_ERROR "dump missions --lang en gave ${status} without an English title for 915")
endif()
execute_process(COMMAND ${PROGRAM} --lang ja dump missions RESULT_VARIABLE status OUTPUT_VARIABLE json)
if(NOT status EQUAL 0 OR json MATCHES "{\"Number\":915,\"Key\":\"SGM_MGarden\",\"Title\":\"[ -~]+\",")
  message(FATAL_ERROR "dump missions --lang ja gave ${status} without the Japanese title for 915")
endif()
execute_process(COMMAND ${PROGRAM} dump selection RESULT_VARIABLE status OUTPUT_VARIABLE json)
string(REGEX MATCHALL "{\"Category\":" lists "${json}")
list(LENGTH lists count)
if(NOT status EQUAL 0 OR NOT count EQUAL 16 OR NOT json MATCHES "\"Name\":\"ZERO21\"")
  message(FATAL_ERROR "dump selection gave ${status} with ${count} lists")
endif()
execute_process(COMMAND ${PROGRAM} dump units RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR NOT message MATCHES "unknown table 'units'")
  message(FATAL_ERROR "dump units gave ${status}: ${message}")
endif()

# A scripted take-off from the first tutorial's runway: the player is
# flying and has climbed (y grows downwards; the runway lies at 455).
execute_process(COMMAND ${PROGRAM} simulate --mission 1 --frames 400 --seed 3
                        --script ${HERE}/takeoff.txt
  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
string(REGEX MATCH "\"player\": *{[^}]*}" player "${json}")
string(REGEX MATCH "\"State\":([0-9]+)" _ "${player}")
set(state ${CMAKE_MATCH_1})
string(REGEX MATCH "\"Y\":(-?[0-9]+)" _ "${player}")
set(y ${CMAKE_MATCH_1})
if(NOT status EQUAL 0 OR NOT state EQUAL 1 OR NOT y LESS 200)
  message(FATAL_ERROR "take-off failed (status ${status}, state ${state}, y ${y}): ${errors}${player}")
endif()
