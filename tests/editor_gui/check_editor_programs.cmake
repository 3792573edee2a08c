# The four editor programs as a user starts them, from the build tree's
# engine root (<build>/editor-root/bin) and from a prefix that "cmake
# --install" filled with the programs, the libraries and the data
# (tests/api/install_prefix.cmake): each opens
# a copy of the default dictionary its Open panel proposes, adds an accented
# (Hangul) entry, saves, opens the file again and finds the same rows (a Save
# As writes the same bytes), reads the entry aloud through its library, and
# the command-line client of the language speaks the word longer with the
# saved file as its user dictionary than without it. The programs run their
# test scripts (QX_EDITOR_TEST_SCRIPT) on a display (the test runs under
# xvfb-run); each leaves a picture of its window in SHOTS.
#
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<installed prefix> -DWORK=<scratch
# folder> -DSHOTS=<folder of the pictures>.
cmake_policy(VERSION 3.24)
set(prefix ${PREFIX})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${SHOTS})
include(${CMAKE_CURRENT_LIST_DIR}/editor_scripts.cmake)
installed_editor_folder(installed_bin ${prefix})

# The size of what <client> speaks of <text> into <wave>, with the options
# that follow; 0 when it fails.
function(spoken_size result client wave text)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QX_DATA ${client} ${ARGN} -o ${wave} "${text}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(size 0)
  if(code EQUAL 0 AND EXISTS ${wave})
    file(SIZE ${wave} size)
  else()
    message(STATUS "${client} ${ARGN}: exit ${code}: ${out}${err}")
  endif()
  set(${result} ${size} PARENT_SCOPE)
endfunction()

# Language, program, client, voice, source, target. The target reads much
# longer than the word.
set(cases
  "eng|WordbookEng|qx_say|emily|café|one two three four five six seven eight"
  "bre|WordbookBre|qx_say_bre|harriet|café|one two three four five six seven eight"
  "cfr|WordbookCfr|qx_say_cfr|chantal|été|un deux trois quatre cinq six sept huit"
  "kor|WordbookKor|qx_say_kor|yujin|배|하나 둘 셋 넷 다섯 여섯")
# Place, the programs' folder, the engine root the programs find, the
# clients' folder, the clients' data option.
set(places
  "tree|${BUILD_DIR}/editor-root/bin|${BUILD_DIR}/editor-root|${BUILD_DIR}/tools|-d,${BUILD_DIR}/editor-root"
  "installed|${installed_bin}|${prefix}/share/qx|${prefix}/bin|")

foreach(place_entry ${places})
  string(REPLACE "|" ";" place_entry "${place_entry}")
  list(GET place_entry 0 place)
  list(GET place_entry 1 bin)
  list(GET place_entry 2 root)
  list(GET place_entry 3 client_bin)
  list(SUBLIST place_entry 4 -1 data_option)
  string(REPLACE "," ";" data_option "${data_option}")
  foreach(case ${cases})
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 lang)
    list(GET case 1 program)
    list(GET case 2 client)
    list(GET case 3 voice)
    list(GET case 4 source)
    list(GET case 5 target)
    set(what "${place} ${program}")
    set(dir ${WORK}/${place}-${lang})
    file(MAKE_DIRECTORY ${dir})
    # Started once as a user starts it: a program of the build tree links
    # into its root the data built after the root was made (the root is made
    # when the program is built, before scripts/build_data.sh runs).
    file(WRITE ${dir}/start.txt "")
    run_editor(${bin}/${program} ${dir}/start.txt)
    expect("${what} starts (exit ${run_code}):\n${run_output}" run_code EQUAL 0)
    set(default ${root}/data-common/userdict/userdict_${lang}.csv)
    if(NOT EXISTS ${default})
      expect("${what}: no default dictionary ${default} (scripts/build_data.sh builds it)" FALSE)
      continue()
    endif()
    set(dict ${dir}/userdict_${lang}.csv)
    file(COPY_FILE ${default} ${dict})

    # Open, add, save.
    file(WRITE ${dir}/edit.txt "open\t${dict}\nadd\t${source}\t${target}\nsave\nrows\t${dir}/rows-saved.txt\n")
    run_editor(${bin}/${program} ${dir}/edit.txt)
    expect("${what} edits its default dictionary (exit ${run_code}):\n${run_output}" run_code EQUAL 0)
    string(FIND "${run_output}" "panel: ${root}/data-common/userdict/ userdict_${lang}.csv" at)
    expect("${what}: Open proposes ${default}:\n${run_output}" NOT at EQUAL -1)
    if(NOT EXISTS ${dir}/rows-saved.txt)
      continue()
    endif()
    file(READ ${dir}/rows-saved.txt saved_rows)
    string(FIND "${saved_rows}" "${source}|${target}|" at)
    expect("${what}: the entry ${source} in the table:\n${saved_rows}" NOT at EQUAL -1)

    # Open again: the same rows, the same bytes saved, the entry read aloud.
    file(WRITE ${dir}/reopen.txt "open\t${dict}\nrows\t${dir}/rows-opened.txt\nsaveas\t${dir}/again.csv\n"
                                 "read\t${source}\nshot\t${SHOTS}/wordbook_${lang}_${place}.png\n")
    run_editor(${bin}/${program} ${dir}/reopen.txt)
    expect("${what} opens the saved dictionary again (exit ${run_code}):\n${run_output}" run_code EQUAL 0)
    file(READ ${dir}/rows-opened.txt opened_rows)
    expect("${what}: the rows opened again:\n${opened_rows}\nnot as saved:\n${saved_rows}"
           opened_rows STREQUAL saved_rows)
    file(SHA256 ${dict} saved_hash)
    file(SHA256 ${dir}/again.csv again_hash)
    expect("${what}: Save As after opening writes the bytes saved" saved_hash STREQUAL again_hash)
    string(REGEX MATCH "read: ([0-9]+)" read "${run_output}")
    expect("${what} reads the entry aloud: ${run_output}" CMAKE_MATCH_1 GREATER 8000)

    # The library speaks the word as the entry says.
    spoken_size(without ${client_bin}/${client} ${dir}/without.wav "${source}" ${data_option} -v ${voice})
    spoken_size(with ${client_bin}/${client} ${dir}/with.wav "${source}" ${data_option} -v ${voice} -u ${dict})
    math(EXPR longer "${without} + 16000")
    expect("${what}: ${client} speaks ${source} (${without} bytes)" without GREATER 44)
    expect("${what}: ${client} speaks ${source} longer with the saved dictionary (${with} bytes, ${without} without)"
           with GREATER longer)
    message(STATUS "${what}: ${source} spoken in ${without} bytes, ${with} with the saved dictionary")
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks of the editor programs failed")
endif()
message(STATUS "editor programs: all checks passed")
