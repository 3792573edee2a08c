// The process-wide state of the load and the voice index rules shared by
// every call of the interface.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string_view>

#include "core/api/lifecycle.h"
#include "core/api/records.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

char QX_gDBBuildDate[kBuildDateSize] = {};
uint8_t cMCommonTIBAlreadyDone = 0;
uint8_t DBLoadFlag_Mcommon = 0;
// Set by the first load or information query (either may come first, and
// information queries may come from several threads).
std::atomic<bool> nPrepareDBFlag{false};

namespace {

constexpr std::string_view kBuildDateFile = "db_build.date";

}  // namespace

namespace qx {

int32_t SpeakerCount() {
  return std::clamp(CurrentLanguage().speaker_count, int32_t{0}, kMaxSpeakerCount);
}

int32_t ClampSpeaker(int32_t speaker) {
  const LanguageTable& language = CurrentLanguage();
  if (speaker < 0 || speaker >= SpeakerCount()) return language.default_speaker;
  return speaker;
}

FixedTIB* LoadedVoiceLocked(int32_t speaker) {
  speaker = ClampSpeaker(speaker);
  if (speaker < 0 || speaker >= kMaxSpeakerCount || DBLoadFlag_Mfixed[speaker] != 1) return nullptr;
  FixedTIB* voice = TIB_Mfixed[speaker];
  return voice != nullptr && voice->common != nullptr ? voice : nullptr;
}

bool VoiceLoaded(int32_t speaker) {
  EngineLock lock;
  return LoadedVoiceLocked(speaker) != nullptr;
}

FixedTIB* CallVoice(const VariableTIB* call) {
  // The table entry was published before the call's slot was reserved (both
  // under the engine lock) and is not written again until the slot is free.
  return call != nullptr && call->speaker < kMaxSpeakerCount ? TIB_Mfixed[call->speaker] : nullptr;
}

void SettleByteOrder() {
  // Under the engine lock: every later reader (a load, or a call whose slot
  // was reserved under the same lock) sees the settled value.
  EngineLock lock;
  if (G_isbigendian < 0) G_isbigendian = 0;
}

void PrepareDBAccessOnce() {
  if (!nPrepareDBFlag.exchange(true)) PrepareDBAccess();
}

void UnprepareDBAccessOnce() {
  if (nPrepareDBFlag.exchange(false)) UnprepareDBAccess();
}

static_assert(kVersionInfoSize == kResultTextSize && kDefUserDictNameSize == kResultTextSize);

const char* KeepResultTextLocked(char* buffer, const char* text) {
  if (std::strncmp(buffer, text, kResultTextSize - 1) != 0) {
    std::strncpy(buffer, text, kResultTextSize - 1);
    buffer[kResultTextSize - 1] = '\0';
  }
  return buffer;
}

const char* KeepResultText(char* buffer, const char* text) {
  EngineLock lock;
  return KeepResultTextLocked(buffer, text);
}

bool ReadBuildDate(const char* root) {
  const std::string_view base{root, strnlen(root, kDBPathSize)};
  std::array<char, kDBPathSize> path{};
  if (base.size() + kBuildDateFile.size() >= path.size()) return false;
  std::memcpy(path.data(), base.data(), base.size());
  std::memcpy(path.data() + base.size(), kBuildDateFile.data(), kBuildDateFile.size());

  std::array<char, kBuildDateSize> text{};
  int32_t got = -1;
  {
    const EngineFile file = OpenPlainFile(path.data(), "rb");
    if (file == nullptr) return false;
    got = TTS_Lread(text.data(), 1, kBuildDateSize - 1, file.get());
  }
  if (got < 0) return false;
  text[static_cast<size_t>(got)] = '\0';
  std::memcpy(QX_gDBBuildDate, text.data(), static_cast<size_t>(got) + 1);
  return true;
}

}  // namespace qx

int32_t get_proper_speakerID(const char* key) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  if (key != nullptr) {
    for (int32_t row = 0; row < qx::SpeakerCount(); ++row) {
      const char* row_key = language.speakers[row].key;
      if (row_key != nullptr && zr_strcasecmp(row_key, key) == 0) return row;
    }
  }
  return language.default_speaker;
}

