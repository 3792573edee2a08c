// The syllables a Sino-Korean word is made of. A word with a syllable outside
// them (빌딩, 폴더) is no Sino-Korean word: the transcription tenses ㄹ
// before ㄷ ㅅ ㅈ inside a noun only between two of them.
#include "lang/kor/analysis/sino_syllables.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/runtime/data_check.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "lang/kor/analysis/hangul_code.h"

namespace qx::kor {

namespace {

// Load lock (lang/shared_state.h): filled by the common load, emptied by the
// last unload, read by the calls in between.
std::array<uint16_t, kMaxSinoSyllables> g_sino_syllables{};
int32_t g_sino_syllable_count = 0;

bool IsKsHangul(uint16_t code) {
  const int lead = code >> 8;
  const int trail = code & 0xFF;
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

int32_t LoadSinoSyllables(const char* folder) {
  g_sino_syllable_count = 0;
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += kSinoSyllableFile;
  const EngineFile owner = OpenDataFile(path.c_str());
  TtsFile* const file = owner.get();
  if (file == nullptr) return -1;
  const uint32_t size = file->size;
  if (size % 2 != 0 || size > 2 * static_cast<uint32_t>(kMaxSinoSyllables)) return -1;
  std::array<uint8_t, 2 * kMaxSinoSyllables> bytes{};
  if (size > 0 && TTS_fseek_fread(file, 0, SEEK_SET, bytes.data(), 1, size) != static_cast<int32_t>(size)) {
    return -1;
  }
  const auto count = static_cast<int32_t>(size / 2);
  uint16_t previous = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto code = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    if (!IsKsHangul(code) || code <= previous) return -1;
    g_sino_syllables[static_cast<size_t>(i)] = code;
    previous = code;
  }
  g_sino_syllable_count = count;
  return 1;
}

void UnloadSinoSyllables() { g_sino_syllable_count = 0; }

bool IsSinoSyllable(uint8_t initial, uint8_t medial, uint8_t final) {
  const auto johab = static_cast<uint16_t>(0x8000 | initial << 10 | medial << 5 | final);
  const uint16_t code = Combi2Ksc(johab);
  const auto end = g_sino_syllables.begin() + g_sino_syllable_count;
  return std::binary_search(g_sino_syllables.begin(), end, code);
}

}  // namespace qx::kor
