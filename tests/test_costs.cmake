# The seconds the longest tests take, so that a parallel ctest starts them
# first and no core waits at the end of the run for a long test started
# late: a clean clone has no times of its own yet. Once ctest has timed a
# run of its own (Testing/Temporary/CTestCostData.txt) its times take over.
# ctest reads this file after the test programs' lists of tests; a name that
# is not a test of the tree is passed over. A value-parameterised test's
# name ends with the value gtest prints for it.
set(qx_test_costs
  "Recogniser.UnderstandsTheVoicesAboutAsWellAsTheirSource 65"
  "BritishVoices.TheRecogniserHearsThemAboutAsWellAsTheirSourceAndRejectsShuffledUnits 52"
  "Recogniser.HearsTheVoicesInTheSentencesVocabularyAndRejectsShuffledUnits 50"
  "VoiceJitter.VoicesFromEspeakAreNoMoreJitteryThanEspeak 18"
  "PitchMarks.AgreeWithPraatAndAreNoMoreJitteryThanTheirRecordings 14"
  "VoiceIntonation.StatementsAndWhQuestionsFallYesNoQuestionsRise 5"
  "FrenchVoice.SpeaksHeldOutSentencesCloseToItsSource 4"
  "BritishData.LetterToSoundTreesScoreOnHeldOutWords 4"
  "KoreanSentencesOnRealData.JudgedSentencesReadAsANativeReaderSaysThem 2"
  # The sanitizer build's.
  "Libraries/DamagedData.EveryFileOfTheCommonDataAndOneVoice/bre  # GetParam() = 1 38"
  "Libraries/DamagedData.EveryFileOfTheCommonDataAndOneVoice/eng  # GetParam() = 0 32"
  "RealDataStress.EveryLibraryFromManyThreads 15"
  "Libraries/DamagedData.EveryFileOfTheCommonDataAndOneVoice/cfr  # GetParam() = 3 12"
  "object_modules_installed 10"
  "Voices/ChosenUnitsTest.EverySentenceGetsTheUnitsItAlwaysGot/synthetic_6000  # GetParam() = 24-byte object <80-0D 8F-00 00-00 00-00 00-00 00-00 70-17 00-00 03-00 00-00 00-00 00-00> 10"
  "Libraries/DamagedData.EveryFileOfTheCommonDataAndOneVoice/kor  # GetParam() = 2 10"
  "FrenchLibraryRobustness.AnyTextGivesADocumentedResult 9"
  "qx_say 8"
  "Boundaries/PhoneAligner.FindsTheBoundariesOfSyntheticSpeech/OnBands  # GetParam() = true 7"
  "Boundaries/PhoneAligner.FindsTheBoundariesOfSyntheticSpeech/OnFeatures  # GetParam() = false 5"
  "FrontEnds/TextRobustnessTest.EveryCallAnswersEndsAndStaysInsideTheText/ScriptedWords  # GetParam() = true 5"
  "MarkupPropertyTest.RandomMarkupHolds 5"
  "FrenchLibraryTest.ExtendedCallReportsAMarkAfterTheLastWord 5"
  "ClientThreads.UnloadWhileOtherThreadsCallTheVoice 5"
  "CallRecordTest.SlotsRunOutAtTheChannelLimitOfTheVoiceOnly 5"
  "SynthesisConcurrency.EightThreadsOnEightChannelsGiveTheOutputOfOneThread 4"
  "KoreanLabeller.SyllablesAndPhonesCarryTheKoreanProsodyFeatures 4"
  "EngineStress.EveryCallFromManyThreadsWhileVoicesComeAndGo 4"
  "ClientThreads.TwoLoadersAndTheirCallers 4"
  "CallRecordTest.EightThreadsShareTheSlotsOfOneVoiceWithoutOverlap 4"
  "CallRecordTest.EightThreadsReserveDistinctSlots 4"
  "AttributePatternsTest.LongTexts 4")
# The sanitizer build's discovery of its tests (cmake/gtest_groups.cmake)
# reads the list alone: each case named here runs in a process of its own.
if(qx_test_costs_list_only)
  return()
endif()
foreach(qx_test_cost IN LISTS qx_test_costs)
  string(REGEX MATCH "^(.+) ([0-9]+)$" qx_match "${qx_test_cost}")
  set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES COST ${CMAKE_MATCH_2})
endforeach()
