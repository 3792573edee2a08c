// Test support for the interface tests: voice and common records put into the
// engine's tables without reading a data directory, and a user-dictionary
// double for the language table.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "core/api/call_record.h"
#include "core/api/lifecycle.h"
#include "core/api/records.h"
#include "core/runtime/data_paths.h"

namespace qx::test {

// A common record with its defaults, published in TIB_Mcommon for the test.
class InstalledCommon {
 public:
  InstalledCommon() : common_(std::make_unique<CommonTIB>()) {
    common_->parenthesis_char_number = 1;
    std::strcpy(common_->common_path, "../data-common/");
    TIB_Mcommon = common_.get();
    DBLoadFlag_Mcommon = 1;
    cMCommonTIBAlreadyDone = 1;
  }
  ~InstalledCommon() {
    TIB_Mcommon = nullptr;
    DBLoadFlag_Mcommon = 0;
    cMCommonTIBAlreadyDone = 0;
    std::fill(std::begin(UserDict), std::end(UserDict), nullptr);
    pcMainDBPath[0] = '\0';
  }
  InstalledCommon(const InstalledCommon&) = delete;
  InstalledCommon& operator=(const InstalledCommon&) = delete;

  CommonTIB& common() { return *common_; }

 private:
  std::unique_ptr<CommonTIB> common_;
};

// A voice record with the default settings and no data, published as voice
// `speaker`. Its call slots are emptied again when it goes (the test frees
// its calls first), and the call records it kept for its next calls freed.
class InstalledVoice {
 public:
  InstalledVoice(int32_t speaker, CommonTIB* common)
      : speaker_(speaker), voice_(std::make_unique<FixedTIB>()) {
    voice_->settings.speed = 100;
    voice_->settings.pitch = 100;
    voice_->settings.volume = 100;
    voice_->settings.emphasis = 0;
    voice_->settings.sentence_pause = 687;
    voice_->settings.comma_pause = 200;
    voice_->common = common;
    voice_->channel_limit = kChannelLimit;
    TIB_Mfixed[speaker] = voice_.get();
    DBLoadFlag_Mfixed[speaker] = 1;
  }
  ~InstalledVoice() {
    TIB_Mfixed[speaker_] = nullptr;
    DBLoadFlag_Mfixed[speaker_] = 0;
    std::fill(std::begin(TIB_Mvariable[speaker_]), std::end(TIB_Mvariable[speaker_]), nullptr);
    DropSpareCalls(speaker_);
  }
  InstalledVoice(const InstalledVoice&) = delete;
  InstalledVoice& operator=(const InstalledVoice&) = delete;

  FixedTIB& voice() { return *voice_; }

 private:
  int32_t speaker_;
  std::unique_ptr<FixedTIB> voice_;
};

// A loaded user dictionary as the doubles of the language table hand it out.
// `alive` lets a test see that nothing reads a dictionary after its unload
// (the unload double also frees it, so the address sanitizer reports a read).
struct FakeUserDict {
  static constexpr uint32_t kAlive = 0x51D1C7;
  uint32_t alive = kAlive;
  int id = 0;
  std::atomic<int> load_marks{0};  // times a call marked it loaded
};

}  // namespace qx::test
