# The British review tool on the British data and voices in build/data, with
# espeak-ng's British reading as the reference: a word the reference reads
# otherwise is marked '*' with the reference's phones, words it reads alike
# are left unmarked (a weak form beside the strong form of a word of one
# vowel, a written r that links), and a voice espeak-ng lacks is refused.
# Run with -DQX_REVIEW=<program> -DROOT=<data directory> -DWORK=<scratch folder>.
if(NOT EXISTS ${ROOT}/data-harriet)
  message("skipped: ${ROOT} has no British voice (run scripts/build_data.sh)")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.txt "Yeah, the colour of the car is nice.\n")

set(failures 0)
# Each case: what it checks, the arguments separated by '^', the exit code, a
# regular expression the output must match and one it must not ('' for none).
set(cases
  "a reading the reference does not give|${WORK}/text.txt|0|\n  \\* Yeah +Y EA1 .*reference: Y EH1 HH|\n  \\* (the|colour|of|car|is|nice) "
  "a voice by its language|-r^en-gb-x-rp^${WORK}/text.txt|0|1 differ from the reference|"
  "no such voice|-r^xx-none^${WORK}/text.txt|1|has no voice|"
)
foreach(case ${cases})
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" matched "${case}")
  set(what "${CMAKE_MATCH_1}")
  string(REPLACE "^" ";" arguments "${CMAKE_MATCH_2}")
  set(code "${CMAKE_MATCH_3}")
  set(wanted "${CMAKE_MATCH_4}")
  set(unwanted "${CMAKE_MATCH_5}")
  execute_process(COMMAND ${QX_REVIEW} -d ${ROOT} ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(all "${output}${error}")
  if(NOT result STREQUAL code)
    message(SEND_ERROR "FAILED: ${what}: exit ${result}, not ${code}\n${all}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT all MATCHES "${wanted}")
    message(SEND_ERROR "FAILED: ${what}: no \"${wanted}\" in\n${all}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT unwanted STREQUAL "" AND all MATCHES "${unwanted}")
    message(SEND_ERROR "FAILED: ${what}: \"${unwanted}\" in\n${all}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
