# The installed command-line clients and data (tests/api/install_prefix.cmake
# installs them with the data component): each installed client lists the
# voices of the installed data folder (its default) and speaks a WAVE file to
# standard output; the editors sit beside the libraries and the README with
# the documentation. Run with -DPREFIX=<installed prefix> -DWORK=<scratch
# folder>.
set(prefix ${PREFIX})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(failures 0)
macro(expect what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

file(GLOB readme ${prefix}/share/doc/*/README.md)
expect("the README in share/doc" readme)
expect("the data folder share/qx" IS_DIRECTORY ${prefix}/share/qx/data-common AND IS_DIRECTORY ${prefix}/share/qx/data-yujin)
file(GLOB_RECURSE editors ${prefix}/lib*/WordbookEng)
expect("the editors beside the libraries" editors)

# Client, a voice its list must name, a text it speaks.
set(clients "qx_say|emily|Hello there." "qx_say_bre|harriet|Hello there." "qx_say_kor|yujin|안녕하세요."
            "qx_say_cfr|chantal|Bonjour.")
foreach(client ${clients})
  string(REPLACE "|" ";" client "${client}")
  list(GET client 0 program)
  list(GET client 1 voice)
  list(GET client 2 text)
  set(ENV{QX_DATA} "")
  execute_process(COMMAND ${prefix}/bin/${program} --list RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" " ${voice} " at)
  expect("${program} --list names ${voice} of the installed data: ${out}${err}" code EQUAL 0 AND NOT at EQUAL -1)
  execute_process(COMMAND ${prefix}/bin/${program} -o - "${text}"
    RESULT_VARIABLE code OUTPUT_FILE ${WORK}/${program}.wav ERROR_VARIABLE err)
  file(READ ${WORK}/${program}.wav head LIMIT 4 HEX)
  expect("${program} speaks a WAVE file to standard output: ${err}" code EQUAL 0 AND head STREQUAL "52494646")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks of the installed clients failed")
endif()
message(STATUS "installed clients: all checks passed")
