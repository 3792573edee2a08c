/*
 * Opens the pronunciation dictionary, loads the tables the analysis needs, and looks words up and
 * decodes their values. Eng_Tagger_Init has to succeed before any look-up, and Eng_Tagger_Close
 * releases what it loaded. A look-up packs the word into a key, fetches the value through the
 * caller's cache and hands it to ParseTaggerDicData, whose first byte holds flags that decide how
 * the rest is read.
 */
#include "lang/eng/analysis/tagger_dict.h"

#include <cstdio>
#include <cstring>

#include "core/runtime/memory.h"
#include "lang/eng/analysis/dict_key.h"
#include "lang/common/pron_map.h"
#include "lang/eng/analysis/word_tests.h"

namespace qx::eng {

// Filled by LoadEtaTextAnalDic and emptied by FreeEtaTextAnalDic; tagger.cpp searches its wab list
// for word-list indexes.
EtaTextAnalDicTable EtaTextAnalDic{};

namespace {

constexpr int kPathSize = 1024;

bool FilePath(char (&path)[kPathSize], const char* folder, const char* name) {
  // snprintf returns the length it needed, so a result of 1024 or more means the path was cut and
  // counts as failure.
  return folder != nullptr && std::snprintf(path, sizeof path, "%s/%s", folder, name) < static_cast<int>(sizeof path);
}

// Appends the expansion of stored pronunciation bytes to `pron` (length
// *length), never past 65 codes. Byte 255 has no expansion.
void Expand(uint8_t* pron, int32_t* length, const uint8_t* stored, int32_t count) {
  const std::array<uint8_t, kPronUncompEntrySize>* map = EnglishPhones().uncompressed_map;
  for (int32_t i = 0; i < count; ++i) {
    // This test also keeps the index inside the map.
    if (stored[i] >= ETA_MAX_PRON_UNCOMP_NUM) continue;
    const auto& entry = map[stored[i]];
    for (int32_t k = 0; k < kPronUncompEntrySize && entry[static_cast<size_t>(k)] != 0; ++k) {
      // Later bytes add nothing once the limit is reached. The terminator may land at index
      // kEtaMaxPronLength, so `pron` needs one byte more than that.
      if (*length >= kEtaMaxPronLength) break;
      pron[(*length)++] = entry[static_cast<size_t>(k)];
    }
  }
  pron[*length] = 0;
}

}  // namespace

int32_t LoadEtaTextAnalDic(const char* folder) {
  // Releasing first lets a repeated load replace the tables. After a failure the tables loaded so
  // far stay until the next load or FreeEtaTextAnalDic.
  FreeEtaTextAnalDic();
  char path[kPathSize];
  if (LoadExceptionDic(folder) != 1) return -1;
  heap_control("LoadEtaTextAnalDic[ exceptdict ]");
  EtaTextAnalDic.chc = LoadTextDic(folder, "chc_sort.txt2", 'M', 'I');
  if (EtaTextAnalDic.chc == nullptr) return -1;
  heap_control("LoadEtaTextAnalDic[ chc_sort ]");
  EtaTextAnalDic.wab = LoadTextDic(folder, "wab.txt2", 'L', 'I');
  if (EtaTextAnalDic.wab == nullptr) return -1;
  heap_control("LoadEtaTextAnalDic[ wab ]");
  if (OpenCartTree4ATMT(folder) != 1) return -1;
  heap_control("LoadEtaTextAnalDic[ atmt ]");
  if (!FilePath(path, folder, "poly.tree3") || read_tbm(&EtaTextAnalDic.poly, path, kPolyFeatureCount) != 1) {
    return -1;
  }
  heap_control("LoadEtaTextAnalDic[ poly ]");
  return 1;
}

// Also runs before the first load, on null lists and empty trees, so the release functions called
// here have to accept those. Resetting the pointers keeps a second call from freeing a list twice.
void FreeEtaTextAnalDic() {
  FreeExceptionDic();
  FreeTextDic(EtaTextAnalDic.chc);
  EtaTextAnalDic.chc = nullptr;
  FreeTextDic(EtaTextAnalDic.wab);
  EtaTextAnalDic.wab = nullptr;
  CloseCartTree4ATMT();
  free_tree(&EtaTextAnalDic.poly);
}

int32_t OpenCartTree4ATMT(const char* folder) {
  CloseCartTree4ATMT();
  char path[kPathSize];
  if (!FilePath(path, folder, "atmt.tree3")) return -1;
  return read_tbm_multiple(EtaTextAnalDic.atmt, path, kAtmtTreeCount, kAtmtFeatureCount) == 1 ? 1 : -1;
}

void CloseCartTree4ATMT() { free_tree_multiple(EtaTextAnalDic.atmt, kAtmtTreeCount); }

int32_t Eng_Tagger_Init(const char* folder) {
  if (db_open(folder, kPronunciationHashDB) != 1) return -1;
  if (LoadEtaTextAnalDic(folder) != 1) return -1;
  LoadPronUncompMapTalbe();
  return 1;
}

int32_t OpenDict(const char* folder) { return Eng_Tagger_Init(folder); }

int32_t Eng_Tagger_Close() {
  db_close(kPronunciationHashDB);
  FreeEtaTextAnalDic();
  return 1;
}

void CloseDict() { Eng_Tagger_Close(); }

void ConvertKeyWord(const char* word, char* out) { PackDictKey(word, out); }

// Returns 1 or -1, never 0, so callers have to compare with 1. The value is emptied first, so a
// null or overlong word leaves it empty.
int32_t SearchTaggerDic(const char* word, DictString* value, int32_t raw, BCache* cache) {
  value->text[0] = '\0';
  value->length = 0;
  if (word == nullptr) return -1;
  DictString key{};
  if (raw != 0) {
    key.length = EtaCopy(key.text, kEtaTextSize, word) + 1;
  } else {
    const size_t length = strnlen(word, kDictStringSize);
    if (length >= static_cast<size_t>(kDictStringSize)) return -1;
    // The key length includes the terminator, here and in the raw case.
    key.length = PackDictKey(std::string_view(word, length), key.text) + 1;
  }
  return db_fetch(&key, value, cache, kPronunciationHashDB) == 1 ? 1 : -1;
}

int32_t ParseTaggerDicData(TaggerDicData* out, const char* value) {
  std::memset(out, 0, sizeof *out);
  // Ends each list up front, so an empty value gives count 0 and lists that can be read.
  for (auto& list : out->pos) list[0] = kPosListEnd;
  if (value == nullptr || value[0] == '\0') return 1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(value);
  const uint8_t flag = bytes[0];
  if ((flag & kDictValueTypeE) != 0) out->type = 'E';
  // With both type bits set, 'A' replaces 'E'.
  if ((flag & kDictValueTypeA) != 0) out->type = 'A';
  out->flags[kDictFlag64] = (flag & 64) != 0 ? 1 : 0;
  out->flags[kDictFlag16] = (flag & 16) != 0 ? 1 : 0;
  out->flags[kDictFlag32] = (flag & 32) != 0 ? 1 : 0;
  out->flags[kDictFlag128] = (flag & 128) != 0 ? 1 : 0;
  // The value ends at its first zero byte, so no zero can be stored inside it; tags are stored as
  // handle + 1 for handle 0 to fit.
  const auto size = static_cast<int32_t>(std::strlen(value));

  // Everything after the flag byte is one pronunciation without POS bytes. This flag wins over the
  // group flag.
  if ((flag & kDictValueOnePron) != 0) {
    int32_t length = 0;
    Expand(out->prons[0], &length, bytes + 1, size - 1);
    out->count = 1;
    return 1;
  }
  if ((flag & kDictValueGroups) == 0) return 1;
  // Groups separated by 255: POS bytes (handle + 1), '|', pronunciation bytes.
  // More than five groups, or more POS bytes than a list holds, are cut.
  int32_t at = 1;
  int32_t k = 0;
  // For flag, 20, '|', p, 255, 38, '|', q the size is 8. The first pass has at 1, end 4 and
  // pos_end 2, giving handle 19 and p; the second has at 5, end 8 and pos_end 6, giving handle 37
  // and q, and count is 2.
  while (k < kDictMaxProns) {
    int32_t end = at;
    while (end < size && bytes[end] != kPronGroupSeparator) ++end;
    int32_t pos_end = at;
    while (pos_end < end && bytes[pos_end] != kDictPosEnd) ++pos_end;
    int32_t handles = 0;
    for (int32_t i = at; i < pos_end && handles < kDictPosGroupBytes; ++i) {
      // Only tags of the tag set; other bytes are damage and dropped.
      if (bytes[i] >= 1 && bytes[i] <= ZRTAGSETLEN) out->pos[k][handles++] = static_cast<uint8_t>(bytes[i] - 1);
    }
    out->pos[k][handles] = kPosListEnd;
    int32_t length = 0;
    if (pos_end < end) Expand(out->prons[k], &length, bytes + pos_end + 1, end - pos_end - 1);
    // A group counts even when it has no valid tag or no pronunciation.
    out->count = ++k;
    if (end >= size) break;
    at = end + 1;
  }
  return 1;
}

int32_t LookupTaggerDic(const char* word, TaggerDicData* out, BCache* cache) {
  DictString value{};
  const int32_t found = SearchTaggerDic(word, &value, 0, cache);
  // On a miss the null value clears `out`, so no earlier entry shows through. Unlike
  // SearchTaggerDic, this returns 0 for a miss.
  ParseTaggerDicData(out, found == 1 ? value.text : nullptr);
  return found == 1 ? 1 : 0;
}

int32_t IsDeterministicNE(const char* word, int32_t form_check, BCache* cache) {
  if (form_check != 0 && IsNamedEntityForm(word) == 0) return 0;
  DictString value{};
  // A word the dictionary lacks counts as a named entity; a listed one only when bit 64 of its
  // flag byte is set.
  if (SearchTaggerDic(word, &value, 0, cache) != 1) return 1;
  return (static_cast<uint8_t>(value.text[0]) & 64) != 0 ? 1 : 0;
}

int32_t IsInSpellOutList(const char* word, int32_t raw, BCache* cache) {
  DictString value{};
  if (SearchTaggerDic(word, &value, raw, cache) != 1) return 0;
  const auto flag = static_cast<uint8_t>(value.text[0]);
  // Either type bit is enough; an empty value has flag 0 and gives 0.
  return (flag & (kDictValueTypeE | kDictValueTypeA)) != 0 ? 1 : 0;
}

}  // namespace qx::eng
