#include "core/api/user_dict_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/installed_voice.h"
#include "core/api/front_end_hooks.h"
#include "support/test_language.h"

namespace qx::test::user_dict_slots_test {
namespace {

// The language's dictionary loader and unloader as doubles: a path
// "missing" loads nothing; a buffer of at least one byte is read instead of
// the path.
std::atomic<int> g_loaded{0};
std::atomic<int> g_unloaded{0};
std::mutex g_source_mutex;
std::string g_last_source;

void* LoadDict(const char* path, const char* buffer, int32_t size) {
  std::lock_guard<std::mutex> guard(g_source_mutex);
  if (buffer != nullptr && size >= 1) {
    g_last_source = std::string(buffer, static_cast<size_t>(size));
  } else {
    g_last_source = path != nullptr ? path : "";
    if (path == nullptr || std::strcmp(path, "missing") == 0) return nullptr;
  }
  ++g_loaded;
  return new FakeUserDict;
}

void UnloadDict(void* dictionary) {
  if (dictionary == nullptr) return;
  auto* dict = static_cast<FakeUserDict*>(dictionary);
  EXPECT_EQ(dict->alive, FakeUserDict::kAlive) << "a dictionary freed twice";
  dict->alive = 0;
  ++g_unloaded;
  delete dict;
}

// The entry checks as doubles that report what they were given.
int32_t g_check_result = 0;
std::string g_checked;
int32_t CheckPron(char* text) {
  g_checked = std::string("P:") + text;
  text[0] = 'x';  // the check may trim the text in place
  return g_check_result;
}
int32_t CheckTarget(char* text) {
  g_checked = std::string("T:") + text;
  return g_check_result;
}
int32_t CheckSource(char* out, const char* text) {
  g_checked = std::string("S:") + text;
  // The scratch buffer holds a trimmed source of up to 49 characters.
  std::memset(out, 'a', 49);
  out[49] = '\0';
  return g_check_result;
}

constexpr FrontEndHooks kDictionaries{
    .load_user_dict = LoadDict,
    .unload_user_dict = UnloadDict,
    .check_pron_string = CheckPron,
    .check_target_string = CheckTarget,
    .check_source = CheckSource,
};

LanguageTable WithDictionaries() {
  LanguageTable table = BuiltInLanguage();
  table.front_end_hooks = &kDictionaries;
  return table;
}

class UserDictSlotsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (VariableTIB* call : calls_) DestroyVariableTIB(call);
    for (int slot = 0; slot < kUserDictSlotCount; ++slot) {
      if (UserDict[slot] != kUserDictLoading) QX_UNLOAD_UserDict_EXT(slot);
    }
    g_loaded = 0;
    g_unloaded = 0;
  }

  VariableTIB* Start(int32_t dict_slot) {
    uint16_t success = 0;
    VariableTIB* call = CreateVariableTIB(&success, dict_slot, 0);
    if (call != nullptr) calls_.push_back(call);
    return call;
  }

  const LanguageTable table_ = WithDictionaries();
  ScopedLanguage language_{table_};
  InstalledCommon common_;
  InstalledVoice voice_{0, &common_.common()};
  std::vector<VariableTIB*> calls_;
};

TEST_F(UserDictSlotsTest, LoadFillsAFreeSlot) {
  EXPECT_EQ(QX_LOAD_UserDict(1, "dict.csv"), 1);
  EXPECT_EQ(g_last_source, "dict.csv");
  ASSERT_NE(UserDict[1], nullptr);
  EXPECT_EQ(static_cast<FakeUserDict*>(UserDict[1])->alive, FakeUserDict::kAlive);

  // The extended call reads the buffer when one is given.
  EXPECT_EQ(QX_LOAD_UserDict_EXT(1023, "ignored.csv", "a,b,P", 5), 1);
  EXPECT_EQ(g_last_source, "a,b,P");
  EXPECT_EQ(QX_LOAD_UserDict_EXT(0, "slot0.csv", nullptr, 0), 1);
  EXPECT_EQ(g_last_source, "slot0.csv");
}

TEST_F(UserDictSlotsTest, LoadRefusesSlotsOutOfRangeAndTakenSlots) {
  EXPECT_EQ(QX_LOAD_UserDict(kUserDictSlotCount, "dict.csv"), -1);
  EXPECT_EQ(QX_LOAD_UserDict(-1, "dict.csv"), -1);
  EXPECT_EQ(g_loaded, 0);

  ASSERT_EQ(QX_LOAD_UserDict(2, "first.csv"), 1);
  void* first = UserDict[2];
  EXPECT_EQ(QX_LOAD_UserDict(2, "second.csv"), -2);
  EXPECT_EQ(UserDict[2], first);  // the old dictionary stays
  EXPECT_EQ(g_loaded, 1);

  UserDict[3] = kUserDictLoading;  // a load in progress holds the slot too
  EXPECT_EQ(QX_LOAD_UserDict(3, "dict.csv"), -2);
  UserDict[3] = nullptr;
}

TEST_F(UserDictSlotsTest, FailedLoadLeavesTheSlotFreeForAnotherTry) {
  EXPECT_EQ(QX_LOAD_UserDict(4, "missing"), -3);
  EXPECT_EQ(UserDict[4], nullptr);
  EXPECT_EQ(QX_LOAD_UserDict(4, "dict.csv"), 1);
  EXPECT_NE(UserDict[4], nullptr);
}

TEST_F(UserDictSlotsTest, LanguageWithoutLoaderFailsEveryLoad) {
  SetLanguageForTesting(&BuiltInLanguage());
  EXPECT_EQ(QX_LOAD_UserDict(4, "dict.csv"), -3);
  EXPECT_EQ(UserDict[4], nullptr);
  SetLanguageForTesting(&table_);
}

TEST_F(UserDictSlotsTest, UnloadFreesLoadedSlotsOnly) {
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(kUserDictSlotCount), -2);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(-1), -2);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(5), -1);  // empty
  UserDict[5] = kUserDictLoading;
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(5), -1);  // still loading: nothing to free
  EXPECT_EQ(UserDict[5], kUserDictLoading);
  UserDict[5] = nullptr;

  ASSERT_EQ(QX_LOAD_UserDict(5, "dict.csv"), 1);
  EXPECT_EQ(QX_UNLOAD_UserDict(5), 1);
  EXPECT_EQ(UserDict[5], nullptr);
  EXPECT_EQ(g_unloaded, 1);
  EXPECT_EQ(QX_UNLOAD_UserDict(5), -1);
}

TEST_F(UserDictSlotsTest, DictionaryOfALiveCallIsNotFreed) {
  ASSERT_EQ(QX_LOAD_UserDict(6, "dict.csv"), 1);
  ASSERT_EQ(QX_LOAD_UserDict(0, "default.csv"), 1);
  VariableTIB* call = Start(6);
  ASSERT_NE(call, nullptr);
  VariableTIB* fallback = Start(9);  // empty slot: holds slot 0's dictionary
  ASSERT_NE(fallback, nullptr);

  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(6), -3);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(0), -3);
  EXPECT_EQ(g_unloaded, 0);

  DestroyVariableTIB(call);
  DestroyVariableTIB(fallback);
  calls_.clear();
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(6), 1);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT(0), 1);
}

// A dictionary is never freed while a call that is starting may still use
// it: calls attach it under the slot lock, and the unload scans the calls
// under the same lock. The unload double frees the dictionary, so a call
// that read it afterwards would be caught by the address sanitizer.
TEST_F(UserDictSlotsTest, UnloadRacingWithStartingCallsNeverFreesAnAttachedDictionary) {
  constexpr int kSlot = 7;
  ASSERT_EQ(QX_LOAD_UserDict(kSlot, "dict.csv"), 1);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&] {
      while (!stop) {
        uint16_t success = 0;
        VariableTIB* call = CreateVariableTIB(&success, kSlot, 0);
        if (call == nullptr) continue;
        if (call->user_dict != nullptr &&
            static_cast<FakeUserDict*>(call->user_dict)->alive != FakeUserDict::kAlive) {
          ++bad;
        }
        DestroyVariableTIB(call);
        // Building a call takes a while (its timing ring, its sentence):
        // leave the unload moments without calls.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  // Until the dictionary has been freed and reloaded often enough (bounded).
  int freed = 0;
  for (int round = 0; round < 200000 && freed < 200; ++round) {
    if (QX_UNLOAD_UserDict_EXT(kSlot) == 1) {
      ++freed;
      QX_LOAD_UserDict(kSlot, "dict.csv");
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(10));
    }
  }
  stop = true;
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(bad, 0);
  EXPECT_GT(freed, 0);
}

TEST_F(UserDictSlotsTest, LoadsOfDifferentSlotsRunInParallel) {
  constexpr int kThreads = 8;
  constexpr int kSlotsEach = 64;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kSlotsEach; ++i) {
        const int slot = 1 + t * kSlotsEach + i;
        if (QX_LOAD_UserDict(slot, "dict.csv") != 1) ++failures;
        // Every thread also tries one shared slot: exactly one load wins it.
        QX_LOAD_UserDict(kUserDictSlotCount - 1, "dict.csv");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(g_loaded, kThreads * kSlotsEach + 1);
}

TEST_F(UserDictSlotsTest, DefaultDictionaryNames) {
  EXPECT_STREQ(QX_GetDefUserDictRelativeName(), "data-common/userdict/userdict_eng.csv");
  EXPECT_STREQ(QX_GetDefUserDictAbsoluteName(), "../data-common/userdict/userdict_eng.csv");
  TIB_Mcommon = nullptr;  // before the first load
  EXPECT_EQ(QX_GetDefUserDictAbsoluteName(), nullptr);
  TIB_Mcommon = &common_.common();
}

// Each name keeps its own text: a client that saved one of the pointers
// still reads its name after asking for the other.
TEST_F(UserDictSlotsTest, SavedDictionaryNamesKeepTheirText) {
  const char* relative = QX_GetDefUserDictRelativeName();
  const char* absolute = QX_GetDefUserDictAbsoluteName();
  ASSERT_NE(absolute, nullptr);
  EXPECT_STREQ(relative, "data-common/userdict/userdict_eng.csv");
  QX_GetDefUserDictRelativeName();
  EXPECT_STREQ(absolute, "../data-common/userdict/userdict_eng.csv");
  QX_GetDefUserDictAbsoluteName();
  EXPECT_STREQ(relative, "data-common/userdict/userdict_eng.csv");
}

TEST_F(UserDictSlotsTest, EditorLimits) {
  const int expected[] = {30, 10, 50, 65, 65};
  for (int index = 0; index < 5; ++index) EXPECT_EQ(QX_GetUserDictLimit(index), expected[index]);
  EXPECT_EQ(QX_GetUserDictLimit(5), -1);
  EXPECT_EQ(QX_GetUserDictLimit(-1), -1);
}

TEST_F(UserDictSlotsTest, EntryChecksPassTheLanguageResult) {
  struct Case {
    int32_t check_result;
    int expected;  // the two target checks answer a sign-extended 16-bit value
  };
  const Case cases[] = {{1, 1}, {2, 2}, {-9, -9}, {0x1FFFE, -2}, {0x10001, 1}};
  for (const Case& c : cases) {
    g_check_result = c.check_result;
    char phon[] = " AH0 B ";
    EXPECT_EQ(QX_CheckUserDict_TargetPhon(phon), c.expected);
    EXPECT_EQ(g_checked, "P: AH0 B ");
    EXPECT_EQ(phon[0], 'x');
    char norm[] = "a b";
    EXPECT_EQ(QX_CheckUserDict_TargetNorm(norm), c.expected);
    EXPECT_EQ(g_checked, "T:a b");
  }
  g_check_result = 12;
  EXPECT_EQ(QX_CheckUserDict_SourceNorm("  source "), 12);
  EXPECT_EQ(g_checked, "S:  source ");

  // No text, or no check in the language: the entry is refused.
  EXPECT_EQ(QX_CheckUserDict_TargetPhon(nullptr), -1);
  EXPECT_EQ(QX_CheckUserDict_TargetNorm(nullptr), -1);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm(nullptr), -1);
  SetLanguageForTesting(&BuiltInLanguage());
  char text[] = "AH0";
  EXPECT_EQ(QX_CheckUserDict_TargetPhon(text), -1);
  EXPECT_EQ(QX_CheckUserDict_TargetNorm(text), -1);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm(text), -1);
  SetLanguageForTesting(&table_);
}

}  // namespace
}  // namespace qx::test::user_dict_slots_test
