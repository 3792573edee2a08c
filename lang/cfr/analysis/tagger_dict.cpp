/*
 * Loads and releases the analyser's dictionary data, looks words up in the pronunciation database
 * and unpacks the values found. CFr_Tagger_Init opens the database before the word list and the
 * English data, and CFr_Tagger_Close lets go of all of them. SearchTaggerDic fetches a raw value,
 * which ParseTaggerDicData turns into fields. A value is one flag byte, then a first item without
 * a mark, then further items that each start with a mark and a marker byte.
 */
#include "lang/cfr/analysis/tagger_dict.h"

#include <cstdio>
#include <cstring>

#include "core/runtime/ascii_db.h"
#include "core/runtime/memory.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/english_shape.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/pron_map.h"

namespace qx::cfr {
namespace {

constexpr int kPathSize = 1024;
// The key of a look-up by the word itself holds at most this many bytes.
constexpr size_t kMaxPackedWord = kCfrTextSize - 1;
// Values are read from at most this many bytes.
constexpr size_t kMaxValue = kDictStringSize;

// The English expansion map with the French hyphen link at 254.
consteval PronUncompMap BuildUncompMap() {
  // Copied at compile time, then two rows are replaced. A 0 ends a row's expansion, so each
  // replaced row yields a single code.
  PronUncompMap map{};
  for (size_t b = 0; b < map.size(); ++b) {
    for (size_t k = 0; k < map[b].size(); ++k) map[b][k] = eng::ETA_PRON_UNCOMP_MAP[b][k];
  }
  map[eng::kPronUncompWordBreak] = {kPronWordBreak, 0, 0, 0, 0};
  map[eng::kPronUncompLink] = {kPronHyphenLink, 0, 0, 0, 0};
  return map;
}

// The byte after the first item mark whose marker has `bit` but neither of
// the other item bits (1, 16, 32); 0 when there is none.
uint8_t MarkedItem(const uint8_t* value, size_t length, uint8_t bit) {
  constexpr uint8_t kItemBits = kValueFrenchPron | kValueClass1 | kValueClass2;
  // Starts at 1 because byte 0 is the flag byte, and stops while a marker byte can still follow
  // the mark.
  for (size_t j = 1; j + 1 < length; ++j) {
    if (value[j] != kValueItemMark) continue;
    const uint8_t marker = value[j + 1];
    if ((marker & kItemBits) == bit) return j + 2 < length ? value[j + 2] : 0;
  }
  return 0;
}

}  // namespace

constexpr PronUncompMap CTA_PRON_UNCOMP_MAP = BuildUncompMap();

// Null until LoadCtaTextDic succeeds and again after FreeCtaTextDic; this pointer owns the list.
TextDic* CtaTextDic = nullptr;

TextDic* LoadTextDic(const char* dir, const char* file, char mode, char compare_case) {
  char path[kPathSize];
  if (dir == nullptr || file == nullptr ||
      std::snprintf(path, sizeof path, "%s/%s", dir, file) >= static_cast<int>(sizeof path)) {
    // snprintf returns the full length it needed, so a path that would have been cut is refused.
    return nullptr;
  }
  uint32_t length = 0;
  char* const buffer = GetCheckedAsciiDBBuffer(path, &length, 1);
  if (buffer == nullptr) return nullptr;
  // Counts the lines; takes the buffer over.
  return eng::MakeTextDic(buffer, length, -1, mode, compare_case);
}

int32_t LoadCtaTextDic(const char* dir) {
  // The old list goes first, so a failed load leaves no list rather than the previous one.
  FreeCtaTextDic();
  TextDic* const list = LoadTextDic(dir, "wab.txt2", 'L', 'I');
  if (list == nullptr) return -1;
  // CTA_POS stores index + 1 in a byte, so a longer list could not be numbered.
  if (list->count > kMaxWordListEntries) {
    eng::FreeTextDic(list);
    return -1;
  }
  CtaTextDic = list;
  return 1;
}

void FreeCtaTextDic() {
  eng::FreeTextDic(CtaTextDic);
  CtaTextDic = nullptr;
}

// Nothing to do at run time, as the map is a compile-time constant.
void LoadPronUncompMapTalbe() {}

// Stops at the first step that fails; what earlier steps opened stays open until CFr_Tagger_Close.
int32_t CFr_Tagger_Init(const char* dir) {
  if (db_open(dir, kPronunciationHashDB) != 1) return -1;
  heap_control("CFr_Tagger_Init[ dictionary ]");
  if (LoadCtaTextDic(dir) != 1) return -1;
  heap_control("CFr_Tagger_Init[ wab ]");
  if (LoadEnglishLetterTrees(dir) != 1) return -1;
  if (LoadEnglishShape(dir) != 1) return -1;
  LoadPronUncompMapTalbe();
  return 1;
}

int32_t OpenDict(const char* dir) { return CFr_Tagger_Init(dir); }

int32_t CFr_Tagger_Close() {
  db_close(kPronunciationHashDB);
  FreeCtaTextDic();
  FreeEnglishLetterTrees();
  FreeEnglishShape();
  return 1;
}

void CloseDict() { CFr_Tagger_Close(); }

// With `packed` set the word's bytes are the key as they stand, cut to the key limit; otherwise
// ConvertKeyWord builds the key. The output is emptied first, and any fetch result other than 1
// becomes -1.
int32_t SearchTaggerDic(const char* word, DictString* out, int32_t packed) {
  out->text[0] = '\0';
  out->length = 0;
  if (word == nullptr) return -1;
  DictString key{};
  if (packed != 0) {
    const size_t length = strnlen(word, kMaxPackedWord);
    std::memcpy(key.text, word, length);
    key.text[length] = '\0';
  } else if (ConvertKeyWord(word, key.text, sizeof key.text) < 0) {
    return -1;  // a key longer than any stored one
  }
  // The key length counts the terminating null, so a three-byte key has length 4.
  key.length = static_cast<int32_t>(std::strlen(key.text)) + 1;
  return db_fetch(&key, out, nullptr, kPronunciationHashDB) == 1 ? 1 : -1;
}

// Returns 0 with all fields zero for a null or empty value, otherwise 1.
int32_t ParseTaggerDicData(TaggerDicData* out, const char* value) {
  std::memset(out, 0, sizeof *out);
  if (value == nullptr || value[0] == '\0') return 0;
  uint8_t bytes[kMaxValue];
  // The copy gets no terminator, so the reads below are bounded by length.
  const size_t length = strnlen(value, kMaxValue);
  std::memcpy(bytes, value, length);
  const uint8_t flag = bytes[0];
  out->plural = (flag & kValuePlural) != 0 ? 1 : 0;
  out->no_liaison = (flag & kValueNoLiaison) != 0 ? 1 : 0;
  out->rule = (flag & kValueRuleFlag) != 0 ? 1 : 0;
  out->english_word = (flag & kValueEnglishWord) != 0 ? 1 : 0;
  // A pronunciation, French or English, is the first item when there is one.
  const bool pron_first = (flag & (kValueFrenchPron | kValueEnglishPron)) != 0;
  const uint8_t second = length > 1 ? bytes[1] : 0;
  // With a French pronunciation and class 1, the bytes flag, p1, p2, mark, kValueClass1, c give
  // the pronunciation p1 p2 and class c. Without a pronunciation the class is simply byte 1.
  if ((flag & kValueClass1) != 0) {
    out->class1 = pron_first ? MarkedItem(bytes, length, kValueClass1) : second;
  }
  if ((flag & kValueClass2) != 0) {
    // Class 2 is the unmarked first item only when neither a pronunciation nor class 1 comes
    // before it.
    const bool first_item = !pron_first && (flag & kValueClass1) == 0;
    out->class2 = first_item ? second : MarkedItem(bytes, length, kValueClass2);
  }
  size_t end = 1;
  while (end < length && bytes[end] != kValueItemMark) ++end;
  size_t count = 0;
  // French codes are copied as stored, while English bytes go through the expansion map; the
  // French flag wins if both are set.
  if ((flag & kValueFrenchPron) != 0) {
    for (size_t i = 1; i < end && count < kCfrMaxPronLength; ++i) out->pron[count++] = bytes[i];
  } else if ((flag & kValueEnglishPron) != 0) {
    out->english = 1;
    // An expansion past 64 codes is cut there.
    for (size_t i = 1; i < end; ++i) {
      for (const uint8_t code : CTA_PRON_UNCOMP_MAP[bytes[i]]) {
        if (code == 0 || count >= kCfrMaxPronLength) break;
        out->pron[count++] = code;
      }
    }
  }
  out->pron[count] = 0;
  // The English reading: after its item mark, up to the next mark.
  for (size_t j = 1; j + 1 < length; ++j) {
    // Accepts a marker only if its offset from kValueEnglishReading, with the name-piece bit
    // removed, is at most kEnglishSpelling. The first accepted item ends the search.
    if (bytes[j] != kValueItemMark || bytes[j + 1] < kValueEnglishReading ||
        bytes[j + 1] > kValueEnglishReading + (kEnglishSpelling | kEnglishNamePiece) ||
        ((bytes[j + 1] - kValueEnglishReading) & ~kEnglishNamePiece) > kEnglishSpelling) {
      continue;
    }
    const auto kind = static_cast<uint8_t>(bytes[j + 1] - kValueEnglishReading);
    out->english_name = static_cast<uint8_t>(kind & ~kEnglishNamePiece);
    out->name_ending = (kind & kEnglishNamePiece) != 0 ? 1 : 0;
    size_t n = 0;
    for (size_t i = j + 2; i < length && bytes[i] != kValueItemMark && n < kCfrMaxPronLength; ++i) {
      out->english_reading[n++] = bytes[i];
    }
    out->english_reading[n] = 0;
    break;
  }
  return 1;
}

}  // namespace qx::cfr
