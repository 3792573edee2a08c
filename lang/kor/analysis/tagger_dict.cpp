/*
 * Looks Korean morphemes up in a hashed database and turns their packed values into tags, log
 * probabilities, readings and compound boundaries. A Kimmo text is first coded into a byte key
 * with unit tables built at compile time, then fetched, and the value is split at its blanks into
 * fields. The first byte of a field selects its decoder. The lookups share one database instance
 * and the tag counts, so OpenDict must succeed before any of them runs.
 */
#include "lang/kor/analysis/tagger_dict.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/dict/hash_db.h"
#include "core/runtime/zr_clib.h"
#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/sino_syllables.h"
#include "lang/kor/analysis/tag_set.h"

namespace qx::kor {

namespace {

// The key-coding units: every single letter of the Kimmo form, each initial
// consonant with each simple vowel letter, and the semivowel pairs. Within
// the group of a character the longer units come first, so that the coding
// takes the longest unit that fits.
constexpr std::string_view kInitials = "ghqndlmbrsvfjzcktp";
constexpr std::string_view kVowels = "aeoui_89";
constexpr std::string_view kSemivowelPairs[] = {"ya", "ye", "yo", "yu", "y8", "y9", "yi",
                                                 "wa", "we", "wi", "wu", "w8", "w9"};
// Codes are handed out in this order, so moving or inserting a letter renumbers the units after
// it, and keys coded with the old numbers no longer match.
constexpr std::string_view kLetters = "ghqndlmbrsvfjzcktpwyaeoui_89NDLMBSJG*CPHQVTK";

// In ASCII these are NUL, tab, line feed, carriage return and blank. Leaving out 0 lets a finished
// key be handled as a NUL-terminated string.
constexpr bool IsReservedCode(int code) { return code == 0 || code == 9 || code == 10 || code == 13 || code == 32; }

struct UnitTables {
  std::array<KimmoUnit, 256> units{};
  std::array<KimmoUnitGroup, 256> groups{};
};

// Numbers the units from 1 upwards, stepping over reserved codes. For 'g' the eight vowel units
// take 1 to 8 and the single letter takes 11, as 9 and 10 are reserved, so its group is first 1,
// count 9. The units of one character must be added in one run, because a group keeps just its
// first code and a count.
consteval UnitTables BuildUnits() {
  UnitTables tables{};
  int code = 1;
  const auto add = [&](char first, char second) {
    while (IsReservedCode(code)) ++code;
    tables.units[static_cast<size_t>(code)] = {{first, second, '\0'}, second == '\0' ? 1 : 2};
    auto& group = tables.groups[static_cast<uint8_t>(first)];
    if (group.count == 0) group.first = static_cast<uint8_t>(code);
    ++group.count;
    ++code;
  };
  for (const char letter : kLetters) {
    if (kInitials.find(letter) != std::string_view::npos) {
      for (const char vowel : kVowels) add(letter, vowel);
    }
    for (const std::string_view pair : kSemivowelPairs) {
      if (pair[0] == letter) add(pair[0], pair[1]);
    }
    add(letter, '\0');
  }
  return tables;
}

constexpr UnitTables kUnits = BuildUnits();

}  // namespace

constinit const std::array<KimmoUnit, 256> g_szKimmoE_tbl = kUnits.units;
constinit const std::array<KimmoUnitGroup, 256> g_nLenStart = kUnits.groups;

int32_t OpenDict(const char* folder) {
  if (db_open(folder, kPronunciationHashDB) != 1) return -1;
  // The length is tested before the syllables are loaded, so a dictionary with too long records
  // leaves just the database to close.
  if (gHashDB[kPronunciationHashDB].nMaxDictLen > kMaxKorRecordLength || LoadSinoSyllables(folder) != 1) {
    db_close(kPronunciationHashDB);
    return -1;
  }
  return 1;
}

void CloseDict() {
  db_close(kPronunciationHashDB);
  UnloadSinoSyllables();
}

// Codes greedily from left to right: "gan" becomes the codes 1 ("ga") and 40 ("n"). An empty text
// also gives 0, so callers cannot tell it from a failure.
int32_t KimmoEncryption(const char* kimmo, char* key, size_t key_size) {
  if (key_size == 0) return 0;
  key[0] = '\0';
  size_t written = 0;
  for (const char* p = kimmo; *p != '\0';) {
    const KimmoUnitGroup group = g_nLenStart[static_cast<uint8_t>(*p)];
    int code = group.first;
    int found = 0;
    // The count is of units, not of codes, so a reserved code inside the group is passed over
    // without being counted as a try.
    for (int tried = 0; tried < group.count && code < 256; ++code) {
      if (IsReservedCode(code)) continue;
      ++tried;
      const KimmoUnit& unit = g_szKimmoE_tbl[static_cast<size_t>(code)];
      if (unit.length > 0 && std::strncmp(p, unit.text, static_cast<size_t>(unit.length)) == 0) {
        found = code;
        break;
      }
    }
    // One byte stays free for the closing NUL.
    if (found == 0 || written + 1 >= key_size) {
      key[0] = '\0';
      return 0;
    }
    key[written++] = static_cast<char>(found);
    p += g_szKimmoE_tbl[static_cast<size_t>(found)].length;
  }
  key[written] = '\0';
  return static_cast<int32_t>(written);
}

// The caller provides kMaxDicFields slots. Two blanks in a row give an empty field, and an empty
// value gives one empty field, not none.
int32_t SplitStr(KorDicField* fields, const char* value) {
  int32_t count = 0;
  const char* p = value;
  while (true) {
    const char* end = std::strchr(p, ' ');
    const size_t length = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (count == kMaxDicFields || length > kDicFieldSize) return -1;
    KorDicField& field = fields[count++];
    std::memcpy(field.data(), p, length);
    field[length] = '\0';
    if (end == nullptr) break;
    p = end + 1;
  }
  return count;
}

char GetTagDec(uint8_t kind_byte) {
  if (kind_byte >= 8 && kind_byte <= 15) return 'T';
  if (kind_byte >= 16 && kind_byte <= 23) return 'P';
  if (kind_byte >= 24 && kind_byte <= 31) return 'R';
  if (kind_byte >= 40 && kind_byte <= 47) return 'B';
  return 0;
}

// The low three bits are independent of the kind: byte 10 is a 'T' field of class 'b'.
char GetIrrDec(uint8_t kind_byte) {
  static constexpr char kClasses[8] = {'0', 'h', 'b', 's', 'l', 'L', 'd', '0'};
  return kClasses[kind_byte & 7];
}

namespace {

// The 7- or 14-bit code of two bytes.
int32_t DecodeCode(const char* two) {
  const auto first = static_cast<uint8_t>(two[0]);
  // A set high bit means that a second byte follows, and each byte gives seven bits: 0x81 0x85 is
  // 1 * 128 + 5 = 133, which GetFreqDec turns into 101.
  if ((first & 0x80) != 0) return (first & 0x7F) << 7 | (static_cast<uint8_t>(two[1]) & 0x7F);
  return first;
}

}  // namespace

int32_t GetFreqDec(const char* two) {
  if (two[0] == '\0') return 1;
  // A code at or below the offset would give no frequency: the least is 1.
  const int32_t frequency = DecodeCode(two) - 32;
  return frequency < 1 ? 1 : frequency;
}

// Writes the code less 32 in binary with a '0' before each digit, then pads on the left to two
// characters per syllable. Code 37 is 5, binary 101, so "010001"; for syllables 1 to 4 it becomes
// "00010001". Longer digits are not shortened to the span, but output stops at out_size - 1
// characters.
void GetCompdDec(const char* two, char* out, size_t out_size, int32_t first, int32_t last) {
  if (out_size == 0) return;
  char bits[64];
  size_t length = 0;
  const int32_t code = two[0] == '\0' ? 0 : DecodeCode(two);
  if (code > 32) {
    char digits[16];
    size_t count = 0;
    for (int32_t value = code - 32; value > 0; value >>= 1) digits[count++] = static_cast<char>('0' + (value & 1));
    while (count > 0) {
      bits[length++] = '0';
      bits[length++] = digits[--count];
    }
  }
  const int32_t span = last - first;
  const size_t wanted = span >= 0 ? static_cast<size_t>(span) * 2 + 2 : 0;
  size_t at = 0;
  for (size_t pad = length; pad < wanted && at + 1 < out_size; ++pad) out[at++] = '0';
  for (size_t i = 0; i < length && at + 1 < out_size; ++i) out[at++] = bits[i];
  out[at] = '\0';
}

// Both clamps keep the argument of the logarithm above zero. For an unknown tag the result is
// ln(frequency), which is not negative.
double LexicalLogProb(int32_t frequency, char tag) {
  const int index = TagIndex(tag);
  const int32_t count = index >= 0 ? tagfreq[static_cast<size_t>(index)] : 0;
  return std::log(static_cast<double>(frequency < 1 ? 1 : frequency) / (count < 1 ? 1 : count));
}

namespace {

// Fetches the value of a Kimmo morpheme; false when it is not stored.
bool FetchMorpheme(const char* kimmo, DictString& value) {
  DictString key{};
  const int32_t length = KimmoEncryption(kimmo, key.text, kKorKeySize);
  if (length <= 0) return false;
  // The length passed on includes the closing NUL.
  key.length = length + 1;
  return db_fetch(&key, &value, nullptr, kPronunciationHashDB) == 1;
}

}  // namespace

// Needs kMaxDicFields slots in both `fields` and `probs`, which run in parallel. `boundary` is
// left untouched when no 'B' or valid 'T' field is met, so the caller must set it beforehand.
int32_t RealLookupDict(const char* kimmo, KorDicField* fields, double* probs, char* boundary, int32_t first,
                       int32_t last, int32_t* count) {
  *count = 0;
  DictString value{};
  if (!FetchMorpheme(kimmo, value)) return 1;
  const int32_t fields_found = SplitStr(fields, value.text);
  if (fields_found < 0) return -1;
  constexpr size_t kBoundarySize = 62;
  for (int32_t i = 0; i < fields_found; ++i) {
    KorDicField& field = fields[i];
    probs[i] = 0.0;
    switch (GetTagDec(static_cast<uint8_t>(field[0]))) {
      case 'B':
        GetCompdDec(field.data() + 1, boundary, kBoundarySize, first, last);
        break;
      case 'T':
        // Clearing the kind byte makes GetTagDec return 0 from then on. The slot stays and is
        // still counted, which keeps the indices of `probs` aligned.
        if (!IsTag(field[1])) {
          field[0] = '\0';  // a tag outside the tag set: the field is dropped
          break;
        }
        probs[i] = LexicalLogProb(GetFreqDec(field.data() + 2), field[1]);
        boundary[0] = '\0';
        break;
      default:
        break;
    }
  }
  *count = fields_found;
  return 1;
}

// A reading too long for `out` is cut to fit and still returns 1.
int32_t GetReadField(const KorDicField* fields, int32_t count, char* out, size_t out_size) {
  if (out_size == 0) return 0;
  out[0] = '\0';
  for (int32_t i = 0; i < count; ++i) {
    if (GetTagDec(static_cast<uint8_t>(fields[i][0])) != 'R') continue;
    const size_t length = std::min(std::strlen(fields[i].data() + 1), out_size - 1);
    std::memcpy(out, fields[i].data() + 1, length);
    out[length] = '\0';
    return 1;
  }
  return 0;
}

// A value that cannot be split is reported as no reading, unlike in RealLookupDict.
int32_t LookupReading(const char* kimmo, char* out, size_t out_size) {
  if (out_size > 0) out[0] = '\0';
  DictString value{};
  if (!FetchMorpheme(kimmo, value)) return 0;
  KorDicField fields[kMaxDicFields];
  const int32_t count = SplitStr(fields, value.text);
  return count > 0 ? GetReadField(fields, count, out, out_size) : 0;
}

// After the kind byte and two marks come groups of text, '#', tag and separator, and the last
// group needs its separator too. On -1, `marks` and the first entries of `out` may already be
// overwritten.
int32_t DecodePreMor(PreMorph* out, const char* field, char marks[2]) {
  if (field[0] == '\0' || field[1] == '\0' || field[2] == '\0') return -1;
  marks[0] = field[1];
  marks[1] = field[2];
  int32_t count = 0;
  const char* p = field + 3;
  while (*p != '\0') {
    const char* hash = std::strchr(p, '#');
    if (hash == nullptr || count == kMaxPreMorphs) return -1;
    const auto length = static_cast<size_t>(hash - p);
    if (length == 0 || length >= kPreMorphTextSize || !IsTag(hash[1])) return -1;
    if (hash[2] != '$' && hash[2] != '+') return -1;
    PreMorph& morph = out[count++];
    std::memcpy(morph.text, p, length);
    morph.text[length] = '\0';
    morph.tag = hash[1];
    morph.separator = hash[2];
    p = hash + 3;
  }
  return count > 0 ? count : -1;
}

// A morpheme that is not stored takes the probability of the last match before it, and so do
// further missing ones in a row. A stored morpheme without the wanted tag gets 0.0 and ends this,
// so a missing one after it gets 0.0 as well.
int32_t GetPreProbs(double* probs, const PreMorph* morphs, int32_t count) {
  bool previous_matched = false;
  int32_t previous_frequency = 1;
  char previous_tag = Tag("NULL");
  for (int32_t i = 0; i < count; ++i) {
    DictString value{};
    if (!FetchMorpheme(morphs[i].text, value)) {
      probs[i] = previous_matched ? LexicalLogProb(previous_frequency, previous_tag) : 0.0;
      continue;
    }
    KorDicField fields[kMaxDicFields];
    const int32_t found = SplitStr(fields, value.text);
    if (found < 0) return -1;
    probs[i] = 0.0;
    previous_matched = false;
    for (int32_t k = 0; k < found; ++k) {
      if (GetTagDec(static_cast<uint8_t>(fields[k][0])) == 'T' && fields[k][1] == morphs[i].tag) {
        previous_frequency = GetFreqDec(fields[k].data() + 2);
        previous_tag = morphs[i].tag;
        previous_matched = true;
        probs[i] = LexicalLogProb(previous_frequency, previous_tag);
        break;
      }
    }
  }
  return 1;
}

int32_t Kor_Tagger_Init(const char* folder) {
  // The dictionary comes first, so a failed open leaves the model and the converter selections
  // unchanged.
  if (OpenDict(folder) != 1) return -1;
  InitKTS();
  InputHanCode(1);
  OutputHanCode(1);
  return 1;
}

int32_t Kor_Tagger_Close() {
  CloseDict();
  return 1;
}

}  // namespace qx::kor
