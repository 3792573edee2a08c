# The Korean review tool on the real Korean data of build/data, with npm
# es-hangul as its second opinion: a word es-hangul reads alike is left
# unmarked, one it reads otherwise (솜이불: es-hangul links the ㅁ, we insert
# ㄴ) is marked '*' with es-hangul's reading, English is compared as the
# Hangul the log reads it in, a tensing the word before causes (책 세 권) is
# no mark, and --flagged prints
# only the sentences with a marked word. Passes with a message without the
# data or es-hangul. Run with -DQX_REVIEW=<program> -DROOT=<data directory>
# -DMODULES=<node_modules folder> -DWORK=<scratch folder>.
if(NOT EXISTS ${ROOT}/data-common/dict-kor/ttsdict_enc OR NOT EXISTS ${MODULES}/es-hangul/package.json)
  message("no Korean data in ${ROOT} or no es-hangul in ${MODULES}")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.txt "책 세 권을 샀다.\n\n솜이불을 덮었다.\nTV를 켰다.\n")
set(failures 0)
set(cases
  "a word read alike is unmarked|${WORK}/text.txt|0|\n    책 +책 |\n  [*?] (책|세|샀다)"
  "a word read otherwise is marked with es-hangul's reading|${WORK}/text.txt|0|\n  \\* 솜이불을 +솜니부를 .*reference: 소미부를|"
  "English read in Hangul is compared as Hangul|${WORK}/text.txt|0|\n    티 +티 |"
  "only the marked sentences|--flagged^${WORK}/text.txt|0|^3: 솜이불을|\n1: "
  "the counts|${WORK}/text.txt|0|3 lines, 3 sentences \\(1 with a marked word\\), 10 words: 1 differ|"
)
foreach(case ${cases})
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" matched "${case}")
  set(what "${CMAKE_MATCH_1}")
  string(REPLACE "^" ";" arguments "${CMAKE_MATCH_2}")
  set(code "${CMAKE_MATCH_3}")
  set(wanted "${CMAKE_MATCH_4}")
  set(unwanted "${CMAKE_MATCH_5}")
  execute_process(COMMAND ${QX_REVIEW} -d ${ROOT} -r ${MODULES} ${arguments}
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
