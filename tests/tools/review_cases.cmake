# The cases of a review tool's check: runs ${QX_REVIEW} -d ${ROOT} with each
# case's arguments and checks its exit code and output. Each case: what it
# checks, the arguments separated by '^', the exit code, a regular expression
# the output must match and one it must not ('' for none).
set(failures 0)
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
