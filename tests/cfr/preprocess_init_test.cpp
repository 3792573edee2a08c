// The stand-alone start and close of the French front end: a folder with the
// analyser's data and a user dictionary gives a record that reads text with
// that dictionary; a folder that lacks a part gives none and leaves nothing
// loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/tpp_init.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr::preprocess_init_test {
namespace {

void WriteAnalysisData(const std::string& folder) {
  std::string error;
  ASSERT_TRUE(tools::WriteCfrAnalysisData(folder, tools::FixtureCfrAnalysisData(), &error)) << error;
}

TEST(FrenchStandAlone, StartsReadsAndCloses) {
  TempDir dir;
  WriteAnalysisData(dir.path());
  std::ofstream(dir.path() + "/userdict_cfr.csv") << "radio,B ON0,P\n";
  CFrTPPSent* record = CFRTPP_Init(dir.path().c_str());
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->user_dict, nullptr);
  EXPECT_EQ(record->user_dict->loaded, -1);  // no alias: as its loader left it
  for (const CFrTPPMultiTable* descriptor : CFrTppDic) EXPECT_NE(descriptor, nullptr);
  CFrTPP_TextPreprocessing("la radio", record);
  ASSERT_EQ(record->word_count, 2);
  EXPECT_EQ(record->words[1].category, kCategoryUserDict);
  CFRTPP_Close(record);
  CFRTPP_Close(nullptr);
  CFrTPP_Unload_TppDict();
  CFr_Tagger_Close();
}

TEST(FrenchStandAlone, AMissingPartUndoesTheStart) {
  struct Case {
    const char* name;
    bool analysis_data;
    bool user_dictionary;
  };
  const Case cases[] = {
      {"no analysis data", false, true},
      {"no user dictionary", true, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.analysis_data) WriteAnalysisData(dir.path());
    if (c.user_dictionary) std::ofstream(dir.path() + "/userdict_cfr.csv") << "radio,B ON0,P\n";
    EXPECT_EQ(CFRTPP_Init(dir.path().c_str()), nullptr) << c.name;
    for (const CFrTPPMultiTable* descriptor : CFrTppDic) EXPECT_EQ(descriptor, nullptr) << c.name;
    EXPECT_EQ(CtaTextDic, nullptr) << c.name;
  }
  EXPECT_EQ(CFRTPP_Init(nullptr), nullptr);
}

}  // namespace
}  // namespace qx::test::cfr::preprocess_init_test
