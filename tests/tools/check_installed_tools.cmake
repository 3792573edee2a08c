# The installed command-line clients and data (tests/api/install_prefix.cmake
# installs them with the data component): each installed client lists the
# voices of the installed data folder (its default) and speaks a WAVE file to
# standard output; the editors sit beside the libraries and the README with
# the documentation. Run with -DPREFIX=<installed prefix> -DWORK=<scratch
# folder> -DSOURCE_DIR=<source tree>. The sound device is ALSA's "default" of
# an asoundrc in the scratch folder: a file that takes what is played.
set(prefix ${PREFIX})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The check that counts its failures, shared with the editor programs' tests.
include(${CMAKE_CURRENT_LIST_DIR}/../editor_gui/editor_scripts.cmake)

file(GLOB readme ${prefix}/share/doc/*/README.md)
expect("the README in share/doc" readme)
expect("the data folder share/qx" IS_DIRECTORY ${prefix}/share/qx/data-common AND IS_DIRECTORY ${prefix}/share/qx/data-yujin)
file(GLOB_RECURSE editors ${prefix}/lib*/WordbookEng)
expect("the editors beside the libraries" editors)
# Each editor: a launcher in bin/ (also through a link to it elsewhere), which
# answers --help and --version on the terminal without a display, and a
# desktop entry that starts it.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
file(MAKE_DIRECTORY ${WORK}/links)
foreach(editor WordbookEng WordbookBre WordbookKor WordbookCfr)
  file(CREATE_LINK ${prefix}/bin/${editor} ${WORK}/links/${editor} SYMBOLIC)
  foreach(launcher ${prefix}/bin/${editor} ${WORK}/links/${editor})
    execute_process(COMMAND ${launcher} --version RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
      TIMEOUT 20)
    expect("${launcher} --version: ${out}${err}" code EQUAL 0 AND out MATCHES "^${editor} [0-9]+[.]")
  endforeach()
  execute_process(COMMAND ${prefix}/bin/${editor} --help RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 20)
  expect("${editor} --help: ${out}${err}" code EQUAL 0 AND out MATCHES "usage: ${editor} \\[--root DIR\\]")
  # A wrong option is named on the terminal; no window opens.
  foreach(wrong "--bogus" "--root")
    execute_process(COMMAND ${prefix}/bin/${editor} ${wrong} RESULT_VARIABLE code OUTPUT_VARIABLE out
      ERROR_VARIABLE err TIMEOUT 20)
    expect("${editor} ${wrong}: ${out}${err}" code EQUAL 2 AND err MATCHES "^${editor}: [^\n]*${wrong}")
  endforeach()
  string(TOLOWER ${editor} id)
  set(entry ${prefix}/share/applications/qx-${id}.desktop)
  set(exec "")
  if(EXISTS ${entry})
    file(STRINGS ${entry} exec REGEX "^Exec=")
  endif()
  expect("the desktop entry of ${editor}: ${exec}" exec STREQUAL "Exec=${editor}")
endforeach()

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
  # On the sound device when no output is named.
  file(MAKE_DIRECTORY ${WORK}/home)
  file(WRITE ${WORK}/home/.asoundrc
    "pcm.!default { type file slave.pcm \"null\" file \"${WORK}/${program}.played\" format \"raw\" }\n")
  set(ENV{HOME} ${WORK}/home)
  execute_process(COMMAND ${prefix}/bin/${program} "${text}" RESULT_VARIABLE code ERROR_VARIABLE err)
  set(played 0)
  if(EXISTS ${WORK}/${program}.played)
    file(SIZE ${WORK}/${program}.played played)
  endif()
  expect("${program} plays on the sound device (${played} bytes): ${err}" code EQUAL 0 AND played GREATER 1000)
  # No build folder is baked into the installed program or its help.
  file(STRINGS ${prefix}/bin/${program} baked REGEX "${SOURCE_DIR}")
  execute_process(COMMAND ${prefix}/bin/${program} --help OUTPUT_VARIABLE help)
  string(FIND "${help}" "build" build_in_help)
  expect("${program} names no build folder: ${baked}" NOT baked AND build_in_help EQUAL -1)
  execute_process(COMMAND ${prefix}/bin/${program} --version RESULT_VARIABLE code OUTPUT_VARIABLE version)
  expect("${program} --version: ${version}" code EQUAL 0 AND version MATCHES "^${program} [0-9]+[.][0-9]+")
  # Without the installed data the client says so, and never reads the
  # build tree's data.
  file(MAKE_DIRECTORY ${WORK}/bare/bin)
  file(COPY ${prefix}/bin/${program} DESTINATION ${WORK}/bare/bin)
  file(GLOB libraries LIST_DIRECTORIES true ${prefix}/lib*)
  foreach(library ${libraries})
    get_filename_component(name ${library} NAME)
    if(NOT EXISTS ${WORK}/bare/${name})
      file(CREATE_LINK ${library} ${WORK}/bare/${name} SYMBOLIC)
    endif()
  endforeach()
  execute_process(COMMAND ${WORK}/bare/bin/${program} --list RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect("${program} without installed data: ${out}${err}" code EQUAL 1 AND err MATCHES "no data folder")
  # Its manual page.
  set(page "")
  if(EXISTS ${prefix}/share/man/man1/${program}.1)
    file(READ ${prefix}/share/man/man1/${program}.1 page)
  endif()
  expect("the manual page of ${program}" page MATCHES "[.]SH NAME\n${program} ")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks of the installed clients failed")
endif()
message(STATUS "installed clients: all checks passed")
