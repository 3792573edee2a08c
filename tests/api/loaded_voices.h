// Test support of the tests in which client threads share the engine: a data
// directory with the common data and the three voices of the test language
// ("alpha", "beta", "gamma"), loaded and unloaded through the interface; the
// scripted preprocessor (support/scripted_source.h) ahead of the engine's
// own stages on the voices' data; user-dictionary doubles that hold memory
// of their own; and the process's open descriptors and heap in use, to see
// that nothing is left behind.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "lib/fixture_voice.h"
#include "support/scripted_source.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocators count what is in use (their runtime's interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define QX_TEST_SANITIZER_HEAP 1
#else
#include <malloc.h>
#endif

namespace qx::test {

inline constexpr int kVoiceCount = 3;

// Open descriptors of the process.
inline int OpenDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (const dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count - 1;  // the listing's own descriptor
}

// Bytes of heap in use.
inline size_t HeapInUse() {
#ifdef QX_TEST_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A user dictionary of the doubles: a block of its own, so that one that is
// never freed shows in the heap.
struct StressDict {
  static constexpr uint32_t kAlive = 0xD1C7;
  uint32_t alive = kAlive;
  char bytes[4096] = {};
};

inline std::atomic<int>& DictsAlive() {
  static std::atomic<int> alive{0};
  return alive;
}

inline void* LoadStressDict(const char* /*path*/, const char* buffer, int32_t size) {
  if (buffer == nullptr || size < 1) return nullptr;
  ++DictsAlive();
  return new StressDict;
}

inline void UnloadStressDict(void* dictionary) {
  if (dictionary == nullptr) return;
  auto* dict = static_cast<StressDict*>(dictionary);
  EXPECT_EQ(dict->alive, StressDict::kAlive) << "a dictionary freed twice";
  dict->alive = 0;
  --DictsAlive();
  delete dict;
}

// The scripted preprocessor's per-call record and the dictionary doubles.
inline constexpr FrontEndHooks kStressFrontEnd{.create_tpp_sent = &scripted::Create,
                                               .free_tpp_sent = &scripted::Free,
                                               .load_user_dict = &LoadStressDict,
                                               .unload_user_dict = &UnloadStressDict};

// The data directory, written once per test program, and the language in
// force while a test runs. Every voice is unloaded when the test ends.
class LoadedVoicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    root_ = dir_->path() + "/";
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureCommon(root_, "dict-eng", &error)) << error;
    for (const char* key : {"alpha", "beta", "gamma"}) {
      tools::FixtureVoiceFiles files;
      ASSERT_TRUE(tools::WriteFixtureVoice(root_, key, tools::MakeSyntheticUnits(140, 7), {}, &files, &error))
          << error;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  void TearDown() override {
    for (int slot = 0; slot < kUserDictSlotCount; ++slot) QX_UNLOAD_UserDict(slot);
    for (int speaker = 0; speaker < kVoiceCount; ++speaker) QX_UNLOADTTS(speaker);
    EXPECT_EQ(DictsAlive(), 0);
  }

  static int Load(int speaker) { return QX_LOADTTS(0, speaker, root_.c_str(), 0); }

 public:
  // The data directory's root, ending in '/'.
  static const std::string& Root() { return root_; }

 protected:

  static LanguageTable Language() {
    LanguageTable table = ScriptedLanguageOf(BuiltInLanguage());
    table.front_end_hooks = &kStressFrontEnd;
    return table;
  }

  const LanguageTable language_ = Language();
  ScopedLanguage scoped_{language_};
  static inline TempDir* dir_ = nullptr;
  static inline std::string root_;
};

}  // namespace qx::test
