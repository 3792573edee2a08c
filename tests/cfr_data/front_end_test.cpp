// The French front end on the built French data of build/data
// (scripts/build_data_cfr.sh): words and phrases through the preprocessor
// and the analyser with the real dictionary, and a sentence spoken through
// libqx_cfr with the real common data beside a synthetic voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cfr/cfr_fixture.h"
#include "cfr/cfr_voice_fixture.h"
#include "cfr/preprocess_fixture.h"
#include "lang/cfr/preprocess/tpp_dict.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::test::cfr {
namespace {

namespace fs = std::filesystem;

const std::string kDictFolder = std::string(QX_DATA_ROOT) + "data-common/dict-cfr";

bool FrenchDataBuilt() { return fs::exists(kDictFolder + "/cfrttsdict"); }

class FrenchData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!FrenchDataBuilt()) return;
    SettleByteOrder();
    language_ = new ScopedLanguage(qx::cfr::FrenchLanguage());
    if (CFr_Tagger_Init(kDictFolder.c_str()) != 1 || CFrTPP_Load_TppDict(kDictFolder.c_str()) != 1) return;
    record_ = CreateCFrTPPSent();
    const std::string user_dict = std::string(QX_DATA_ROOT) + "data-common/userdict/userdict_cfr.csv";
    record_->user_dict = CFrTPP_Load_UserDict(user_dict.c_str(), nullptr, 0);
    CFrTPP_SetLoadUserDic(record_);
  }
  static void TearDownTestSuite() {
    if (record_ != nullptr) {
      CFrTPP_Unload_UserDict(record_->user_dict);
      FreeCFrTPPSent(record_);
    }
    record_ = nullptr;
    if (language_ != nullptr) {
      CFrTPP_Unload_TppDict();
      CFr_Tagger_Close();
    }
    delete language_;
    language_ = nullptr;
  }
  void SetUp() override {
    if (!FrenchDataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
    ASSERT_NE(record_, nullptr) << "the French data of " << kDictFolder << " does not load";
  }

  // The words' pronunciations of the first sentence of a Windows-1252 text.
  static std::string Phones(const std::string& text) {
    SentPtr sent = FirstSentence(text, record_->user_dict);
    return Prons(*sent);
  }

  static inline ScopedLanguage* language_ = nullptr;
  static inline CFrTPPSent* record_ = nullptr;
};

TEST_F(FrenchData, WordsAndPhrasesGetTheirPhones) {
  const struct {
    const char* text;
    const char* phones;
  } kCases[] = {
      {"maison", "M EH0 Z ON1"},
      {"femme", "F A1 M"},
      {"oiseau", "W A0 Z O1"},
      // A plural in s is read through its singular, which lends it its
      // liaison Z.
      {"les amis", "L E0 Z | A0 M I1"},
      {"les maisons", "L E0 | M EH0 Z ON1"},
      // No liaison before an aspirated h; one before a silent h.
      {"les haricots", "L E0 | A0 RH I0 K O1"},
      {"les hommes", "L E0 Z | AO1 M"},
      // An adjective before a noun sounds its final consonant.
      {"un grand homme", "UN0 N | G RH AN1 T | AO1 M"},
      {"est-ce que", "EH0 | S AX0 | K AX0"},
      {"deux enfants", "D EU1 Z | AN0 F AN1"},
      // The silent endings: a verb in "ent", an infinitive in "er".
      {"ils parlent", "I0 L | P A1 RH L"},
      {"parler", "P A0 RH L E1"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Phones(c.text), c.phones) << c.text;
}

TEST_F(FrenchData, TheDefaultUserDictionaryIsRead) {
  ASSERT_NE(record_->user_dict, nullptr);
  // "TTS" stands for "synthèse de la parole" there.
  EXPECT_EQ(Phones("TTS"), "S EN0 T EH1 Z | D AX0 | L A0 | P A0 RH AO1 L");
}

TEST(FrenchDataSpoken, ASentenceWithTheRealCommonData) {
  if (!FrenchDataBuilt()) GTEST_SKIP() << kDictFolder << " is not built (scripts/setup.sh builds it)";
  TempDir dir;
  const std::string root = dir.path() + "/";
  WriteFrenchData(root, 900);
  // The real dictionary, word list, trees and user dictionary replace the
  // fixture's.
  for (const char* folder : {"data-common/dict-cfr", "data-common/userdict"}) {
    fs::remove_all(root + folder);
    fs::copy(std::string(QX_DATA_ROOT) + folder, root + folder, fs::copy_options::recursive);
  }
  ASSERT_EQ(LoadFrench(root), 0);
  const std::string wave = dir.File("phrase.wav");
  EXPECT_EQ(QX_TextToFile_CFR(4, "Les enfants jouent dans le jardin de la maison.", wave.c_str(), kChantal, -1, -1, -1,
                              -1, 0, 0),
            1);
  EXPECT_GT(fs::file_size(wave), 44u + 16000u);
  QX_UNLOADTTS_EXT_CFR(kChantal);
}

}  // namespace
}  // namespace qx::test::cfr
