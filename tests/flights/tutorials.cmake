# Every tutorial flown from its script in tutorials/ the way a beginner
# would (take off, fly to the task, do it, come back and land where the
# task says so) must end in success. One row a tutorial:
# number, frame cap, the player's state at the end (2 on a runway,
# 3 on a deck, 7 gone over the edge of the area, - for any).
# A script is keys at exact frames, flown against the battle as it went:
# a change to how aircraft fly or how the computer's pilots fight can make
# one miss its mark. Then fly that tutorial again and replace its script
# (simulate --units --frames F shows where every unit is at frame F).
get_filename_component(HERE ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
set(TUTORIALS
  "1 4000 2"
  "2 4500 2"
  "3 4000 3"
  "4 3000 7"
  "5 3000 7"
  "6 4500 2"
  "7 3400 3"
  "8 7500 7"
  "9 8000 7")

set(failures "")
foreach(row IN LISTS TUTORIALS)
  string(REPLACE " " ";" row "${row}")
  list(GET row 0 tutorial)
  list(GET row 1 frames)
  list(GET row 2 endState)
  execute_process(COMMAND ${PROGRAM} simulate --mission ${tutorial} --seed 1 --frames ${frames}
                          --to-end --script ${HERE}/tutorials/tutorial${tutorial}.txt
    RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    list(APPEND failures "tutorial ${tutorial}: status ${status}: ${errors}")
    continue()
  endif()
  string(JSON result GET "${json}" TimeResult)
  string(JSON over GET "${json}" BattleOver)
  string(JSON state GET "${json}" player State)
  string(JSON title ERROR_VARIABLE noResults GET "${json}" results title)
  if(NOT result EQUAL 1 OR NOT over EQUAL 1 OR NOT title STREQUAL "任務成功"
     OR NOT (endState STREQUAL "-" OR state EQUAL endState))
    string(JSON frame GET "${json}" frames)
    string(REGEX MATCH "\"player\": *{[^}]*}" player "${json}")
    list(APPEND failures "tutorial ${tutorial}: TimeResult ${result}, BattleOver ${over}, "
                         "title '${title}', state ${state} (want ${endState}) at frame ${frame}\n  ${player}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
