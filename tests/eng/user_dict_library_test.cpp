// User dictionaries through the US English library: the default dictionary
// in slot 0, client dictionaries loaded from files and buffers into slots,
// the entry checks and limits the editors read, a dictionary held by a live
// call, and slots loaded and unloaded while calls run on other threads
// (scripts/tsan.sh runs the last under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture_library.h"
#include "lib/fixture_voice.h"
#include "lib/text_files.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::test::eng::user_dict_library_test {
namespace {


class UserDictLibrary : public FixtureLibrarySuite {
 protected:
  // The default dictionary, loaded into slot 0 with the common data.
  static void SetUpTestSuite() { LoadLibrary("zork,Z AO1 R K,P\n"); }

  // The words of the analysis log of a call with the slot, with their phones
  // ("zork[Z AO1 R K]").
  static std::string Words(const char* text, int slot) {
    static std::atomic<int> serial{0};
    const std::string path = dir_->path() + "/analysis" + std::to_string(serial++) + ".txt";
    if (QX_TextToPreprocessInfoFile_ENG(text, path.c_str(), kAnalysisLog, kEmily, -1, -1, -1, -1, slot, 0) != 1) {
      return "(call failed)";
    }
    // One line a word: "text(break) [ phones ] ...". (Read without
    // std::regex, whose compiler shares unguarded state between threads.)
    std::istringstream in(TempDir::Read(path));
    std::string out;
    for (std::string line; std::getline(in, line);) {
      const size_t open = line.find('(');
      const size_t phones = line.find(" [ ");
      const size_t close = line.find(" ]", phones == std::string::npos ? 0 : phones);
      if (open == 0 || open == std::string::npos || phones != open + 3 || close == std::string::npos ||
          line.find(' ') < open || line[open + 2] != ')') {
        continue;
      }
      if (!out.empty()) out += ' ';
      out += line.substr(0, open) + "[" + line.substr(phones + 3, close - phones - 3) + "]";
    }
    return out;
  }

};

TEST_F(UserDictLibrary, DefaultAndClientDictionaries) {
  // Slot 0 serves the calls that name an empty slot.
  EXPECT_EQ(Words("zork", 0), "zork[Z AO1 R K]");
  EXPECT_EQ(Words("zork", 77), "zork[Z AO1 R K]");
  EXPECT_EQ(QX_GetDefUserDictAbsoluteName_ENG(), root_ + "data-common/userdict/userdict_eng.csv");

  const std::string csv = "source,target,type\nzork,B AA1 K S,P\nqx,the day [CI],A\n";
  ASSERT_EQ(QX_LOAD_UserDict_EXT_ENG(5, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
  EXPECT_EQ(Words("zork QX", 5), "zork[B AA1 K S] qx[DH AH0] qx[D EY1]");  // the words carry the source
  EXPECT_EQ(QX_LOAD_UserDict_EXT_ENG(5, nullptr, csv.data(), static_cast<int>(csv.size())), -2);
  EXPECT_EQ(QX_LOAD_UserDict_EXT_ENG(1024, nullptr, csv.data(), static_cast<int>(csv.size())), -1);
  EXPECT_EQ(QX_LOAD_UserDict_EXT_ENG(-1, nullptr, csv.data(), static_cast<int>(csv.size())), -1);

  // A file in the text container; a file that is no dictionary leaves the
  // slot free.
  tools::TextFileOptions container;
  container.container = true;
  container.tag = "usr";
  container.key = 3;
  container.check_value = false;  // a dictionary a person edits
  const std::string wrapped = dir_->File("wrapped.csv");
  ASSERT_EQ(tools::WriteTextFile(wrapped, "zork,<zk>,A\n", container), "");
  ASSERT_EQ(QX_LOAD_UserDict_ENG(6, wrapped.c_str()), 1);
  EXPECT_EQ(Words("zork", 6), "zork[Z IY1 # K EY1]");
  const std::string junk = dir_->Write("junk.csv", "one field only\n");
  EXPECT_EQ(QX_LOAD_UserDict_ENG(7, junk.c_str()), -3);
  EXPECT_EQ(QX_LOAD_UserDict_ENG(7, dir_->File("missing.csv").c_str()), -3);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(7), -1);

  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(5), 1);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(5), -1);
  EXPECT_EQ(QX_UNLOAD_UserDict_ENG(6), 1);
  EXPECT_EQ(Words("zork", 5), "zork[Z AO1 R K]");
}

// The slots belong to the loaded engine. Before the first voice a load is
// refused (-3), not answered 1 and then dropped by the voice load; a loaded
// dictionary stays through the loads and unloads of other voices and goes
// with the last voice.
TEST_F(UserDictLibrary, SlotsAcrossVoiceLoadsAndUnloads) {
  constexpr int kBrian = 1;
  constexpr int kSlot = 9;
  const std::string csv = "zork,B AA1 K S,P\n";
  const auto load = [&] { return QX_LOAD_UserDict_EXT_ENG(kSlot, nullptr, csv.data(), static_cast<int>(csv.size())); };
  const auto load_voice = [&](int voice) { return QX_LOADTTS_EXT_ENG(0, voice, root_.c_str(), 0, -1, 0, 0, -1); };
  std::filesystem::create_directory_symlink(root_ + "data-emily", root_ + "data-brian");

  // A dictionary first, then the voice.
  ASSERT_EQ(QX_UNLOADTTS_EXT_ENG(kEmily), 6) << "no voice left";
  EXPECT_EQ(load(), -3) << "no voice: nothing to load into";
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(kSlot), -1);
  ASSERT_EQ(load_voice(kEmily), 0);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(kSlot), -1) << "nothing was kept from before the voice";
  EXPECT_EQ(Words("zork", kSlot), "zork[Z AO1 R K]");

  // The voice first, then the dictionary: it stays while other voices come
  // and go.
  ASSERT_EQ(load(), 1);
  EXPECT_EQ(Words("zork", kSlot), "zork[B AA1 K S]");
  ASSERT_EQ(load_voice(kBrian), 0);
  EXPECT_EQ(Words("zork", kSlot), "zork[B AA1 K S]");
  EXPECT_EQ(QX_UNLOADTTS_EXT_ENG(kBrian), kEmily);
  EXPECT_EQ(Words("zork", kSlot), "zork[B AA1 K S]");
  EXPECT_EQ(load(), -2) << "the slot still holds it";

  // The last voice frees it; the next first load starts with empty slots.
  ASSERT_EQ(load_voice(kBrian), 0);
  EXPECT_EQ(QX_UNLOADTTS_EXT_ENG(kEmily), kBrian);
  EXPECT_EQ(QX_UNLOADTTS_EXT_ENG(kBrian), 6);
  EXPECT_EQ(load(), -3);
  ASSERT_EQ(load_voice(kEmily), 0);
  EXPECT_EQ(Words("zork", kSlot), "zork[Z AO1 R K]");
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(kSlot), -1);
  std::filesystem::remove(root_ + "data-brian");
}

TEST_F(UserDictLibrary, EntryChecksAndLimitsForTheEditors) {
  const std::string c49(49, 'a');
  const std::string c50(50, 'a');
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_ENG(("  " + c49 + " ").c_str()), 49);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_ENG(c50.c_str()), -5);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_ENG(std::string(5000, 'a').c_str()), -5);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_ENG(" "), -1);
  EXPECT_EQ(QX_CheckUserDict_SourceNorm_ENG("a\xA1\xA1"), -3);
  struct Case {
    const char* text;
    int phon;
    int norm;
  };
  const Case cases[] = {
      {"AH0 B", 1, -2},   {"AH0 B [CI]", 2, -2}, {"ay bee", -2, 1}, {"ay bee [ci]", -2, 2},
      {"[SKIP]", -12, 1}, {"", -1, -1},          {"ah0", -9, -2},  {"<ab", -9, -8},
      {"ay [x]", -2, -12},
  };
  for (const Case& c : cases) {
    std::string phon = c.text;
    std::string norm = c.text;
    EXPECT_EQ(QX_CheckUserDict_TargetPhon_ENG(phon.data()), c.phon) << c.text;
    EXPECT_EQ(QX_CheckUserDict_TargetNorm_ENG(norm.data()), c.norm) << c.text;
  }
  const int limits[] = {30, 10, 50, 65, 65, -1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(QX_GetUserDictLimit_ENG(i), limits[i]) << i;
}

TEST_F(UserDictLibrary, ALiveCallKeepsItsDictionary) {
  const std::string csv = "zork,B AA1 K S,P\n";
  ASSERT_EQ(QX_LOAD_UserDict_EXT_ENG(9, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
  std::string text;
  for (int i = 0; i < 40; ++i) text += "zork said the big quick box. ";
  constexpr int kAdpcm = 3;
  std::vector<char> buffer(15000);
  int length = -1;
  const int first = QX_TextToBuffer_ENG(kAdpcm, text.c_str(), buffer.data(), &length, 0, 3, kEmily, -1, -1, -1, -1,
                                        9, 0);
  ASSERT_EQ(first, 0) << "the call goes on";
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(9), -3);
  length = -1;
  EXPECT_GE(QX_TextToBuffer_ENG(kAdpcm, text.c_str(), buffer.data(), &length, 2, 3, kEmily, -1, -1, -1, -1, 9, 0),
            0);
  EXPECT_EQ(QX_UNLOAD_UserDict_EXT_ENG(9), 1);
}

TEST_F(UserDictLibrary, ConcurrencySlotsLoadAndUnloadWhileCallsRun) {
  constexpr int kFirstSlot = 20;
  constexpr int kSlots = 3;
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  // Loaders: each slot is loaded, used and unloaded over and over; an unload
  // refused because a call holds the dictionary is tried again later.
  for (int s = 0; s < kSlots; ++s) {
    threads.emplace_back([&, s] {
      const int slot = kFirstSlot + s;
      const std::string csv = "zork,the day,A\nqx,B IY1,P\n";
      // Until the calls have run a while (bounded).
      for (int round = 0; round < 5000 && calls < 30; ++round) {
        const int loaded = QX_LOAD_UserDict_EXT_ENG(slot, nullptr, csv.data(), static_cast<int>(csv.size()));
        if (loaded != 1) ++bad;
        while (QX_UNLOAD_UserDict_EXT_ENG(slot) == -3) std::this_thread::yield();
      }
    });
  }
  // Calls on the slots: every reading is one of the two the slot can give.
  for (int c = 0; c < 3; ++c) {
    threads.emplace_back([&, c] {
      while (!stop) {
        const std::string words = Words("zork", kFirstSlot + c % kSlots);
        if (words != "zork[DH AH0] zork[D EY1]" && words != "zork[Z AO1 R K]") ++bad;
        ++calls;
      }
    });
  }
  for (int s = 0; s < kSlots; ++s) threads[static_cast<size_t>(s)].join();
  stop = true;
  for (size_t t = kSlots; t < threads.size(); ++t) threads[t].join();
  EXPECT_EQ(bad, 0);
  EXPECT_GE(calls, 30);
}

}  // namespace
}  // namespace qx::test::eng::user_dict_library_test
