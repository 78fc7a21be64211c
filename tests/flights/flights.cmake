# Scripted flights in the first tutorial, flown by the program's simulate
# subcommand: FLIGHT names the flight (circuit, hard_landing, crash), whose
# script lies beside this file. Each check runs the flight to a frame and
# reads the player's record and the messages from the summary.
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
set(SCRIPT ${HERE}/${FLIGHT}.txt)
set(REFIT_TEXT "機体を応急修理しました")

# Runs the flight for `frames` frames; sets <prefix>_json, the player's
# fields as <prefix>_<Field>, <prefix>_BattleOver, and <prefix>_messages,
# a list of "frame:text" entries after the opening orders,
# <prefix>_messageCount long.
function(fly frames prefix)
  execute_process(COMMAND ${PROGRAM} simulate --mission 1 --frames ${frames} --seed 3
                          --script ${SCRIPT}
    RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${FLIGHT} to frame ${frames}: status ${status}: ${errors}")
  endif()
  set(${prefix}_json "${json}" PARENT_SCOPE)
  foreach(field State X Y Vx Vy HitPoints Fuel RollGauge GunAmmo)
    string(JSON value GET "${json}" player ${field})
    set(${prefix}_${field} ${value} PARENT_SCOPE)
  endforeach()
  string(JSON count LENGTH "${json}" messages)
  set(messages "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON frame GET "${json}" messages ${i} frame)
      string(JSON text GET "${json}" messages ${i} text)
      # The tutorial's orders come with its first wave at frame 0; the
      # checks are about what the flight itself says.
      if(frame EQUAL 0)
        continue()
      endif()
      list(APPEND messages "${frame}:${text}")
    endforeach()
  endif()
  list(LENGTH messages count)
  set(${prefix}_messages "${messages}" PARENT_SCOPE)
  set(${prefix}_messageCount ${count} PARENT_SCOPE)
  string(JSON over GET "${json}" BattleOver)
  set(${prefix}_BattleOver ${over} PARENT_SCOPE)
endfunction()

# expect(<condition...> WHY text AT prefix): the condition as for if().
function(expect)
  cmake_parse_arguments(E "" "WHY;AT" "" ${ARGN})
  if(NOT (${E_UNPARSED_ARGUMENTS}))
    string(REGEX MATCH "\"player\": *{[^}]*}" player "${${E_AT}_json}")
    message(SEND_ERROR "${FLIGHT}: ${E_WHY}\n  ${player}\n  messages: ${${E_AT}_messages}")
  endif()
endfunction()

# The runway the player starts on at x 896 reaches at least from 780 to 900;
# standing on it the aircraft's y is 455 - 33/2 - 4.
set(RUNWAY_Y 435)

if(FLIGHT STREQUAL "circuit")
  fly(100 lift)
  expect(lift_State EQUAL 1 AND lift_Y LESS ${RUNWAY_Y} AND lift_HitPoints EQUAL 216
         WHY "should have lifted off cleanly, no bounce" AT lift)
  fly(215 climb)
  expect(climb_State EQUAL 1 AND climb_Y LESS 150 AND climb_Vy LESS 0
         WHY "should be climbing above y 150" AT climb)
  # A roll costs a tenth of the top speed of 465.
  fly(255 roll)
  expect(roll_RollGauge EQUAL 214 AND roll_Vy EQUAL 0 WHY "should be rolling, level" AT roll)
  fly(810 approach)
  expect(approach_State EQUAL 1 AND approach_Fuel LESS 17000 AND approach_Vx GREATER -320
         AND approach_Vx LESS 0 AND approach_messageCount EQUAL 0
         WHY "should be approaching slowly, having used fuel" AT approach)
  fly(900 landed)
  expect(landed_State EQUAL 2 AND landed_Y EQUAL ${RUNWAY_Y} AND landed_Vx EQUAL 0
         AND landed_Vy EQUAL 0 AND landed_X GREATER 780 AND landed_X LESS 900
         WHY "should stand on the runway" AT landed)
  # The refit fills the tanks (12000 and the 5000 every aircraft starts
  # with) and the guns (90), and says so once, on the landing frame.
  expect(landed_Fuel EQUAL 17000 AND landed_GunAmmo EQUAL 90 AND landed_HitPoints EQUAL 216
         WHY "should be refitted" AT landed)
  string(REGEX MATCH "^([0-9]+):(.*)$" _ "${landed_messages}")
  expect(landed_messageCount EQUAL 1 AND CMAKE_MATCH_2 STREQUAL REFIT_TEXT AND CMAKE_MATCH_1 GREATER 810
         AND CMAKE_MATCH_1 LESS 900 WHY "should show the refit message once, on landing"
         AT landed)
  # The same flight again: the same world, bit for bit.
  fly(900 again)
  string(JSON hash1 GET "${landed_json}" hash)
  string(JSON hash2 GET "${again_json}" hash)
  expect(hash1 STREQUAL hash2 WHY "two runs differ: ${hash1} / ${hash2}" AT again)
elseif(FLIGHT STREQUAL "hard_landing")
  fly(745 before)
  expect(before_State EQUAL 1 AND before_HitPoints EQUAL 216 AND before_Vx LESS -320
         AND before_Vy GREATER 0 AND before_X LESS 900
         WHY "should be sinking fast over the runway" AT before)
  # Too fast at 345: a bounce of the least damage, 30, thrown up at
  # 10 x the acceleration of 15; no refit.
  fly(760 after)
  expect(after_State EQUAL 1 AND after_HitPoints EQUAL 186 AND after_Vy EQUAL -150
         AND after_Fuel LESS before_Fuel AND after_messageCount EQUAL 0
         WHY "should have bounced off the runway" AT after)
elseif(FLIGHT STREQUAL "crash")
  fly(870 wreck)
  expect(wreck_State EQUAL 6 AND wreck_HitPoints EQUAL 0 AND wreck_Y GREATER_EQUAL ${RUNWAY_Y}
         WHY "should lie wrecked on the ground" AT wreck)
  # The wreck is cleared after 12 frames, and with the player's aircraft
  # gone the battle is over.
  fly(900 gone)
  expect(gone_State EQUAL 0 AND gone_BattleOver EQUAL 1
         WHY "the wreck should be gone and the battle over" AT gone)
  # A crashed aircraft did not return: the player's own loss costs 25.
  string(JSON lost GET "${gone_json}" results sides 1 AircraftLost)
  string(JSON returned GET "${gone_json}" results sides 1 AircraftReturned)
  string(JSON penalty GET "${gone_json}" results reward LossPenalty)
  expect(lost EQUAL 1 AND returned EQUAL 0 AND penalty EQUAL -25
         WHY "the crashed aircraft should count as lost, not returned" AT gone)
else()
  message(FATAL_ERROR "unknown flight '${FLIGHT}'")
endif()
