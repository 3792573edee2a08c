#include "lang/eng/entities/path_reader.h"

#include <cstring>

#include "lang/eng/preprocess/tpp_word.h"
#include "lang/eng/preprocess/word_writers.h"

namespace qx::eng {
namespace {

// Longer runs are no file names: they are left to the other readers.
constexpr uint32_t kMaxPathBytes = 200;

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The characters of a file name or path besides letters and digits.
bool IsPathSign(char c) { return c == '/' || c == '.' || c == '-' || c == '_' || c == '~' || c == '+'; }

bool StartsAsPath(const char* run, uint32_t length) {
  auto at = [&](uint32_t i) { return i < length ? run[i] : '\0'; };
  uint32_t lead = 0;
  if (at(0) == '/') {
    lead = 1;
  } else if (at(0) == '~' && at(1) == '/') {
    lead = 2;
  } else {
    return false;
  }
  // "/etc", "~/.bashrc": a name follows at once.
  const char first = at(lead);
  if (!(IsAlnum(first) || first == '.' || first == '_')) return false;
  for (uint32_t i = lead; i < length; ++i) {
    if (IsUpper(run[i]) || IsLower(run[i])) return true;
  }
  return false;
}

// Names joined by dots: two or more parts of letters and digits (with inner
// '-', '_' or '+'), the first and the last of two or more characters, none
// all digits (numbers, versions and initials such as "e.g" or "Ph.D" are
// the other readers'). A word run into the next sentence ("done.The") is no
// name.
bool IsDottedName(const char* run, uint32_t length) {
  uint32_t parts = 0;
  uint32_t first_length = 0;
  uint32_t from = 0;
  for (uint32_t i = 0; i <= length; ++i) {
    if (i < length && run[i] != '.') {
      if (run[i] == '/' || run[i] == '~') return false;
      continue;
    }
    const uint32_t n = i - from;
    if (n == 0 || !IsAlnum(run[from]) || !IsAlnum(run[i - 1])) return false;
    bool digits = true;
    bool lower = true;
    for (uint32_t k = from; k < i; ++k) {
      digits = digits && IsDigit(run[k]);
      lower = lower && IsLower(run[k]);
    }
    if (digits) return false;
    if (parts == 0) {
      first_length = n;
      if (n < 2) return false;
      if (i < length && lower && n >= 3 && IsUpper(run[i + 1]) && i + 2 < length && IsLower(run[i + 2])) {
        return false;
      }
    }
    ++parts;
    from = i + 1;
    if (i == length) {
      if (n < 2) return false;
    }
  }
  return parts >= 2 && first_length >= 2;
}

// Folder names of Unix systems and file endings said otherwise than as
// they are written (letter rules would read "exe" as "ex").
struct PathWord {
  const char* name;
  const char* said;
  uint8_t letters;  // 'S' spelled, 'D' read as written
};
constexpr PathWord kPathWords[] = {
    {"avi", "avi", 'S'},
    {"etc", "etc", 'S'},
    {"exe", "exe", 'S'},
    {"sbin", "S bin", 'D'},
    {"usr", "user", 'D'},
};

// Writes the name piece by piece: the folder names above as they are said,
// everything else as a URL's tokens. 0 when the record is full.
int32_t WriteName(EngTPPSent* sentence, const char* name, uint32_t start, uint32_t end) {
  char piece[kMaxPathBytes + 1];
  for (const char* p = name; *p != '\0';) {
    size_t n = 0;
    if (IsAlnum(*p)) {
      while (IsAlnum(p[n])) ++n;
    } else {
      n = 1;
    }
    std::memcpy(piece, p, n);
    piece[n] = '\0';
    p += n;
    // A hyphen joins the words of a name and is not said ("multi-user").
    if (std::strcmp(piece, "-") == 0) continue;
    const PathWord* known = nullptr;
    for (const PathWord& word : kPathWords) {
      if (std::strcmp(piece, word.name) == 0) known = &word;
    }
    const int32_t written = known == nullptr ? InsertURL2Sent(sentence, piece, start, end, 0, 'D')
                                             : InsertString2Sent(sentence, known->said, start, end, 'A',
                                                                 known->letters, kCategoryUrl);
    if (written == 0) return 0;
  }
  return 1;
}

}  // namespace

uint32_t PathLength(const char* text) {
  if (text == nullptr) return 0;
  uint32_t length = 0;
  while (length < kMaxPathBytes && (IsAlnum(text[length]) || IsPathSign(text[length]))) ++length;
  if (length == kMaxPathBytes) return 0;
  // A sentence's or clause's last mark is no part of the name.
  while (length > 0 && (text[length - 1] == '.' || text[length - 1] == '-' || text[length - 1] == '_' ||
                        text[length - 1] == '+')) {
    --length;
  }
  if (length < 3) return 0;
  if (StartsAsPath(text, length)) return length;
  // A name opening with its dot: ".bashrc", ".tar.gz" (".NET" is the
  // symbol reader's).
  if (text[0] == '.' && IsAlnum(text[1]) && !(length == 4 && (text[1] | 0x20) == 'n' && (text[2] | 0x20) == 'e' &&
                                              (text[3] | 0x20) == 't')) {
    bool letter = false;
    for (uint32_t i = 1; i < length; ++i) {
      if (text[i] == '/' || text[i] == '~' || (text[i] == '.' && !IsAlnum(text[i + 1]))) return 0;
      letter = letter || IsUpper(text[i]) || IsLower(text[i]);
    }
    return letter ? length : 0;
  }
  if (!IsDottedName(text, length)) return 0;
  // A port after a host name: ':' and digits ("smtp.example.dom:587").
  if (text[length] == ':' && IsDigit(text[length + 1])) {
    uint32_t end = length + 1;
    while (end < length + 7 && IsDigit(text[end])) ++end;
    if (!IsAlnum(text[end])) return end;
  }
  return length;
}

int32_t EngTPP_IsPath(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (sentence == nullptr || token == nullptr || token->start < offset) return -1;
  const char* run = text + (token->start - offset);
  // A name starts a word: "and/or" holds no path "/or".
  if (token->start > 0) {
    const char before = run[-1];
    if (IsAlnum(before) || IsPathSign(before) || before == ':' || before == '@') return -1;
  }
  // An opening quote or bracket run together with a leading dot ("\".tgz")
  // is left unsaid.
  uint32_t lead = 0;
  while (lead < 2 && (run[lead] == '"' || run[lead] == '\'' || run[lead] == '(' || run[lead] == '[')) ++lead;
  if (lead > 0 && run[lead] != '.') return -1;
  const uint32_t length = PathLength(run + lead);
  if (length == 0) return -1;
  char name[kMaxPathBytes + 1];
  std::memcpy(name, run + lead, length);
  name[length] = '\0';
  const uint32_t start = token->start + lead;
  if (WriteName(sentence, name, start, start + length) == 0) return 0;
  return static_cast<int32_t>(start - offset + length);
}

}  // namespace qx::eng
