// The Korean preprocessing dictionary and the Hanja recogniser.
#include "lang/kor/preprocess/prep_dict.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/runtime/shared_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

// Opens, queries and closes the hashed Korean dictionary, and reads runs of Hanja with it. A
// lookup passes from a Search function through SearchField, which builds the key, fetches the
// record and has it split into typed fields, then picks the first field of the wanted type. The
// Hanja recogniser uses these lookups first and falls back to single-character readings. All
// lookups share the one table slot in gHashDB, so until it is opened every lookup simply misses.
int32_t db_open_tpp(const char* folder) {
  if (db_open(folder, kPreprocessingHashDB) != 1) return -1;
  if (gHashDB[kPreprocessingHashDB].nMaxDictLen > kTppMaxRecord) {
    db_close(kPreprocessingHashDB);
    return -1;
  }
  return 1;
}

void db_close_tpp() { db_close(kPreprocessingHashDB); }

int32_t Load_PrepDict(const char* folder) { return db_open_tpp(folder); }
void Unload_PrepDict() { db_close_tpp(); }

int32_t db_fetch_tpp(const DictString* key, DictString* value, BCache* cache) {
  // With no table open, the value is emptied and -1 returned, which SearchField treats like any
  // other miss.
  if (gHashDB[kPreprocessingHashDB].dbfptr == nullptr) {
    value->text[0] = '\0';
    value->length = 0;
    return -1;
  }
  return db_fetch(key, value, cache, kPreprocessingHashDB);
}

void init_bcache_node_tpp(BCache* cache) { init_bcache_node(cache); }

int32_t SplitStr_tpp(char fields[kTppFieldCount][kTppFieldSize + 1], const char* value) {
  int32_t count = 0;
  const char* p = value;
  while (*p != '\0') {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    // An eleventh field rejects the whole value: the count of 0 hides the fields already filled
    // in.
    if (count == kTppFieldCount) return 0;
    int32_t n = 0;
    while (*p != '\0' && *p != ' ') {
      if (n == kTppFieldSize) return 0;
      // Blanks separate fields, so a blank inside a reading has to be stored as '+'.
      fields[count][n++] = *p == '+' ? ' ' : *p;
      ++p;
    }
    fields[count][n] = '\0';
    ++count;
  }
  return count;
}

namespace {

// English readings are keyed in two cases under the same type 'E', so the case of the key decides
// which set of entries is searched.
enum class KeyCase { kAsWritten, kUpper, kLower };

// The field of the type in the word's value: 1 with its text, else 0.
int32_t SearchField(const char* word, char type, KeyCase key_case, char* out, BCache* cache) {
  if (out != nullptr) out[0] = '\0';
  if (word == nullptr || word[0] == '\0') return 0;
  const size_t length = std::strlen(word);
  // The terminator counts towards the limit of 100, so the longest word looked up has 99 bytes;
  // longer ones are misses.
  if (length + 1 > static_cast<size_t>(kTppMaxRecord)) return 0;
  DictString key{};
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<uint8_t>(word[i]);
    const bool ascii = c < 0x80;
    if (key_case == KeyCase::kUpper && ascii) {
      // The table index is shifted by 128 to leave room for negative char values: 'a' (97) is
      // found at 225. Bytes from 0x80 up are copied unchanged, which keeps two-byte characters
      // intact.
      key.text[i] = static_cast<char>(zr_buffer_toupper[static_cast<char>(c) + 128]);
    } else if (key_case == KeyCase::kLower && ascii) {
      key.text[i] = static_cast<char>(zr_buffer_tolower[static_cast<char>(c) + 128]);
    } else {
      key.text[i] = word[i];
    }
  }
  key.text[length] = '\0';
  // The key length includes the terminating zero.
  key.length = static_cast<int32_t>(length + 1);
  DictString value{};
  if (db_fetch_tpp(&key, &value, cache) != 1) return 0;
  char fields[kTppFieldCount][kTppFieldSize + 1];
  const int32_t count = SplitStr_tpp(fields, value.text);
  for (int32_t f = 0; f < count; ++f) {
    // The first byte of a field is its type and the rest its text, so "Habc" answers type 'H' with
    // "abc".
    if (fields[f][0] != type) continue;
    if (out != nullptr) std::snprintf(out, kTppFieldSize + 1, "%s", fields[f] + 1);
    return 1;
  }
  return 0;
}

}  // namespace

int32_t Search_EngDict(const char* word, char* out, BCache* cache) {
  return SearchField(word, 'E', KeyCase::kUpper, out, cache);
}
int32_t Search_EngWordDict(const char* word, char* out, BCache* cache) {
  return SearchField(word, 'E', KeyCase::kLower, out, cache);
}
int32_t Search_EngConsDict(const char* word, char* out, BCache* cache) {
  return SearchField(word, 'C', KeyCase::kLower, out, cache);
}
int32_t Search_HanjaDict(const char* word, char* out, BCache* cache) {
  return SearchField(word, 'H', KeyCase::kAsWritten, out, cache);
}
int32_t Search_EngSpellDict(const char* word, char* /*ignored*/, BCache* cache) {
  return SearchField(word, 'S', KeyCase::kAsWritten, nullptr, cache);
}
int32_t Search_EngSpellAmbigDict(const char* word, char* /*ignored*/, BCache* cache) {
  return SearchField(word, 'N', KeyCase::kAsWritten, nullptr, cache);
}

// Reads a run of Hanja into the record and returns the bytes consumed, including a particle or
// closing parenthesis dealt with here.
int16_t KorTPP_IsHanjaDict(const char* text, int32_t offset, KortppStruct* record, int32_t after_end) {
  if (CodeTypeAt(text) != kCodeHanja || IsInBandCode(text)) return kDecline;
  if (after_end != 0) return 0;
  char run[kTokenOutSize];
  const int32_t run_length = GetEojeolSameType(text, run, kScanPlain, nullptr, nullptr);
  if (run_length <= 0) return kDecline;
  const int32_t w = record->word_count;
  // Everything written for the run, to compare with the word before.
  char written[kTppWordTextSize * 4] = {};
  size_t written_length = 0;
  for (int32_t at = 0; at < run_length;) {
    char reading[kTppFieldSize + 1];
    int32_t step;
    // The whole rest of the run is looked up, never a shorter prefix. After a miss one character
    // is read alone and the remainder tried again: a run of 6 bytes is tried as 6, then 4, then 2.
    if (Search_HanjaDict(run + at, reading, &record->cache) == 1) {
      step = run_length - at;
    } else {
      // The run's first Hanja begins a word when nothing is written before it.
      const bool word_start = at == 0 && record->words[record->word_count].text_length == 0;
      const uint16_t syllable =
          word_start ? WordInitialHanjaReading(CodeAt(run + at)) : HanjaReading(CodeAt(run + at));
      reading[0] = static_cast<char>(syllable >> 8);
      reading[1] = static_cast<char>(syllable & 0xFF);
      reading[2] = '\0';
      step = 2;
    }
    // An empty reading writes nothing, but its bytes are still stepped over.
    if (reading[0] != '\0') {
      const int32_t result = InsertEojeol(reading, offset + at, record, 'H', 0, kCodeHangulText);
      if (result == 0) return 0;
      const size_t n = std::strlen(reading);
      if (written_length + n < sizeof written) {
        std::memcpy(written + written_length, reading, n);
        written_length += n;
      }
    }
    at += step;
  }
  // Hanja in parentheses after the same word in Hangul read once.
  const int32_t open = record->word_count;
  // The repeat is dropped only if the open word holds exactly this run's reading and the word
  // before ends with it. A 4-byte reading after an 8-byte word is compared with that word's last 4
  // bytes.
  if (open > 0 && text[run_length] == ')' && written_length > 0) {
    KortppWord& before = record->words[open - 1];
    KortppWord& current = record->words[open];
    const auto before_length = static_cast<size_t>(before.text_length);
    if (current.text_length == static_cast<int32_t>(written_length) && before_length >= written_length &&
        std::memcmp(before.text + before_length - written_length, written, written_length) == 0) {
      // Takes the repeated reading back out: the output count drops by its length, the open word
      // is emptied and the word before becomes the open one again, its end stretched over the
      // Hanja.
      record->output_count -= current.text_length;
      current.text_length = 0;
      current.text[0] = '\0';
      current.start = -1;
      current.end = -1;
      record->word_count = open - 1;
      before.end = std::max(before.end, offset + run_length);
      CompleteSpan(record, open - 1, 0);
      // The extra byte consumes the closing parenthesis.
      return static_cast<int16_t>(run_length + 1);
    }
  }
  int32_t consumed = run_length;
  // A result of 2 means the adapted particle is already written, so its two source bytes are
  // consumed here to keep it from being read twice.
  if (ConvertJosa(text + run_length, offset + run_length, record) == 2) consumed += 2;
  CompleteSpan(record, w, consumed);
  return static_cast<int16_t>(consumed);
}

}  // namespace qx::kor
