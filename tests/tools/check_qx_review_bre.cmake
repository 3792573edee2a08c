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

set(cases
  "a reading the reference does not give|${WORK}/text.txt|0|\n  \\* Yeah +Y EA1 .*reference: Y EH1 HH|\n  \\* (the|colour|of|car|is|nice) "
  "a voice by its name|-r^en-gb-x-rp^${WORK}/text.txt|0|1 differ from the reference|"
  "no such voice|-r^xx-none^${WORK}/text.txt|1|has no voice|"
)
include(${CMAKE_CURRENT_LIST_DIR}/review_cases.cmake)
