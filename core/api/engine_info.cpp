// Facts about the engine and its voices: the voice table, the version text
// and the engine-information items by index.
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/api/settings.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "core/runtime/owners.h"

char VersionInfo[kVersionInfoSize];

namespace {

// Results of QX_GetTTSInfo.
constexpr int kInfoAnswered = 0;
constexpr int kInfoUnknownIndex = 2;
constexpr int kInfoNoOutput = 3;
constexpr int kInfoOutputTooSmall = 4;

constexpr char kDefaultRoot[] = "../";

int32_t SpeakerCount() { return qx::CurrentLanguage().speaker_count; }

// The row of the voice an index selects, or null when the table has none.
const SpeakerInfo* SpeakerRow(int32_t speaker) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  const int32_t row = qx::ClampSpeaker(speaker);
  if (language.speakers == nullptr || row < 0 || row >= language.speaker_count) return nullptr;
  return &language.speakers[row];
}

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The integer answer of an information index, if it has one.
std::optional<int32_t> IntegerInfo(int index) {
  switch (index) {
    case 4: case 8: case 9: case 19: case 22: case 26: return 0;
    case 5: return SpeakerCount();
    case 6: return qx::CurrentLanguage().default_speaker;
    case 10: return qx::kSamplingRate;
    case 11: case 25: return qx::kPitchBounds.highest;
    case 12: return qx::kPitchBounds.standard;
    case 13: return qx::kPitchBounds.lowest;
    case 14: return qx::kSpeedBounds.highest;
    case 15: return qx::kSpeedBounds.standard;
    case 16: return qx::kSpeedBounds.lowest;
    case 17: return qx::kVolumeBounds.highest;
    case 18: return qx::kVolumeBounds.standard;
    case 20: case 24: return qx::kSentencePauseBounds.highest;
    case 21: return qx::kSentencePauseBounds.standard;
    default: return std::nullopt;
  }
}

// Copies a text answer with its NUL when the output holds it.
int CopyText(std::string_view text, void* out, int out_size) {
  if (out_size < 0 || static_cast<size_t>(out_size) <= text.size()) return kInfoOutputTooSmall;
  auto* destination = static_cast<char*>(out);
  std::memcpy(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  return kInfoAnswered;
}

const char* RootOrDefault() { return pcMainDBPath[0] != '\0' ? pcMainDBPath : kDefaultRoot; }

}  // namespace

const char* QX_GetSpeakerName(int speaker) {
  const SpeakerInfo* row = SpeakerRow(speaker);
  return row != nullptr ? TextOrEmpty(row->name) : "";
}

int QX_SpeakersInfo(int row, char* key, char* folder) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  // Only rows of the table are read; any other index answers -1 and writes nothing.
  if (language.speakers == nullptr || row < 0 || row >= language.speaker_count) return -1;
  const SpeakerInfo& info = language.speakers[row];
  if (key != nullptr) std::strcpy(key, TextOrEmpty(info.key));
  if (folder != nullptr) std::strcpy(folder, TextOrEmpty(info.db_folder));
  return language.speaker_count;
}

const char* QX_GetDefVersion(void) {
  const SpeakerInfo* row = SpeakerRow(qx::CurrentLanguage().default_speaker);
  std::array<char, kVersionInfoSize> text{};
  std::snprintf(text.data(), text.size(), "%s-M%s-FileIO", row != nullptr ? TextOrEmpty(row->name) : "", "16");
  return qx::KeepResultText(VersionInfo, text.data());
}

int QX_GetTTSInfo(int index, int /*reserved*/, void* out, int out_size) {
  qx::SettleByteOrder();
  qx::PrepareDBAccessOnce();
  if (out == nullptr) return kInfoNoOutput;

  if (const std::optional<int32_t> value = IntegerInfo(index)) {
    if (out_size < static_cast<int>(sizeof(int32_t))) return kInfoOutputTooSmall;
    std::memcpy(out, &*value, sizeof(int32_t));
    return kInfoAnswered;
  }
  switch (index) {
    case 0:
      return CopyText(TextOrEmpty(qx::CurrentLanguage().build_date), out, out_size);
    case 3: {
      // The root and the build date are the loads': a load that runs is
      // waited for.
      const qx::LoadLock lock;
      return CopyText(RootOrDefault(), out, out_size);
    }
    case 7:
      return 1;
    case 23: {
      const qx::LoadLock lock;
      // Read afresh: a missing file answers without writing anything.
      if (!qx::ReadBuildDate(RootOrDefault())) return kInfoAnswered;
      return CopyText(QX_gDBBuildDate, out, out_size);
    }
    case 101:
      return kInfoAnswered;
    default:
      return kInfoUnknownIndex;
  }
}
