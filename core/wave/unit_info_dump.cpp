// Unit-information records of a phrase's synthesis list.
#include "core/wave/unit_info_dump.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"
#include "core/wave/ip_unit.h"
#include "core/wave/synthesis_work.h"

namespace {

// The binary file's fields in host byte order.
template <typename T>
void Put(TtsFile* file, T value) {
  // The width on file is the size of T, so callers name T explicitly: deducing it from a member
  // would change the record's layout whenever that member's type changed.
  TTS_Lwrite(&value, sizeof value, 1, file);
}

// Falls back to an empty string when the language has no phone tables or no name for the code, so
// the caller can measure and print the result without a null test.
const char* PhoneName(uint8_t code) {
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;
  const char* name = tables != nullptr ? tables->pcPhonemeStr[code] : nullptr;
  return name != nullptr ? name : "";
}

void WritePause(TtsFile* binary, TtsFile* text, const IPUnit& unit) {
  Put<uint8_t>(binary, unit.kind);
  Put<int32_t>(binary, unit.length);
  ASCII_fprintf(text, "TypeFlag : %d\n", unit.kind);
  ASCII_fprintf(text, "Size : %d\n", unit.length);
}

void WriteDatabaseUnit(TtsFile* binary, TtsFile* text, const IPUnit& unit) {
  // A unit without a record still gets every field: its data offset and compressed length are
  // written as 0, and the shift below comes out as minus its first period.
  static constexpr UnitInfo kNoRecord{};
  const UnitInfo& info = unit.unit_info != nullptr ? *unit.unit_info : kNoRecord;
  const char* name = PhoneName(unit.phone_code);
  // A right half starts one first pitch period before the left half's end: 1200 left samples and a
  // period of 80 give 1120.
  const auto shift = static_cast<int16_t>(info.left_samples - unit.first_pitch);
  const auto duration_rate = static_cast<int16_t>(qx::DurationRate(unit.speed));

  Put<uint8_t>(binary, unit.kind);
  // The added 1 writes the terminating NUL, which marks where this variable-length field ends; an
  // empty name is a single zero byte.
  TTS_Lwrite(name, 1, static_cast<uint32_t>(std::strlen(name) + 1), binary);
  Put<uint8_t>(binary, static_cast<uint8_t>(unit.data_file));
  Put<uint32_t>(binary, info.audio_offset);
  Put<int16_t>(binary, static_cast<int16_t>(unit.length));
  Put<uint16_t>(binary, info.compressed_length);
  Put<uint8_t>(binary, unit.half);
  // Present for right halves only, making their records two bytes longer; the half written just
  // before tells a reader whether to expect it.
  if (unit.half == qx::kRightHalfUnit) Put<int16_t>(binary, shift);
  Put<uint16_t>(binary, unit.first_pitch);
  Put<uint16_t>(binary, unit.last_pitch);
  Put<uint32_t>(binary, unit.pitch_mark_offset);
  Put<uint16_t>(binary, unit.pitch_mark_count);
  Put<int16_t>(binary, static_cast<int16_t>(unit.pitch));
  Put<int16_t>(binary, duration_rate);
  Put<int16_t>(binary, static_cast<int16_t>(unit.volume));

  ASCII_fprintf(text, "TypeFlag : %d\n", unit.kind);
  ASCII_fprintf(text, "PhoneString : %s\n", name);
  // The mask matches the single byte the binary record keeps, so both files show the same number.
  ASCII_fprintf(text, "File Index : %d\n", unit.data_file & 0xFF);
  ASCII_fprintf(text, "PCM Pos : %d\n", static_cast<int32_t>(info.audio_offset));
  ASCII_fprintf(text, "PCM Size : %d\n", unit.length);
  ASCII_fprintf(text, "PCM Coded Size : %d\n", info.compressed_length);
  ASCII_fprintf(text, "Phone Mode : %d\n", unit.half);
  if (unit.half == qx::kRightHalfUnit) ASCII_fprintf(text, "Shift Size : %d\n", shift);
  ASCII_fprintf(text, "Pitch_first : %d\n", unit.first_pitch);
  ASCII_fprintf(text, "Pitch_last : %d\n", unit.last_pitch);
  ASCII_fprintf(text, "PM Pos : %d\n", static_cast<int32_t>(unit.pitch_mark_offset));
  ASCII_fprintf(text, "PM Size : %d\n", unit.pitch_mark_count);
  ASCII_fprintf(text, "Pitch_rate : %d\n", unit.pitch);
  ASCII_fprintf(text, "Duration_rate : %d\n", duration_rate);
  ASCII_fprintf(text, "Volume_rate : %d\n", unit.volume);
}

}  // namespace

int32_t WriteInfo4DTTS(const SynthesisWork* wave) {
  if (wave == nullptr) return 1;
  const SynthesisWork& work = *wave;
  // The count is capped by the room the list really has, which keeps the loop inside it.
  const int32_t count = std::min<int32_t>(work.unit_count, static_cast<int32_t>(qx::SynthesisUnitRoom(work).size()));
  for (int32_t i = 0; i < count; ++i) {
    const IPUnit& unit = work.units[i];
    // Skipped before anything is written, so the two files keep the same sequence of units.
    if (unit.length == 0) continue;
    if (unit.kind == qx::kPauseUnit) {
      WritePause(work.unit_info_binary_file, work.unit_info_text_file, unit);
    } else {
      WriteDatabaseUnit(work.unit_info_binary_file, work.unit_info_text_file, unit);
    }
    ASCII_fprintf(work.unit_info_text_file, "\n");
  }
  return 1;
}
