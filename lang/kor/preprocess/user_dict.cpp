// The Korean user dictionary: loading, the target check, ordering and the
// longest-match search.
#include "lang/kor/preprocess/user_dict.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/runtime/ascii_db.h"
#include "core/runtime/csv.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "lang/kor/preprocess/hangul_codes.h"

namespace qx::kor {

namespace {

// A group is this head line, the source, the [변환] line and the target. Both heads are compared
// byte for byte.
constexpr const char* kLegacySource = "[\xBF\xF8\xBA\xBB]";  // [원본]
constexpr const char* kLegacyTarget = "[\xBA\xAF\xC8\xAF]";  // [변환]

// These marks are interchangeable in a target: they share one count and are stored as '.'.
bool IsSentenceMark(char c) { return c == ';' || c == '!' || c == '?' || c == '.'; }

// The next line of the text (NUL-terminated in place, without its CR), or
// null at the end.
char* NextLine(char** cursor, char* end) {
  if (*cursor >= end) return nullptr;
  char* line = *cursor;
  // A NUL inside the text ends a line as a newline does.
  char* p = line;
  while (p < end && *p != '\n' && *p != '\0') ++p;
  *cursor = p < end ? p + 1 : end;
  // A last line without a newline needs no write here, because KorTPP_Load_UserDict has put a NUL
  // at the end of the text.
  if (p < end) *p = '\0';
  if (p > line && p[-1] == '\r') p[-1] = '\0';
  return line;
}

// The first blank-separated word of a line equals `word`.
bool FirstWordIs(const char* line, const char* word) {
  while (*line == ' ' || *line == '\t') ++line;
  // The byte after the word must be a blank or the end, so a longer word that merely begins with
  // `word` does not match.
  const size_t n = std::strlen(word);
  return std::strncmp(line, word, n) == 0 && (line[n] == '\0' || line[n] == ' ' || line[n] == '\t');
}

// Stores pointers and copies nothing, so both strings must live as long as the dictionary. The
// caller makes sure there is room for one more entry. Both readers ignore the result: an invalid
// pair is left out and loading goes on.
bool AddEntry(KorTppUserDict* dictionary, char* source, char* target) {
  if (source == nullptr || target == nullptr || source[0] == '\0') return false;
  if (QX_CheckUserDictEntry_KOR(target) != 1) return false;
  KorTppUserDictEntry& entry = dictionary->entries[dictionary->count++];
  entry.source = source;
  entry.source_length = static_cast<int32_t>(std::strlen(source));
  entry.target = target;
  // Measured after the check above, which may have rewritten the target in place.
  entry.target_length = static_cast<int32_t>(std::strlen(target));
  return true;
}

void ReadCsv(KorTppUserDict* dictionary, char* text, int32_t size, int32_t capacity) {
  CsvParser* parser = CsvParser_Init();
  if (parser == nullptr) return;
  char* cursor = text;
  char* const end = text + size;
  while (dictionary->count < capacity) {
    char* line = NextLine(&cursor, end);
    if (line == nullptr) break;
    if (line[0] == '\0') continue;
    // A line that does not parse, or has more or fewer than two fields, is skipped.
    if (parse_csv_string(parser, line, 1) != 1 || CsvParser_GetNfields(parser) != 2) continue;
    AddEntry(dictionary, CsvParser_GetField(parser, 0), CsvParser_GetField(parser, 1));
  }
  // The entries outlive the parser, which relies on its fields pointing into the dictionary's own
  // text.
  CsvParser_Exit(parser);
}

void ReadLegacy(KorTppUserDict* dictionary, char* text, int32_t size, int32_t capacity) {
  char* cursor = text;
  char* const end = text + size;
  while (dictionary->count < capacity) {
    char* head = MakeWordString_LineEnd(&cursor, end);
    if (head == nullptr) break;
    if (!FirstWordIs(head, kLegacySource)) {
      MakeWordString_LineEnd(&cursor, end);
      MakeWordString_LineEnd(&cursor, end);
      continue;
    }
    // The three lines are read before the middle one is tested, so a group with a wrong middle
    // line is still used up whole and the next read starts at a new group. A group cut off by the
    // end of the text ends the loading.
    char* source = MakeWordString_LineEnd(&cursor, end);
    char* middle = MakeWordString_LineEnd(&cursor, end);
    char* target = MakeWordString_LineEnd(&cursor, end);
    if (source == nullptr || middle == nullptr || target == nullptr) break;
    if (!FirstWordIs(middle, kLegacyTarget)) continue;
    AddEntry(dictionary, source, target);
  }
}

}  // namespace

bool IsSkipTarget(const char* target) {
  return target != nullptr && (std::strcmp(target, kSkipTarget) == 0 || std::strcmp(target, kWideSkipTarget) == 0);
}

// Works on copies word by word and writes the target back once the words have passed. The codes:
// -1 null, -2 empty, -3 no word or one not starting in Hangul, -4 a one-byte start, -5 a character
// out of place, -6 two marks or more, -7 a mark before the end, -8 a bad character in the final
// pass, -9 too long, -10 too many words, -11 a word over 28 bytes.
int32_t QX_CheckUserDictEntry_KOR(char* target) {
  if (target == nullptr) return -1;
  if (target[0] == '\0') return -2;
  const size_t length = std::strlen(target);
  if (length >= static_cast<size_t>(kUserTargetBytes)) return -9;
  // Must come before the Hangul tests, since "[skip]" starts with a one-byte character and would
  // get -4.
  if (IsSkipTarget(target)) return 1;
  char normal[kUserTargetBytes + 2] = {};
  size_t n = 0;
  int32_t words = 0;
  int32_t marks = 0;
  bool valid = true;
  char word[kUserTargetBytes + 2];
  const char* cursor = target;
  while (valid && (cursor = GetWord(cursor, word, sizeof word)) != nullptr) {
    if (!IsTwoByte(word)) return -4;
    if (!IsHangulAt(word)) return -3;
    if (++words > kUserTargetWords) return -10;
    const auto word_length = static_cast<int32_t>(std::strlen(word));
    if (word_length > kUserWordBytes) return -11;
    for (int32_t i = 0; i < word_length && valid;) {
      // One-byte characters are allowed just at the end of a word, so a '#' between two syllables
      // gives -5.
      const bool last = IsTwoByte(word + i) ? i + 2 == word_length : i + 1 == word_length;
      if (IsTwoByte(word + i)) {
        valid = IsHangulAt(word + i);
        i += 2;
        continue;
      }
      const char c = word[i];
      if ((c == '#' || c == ',') && last) {
      } else if (IsSentenceMark(c) && last) {
        ++marks;
      } else if (c == '_' && last) {
        // Becomes a blank inside the word, on top of the one that joins words: "가_ 나" is stored
        // with two blanks between the syllables.
        word[i] = ' ';
      } else {
        valid = false;
      }
      ++i;
    }
    if (!valid) break;
    // Words are joined by one blank however many stood between them, so the result is no longer
    // than the target and fits back into its place.
    if (n > 0) normal[n++] = ' ';
    std::memcpy(normal + n, word, static_cast<size_t>(word_length));
    n += static_cast<size_t>(word_length);
  }
  if (words == 0) return -3;
  if (!valid) return -5;
  if (marks >= 2) return -6;
  // A single mark is accepted when the text ends in a mark or a comma. "가. 나" gives -7, while "가.
  // 나," passes.
  if (marks == 1 && !(n > 0 && (normal[n - 1] == ',' || IsSentenceMark(normal[n - 1])))) return -7;
  normal[n] = '\0';
  // The codes up to this point leave the caller's target untouched.
  std::memcpy(target, normal, n + 1);
  // Turns the marks into '.', so "가!" is stored as "가.". An accepted target then holds Hangul,
  // blanks, '#', ',' and '.' and nothing else, apart from the skip targets.
  for (size_t i = 0; target[i] != '\0';) {
    if (IsTwoByte(target + i)) {
      if (!IsHangulAt(target + i)) return -8;
      i += 2;
      continue;
    }
    const char c = target[i];
    if (IsSentenceMark(c)) {
      target[i] = '.';
    } else if (c != ' ' && c != '#' && c != ',') {
      return -8;
    }
    ++i;
  }
  return 1;
}

namespace {
// Stops at `length` or at a NUL, whichever comes first. Marks are rewritten to '.' on the way, so
// a text that fails further on may already have been changed.
int32_t ValidString(char* text, int32_t length, bool allow_hash) {
  for (int32_t i = 0; i < length && text[i] != '\0';) {
    if (IsTwoByte(text + i)) {
      if (!IsHangulAt(text + i)) return 0;
      i += 2;
      continue;
    }
    const char c = text[i];
    if (IsSentenceMark(c)) {
      text[i] = '.';
    } else if (!(c == ' ' || c == ',' || (allow_hash && c == '#'))) {
      return 0;
    }
    ++i;
  }
  return 1;
}
}  // namespace

int32_t ISVALIDSTRING(char* text, int32_t length) { return ValidString(text, length, true); }
// Differs from ISVALIDSTRING in refusing '#'.
int32_t KorTPP_ISVALIDSTRING(char* text, int32_t length) { return ValidString(text, length, false); }

// A buffer with a length above 0 wins over the path. The caller owns the result and gives it back
// through KorTPP_Unload_UserDict.
KorTppUserDict* KorTPP_Load_UserDict(const char* path, const char* buffer, int32_t length, int32_t /*ignored*/) {
  EngineMemory<char[]> block;
  int32_t size = 0;
  if (buffer != nullptr && length > 0) {
    block.reset(GetAsciiDBBufferFromBuffer(buffer, static_cast<uint32_t>(length), &size, 1));
  } else if (path != nullptr) {
    uint32_t file_length = 0;
    block.reset(GetAsciiDBBuffer(path, &file_length, 1));
    // Capped so that the unsigned file length fits the signed size.
    size = static_cast<int32_t>(std::min<uint32_t>(file_length, 0x7FFFFFF0U));
  }
  if (block == nullptr || size <= 0) return nullptr;
  char* const text = block.get();
  // Writes one byte past `size`, so the loaded block must have room for it. The line readers and
  // string functions depend on this NUL.
  text[size] = '\0';
  EngineMemory<KorTppUserDict> owner = AllocateRecord<KorTppUserDict>();
  KorTppUserDict* const dictionary = owner.get();
  if (dictionary == nullptr) return nullptr;
  // Moving the block hands over ownership but not the bytes, so `text` stays valid.
  dictionary->text = std::move(block);
  dictionary->text_size = size;
  dictionary->form = CsvParser_IsCsv(text, 2, size) == 1 ? kUserDictFormCsv : kUserDictFormLegacy;
  int32_t lines = 1;
  for (int32_t i = 0; i < size; ++i) lines += text[i] == '\n' ? 1 : 0;
  // An upper bound for the entries. A CSV line gives at most one, and a legacy group takes four
  // lines: eight newlines count as 9 lines and give room for 5 entries, where two groups fit.
  const int32_t capacity = dictionary->form == kUserDictFormCsv ? lines : lines / 2 + 1;
  dictionary->entries = AllocateBytes<KorTppUserDictEntry>(static_cast<int32_t>(sizeof(KorTppUserDictEntry)) * capacity);
  if (dictionary->entries == nullptr) return nullptr;
  if (dictionary->form == kUserDictFormCsv) {
    ReadCsv(dictionary, text, size, capacity);
  } else {
    ReadLegacy(dictionary, text, size, capacity);
  }
  if (dictionary->count == 0 || KorTPP_sort_UserDict(dictionary) != 1) return nullptr;
  // Until this release `owner` holds the record, so the early returns above free it with its text
  // and entries.
  return owner.release();
}

void KorTPP_Unload_UserDict(KorTppUserDict* dictionary) { FreeEngineRecord(dictionary); }

// Orders the entries by length and then by bytes, so that sources of one length form an unbroken
// run for the search. The index arrays and pair bits describe that order and must be rebuilt when
// entries change.
int32_t KorTPP_sort_UserDict(KorTppUserDict* dictionary) {
  KorTppUserDictEntry* begin = dictionary->entries.get();
  KorTppUserDictEntry* end = begin + dictionary->count;
  std::sort(begin, end, [](const KorTppUserDictEntry& a, const KorTppUserDictEntry& b) {
    if (a.source_length != b.source_length) return a.source_length < b.source_length;
    // strcmp ranks bytes as the search's strncmp does; another order here would make the halving
    // miss entries.
    return std::strcmp(a.source, b.source) < 0;
  });
  dictionary->longest = dictionary->count > 0 ? end[-1].source_length : 0;
  // Keeps the arrays at one element or more even without entries.
  const int32_t n = std::max(dictionary->longest, 1);
  dictionary->first = AllocateBytes<int32_t>(static_cast<int32_t>(sizeof(int32_t)) * n);
  dictionary->last = AllocateBytes<int32_t>(static_cast<int32_t>(sizeof(int32_t)) * n);
  if (dictionary->first == nullptr || dictionary->last == nullptr) return -1;
  std::fill(dictionary->first.get(), dictionary->first.get() + n, -1);
  std::fill(dictionary->last.get(), dictionary->last.get() + n, -1);
  dictionary->first_pairs = {};
  for (int32_t i = 0; i < dictionary->count; ++i) {
    const KorTppUserDictEntry& entry = dictionary->entries[i];
    // For the sources "ab", "cd" and "abc" the entries sort to 0, 1 and 2, giving first = {-1, 0,
    // 2} and last = {-1, 1, 2}.
    const int32_t slot = entry.source_length - 1;
    if (dictionary->first[slot] < 0) dictionary->first[slot] = i;
    dictionary->last[slot] = i;
    const auto first = static_cast<uint8_t>(entry.source[0]);
    // One byte begins 256 pairs, which fill four 64-bit words: 'A' is 65 and sets words 260 to
    // 263.
    if (entry.source_length == 1) {
      // Words 4 first to 4 first + 3 hold the pairs the byte begins.
      std::fill_n(dictionary->first_pairs.begin() + 4 * first, 4, ~uint64_t{0});
    } else {
      // "AB" gives 65 x 256 + 66 = 16706, which is bit 2 of word 261.
      const uint32_t pair = uint32_t{first} << 8 | static_cast<uint8_t>(entry.source[1]);
      dictionary->first_pairs[pair / 64] |= uint64_t{1} << (pair % 64);
    }
  }
  return 1;
}

int32_t KorTPP_search_userdict(const char* text, const KorTppUserDict* dictionary) {
  if (text == nullptr || dictionary == nullptr || dictionary->count <= 0 || dictionary->entries == nullptr ||
      dictionary->first == nullptr || dictionary->last == nullptr) {
    return -1;
  }
  // Most of a text begins no source: a bit says so.
  if (!dictionary->MayBegin(text)) return -1;
  // A source longer than the remaining text cannot match, so the text is measured no further than
  // the longest source.
  const int32_t available = static_cast<int32_t>(strnlen(text, static_cast<size_t>(dictionary->longest)));
  // Goes from long to short, so the first hit is the longest: with "ab" and "abc" loaded, "abcd"
  // finds "abc".
  for (int32_t length = std::min(dictionary->longest, available); length >= 1; --length) {
    int32_t low = dictionary->first[length - 1];
    int32_t high = dictionary->last[length - 1];
    if (low < 0 || high < low || high >= dictionary->count) continue;
    const auto n = static_cast<size_t>(length);
    while (low <= high) {
      const int32_t middle = low + (high - low) / 2;
      // Sources in this run are exactly `n` bytes long, so comparing `n` bytes covers the whole
      // source while text after it is ignored.
      const int c = std::strncmp(text, dictionary->entries[middle].source, n);
      // When the same source was loaded twice, the entry that the halving meets first is returned.
      if (c == 0) return middle;
      if (c < 0) {
        high = middle - 1;
      } else {
        low = middle + 1;
      }
    }
  }
  return -1;
}

}  // namespace qx::kor
