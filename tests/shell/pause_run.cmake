# A battle paused for 300 frames records 300 frames fewer than the run
# drew, and plays back to the same hash as the same battle never paused:
# run A pauses at frame 150 and resumes at 450, run B is A without the
# pause, its later presses 300 frames earlier and 300 frames shorter.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/paused.txt
  "50 z down\n90 z up\n150 p down\n151 p up\n450 p down\n451 p up\n500 z down\n540 z up\n")
file(WRITE ${WORK}/unpaused.txt "50 z down\n90 z up\n200 z down\n240 z up\n")

function(play script frames replay)
  execute_process(
    COMMAND ${PROGRAM} --headless --seed 3 --mission 900 --frames ${frames}
            --script ${WORK}/${script} --record ${WORK}/${replay}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}: ${errors}")
  endif()
endfunction()

function(played_back replay out_frames out_hash)
  execute_process(COMMAND ${PROGRAM} simulate --replay ${WORK}/${replay}
    RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "simulate --replay ${replay}: ${status}: ${errors}")
  endif()
  string(JSON frames GET "${json}" frames)
  string(JSON hash GET "${json}" hash)
  set(${out_frames} ${frames} PARENT_SCOPE)
  set(${out_hash} ${hash} PARENT_SCOPE)
endfunction()

play(paused.txt 800 paused.avr)
play(unpaused.txt 500 unpaused.avr)
played_back(paused.avr paused_frames paused_hash)
played_back(unpaused.avr unpaused_frames unpaused_hash)
if(NOT paused_frames EQUAL unpaused_frames OR NOT paused_hash STREQUAL unpaused_hash)
  message(FATAL_ERROR "paused: ${paused_frames} frames, hash ${paused_hash}; "
                      "never paused: ${unpaused_frames} frames, hash ${unpaused_hash}")
endif()
# The battle ran: the set-up and the curtain take their frames, the rest
# are battle frames.
if(paused_frames LESS 400)
  message(FATAL_ERROR "only ${paused_frames} battle frames recorded")
endif()
