# The French review tool on the French data of build/data: with espeak-ng's
# renderer (tools/qx_espeak) as the reference a plain sentence has no marked
# word; a renderer that gives every word the same wrong reading has every
# word marked '*' with that reading; a reference that is no program is
# refused.
# Run with -DQX_REVIEW=<program> -DQX_ESPEAK=<qx_espeak> -DROOT=<data directory> -DWORK=<scratch folder>.
if(NOT EXISTS ${ROOT}/data-common/dict-cfr/cfrttsdict)
  message(FATAL_ERROR "${ROOT} has no French dictionary (scripts/setup.sh builds it)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.txt "Le chat dort sur le sofa.\n")
# A renderer that reads every line as "ba ba".
file(WRITE ${WORK}/wrong.sh "#!/bin/sh\nwhile IFS=\"$(printf '\\t')\" read -r id text; do printf '%s\\tb%sa b%sa\\n' \"$id\" \"'\" \"'\"; done < \"$4\" > \"$5\"\n")
file(CHMOD ${WORK}/wrong.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(failures 0)
# Each case: what it checks, the arguments separated by '^', the exit code, a
# regular expression the output must match and one it must not ('' for none).
set(cases
  "espeak-ng agrees with a plain sentence|-r^${QX_ESPEAK}^${WORK}/text.txt|0|\n    chat +SH A1|\n  [*?] "
  "a wrong reference marks every word|-r^${WORK}/wrong.sh^${WORK}/text.txt|0|\n  \\* chat +SH A1 .*reference: B A|\n    "
  "the counts|-r^${WORK}/wrong.sh^${WORK}/text.txt|0|1 sentences \\(1 with a marked word\\), 6 words: 6 differ|"
  "no program|-r^${WORK}^${WORK}/text.txt|1|not the program|"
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
