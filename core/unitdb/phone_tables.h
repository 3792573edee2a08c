// The per-code phone tables a language supplies to the core: phone classes,
// context classes of unit keys, kinds, voicing and stress. The core reads them
// through the language table (`LanguageTable::phone_tables`); each language
// fills them with its own phone numbering.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qx {

// Every per-code table covers the codes 0 to 127.
inline constexpr size_t kPhoneTableSize = 128;

// A per-code table whose lookups are bounded: a code the table does not cover
// (a byte of 128 or more taken from a data file or a key) reads `outside`
// instead of memory past the table.
template <typename T>
struct PhoneCodeTable {
  std::array<T, kPhoneTableSize> values{};
  T outside{};

  constexpr T operator[](unsigned code) const { return code < kPhoneTableSize ? values[code] : outside; }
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
};

}  // namespace qx
