/*
 * Turns pronunciations written in several phone notations, and part-of-speech requests, into
 * say-as tags that carry the result within the text. A pronunciation converter opens a tag around
 * the word, maps the notation to one-byte phone codes, closes the tag and copies it out. The
 * result is built in a string first, so a failure halfway leaves no partial tag in the output: the
 * content is copied there instead and -1 returned, against 1 for success. The converters trim
 * their input buffers in place.
 */
#include "lang/eng/sayas/pron_tags.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/markup/markup_state.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/phones.h"
#include "lang/eng/preprocess/phonetic_alphabets.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/user_dict_checks.h"

namespace qx::eng {
namespace {

// The most codes in one tag where names are mapped one by one. Word breaks count; stress marks,
// which only change the code before them, do not.
constexpr int32_t kMaxCodes = 64;
// The longest word of a part-of-speech tag.
constexpr size_t kMaxPosWord = 28;
// The buffer of the tags that follow a word break of a pronunciation given
// without a word.
constexpr int32_t kFollowOnSize = 512;
// A tag without codes: its start, 0xFF and its end.
constexpr size_t kEmptyTagLength = 11;

// The content unchanged in `out`: the converter declines.
int32_t Decline(const char* content, char* out, int32_t capacity) {
  // Without room for even the terminator, nothing is written.
  if (capacity < 1) return -1;
  // Content that does not fit is cut to capacity - 1 bytes.
  const size_t n = strnlen(content, static_cast<size_t>(capacity - 1));
  std::memcpy(out, content, n);
  out[n] = '\0';
  return -1;
}

// Makes no size check of its own: the text and its terminator must fit in `out` before the call.
int32_t Deliver(const std::string& text, char* out) {
  std::memcpy(out, text.c_str(), text.size() + 1);
  return 1;
}

// The common start: the trimmed pronunciation must not be empty, and the
// content must leave room in the output.
bool Start(char* ph, const char* content, int32_t capacity, std::string* tag) {
  // Trims the caller's buffer, so the converters go on with the trimmed text. On success the tag
  // is left open, and the caller appends the codes and the close.
  StrTrimming(ph);
  const size_t length = std::strlen(content);
  if (ph[0] == '\0' || capacity < 1 || (length > 0 && length >= static_cast<size_t>(capacity - 1))) return false;
  // The word goes into the tag as it stands: it must not carry a tag itself.
  if (HasSayAsMarker(content) || HasSayAsMarker(ph)) return false;
  *tag = PronTagOpen(content);
  return true;
}

// The names of a list separated by blanks (space or tab), with the input
// offset behind each.
struct Name {
  std::string text;
  size_t end;
};
// Runs of blanks give no empty names, so callers may read the first character of each name.
std::vector<Name> Names(std::string_view list) {
  std::vector<Name> names;
  size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
    size_t to = at;
    while (to < list.size() && list[to] != ' ' && list[to] != '\t') ++to;
    if (to > at) names.push_back({std::string(list.substr(at, to - at)), to});
    at = to;
  }
  return names;
}

// The stress is the last character of a vowel's name, as in AH0; a code without a name is no
// vowel.
bool IsUnstressedVowel(uint8_t code) {
  const std::string_view name = PhoneNameOf(code);
  return !name.empty() && name.back() == '0';
}

// Phone names of a phone text to codes appended to the tag.
bool AppendCodes(std::string& tag, const char* cmu, size_t limit) {
  // The repair step needs a writable copy, and the conversion then reads the repaired text. If any
  // step fails or the codes do not fit, the tag is left as it was.
  char repaired[kCmuTextSize];
  std::memcpy(repaired, cmu, std::strlen(cmu) + 1);
  const EnglishPhoneInventory& phones = EnglishPhones();
  if (phones.postprocess_phone_text(repaired) == 0) return false;
  uint8_t codes[kPronStringSize];
  if (phones.convert_pron_string(codes, repaired) == 0) return false;
  const size_t n = std::strlen(reinterpret_cast<char*>(codes));
  if (tag.size() + n >= limit) return false;
  tag.append(reinterpret_cast<char*>(codes), n);
  return true;
}

// The last stage shared by the WorldBet and IPA converters; the tag arrives opened, with the word
// in it.
int32_t WorldBetTag(const char* worldbet, char* content, char* out, int32_t capacity, std::string& tag) {
  char cmu[kCmuTextSize];
  if (EnglishPhones().worldbet_to_names(cmu, worldbet, capacity) == 0 ||
      !AppendCodes(tag, cmu, static_cast<size_t>(capacity - 5))) {
    return Decline(content, out, capacity);
  }
  AppendSayAsClose(tag);
  return Deliver(tag, out);
}

}  // namespace

int32_t qxml_pron(char* ph, char* content, char* out, int32_t capacity) {
  std::string tag;
  if (ph == nullptr || content == nullptr || !Start(ph, content, capacity, &tag)) {
    return Decline(content != nullptr ? content : "", out, capacity);
  }
  // A pronunciation of several words given without a word gives a tag per
  // word; all of them must fit in kFollowOnSize bytes.
  const bool tag_per_word = content[0] == '\0';
  // Holds the finished tags, while `tag` is the one being filled.
  std::string done;
  auto finish_tag = [&]() {
    AppendSayAsClose(tag);
    // A later tag is kept only if it has at least one code, that is 12 bytes or more. With no word
    // given, "AA1 # #" opens a second tag at the first "#" that never gets a code, and it is
    // dropped here. The first tag is kept in any case, as it carries the word.
    if (done.empty() || tag.size() >= kEmptyTagLength + 1) {
      if (!done.empty() && done.size() + tag.size() >= static_cast<size_t>(kFollowOnSize)) return false;
      done += tag;
    }
    return true;
  };
  const EnglishPhoneInventory& phones = EnglishPhones();
  const uint8_t word_break = phones.word_break;
  const std::vector<Name> names = Names(ph);
  int32_t codes = 0;
  uint8_t previous = 0;
  for (size_t k = 0; k < names.size(); ++k) {
    std::string name = names[k].text;
    if (name.size() > 3) return Decline(content, out, capacity);
    uint8_t code = 0;
    if (name == "#") {
      // Breaks at the start, at the end or after another break are skipped: "# AA1 # # B #" gives
      // AA1, one break and B, or two tags when no word was given.
      if (codes == 0 || previous == word_break || k + 1 == names.size()) continue;
      if (tag_per_word) {
        if (!finish_tag()) return Decline(content, out, capacity);
        tag = PronTagOpen("");
        codes = 0;
        previous = 0;
        continue;
      }
      code = word_break;
    } else {
      // A two-letter name starting with a vowel letter has no stress digit and is taken as
      // unstressed: "AH" becomes "AH0". "AH1" has three characters and stays.
      if (name.size() == 2 && std::strchr("AEIOU", name[0]) != nullptr) name += '0';
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(TppIsLower(c) ? c - 'a' + 'A' : c);
      const int32_t row = BinSearchStrTable(phones.names, upper.c_str(), phones.name_count, 'S');
      if (row < 0) return Decline(content, out, capacity);
      // Codes are one above the table row, so row 0 gives code 1 and no phone gets the zero that
      // ends a text.
      code = static_cast<uint8_t>(row + 1);
    }
    if (++codes > kMaxCodes) return Decline(content, out, capacity);
    tag += static_cast<char>(code);
    const size_t limit = static_cast<size_t>(done.empty() ? capacity - 6 : kFollowOnSize - 6);
    if (tag.size() >= limit) return Decline(content, out, capacity);
    previous = code;
  }
  // Tags cut at the limit would read as a pronunciation of part of the
  // words: the content stays as written instead.
  if (!finish_tag()) return Decline(content, out, capacity);
  return Deliver(done, out);
}

int32_t sapi5_pron(char* ph, char* content, char* out, int32_t capacity) {
  std::string tag;
  if (ph == nullptr || content == nullptr || !Start(ph, content, capacity, &tag)) {
    return Decline(content != nullptr ? content : "", out, capacity);
  }
  // Where the codes begin. Comparing with it keeps the last byte of the opening or of the word
  // from being taken for a phone, raised by a stress mark or removed as a trailing break.
  const size_t start = tag.size();
  const EnglishPhoneInventory& phones = EnglishPhones();
  const uint8_t word_break = phones.word_break;
  const std::vector<Name> names = Names(ph);
  int32_t codes = 0;
  for (size_t k = 0; k < names.size(); ++k) {
    const int32_t row = BinSearchStrTable(SAPI_PHONE_SET, names[k].text.c_str(), SAPI_PHONE_SETLEN, 'I');
    if (row < 0) return Decline(content, out, capacity);
    // The code table is shifted by one against the name table, so its entry 0 is not reached from
    // here.
    const int32_t code = phones.sapi_codes[row + 1];
    if (code == kSapiStress1 || code == kSapiStress2) {
      // The mark raises the unstressed vowel before it.
      if (tag.size() > start && IsUnstressedVowel(static_cast<uint8_t>(tag.back()))) {
        // Relies on the three stresses of a vowel having consecutive codes: AH0 plus 1 is AH1,
        // plus 2 is AH2. A mark after a consonant or an already stressed vowel is ignored.
        tag.back() = static_cast<char>(tag.back() + (code == kSapiStress1 ? 1 : 2));
      }
      continue;
    }
    // "&" is dropped at the start, after a word break and at the end, so it does not open, double
    // or close the code sequence.
    if (names[k].text == "&" &&
        (tag.size() == start || static_cast<uint8_t>(tag.back()) == word_break || k + 1 == names.size())) {
      continue;
    }
    if (++codes > kMaxCodes) return Decline(content, out, capacity);
    tag += static_cast<char>(code);
    if (tag.size() >= static_cast<size_t>(capacity - 6)) return Decline(content, out, capacity);
  }
  while (tag.size() > start && static_cast<uint8_t>(tag.back()) == word_break) tag.pop_back();
  AppendSayAsClose(tag);
  return Deliver(tag, out);
}

int32_t qxml_sampa_pron(char* ph, char* content, char* out, int32_t capacity) {
  std::string tag;
  if (ph == nullptr || content == nullptr || !Start(ph, content, capacity, &tag)) {
    return Decline(content != nullptr ? content : "", out, capacity);
  }
  const size_t length = std::strlen(ph);
  size_t position = 0;
  bool first = true;
  while (position < length) {
    char cmu[kCmuTextSize];
    // Returns how many characters were read, and the next round starts behind them. Zero must
    // decline, or the loop would not advance.
    const int32_t taken = EnglishPhones().sampa_to_names(cmu, ph + position, capacity);
    if (taken <= 0) return Decline(content, out, capacity);
    // Only the first tag carries the content; the codes of each further piece follow in a tag with
    // an empty word.
    if (!first) tag += PronTagOpen("");
    if (!AppendCodes(tag, cmu, static_cast<size_t>(capacity - (first ? 5 : 11)))) {
      return Decline(content, out, capacity);
    }
    AppendSayAsClose(tag);
    first = false;
    position += static_cast<size_t>(taken);
  }
  return Deliver(tag, out);
}

int32_t qxml_worldbet_pron(char* ph, char* content, char* out, int32_t capacity) {
  std::string tag;
  if (ph == nullptr || content == nullptr || !Start(ph, content, capacity, &tag)) {
    return Decline(content != nullptr ? content : "", out, capacity);
  }
  return WorldBetTag(ph, content, out, capacity, tag);
}

int32_t qxml_ipa_pron(char* ph, char* content, char* out, int32_t capacity) {
  std::string tag;
  if (ph == nullptr || content == nullptr || !Start(ph, content, capacity, &tag)) {
    return Decline(content != nullptr ? content : "", out, capacity);
  }
  // IPA takes two steps, first to WorldBet and then along the same path as a WorldBet
  // pronunciation.
  char worldbet[kCmuTextSize];
  if (EnglishPhones().ipa_to_worldbet(worldbet, ph, capacity) == 0) return Decline(content, out, capacity);
  return WorldBetTag(worldbet, content, out, capacity, tag);
}

int32_t sapi5_partofsp(char* part, char* content, char* out, int32_t capacity) {
  if (part == nullptr || content == nullptr) return Decline(content != nullptr ? content : "", out, capacity);
  // A declined request gives back the content as given, not trimmed.
  const std::string original = content;
  StrTrimming(content);
  const size_t length = std::strlen(content);
  if (length < 1 || length > kMaxPosWord) return Decline(original.c_str(), out, capacity);
  for (size_t i = 0; i < length; ++i) {
    const char c = content[i];
    if (TppIsLetter(c) || c == ' ' || c == '\t') continue;
    const bool joiner = c == '\'' || c == '_' || c == '-';
    // A joiner must stand between two letters: "mother-in-law" passes, "-ing" and "a--b" decline.
    // The position tests come first, so that no character before the start is read.
    if (!joiner || i == 0 || i + 1 == length || !TppIsLetter(content[i - 1]) || !TppIsLetter(content[i + 1])) {
      return Decline(original.c_str(), out, capacity);
    }
  }
  static constexpr struct {
    const char* name;
    char letter;
  } kParts[] = {{"Unknown", 'U'}, {"Noun", 'N'}, {"Verb", 'V'}, {"Modifier", 'M'}, {"Function", 'F'},
                {"Interjection", 'I'}};
  char letter = '\0';
  for (const auto& p : kParts) {
    // Case is ignored, and the names differ, so at most one can set the letter. An unlisted part
    // leaves it zero and declines below.
    if (zr_strcasecmp(part, p.name) == 0) letter = p.letter;
  }
  // The 12 stands for the tag around the word and the terminator: a word of 28 letters needs a
  // capacity of at least 41.
  if (letter == '\0' || static_cast<int64_t>(length) + 12 >= capacity) return Decline(original.c_str(), out, capacity);
  std::string tag = "<";
  tag += SayAsMarker;
  tag += "U>";
  tag += content;
  // The 0xFF byte parts the word from its letter: "run" as a verb is written as run, 0xFF, V and
  // the close.
  tag += '\xFF';
  tag += letter;
  AppendSayAsClose(tag);
  return Deliver(tag, out);
}

}  // namespace qx::eng
