#include "core/api/lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "api/installed_voice.h"
#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "lib/fixture_voice.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::lifecycle_test {
namespace {

// The test language has the voices "alpha", "beta" (the default, index 1)
// and "gamma"; a data directory with all three is built once per test.
constexpr int kVoiceCount = 3;
constexpr int kDefaultVoice = 1;
const char* const kVoiceKeys[] = {"alpha", "beta", "gamma"};

// A user-dictionary loader double, so that the default dictionary of slot 0
// and the client's dictionaries can be followed through load and unload.
std::atomic<int> g_dicts_alive{0};
void* LoadDict(const char* path, const char* /*buffer*/, int32_t /*size*/) {
  if (path == nullptr || std::strstr(path, "missing") != nullptr) return nullptr;
  ++g_dicts_alive;
  return new FakeUserDict;
}
void UnloadDict(void* dictionary) {
  if (dictionary == nullptr) return;
  --g_dicts_alive;
  delete static_cast<FakeUserDict*>(dictionary);
}

constexpr FrontEndHooks kDictionaries{.load_user_dict = LoadDict, .unload_user_dict = UnloadDict};

LanguageTable WithDictionaries() {
  LanguageTable table = BuiltInLanguage();
  table.front_end_hooks = &kDictionaries;
  return table;
}

int Load(int speaker, const char* root) { return QX_LOADTTS_EXT(0, speaker, root, 0, -1, 0, 0, -1); }

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    const std::vector<tools::FixtureUnit> units = tools::MakeSyntheticUnits(70, 7);
    for (const char* key : kVoiceKeys) {
      tools::FixtureVoiceFiles files;
      ASSERT_TRUE(tools::WriteFixtureVoice(root_, key, units, {}, &files, &error)) << error;
    }
  }

  void TearDown() override {
    for (VariableTIB* call : calls_) DestroyVariableTIB(call);
    for (int speaker = 0; speaker < kVoiceCount; ++speaker) QX_UNLOADTTS_EXT(speaker);
    QX_gDBBuildDate[0] = '\0';
    EXPECT_EQ(g_dicts_alive, 0);
  }

  VariableTIB* Start(int speaker, int dict_slot = 0) {
    uint16_t success = 0;
    VariableTIB* call = CreateVariableTIB(&success, dict_slot, speaker);
    if (call != nullptr) calls_.push_back(call);
    return call;
  }

  void Finish(VariableTIB* call) {
    calls_.erase(std::remove(calls_.begin(), calls_.end(), call), calls_.end());
    DestroyVariableTIB(call);
  }

  const LanguageTable table_ = WithDictionaries();
  ScopedLanguage language_{table_};
  TempDir dir_;
  std::string root_;
  std::vector<VariableTIB*> calls_;
};

TEST_F(LifecycleTest, FirstLoadCreatesCommonDataAndVoice) {
  G_isbigendian = -1;
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  EXPECT_EQ(G_isbigendian, 0);
  ASSERT_NE(TIB_Mcommon, nullptr);
  EXPECT_EQ(cMCommonTIBAlreadyDone, 1);
  EXPECT_EQ(DBLoadFlag_Mcommon, 1);
  EXPECT_EQ(std::string(TIB_Mcommon->common_path), root_ + "data-common/");
  EXPECT_EQ(TIB_Mcommon->highlight_type, 0);
  EXPECT_EQ(TIB_Mcommon->parenthesis_char_number, 1);
  EXPECT_EQ(std::string(pcMainDBPath), root_);
  EXPECT_NE(QX_gDBBuildDate[0], '\0');  // the root's "db_build.date"
  EXPECT_NE(UserDict[0], nullptr);      // the default dictionary

  const FixedTIB* voice = TIB_Mfixed[0];
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(DBLoadFlag_Mfixed[0], 1);
  EXPECT_EQ(voice->settings.speed, 100);
  EXPECT_EQ(voice->settings.pitch, 100);
  EXPECT_EQ(voice->settings.volume, 100);
  EXPECT_EQ(voice->settings.emphasis, 0);
  EXPECT_EQ(voice->settings.sentence_pause, 687);
  EXPECT_EQ(voice->settings.comma_pause, 200);
  EXPECT_EQ(voice->common, TIB_Mcommon);
  EXPECT_EQ(voice->channel_limit, 1024);
  EXPECT_EQ(TIB_Mfixed[1], nullptr);

  unsigned int bytes = 0;
  EXPECT_EQ(QX_GetDBSize(&bytes, 0), 1);
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(std::string(QX_GetDefUserDictAbsoluteName()),
            root_ + "data-common/userdict/userdict_eng.csv");
}

TEST_F(LifecycleTest, LastUnloadFreesEverything) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  ASSERT_EQ(QX_LOAD_UserDict(5, "client.csv"), 1);
  EXPECT_EQ(g_dicts_alive, 2);

  EXPECT_EQ(QX_UNLOADTTS(0), kVoiceCount);  // no voice left
  EXPECT_EQ(TIB_Mfixed[0], nullptr);
  EXPECT_EQ(DBLoadFlag_Mfixed[0], 0);
  EXPECT_EQ(TIB_Mcommon, nullptr);
  EXPECT_EQ(cMCommonTIBAlreadyDone, 0);
  EXPECT_EQ(DBLoadFlag_Mcommon, 0);
  EXPECT_EQ(pcMainDBPath[0], '\0');
  EXPECT_EQ(UserDict[0], nullptr);
  EXPECT_EQ(UserDict[5], nullptr);
  EXPECT_EQ(g_dicts_alive, 0);

  // A later load starts afresh and reads the build date again.
  QX_gDBBuildDate[0] = '\0';
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  EXPECT_NE(QX_gDBBuildDate[0], '\0');
  EXPECT_NE(UserDict[0], nullptr);
}

TEST_F(LifecycleTest, UnloadAnswersTheLowestVoiceStillLoaded) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  ASSERT_EQ(Load(2, root_.c_str()), 0);
  EXPECT_EQ(QX_UNLOADTTS_EXT(0), 2);
  EXPECT_NE(TIB_Mcommon, nullptr);
  EXPECT_EQ(QX_UNLOADTTS_EXT(0), 2);  // already unloaded: nothing changes
  EXPECT_EQ(QX_UNLOADTTS_EXT(2), kVoiceCount);
  EXPECT_EQ(TIB_Mcommon, nullptr);
}

TEST_F(LifecycleTest, OutOfRangeSpeakerLoadsAndUnloadsTheDefaultVoice) {
  for (int speaker : {kVoiceCount, 99, -1}) {
    ASSERT_EQ(Load(speaker, root_.c_str()), 0) << speaker;
    EXPECT_NE(TIB_Mfixed[kDefaultVoice], nullptr);
    EXPECT_EQ(TIB_Mfixed[0], nullptr);
    EXPECT_EQ(TIB_Mfixed[2], nullptr);
    EXPECT_EQ(QX_UNLOADTTS_EXT(speaker), kVoiceCount) << speaker;
    EXPECT_EQ(TIB_Mfixed[kDefaultVoice], nullptr);
  }
}

TEST_F(LifecycleTest, RootGivenWithBackslashesAndNoFinalSlash) {
  std::string windows_root = dir_.path();
  std::replace(windows_root.begin(), windows_root.end(), '/', '\\');
  ASSERT_EQ(Load(0, windows_root.c_str()), 0);
  EXPECT_EQ(std::string(pcMainDBPath), root_);
}

TEST_F(LifecycleTest, MissingRootUsesTheParentFolder) {
  for (const char* root : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_NE(Load(0, root), 0);  // no data there
    EXPECT_STREQ(pcMainDBPath, "../");
    EXPECT_EQ(TIB_Mcommon, nullptr);
  }
}

TEST_F(LifecycleTest, SecondLoadOfALoadedVoice) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  const FixedTIB* voice = TIB_Mfixed[0];
  const CommonTIB* common = TIB_Mcommon;

  // The same root, in any case, changes nothing.
  std::string upper = root_;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  EXPECT_EQ(Load(0, upper.c_str()), 0);
  EXPECT_EQ(TIB_Mfixed[0], voice);

  // Another root for a loaded voice is refused.
  TempDir other;
  EXPECT_EQ(Load(0, other.path().c_str()), 1);
  EXPECT_EQ(TIB_Mfixed[0], voice);
  EXPECT_EQ(TIB_Mcommon, common);
  EXPECT_EQ(std::string(pcMainDBPath), root_);
}

TEST_F(LifecycleTest, NewVoiceFromAnotherRootKeepsTheFirstCommonData) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  const CommonTIB* common = TIB_Mcommon;

  TempDir other;
  const std::string other_root = other.path() + "/";
  std::string error;
  tools::FixtureVoiceFiles files;
  ASSERT_TRUE(tools::WriteFixtureVoice(other_root, "gamma", tools::MakeSyntheticUnits(70, 3), {},
                                       &files, &error))
      << error;
  // The other root has no common data: only the voice is read from it.
  ASSERT_EQ(Load(2, other_root.c_str()), 0);
  EXPECT_EQ(TIB_Mcommon, common);
  EXPECT_EQ(std::string(TIB_Mcommon->common_path), root_ + "data-common/");
  EXPECT_EQ(std::string(pcMainDBPath), other_root);
  EXPECT_EQ(std::string(TIB_Mfixed[2]->db.paths.voice_path), other_root + "data-gamma/M16/");
  // The root in force is now the other one: the first root differs from it.
  EXPECT_EQ(Load(0, root_.c_str()), 1);
  EXPECT_EQ(Load(0, other_root.c_str()), 0);
}

TEST_F(LifecycleTest, ALanguageOfOneRootRefusesAnother) {
  LanguageTable one_root = table_;
  one_root.single_data_root = true;
  ScopedLanguage language(one_root);
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  TempDir other;
  const std::string other_root = other.path() + "/";
  std::string error;
  tools::FixtureVoiceFiles files;
  ASSERT_TRUE(tools::WriteFixtureVoice(other_root, "gamma", tools::MakeSyntheticUnits(70, 3), {}, &files, &error))
      << error;
  // A voice not loaded yet is not read from the other root either.
  EXPECT_EQ(Load(2, other_root.c_str()), 1);
  EXPECT_EQ(TIB_Mfixed[2], nullptr);
  EXPECT_EQ(std::string(pcMainDBPath), root_);
  EXPECT_EQ(Load(2, root_.c_str()), 0);
}

TEST_F(LifecycleTest, RootOf511BytesGetsNoFinalSlash) {
  std::string root = root_;
  root.resize(511, 'r');
  EXPECT_NE(Load(0, root.c_str()), 0);  // the data folders no longer fit
  EXPECT_EQ(std::strlen(pcMainDBPath), 511u);
  EXPECT_EQ(pcMainDBPath[510], 'r');
  EXPECT_EQ(TIB_Mcommon, nullptr);

  // A longer root is cut to 511 bytes.
  root.resize(800, 's');
  EXPECT_NE(Load(0, root.c_str()), 0);
  EXPECT_EQ(std::strlen(pcMainDBPath), 511u);
}

TEST_F(LifecycleTest, MissingBuildDateLeavesTheTextAsItWas) {
  ASSERT_EQ(std::remove((root_ + "db_build.date").c_str()), 0);
  std::strcpy(QX_gDBBuildDate, "earlier");
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  EXPECT_STREQ(QX_gDBBuildDate, "earlier");
}

TEST_F(LifecycleTest, FailedCommonLoadLeavesNothing) {
  const std::string tree = root_ + "data-common/dict-eng/engbi.tree3";
  const std::string saved = TempDir::Read(tree);
  ASSERT_EQ(std::remove(tree.c_str()), 0);
  EXPECT_EQ(Load(0, root_.c_str()), 4);
  EXPECT_EQ(TIB_Mcommon, nullptr);
  EXPECT_EQ(TIB_Mfixed[0], nullptr);
  EXPECT_EQ(cMCommonTIBAlreadyDone, 0);
  EXPECT_EQ(UserDict[0], nullptr);

  dir_.Write("data-common/dict-eng/engbi.tree3", saved);
  EXPECT_EQ(Load(0, root_.c_str()), 0);
}

TEST_F(LifecycleTest, FailedVoiceLoadLeavesTheOtherVoices) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  ASSERT_EQ(std::remove((root_ + "data-gamma/M16/dblist.idx").c_str()), 0);
  EXPECT_EQ(Load(2, root_.c_str()), 7);
  EXPECT_EQ(TIB_Mfixed[2], nullptr);
  EXPECT_EQ(DBLoadFlag_Mfixed[2], 0);
  EXPECT_NE(TIB_Mfixed[0], nullptr);
  EXPECT_NE(TIB_Mcommon, nullptr);
  EXPECT_NE(Start(0), nullptr);
  EXPECT_EQ(Start(2), nullptr);
}

// A voice is never freed under a running call: its unload is refused
// (nothing changes) until the call has ended.
TEST_F(LifecycleTest, VoiceWithLiveCallsIsNotUnloaded) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  ASSERT_EQ(Load(2, root_.c_str()), 0);
  VariableTIB* call = Start(2);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(QX_UNLOADTTS_EXT(2), kUnloadVoiceBusy);
  EXPECT_NE(TIB_Mfixed[2], nullptr);
  EXPECT_EQ(DBLoadFlag_Mfixed[2], 1);
  EXPECT_NE(Start(2), nullptr);  // the voice still takes calls

  EXPECT_EQ(QX_UNLOADTTS_EXT(0), 2);  // other voices unload as usual
  EXPECT_EQ(QX_UNLOADTTS(2), kUnloadVoiceBusy);
  EXPECT_NE(TIB_Mcommon, nullptr);

  for (VariableTIB* live : std::vector<VariableTIB*>(calls_)) Finish(live);
  EXPECT_EQ(QX_UNLOADTTS_EXT(2), kVoiceCount);
  EXPECT_EQ(TIB_Mcommon, nullptr);
}

// Client threads run calls, one channel each, on a shared voice while the
// main thread keeps trying to unload it: every unload that is refused
// leaves the voice whole, and the one that succeeds comes after the calls.
TEST_F(LifecycleTest, UnloadRacingWithCallsOfEightThreads) {
  ASSERT_EQ(Load(0, root_.c_str()), 0);
  ASSERT_EQ(Load(2, root_.c_str()), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 8; ++t) {
    clients.emplace_back([&] {
      while (!stop) {
        uint16_t success = 0;
        VariableTIB* call = CreateVariableTIB(&success, 0, 2);
        if (call == nullptr) continue;
        // What a running call reads of its voice stays valid.
        const FixedTIB* voice = TIB_Mfixed[2];
        if (voice == nullptr || voice->settings.sentence_pause != 687 || voice->common == nullptr) ++bad;
        DestroyVariableTIB(call);
      }
    });
  }
  // A call held by this thread for the first half of the rounds makes those
  // unloads refused whatever the timing of the clients.
  uint16_t held_success = 0;
  VariableTIB* held = CreateVariableTIB(&held_success, 0, 2);
  ASSERT_NE(held, nullptr);
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    if (round == 100) DestroyVariableTIB(held);
    if (QX_UNLOADTTS_EXT(2) == kUnloadVoiceBusy) {
      ++refused;
    } else {
      ASSERT_EQ(Load(2, root_.c_str()), 0);
    }
  }
  stop = true;
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(bad, 0);
  EXPECT_GE(refused, 100);
}

}  // namespace
}  // namespace qx::test::lifecycle_test
