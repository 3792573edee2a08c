# The review tool on a data directory with the synthetic voice "emily" and a
# small reference of our own: words whose phones the reference gives are
# left unmarked, a reading the reference does not give is marked '*' with
# the reference's phones, a word it lacks '?', capitals it lacks are checked
# as spelled, and --flagged prints only the sentences with a marked word.
# Run with -DQX_REVIEW=<program> -DROOT=<data directory> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# "on" with another stress: a one-vowel word is compared without stress.
file(WRITE ${WORK}/right.js "export const dictionary = {\n  \"the\": \"DH AH0\",\n  \"the(2)\": \"DH IY0\",\n  \"cat\": \"K AE1 T\",\n  \"sat\": \"S AE1 T\",\n  \"on\": \"AA0 N\",\n  \"mat\": \"M AE1 T\",\n  \"a.\": \"EY1\",\n  \"t.\": \"T IY1\",\n};\n")
# The same with "mat" deliberately wrong and "sat" left out.
file(READ ${WORK}/right.js wrong)
string(REPLACE "\"mat\": \"M AE1 T\"" "\"mat\": \"D AO1 G\"" wrong "${wrong}")
string(REPLACE "  \"sat\": \"S AE1 T\",\n" "" wrong "${wrong}")
file(WRITE ${WORK}/wrong.js "${wrong}")
file(WRITE ${WORK}/text.txt "The cat sat on the mat.\n\nThe cat.\n")
file(WRITE ${WORK}/empty.js "nothing here\n")
# A line of 64 KB: the text of one call, read whole, not taken for a word
# line (matching it against the word pattern once overflowed the stack).
string(REPEAT "a" 65536 long_word)
file(WRITE ${WORK}/long.txt "The cat ${long_word} sat.\n")

set(cases
  "a right reference marks nothing|-r^${WORK}/right.js^${WORK}/text.txt|0|\n    mat +M AE1 T|\n  [*?] "
  "a wrong reading is marked with the reference's|-r^${WORK}/wrong.js^${WORK}/text.txt|0|\n  \\* mat +M AE1 T .*reference: D AO1 G|\n  \\* (The|cat|on|the) "
  "a word the reference lacks|-r^${WORK}/wrong.js^${WORK}/text.txt|0|\n  \\? sat |"
  "only the marked sentences|--flagged^-r^${WORK}/wrong.js^${WORK}/text.txt|0|^1: The cat sat on the mat|\n3: "
  "the counts|-r^${WORK}/wrong.js^${WORK}/text.txt|0|2 sentences \\(1 with a marked word\\), 8 words: 1 differ|"
  "a text line of 64 KB|-r^${WORK}/right.js^${WORK}/long.txt|0|\n    cat +K AE1 T|"
  "no reference|-r^${WORK}/empty.js^${WORK}/text.txt|1|no readable entry|"
  "no text file|-r^${WORK}/right.js|2|usage:|"
)
include(${CMAKE_CURRENT_LIST_DIR}/review_cases.cmake)
