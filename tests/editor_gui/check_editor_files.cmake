# The four installed editor programs with the files a user meets: a
# dictionary with lines the editor cannot show (each named at Open, the file
# then not saved over) and a pronunciation in three fields, as the README
# writes one by hand (shown); Save As to a file of the user's own, after
# which Save writes there and never over the default dictionary; and the
# question about unsaved changes, asked only when the table changed since
# the last save. The programs run their test scripts (QX_EDITOR_TEST_SCRIPT)
# on a display (the test runs under xvfb-run).
#
# Run with -DPREFIX=<installed prefix> -DWORK=<scratch folder>.
cmake_policy(VERSION 3.24)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/editor_scripts.cmake)
installed_editor_folder(bin ${PREFIX})
set(root ${PREFIX}/share/qx)

# Language, program, the line the editor cannot show and the reason it
# names, the three-field pronunciation line and its row ("" for Korean), the
# entry added (source, target).
set(cases
  "eng|WordbookEng|\"dog\",\"puppy\"|it has 2 fields|\"zork\",\"Z AO1 R K\",\"p\"|zork|Z AO1 R K||0|one two"
  "bre|WordbookBre|\"dog\",\"puppy\"|it has 2 fields|\"zork\",\"K AE1 T\",\"p\"|zork|K AE1 T||0|one two"
  "cfr|WordbookCfr|\"dog\",\"puppy\"|it has 2 fields|\"zork\",\"B A0\",\"p\"|zork|B A0||0|un deux"
  "kor|WordbookKor|\"dog\",\"puppy\",\"a\"|it has 3 fields||||||하나 둘")

foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 lang)
  list(GET case 1 program)
  list(GET case 2 bad_line)
  list(GET case 3 reason)
  list(GET case 4 pron_line)
  list(SUBLIST case 5 4 pron_row)
  list(JOIN pron_row "|" pron_row)
  list(GET case 9 target)
  set(dir ${WORK}/${lang})
  set(default ${root}/data-common/userdict/userdict_${lang}.csv)
  if(NOT EXISTS ${default})
    expect("${program}: no default dictionary ${default}" FALSE)
    continue()
  endif()
  file(SHA256 ${default} default_hash)

  # Lines named at Open; the file is not saved over.
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${default} ${dir}/lines.csv)
  file(APPEND ${dir}/lines.csv "\n${bad_line}\n")
  if(pron_line)
    file(APPEND ${dir}/lines.csv "${pron_line}\n")
  endif()
  file(SHA256 ${dir}/lines.csv lines_hash)
  file(WRITE ${dir}/lines.txt "open\t${dir}/lines.csv\nrows\t${dir}/rows.txt\nsave\n")
  run_editor(${bin}/${program} ${dir}/lines.txt)
  string(REGEX MATCH "alert: 1 line of lines.csv is not in the table:\nline ([0-9]+): ${reason}" named "${run_output}")
  expect("${program} names the line it cannot show:\n${run_output}" named)
  string(REGEX MATCH "alert: Not saved: line ${CMAKE_MATCH_1} of ${dir}/lines.csv is not in the table" refused
         "${run_output}")
  expect("${program} does not save over the file:\n${run_output}" refused)
  file(SHA256 ${dir}/lines.csv after_hash)
  expect("${program}: the file is as it was" after_hash STREQUAL lines_hash)
  if(pron_line)
    file(READ ${dir}/rows.txt rows)
    string(FIND "${rows}" "${pron_row}\n" at)
    expect("${program} shows the pronunciation of three fields (${pron_row}):\n${rows}" NOT at EQUAL -1)
  endif()

  # Save As to the user's own file, which Save then writes; the question
  # of Close comes only while the table has unsaved changes.
  file(MAKE_DIRECTORY ${dir}/default ${dir}/mine)
  file(COPY_FILE ${default} ${dir}/default/userdict_${lang}.csv)
  file(WRITE ${dir}/switch.txt "open\t${dir}/default/userdict_${lang}.csv\nsaveas\t${dir}/mine/mine.csv\n"
                               "add\tzork\t${target}\nsave\nclose\n")
  run_editor(${bin}/${program} ${dir}/switch.txt)
  expect("${program} edits its own file (exit ${run_code}):\n${run_output}" run_code EQUAL 0)
  string(FIND "${run_output}" "question: Save the table over ${dir}/mine/mine.csv? [Save] [Cancel]" at)
  expect("${program}: Save after Save As writes the file saved as:\n${run_output}" NOT at EQUAL -1)
  string(FIND "${run_output}" "question: The table has changes" at)
  expect("${program}: no question at Close after the save:\n${run_output}" at EQUAL -1)
  file(SHA256 ${dir}/default/userdict_${lang}.csv copy_hash)
  expect("${program}: the default dictionary is as it was" copy_hash STREQUAL default_hash)
  file(WRITE ${dir}/reopen.txt "open\t${dir}/mine/mine.csv\nrows\t${dir}/mine-rows.txt\nadd\tzork2\t${target}\n"
                               "close\n")
  run_editor(${bin}/${program} ${dir}/reopen.txt)
  file(READ ${dir}/mine-rows.txt rows)
  string(FIND "${rows}" "zork|${target}|" at)
  expect("${program}: the entry is in the file saved:\n${rows}" NOT at EQUAL -1)
  string(FIND "${run_output}" "question: The table has changes that are not saved in mine.csv. Save them in a file? [Save As…] [Discard]" at)
  expect("${program} asks at Close when the table changed:\n${run_output}" NOT at EQUAL -1)
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks of the editor programs' files failed")
endif()
message(STATUS "editor programs' files: all checks passed")
