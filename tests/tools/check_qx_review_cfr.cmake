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
# Characters the library's encoding lacks: the minus sign reads as the
# hyphen before a number; a character with no nearest one is skipped, its
# line read all the same.
file(WRITE ${WORK}/signs.txt "Il fait −28 degrés.\nLe caractère 飞.\nLe chat dort.\n")
# A renderer that reads every line as "ba ba".
file(WRITE ${WORK}/wrong.sh "#!/bin/sh\nwhile IFS=\"$(printf '\\t')\" read -r id text; do printf '%s\\tb%sa b%sa\\n' \"$id\" \"'\" \"'\"; done < \"$4\" > \"$5\"\n")
file(CHMOD ${WORK}/wrong.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(cases
  "espeak-ng agrees with a plain sentence|-r^${QX_ESPEAK}^${WORK}/text.txt|0|\n    chat +SH A1|\n  [*?] "
  "a wrong reference marks every word|-r^${WORK}/wrong.sh^${WORK}/text.txt|0|\n  \\* chat +SH A1 .*reference: B A|\n    "
  "the counts|-r^${WORK}/wrong.sh^${WORK}/text.txt|0|1 sentences \\(1 with a marked word\\), 6 words: 6 differ|"
  "the minus sign reads as a hyphen|-r^${QX_ESPEAK}^${WORK}/signs.txt|0|\n    moins +M W EN1 .*\n    vingt|"
  "a character with no nearest one is skipped|-r^${QX_ESPEAK}^${WORK}/signs.txt|0|3 lines, 3 sentences.*0 lines not read|"
  "no program|-r^${WORK}^${WORK}/text.txt|1|not the program|"
)
include(${CMAKE_CURRENT_LIST_DIR}/review_cases.cmake)
