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
set(cases
  "a word read alike is unmarked|-r^${MODULES}^${WORK}/text.txt|0|\n    책 +책 |\n  [*?] (책|세|샀다)"
  "a word read otherwise is marked with es-hangul's reading|-r^${MODULES}^${WORK}/text.txt|0|\n  \\* 솜이불을 +솜니부를 .*reference: 소미부를|"
  "English read in Hangul is compared as Hangul|-r^${MODULES}^${WORK}/text.txt|0|\n    티 +티 |"
  "only the marked sentences|-r^${MODULES}^--flagged^${WORK}/text.txt|0|^3: 솜이불을|\n1: "
  "the counts|-r^${MODULES}^${WORK}/text.txt|0|3 lines, 3 sentences \\(1 with a marked word\\), 10 words: 1 differ|"
)
include(${CMAKE_CURRENT_LIST_DIR}/review_cases.cmake)
