# The seconds the longest tests of the optimised build take, so that a
# parallel ctest starts them first and no core waits at the end of the run
# for a long test started late. Once ctest has timed a run of its own
# (Testing/Temporary/CTestCostData.txt) its times take over. ctest reads
# this file after the test programs' lists of tests; a name that is not a
# test of the tree is passed over.
set(qx_test_costs
  "Recogniser.UnderstandsTheVoicesAboutAsWellAsTheirSource 65"
  "BritishVoices.TheRecogniserHearsThemAboutAsWellAsTheirSourceAndRejectsShuffledUnits 52"
  "Recogniser.HearsTheVoicesInTheSentencesVocabularyAndRejectsShuffledUnits 50"
  "VoiceJitter.VoicesFromEspeakAreNoMoreJitteryThanEspeak 18"
  "PitchMarks.AgreeWithPraatAndAreNoMoreJitteryThanTheirRecordings 14"
  "VoiceIntonation.StatementsRangeAndFallLikeEspeak 6"
  "FrenchVoice.SpeaksHeldOutSentencesCloseToItsSource 4"
  "BritishData.LetterToSoundTreesScoreOnHeldOutWords 4"
  "KoreanPronunciationCheck.HeldOutWordsAgreeWithEsHangul 2")
foreach(qx_test_cost IN LISTS qx_test_costs)
  string(REGEX MATCH "^([^ ]+) ([0-9]+)$" qx_match "${qx_test_cost}")
  set_tests_properties(${CMAKE_MATCH_1} PROPERTIES COST ${CMAKE_MATCH_2})
endforeach()
