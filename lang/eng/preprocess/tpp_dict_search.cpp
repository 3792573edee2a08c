/*
 * Looks words up in the preprocessing dictionary by turning them into its packed key form and
 * fetching the value from the hashed database. A value is a blank-separated list of items, each
 * led by a class letter; the two IsSTRMAP and IsString searches pick an item by that letter, while
 * EngTPP_Search_TPPDict hands back the whole value. WordClassOf builds on the first of them to
 * read a number.
 */
#include "lang/eng/preprocess/tpp_dict_search.h"

#include <cstring>
#include <string_view>

#include "core/runtime/zr_clib.h"

namespace qx::eng {

// Pairs are taken greedily from the left, and a character that starts no pair is copied alone, so
// the key is never longer than the word read. When case is kept, out needs room for
// kTppKeyMaxLength bytes and the NUL.
void EngTPP_ConvertKeyWord(const char* word, char* out, int32_t case_mode) {
  const size_t length = strnlen(word, kTppKeyMaxLength);
  const std::string_view text(word, length);
  if (case_mode != 'S') {
    PackDictKey(text, out);
    return;
  }
  // Case kept: only exact lower-case pairs pack.
  size_t written = 0;
  size_t i = 0;
  while (i + 1 < length) {
    const int32_t pair = ConvertKeyPairIndex(text[i], text[i + 1]);
    if (pair >= 0) {
      // The high bit sets a packed pair apart from a plain ASCII character: pair index 4 is
      // written as 0x85.
      out[written++] = static_cast<char>((pair + 1) | 0x80);
      i += 2;
    } else {
      out[written++] = text[i++];
    }
  }
  if (i < length) out[written++] = text[i];
  out[written] = '\0';
}

namespace {

// The value of the word, or false when it is empty or absent.
bool Fetch(const char* word, int32_t case_mode, BCache* cache, DictString* value) {
  if (word == nullptr || word[0] == '\0') return false;
  DictString key{};
  EngTPP_ConvertKeyWord(word, key.text, case_mode);
  // The key length counts the closing NUL.
  key.length = static_cast<int32_t>(std::strlen(key.text)) + 1;
  return db_fetch(&key, value, cache, kPreprocessingHashDB) == 1;
}

// Where the value of the item of the class letter starts, or npos.
size_t ItemStart(std::string_view text, char class_letter) {
  if (!text.empty() && text[0] == class_letter) return 1;
  const char pattern[3] = {' ', class_letter, '\0'};
  // The blank in the pattern keeps the letter from matching inside an item: in "G12 Hfoo", 'H' is
  // found through the blank at 3 and gives 5, the start of "foo".
  const size_t found = text.find(pattern);
  return found == std::string_view::npos ? found : found + 2;
}

}  // namespace

int32_t EngTPP_IsSTRMAP_Search_TPPDict(char* out, const char* word, char class_letter, int32_t case_mode,
                                       BCache* cache) {
  out[0] = '\0';
  DictString value{};
  if (!Fetch(word, case_mode, cache, &value)) return 0;
  const std::string_view text(value.text, static_cast<size_t>(value.length));
  size_t item = ItemStart(text, class_letter);
  if (item == std::string_view::npos) return 0;
  // The first blank-delimited word after the class letter.
  while (item < text.size() && text[item] == ' ') ++item;
  size_t end = item;
  while (end < text.size() && text[end] != ' ') ++end;
  // The copy has no bound of its own, so out must have room for the longest item and its NUL.
  std::memcpy(out, text.data() + item, end - item);
  out[end - item] = '\0';
  return 1;
}

int32_t EngTPP_IsString_Search_TPPDict(const char* word, char class_letter, int32_t case_mode, BCache* cache) {
  DictString value{};
  if (!Fetch(word, case_mode, cache, &value)) return 0;
  const std::string_view text(value.text, static_cast<size_t>(value.length));
  return ItemStart(text, class_letter) != std::string_view::npos ? 1 : 0;
}

int32_t EngTPP_Search_TPPDict(const char* word, DictString* value, int32_t mode, int32_t case_mode,
                              int32_t /*reserved*/, BCache* cache) {
  *value = DictString{};
  if (word == nullptr || word[0] == '\0') return -1;
  DictString key{};
  if (mode == 'E') {
    EngTPP_ConvertKeyWord(word, key.text, case_mode);
  } else {
    // In other modes the word is the key as it stands, cut to 29 bytes, and case_mode has no
    // effect.
    const size_t length = strnlen(word, 29);
    std::memcpy(key.text, word, length);
    key.text[length] = '\0';
  }
  key.length = static_cast<int32_t>(std::strlen(key.text)) + 1;
  return db_fetch(&key, value, cache, kPreprocessingHashDB);
}

// An item "G12" gives 12. A word without a 'G' item gives 0, the same as a class of 0.
int32_t WordClassOf(const char* word, BCache* cache) {
  char value[kDictStringSize];
  if (word == nullptr || EngTPP_IsSTRMAP_Search_TPPDict(value, word, 'G', 'I', cache) != 1) return 0;
  return zr_atoi(value);
}

}  // namespace qx::eng
