// What every synthesis call answers when it has nothing to do: a text with
// nothing to speak answers -3 in every driver, as the speakability check
// answers -5 for it, and a user-dictionary slot outside the table is an
// argument error (-1) in every driver; neither leaves a call behind.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "api/driver_test_util.h"

namespace qx::test::call_arguments_test {
namespace {

constexpr int kSpeaker = ScriptedVoice::kSpeaker;

// One synthesis call of a driver with the text and the user-dictionary slot,
// writing below `folder`; its answer.
struct Driver {
  const char* name;
  std::function<int(const char* text, int slot, const std::string& folder)> call;
};

int BufferCall(bool extended, const char* text, int slot) {
  ClientBuffer buffer(kLargestChunk);
  int length = -1;
  SyncInfo* sync = nullptr;
  MarkArray* marks = nullptr;
  const int result = extended ? QX_TextToBufferEX(0, text, buffer.data(), &length, 0, 3, kSpeaker, &sync, &marks,
                                                  -1, -1, -1, -1, slot, 0)
                              : QX_TextToBuffer(0, text, buffer.data(), &length, 0, 3, kSpeaker, -1, -1, -1, -1,
                                                slot, 0);
  if (result == 0) {
    // A text that started is abandoned, so that the next case starts afresh.
    if (extended) {
      QX_TextToBufferEX(0, text, buffer.data(), &length, 2, 3, kSpeaker, &sync, &marks, -1, -1, -1, -1, slot, 0);
    } else {
      QX_TextToBuffer(0, text, buffer.data(), &length, 2, 3, kSpeaker, -1, -1, -1, -1, slot, 0);
    }
  }
  return result;
}

const std::vector<Driver>& Drivers() {
  static const std::vector<Driver> drivers = {
      {"file", [](const char* text, int slot, const std::string& folder) {
         return QX_TextToFile(4, text, (folder + "/out.wav").c_str(), kSpeaker, -1, -1, -1, -1, slot, 0);
       }},
      {"buffer", [](const char* text, int slot, const std::string&) { return BufferCall(false, text, slot); }},
      {"extended buffer", [](const char* text, int slot, const std::string&) { return BufferCall(true, text, slot); }},
      {"report", [](const char* text, int slot, const std::string& folder) {
         return QX_TextToPreprocessInfoFile(text, (folder + "/report.txt").c_str(), 5, kSpeaker, -1, -1, -1, -1,
                                            slot, 0);
       }},
      {"lip-sync log", [](const char* text, int slot, const std::string& folder) {
         return QX_TextToLipSyncLog(text, (folder + "/sync.log").c_str(), kSpeaker, -1, -1, -1, -1, slot, 0);
       }},
      {"unit information", [](const char* text, int slot, const std::string& folder) {
         return QXDTTS_MakeInfo(text, (folder + "/units").c_str(), kSpeaker, -1, -1, -1, -1, slot, 0);
       }},
  };
  return drivers;
}

class CallArgumentsTest : public ::testing::Test {
 protected:
  void ExpectNoCallLeft() {
    for (const VariableTIB* call : TIB_Mvariable[kSpeaker]) EXPECT_EQ(call, nullptr);
  }

  ScriptedVoice voice_;
  TempDir dir_;
};

TEST_F(CallArgumentsTest, NothingToSpeakAnswersMinus3InEveryDriver) {
  // Blanks, punctuation, a lone mark, a pause alone, and words the front
  // end cannot analyse (the scripted words starting with '_' have no
  // pronunciation).
  const char* texts[] = {
      "   ", "....", "?! ,", "<qxml_mark name=\"a\"/>", "<qxml_pause time=\"300\"/>", "_a. _b.",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(QX_VerifyTTS(text, kSpeaker, 0, 0), -5);
    for (const Driver& driver : Drivers()) EXPECT_EQ(driver.call(text, 0, dir_.path()), -3) << driver.name;
  }
  ExpectNoCallLeft();
  // A text with one speakable sentence is spoken.
  for (const Driver& driver : Drivers()) {
    EXPECT_GE(driver.call("_a. b.", 0, dir_.path()), 0) << driver.name;
  }
  ExpectNoCallLeft();
}

TEST_F(CallArgumentsTest, AUserDictionarySlotOutsideTheTableIsAnArgumentError) {
  for (const int slot : {-1, -5, kUserDictSlotCount, kUserDictSlotCount + 1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(QX_VerifyTTS("aa.", kSpeaker, slot, 0), -1);
    for (const Driver& driver : Drivers()) {
      const std::string folder = dir_.File("slot" + std::to_string(slot) + driver.name);
      std::filesystem::create_directory(folder);
      EXPECT_EQ(driver.call("aa bb.", slot, folder), -1) << driver.name;
      EXPECT_TRUE(std::filesystem::is_empty(folder)) << driver.name << ": nothing written";
    }
  }
  ExpectNoCallLeft();
  // Every slot of the table is accepted; an empty one reads with slot 0's
  // dictionary.
  for (const int slot : {0, 1, kUserDictSlotCount - 1}) {
    for (const Driver& driver : Drivers()) EXPECT_GE(driver.call("aa.", slot, dir_.path()), 0) << driver.name;
  }
  ExpectNoCallLeft();
}

}  // namespace
}  // namespace qx::test::call_arguments_test
