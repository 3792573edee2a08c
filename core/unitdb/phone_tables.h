// The per-code phone tables a language supplies to the core: phone classes,
// context classes of unit keys, kinds, voicing and stress. The core reads them
// through the language table (`LanguageTable::phone_tables`); each language
// fills them with its own phone numbering.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qx {

// The codes a per-code table covers unless its language sets a wider range:
// 0 to 127.
inline constexpr size_t kPhoneTableSize = 128;
// Room of every per-code table: one entry for every byte value, so that a
// language whose codes run past 127 (French English-phone codes reach 200)
// sets its own range.
inline constexpr size_t kPhoneTableCapacity = 256;

// A per-code table whose lookups are bounded: a code outside the table's
// range (a byte taken from a data file or a key that the language does not
// number) reads `outside` instead of memory past the table.
template <typename T>
struct PhoneCodeTable {
  std::array<T, kPhoneTableCapacity> values{};
  T outside{};
  // Codes 0 .. range - 1 read `values`; at most kPhoneTableCapacity.
  uint16_t range = kPhoneTableSize;

  constexpr T operator[](unsigned code) const {
    return code < range && code < kPhoneTableCapacity ? values[code] : outside;
  }
};

struct PhoneTables {
  // The language's phone names, sorted by byte value: phone code = index + 1.
  const char* const* phone_set;
  int32_t phone_set_count;

  PhoneCodeTable<uint8_t> pcPhone;          // row of the base phone in the phone-feature table; 0 none
  PhoneCodeTable<uint8_t> pcPhoneLC;        // class of a phone as left context of a unit
  PhoneCodeTable<uint8_t> pcPhoneCC;        // class of a phone as the centre of a unit
  PhoneCodeTable<uint8_t> pcPhoneRC;        // class of a phone as right context of a unit
  PhoneCodeTable<uint8_t> pcPhoneLC_Merge;  // merged left-context class of half-phone keys
  PhoneCodeTable<uint8_t> pcPhoneRC_Merge;  // merged right-context class of half-phone keys
  PhoneCodeTable<uint8_t> pcPhoneKind;      // 1 vowel, 2 sonorant, 3 voiced-like obstruent, 4 voiceless, 5 boundary
  PhoneCodeTable<uint8_t> pcPhoneVoiced;    // 1 voiced
  PhoneCodeTable<uint8_t> pcPhoneVowel;     // 1 vowel
  PhoneCodeTable<uint8_t> pcPhoneAccent;    // stress digit of a vowel (0, 1, 2); 0 otherwise
  PhoneCodeTable<int8_t> pcVowelStress;     // 1, 2 stressed; 3 unstressed; 0 reduced; -1 not a vowel
  PhoneCodeTable<uint8_t> pcStressedPhone;  // the code a report prints: allophones as their base phone
  PhoneCodeTable<uint8_t> pcPhoneSync;      // phone code reported in the timing records
  PhoneCodeTable<uint8_t> pcPhoneConstantUV;      // 1 for the voiceless consonants
  PhoneCodeTable<uint8_t> pcPhone_AO_Conversion;  // the allophone AO becomes before R; 0 none
  // Printed name of every code (reports); empty for a code without a name.
  PhoneCodeTable<const char*> pcPhonemeStr{.values = {}, .outside = ""};

  // Names of the sync codes in 5-byte slots (pcPhoneme[sync code]), for the
  // lip-sync log, and the sync code of silence, which the log prints as "sil".
  const char (*pcPhoneme)[5] = nullptr;
  int32_t phoneme_count = 0;
  uint8_t sync_silence = 0;
};

}  // namespace qx
