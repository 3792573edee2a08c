// The Korean class keys of units and targets: 7-byte phone class keys and
// 11-byte half-phone keys from the Korean context tables, the distance of
// two class keys, the kinds of the unit-list parts and the unit-list loader
// that marks the units of expressive and number-split parts.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/unitdb/phone_features.h"
#include "core/unitdb/phone_tables.h"

struct UnitDatabase;

namespace qx::kor {

// The context tables, by KorPhoneCode.
struct KorContextTables {
  PhoneCodeTable<uint8_t> pcPhoneLC;
  PhoneCodeTable<uint8_t> pcPhoneLC_Break1;
  PhoneCodeTable<uint8_t> pcPhoneCC;
  PhoneCodeTable<uint8_t> pcPhoneRC;
  PhoneCodeTable<uint8_t> pcPhoneRC_Break1;
  PhoneCodeTable<uint8_t> pcPhone_ClosureRC;
  PhoneCodeTable<uint8_t> pcPhoneLC_Merge;
  PhoneCodeTable<uint8_t> pcPhoneRC_Merge;
};
extern const KorContextTables kKorContext;

// Word-kind bits of a context record: exception class 8 (and units of a
// "NUM_SPLIT" part), exception class 12 (and units of an "EXP" part).
inline constexpr uint8_t kKindNumberSplit = 0x40;
inline constexpr uint8_t kKindExpressive = 0x20;
// Unit-list part kinds.
inline constexpr uint8_t kPartNumberSplit = 8;
inline constexpr uint8_t kPartName = 11;
inline constexpr uint8_t kPartExpressive = 12;

// Class-distance weights of the 7-byte class key and the 11-byte half key.
inline constexpr std::array<float, 7> FeatureCostPh = {40, 1, 40, 20, 20, 10, 1000};
inline constexpr std::array<float, 11> FeatureCostHp = {50000, 20000, 10000, 5000, 1000, 2000, 500, 100, 50, 20, 10};

// The 7-byte class key of a context record. Returns 1.
int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, kMaxClassKeyLength> key);
// The 11-byte half-phone key of a class key's left (1) or right (2) half;
// 0 for any other half.
int GetFeature_Ph2HalfPhone(std::span<const uint8_t, kMaxClassKeyLength> phone_key,
                            std::span<uint8_t, kMaxHalfPhoneKeyLength> key, int half);
// The weighted count of the bytes in which two class keys differ, with their
// half-phone keys' when a half is given.
float GetClassTargetValue(const uint8_t* a, const uint8_t* b, int32_t half);
// "GEN" 0, "DOMAIN" 1, "ABC" 2, "NUM" 3, "SYL" 7, "NUM_SPLIT" 8, "NAME" 11,
// "EXP" 12, any other 100.
uint8_t GetFileFlag(const char* kind);
// The common unit-list loader; units of "NUM_SPLIT" parts then carry 0x40
// in their word-kind byte (those of "EXP" parts 0x20).
int Read_Total_Unit_List(UnitDatabase* voice, const char* dblist_path, const char* unit_index_folder);

}  // namespace qx::kor
