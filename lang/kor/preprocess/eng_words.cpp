// Latin-letter words in Korean text, read in Hangul. Each word is spelled
// letter by letter, read from the preprocessing dictionary or read by the
// letter-to-sound rules; grades (A+), times (PM 3:00), units written in
// letters, a possessive 's and numbers glued to the word get their own
// readings.
#include "lang/kor/preprocess/eng_words.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/preprocess/eng_letter_sound.h"
#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/inserters.h"
#include "lang/kor/preprocess/number_reading.h"
#include "lang/kor/preprocess/numeric_members.h"
#include "lang/kor/preprocess/prep_dict.h"
#include "lang/kor/preprocess/recognisers.h"
#include "lang/kor/preprocess/tagger_calls.h"
#include "lang/kor/preprocess/token_scanner.h"
#include "lang/kor/preprocess/unit_tables.h"
#include "lang/kor/preprocess/urls.h"

namespace qx::kor {

namespace {

// Parts of a URL that are spelled rather than read as words.
const char* const aszSplitURL[] = {
    "ac", "ad", "ae", "af", "ag", "al", "am", "an", "ao", "aq", "ar", "as", "at", "au", "aw", "az", "ba", "be",
    "bi", "bo", "by", "ca", "ci", "co", "cu", "cy", "de", "do", "ec", "ee", "eg", "eh", "er", "es", "et", "fi",
    "fo", "ga", "ge", "gi", "gu", "gy", "hu", "id", "ie", "il", "im", "in", "io", "iq", "ir", "is", "it", "je",
    "jo", "ke", "ki", "ky", "la", "li", "lu", "ma", "mo", "mu", "my", "na", "ne", "ni", "no", "nu", "om", "pa",
    "pe", "py", "qa", "re", "ro", "ru", "sa", "se", "si", "so", "su", "sy", "to", "ua", "ug", "uk", "um", "us",
    "uy", "uz", "va", "ve", "vi", "vu", "ye", "yu", "za", "edu", "gov", "mil", "org", "int", "go", "or",
    kStringListEnd};

constexpr const char* kTwo = "\xC5\xF5";           // 투
constexpr const char* kThree = "\xBE\xB2\xB8\xAE";  // 쓰리
constexpr const char* kPossessiveAfterFinal = "\xBD\xBA";  // 스
constexpr const char* kPossessive = "\xC1\xEE";            // 즈
constexpr const char* kMorning = "\xBF\xC0\xC0\xFC";       // 오전
constexpr const char* kAfternoon = "\xBF\xC0\xC8\xC4";     // 오후
constexpr const char* kMinus = "\xB8\xB6\xC0\xCC\xB3\xCA\xBD\xBA";  // 마이너스
constexpr const char* kAbout = "\xBF\xA9";                 // 여
constexpr char kNumeralTag = 'D';
constexpr uint16_t kCodeNumber = 37;
constexpr uint16_t kCodeDigitByDigit = 40;
constexpr uint16_t kDefaultCode = '0';
constexpr uint16_t kDistinctCode = '4';
// The longest word read in pieces.
constexpr int32_t kLongestCutWord = 24;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char Lower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsVowel(char c) { return c != '\0' && std::strchr("aeiouy", Lower(c)) != nullptr; }
bool IsWordMark(char c) { return c == '-' || c == '.' || c == '\''; }
bool IsLetterAt(const char* text) { return IsAsciiLetter(text[0]) || CodeTypeAt(text) == kCodeWideLetter; }

bool AllLetters(const char* word) {
  if (word[0] == '\0') return false;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!IsAsciiLetter(*p)) return false;
  }
  return true;
}

bool AllCapitals(const char* word) {
  bool any = false;
  for (const char* p = word; *p != '\0'; ++p) {
    if (IsAsciiLetter(*p) && !IsUpper(*p)) return false;
    any = any || IsUpper(*p);
  }
  return any;
}

int32_t Length(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

// A word listed as spelled; one in small letters is looked up in capitals,
// as the list holds it: letters written small are still letters (api, cli,
// url, pdf), read 에이피아이, not as the word the letter rules make of them;
// not one our own readings say as a word (ansi 안시).
bool ListedAsSpelled(const char* word, BCache* cache) {
  if (Search_EngSpellDict(word, nullptr, cache) == 1) return true;
  char reading[kTppFieldSize + 1];
  if (!AllLetters(word) || Search_EngDict(word, reading, cache) == 1) return false;
  std::string capitals;
  for (const char* p = word; *p != '\0'; ++p) {
    if (IsUpper(*p)) return false;
    capitals += static_cast<char>(*p - 'a' + 'A');
  }
  return Search_EngSpellDict(capitals.c_str(), nullptr, cache) == 1;
}

// The shape test of long words: a vowel, and at most five consonants before
// the first vowel and after the last.
bool ShapePasses(const char* word) {
  const int32_t n = Length(word);
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (!IsVowel(word[i])) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0 && first <= 5 && n - 1 - last <= 5;
}

bool HasFlag(const char* cluster, int32_t position, BCache* cache) {
  char flags[kTppFieldSize + 1];
  if (Search_EngConsDict(cluster, flags, cache) != 1) return false;
  return Length(flags) >= 3 && flags[position - 1] == '1';
}

// The kind of the Latin-letter word after at most one blank, cut at its
// first mark; 0 when none follows.
int32_t NextWordKind(const char* after) {
  if (after == nullptr) return 0;
  const char* p = after;
  if (*p == ' ') ++p;
  if (!IsLetterAt(p)) return 0;
  char next[kTokenOutSize];
  if (GetEojeolSameType(p, next, kScanEnglish, nullptr, nullptr) <= 0) return 0;
  for (char* q = next; *q != '\0'; ++q) {
    if (IsWordMark(*q)) {
      *q = '\0';
      break;
    }
  }
  return next[0] == '\0' ? 0 : GetEngType(next);
}

// The reading type the last English letters before the word were written
// with, or 0.
int32_t PreviousEnglishType(const KortppStruct* record) {
  const KortppWord& open = record->words[record->word_count];
  if (open.text_length > 0) {
    return open.classes[open.text_length - 1] == 'E' ? open.reading_type : 0;
  }
  if (record->word_count == 0) return 0;
  const KortppWord& previous = record->words[record->word_count - 1];
  const int32_t n = std::clamp(previous.text_length, 0, kTppWordTextSize - 1);
  return n > 0 && previous.classes[n - 1] == 'E' ? previous.reading_type : 0;
}

// The last Hangul syllable written has a final consonant.
bool LastSyllableHasFinal(const KortppStruct* record) {
  const KortppWord* word = LastWrittenWord(record);
  if (word == nullptr) return false;
  const int32_t n = std::clamp(word->text_length, 0, kTppWordTextSize - 1);
  if (n < 2) return false;
  const char* last = word->text + n - 2;
  return IsHangulAt(last) && IsJong(last) != 0;
}

// The sign run right after a word, as GetOperator reads it; a run that ends
// the text (A+ as the last thing written) counts as well.
int32_t SignAfterWord(const char* after, char* name) {
  const int32_t bytes = GetOperator(after, name);
  if (bytes > 0) return bytes;
  constexpr int32_t kLongestRun = 8;
  char run[kLongestRun + 2];
  int32_t n = 0;
  while (n < kLongestRun && after[n] != '\0') {
    run[n] = after[n];
    ++n;
  }
  if (n == 0 || after[n] != '\0') return 0;
  run[n] = ' ';
  run[n + 1] = '\0';
  return GetOperator(run, name) == n ? n : 0;
}

// One Latin-letter token being read.
class EngReader {
 public:
  EngReader(const char* text, int32_t offset, KortppStruct* record, int32_t reading_type, int32_t code)
      : text_(text), offset_(offset), record_(record), reading_type_(reading_type),
        code_(code != 0 ? static_cast<uint16_t>(code) : kDefaultCode), url_(reading_type == kReadUrl) {}

  int16_t Read();

 private:
  // The reading type of a word, or of the whole word one of its pieces is
  // read for.
  int32_t TypeOf(const char* word) const {
    return reading_type_ != 0 ? reading_type_ : GetEngType(whole_ != nullptr ? whole_ : word);
  }
  // Writers: true when written, false when the record refused.
  bool Spell(const char* letters) {
    if (letters[0] == '\0') return true;
    return InsertSplitEng(letters, record_, offset_, 'E', TypeOf(letters), code_) != 0;
  }
  bool WriteReading(const char* reading, const char* word);
  bool WriteFixed(const char* word, bool* done);
  // The tests of steps 1 to 4 on a whole word: true with *done when one of
  // them read it.
  bool WholeWord(const char* word, bool* done);
  bool Parts(const char* word);
  bool Part(const char* part, int32_t prev_kind, int32_t next_kind);
  bool DictionaryReading(const char* word, bool capitals, char* reading);
  bool CapitalsWord(const char* word, char* reading);
  bool LettersBeforeWord(const char* word, bool* ok);
  bool Pieces(const char* word, bool* ok);
  bool Cut(const std::string& piece, bool* ok, bool capitals = false);
  bool CapitalsInPieces(const char* word, bool* ok);
  bool LoneFirstLetter(const std::string& lower);
  std::string RestReading(const std::string& rest, bool* spelled);
  bool FirstPieceBeforeRest(const std::string& piece, bool* ok);
  bool LettersAfterName(const std::string& piece, bool* ok);
  bool LastPieceAfterName(const std::string& piece, bool* ok);
  bool AroundSql(const std::string& piece, bool* ok);
  bool ReadAlone(const std::string& part);
  bool IsGrade(const char* word, const char* sign_name, const char* after_sign);
  int16_t TimeWord(const char* word);
  int16_t UnitWord(const char* word);
  bool Number(const char* number, const char* word, bool spelled_letter, bool english);

  const char* text_;
  int32_t offset_;
  KortppStruct* record_;
  int32_t reading_type_;
  uint16_t code_;
  bool url_;
  const char* after_ = nullptr;
  const char* whole_ = nullptr;  // the word being read in pieces
};

bool EngReader::WriteReading(const char* reading, const char* word) {
  const int32_t type = TypeOf(word);
  if (CloseWord(record_, -1) == 0) return false;
  if (code_ != kDistinctCode) return InsertEojeol(reading, offset_, record_, 'E', type, code_) > 0;
  for (const char* p = reading; *p != '\0';) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    if (Insert1Syllable(p, offset_, record_, 'E', type, code_) == 0) return false;
    if (CloseWord(record_, -1) == 0) return false;
    p += IsTwoByte(p) ? 2 : 1;
  }
  return true;
}

// "II" and "III".
bool EngReader::WriteFixed(const char* word, bool* done) {
  *done = false;
  const char* reading = std::strcmp(word, "II") == 0 ? kTwo : std::strcmp(word, "III") == 0 ? kThree : nullptr;
  if (reading == nullptr) return true;
  *done = true;
  return WriteReading(reading, word);
}

// The reading of the hand-made items, or, for a word not in capitals only,
// of the pronouncing dictionary.
bool EngReader::DictionaryReading(const char* word, bool capitals, char* reading) {
  BCache* cache = &record_->cache;
  if (Search_EngDict(word, reading, cache) == 1 && reading[0] != '\0') return true;
  return !capitals && Search_EngWordDict(word, reading, cache) == 1 && reading[0] != '\0';
}

// A word of letters the dictionaries lack, read in the pieces it is made
// of: the pieces its capitals begin (SuperCollider, eSpeakEdit) and, within
// a piece, words of the dictionaries of three letters or more and runs of
// consonant letters, spelled (Shotwell: shot well; libdrm: lib, d r m;
// wmweather: w m, weather). False when the word shows no such pieces; *ok
// false when the record refused a word.
bool EngReader::Pieces(const char* word, bool* ok) {
  *ok = true;
  if (!AllLetters(word) || Length(word) > kLongestCutWord) return false;
  struct Whole {
    const char*& whole;
    ~Whole() { whole = nullptr; }
  } typed{whole_};
  whole_ = word;
  // Around the letters sql the name is cut whatever its capitals, so that
  // a letter they share with a word beside them goes with the word
  // (PostgreSQL, SQLite: not Postgre, S Q L; S Q, Lite); after lib, sys or
  // py first (libmysql: lib, my, S Q L).
  std::string lower;
  for (const char* p = word; *p != '\0'; ++p) lower += Lower(*p);
  if (lower.find("sql") != std::string::npos && (FirstPieceBeforeRest(word, ok) || AroundSql(word, ok))) {
    return true;
  }
  std::vector<std::string> humps(1);
  for (const char* p = word; *p != '\0'; ++p) {
    // A capital after a small letter, or the last of a run of capitals
    // before a small letter (KLettres: K, Lettres), unless the run with it
    // is a word of our own readings and without it is not (GNUstep: GNU,
    // step).
    bool starts = p != word && IsUpper(*p) && (!IsUpper(p[-1]) || (p[1] != '\0' && !IsUpper(p[1])));
    if (starts && IsUpper(p[-1]) && AllCapitals(humps.back().c_str())) {
      char reading[kTppFieldSize + 1];
      const std::string run = humps.back() + *p;
      starts = !(run.size() >= 3 && Search_EngDict(run.c_str(), reading, &record_->cache) == 1 &&
                 Search_EngDict(humps.back().c_str(), reading, &record_->cache) != 1);
    }
    if (starts && !humps.back().empty()) humps.emplace_back();
    humps.back() += *p;
  }
  // Humps that together are a word of our own readings are one (PDFTeX: PDF,
  // TeX, not Te, X; LuaLaTeX: Lua, LaTeX).
  for (size_t k = 0; k + 1 < humps.size(); ++k) {
    for (size_t count = std::min<size_t>(3, humps.size() - k); count >= 2; --count) {
      std::string joined;
      for (size_t j = k; j < k + count; ++j) joined += humps[j];
      char reading[kTppFieldSize + 1];
      if (Search_EngDict(joined.c_str(), reading, &record_->cache) != 1 || reading[0] == '\0') continue;
      humps[k] = joined;
      const auto first = humps.begin() + static_cast<std::ptrdiff_t>(k);
      humps.erase(first + 1, first + static_cast<std::ptrdiff_t>(count));
      break;
    }
  }
  if (humps.size() == 1) {
    return Cut(humps[0], ok) || FirstPieceBeforeRest(humps[0], ok) ||
           LettersAfterName(humps[0], ok) || LastPieceAfterName(humps[0], ok);
  }
  for (const std::string& hump : humps) {
    if (!*ok) return true;
    const char* piece = hump.c_str();
    char reading[kTppFieldSize + 1];
    const bool capitals = AllCapitals(piece);
    if (capitals && CapitalsWord(piece, reading)) {
      // A run of capitals said as a word alone is so within a name (GeoTIFF:
      // Geo, TIFF 티프).
      *ok = WriteReading(reading, piece);
    } else if (capitals && hump.size() >= 2 && IsSpellOutCheck(piece, 0, 0, after_, record_) == 1) {
      *ok = Spell(piece);
    } else if (DictionaryReading(piece, capitals, reading)) {
      *ok = WriteReading(reading, piece);
    } else if (capitals || !Cut(hump, ok)) {
      char johab[kAutoeOutSize];
      // A short piece the rules cannot tell is spelled (EncFS); one of
      // three letters shaped as a syllable, a consonant, a vowel and a
      // consonant, is read (NumPy: Num, Py; GraphViz), but not with a q, w
      // or x, whose sounds the letters do not tell (XawTV, SeqNoise), nor a
      // final r (BaseDir).
      const bool syllable = hump.size() == 3 && !IsVowel(piece[0]) && IsVowel(piece[1]) && !IsVowel(piece[2]) &&
                            hump.find_first_of("qwxQWX") == std::string::npos && Lower(piece[2]) != 'r';
      if (!capitals && (hump.size() >= 4 || syllable) &&
          autoe_advanced(piece, johab, record_->english_reading_rule) >= 1) {
        char hangul[kAutoeOutSize];
        KorTPP_Johab2Wan(johab, hangul, Length(johab));
        *ok = WriteReading(hangul, piece);
      } else {
        *ok = Spell(piece);
      }
    }
  }
  return true;
}

// A word's first letter is a piece of its own: x, or a consonant that does
// not begin an English word before the letter after it (qh, wd, gn).
bool EngReader::LoneFirstLetter(const std::string& lower) {
  if (lower.size() < 2 || IsVowel(lower[0]) || IsVowel(lower[1])) return lower[0] == 'x';
  const char start[3] = {lower[0], lower[1], '\0'};
  return IsValidConsonant4Atmt(start, 1, &record_->cache) == 0;
}

// The reading of the rest of a word after a first piece, as that rest would
// be read alone: its dictionary reading, else the letter rules' reading
// (empty when they refuse it); `spelled` when the rest is spelled instead:
// a short rest, one without a vowel or one the spelling test spells.
std::string EngReader::RestReading(const std::string& rest, bool* spelled) {
  // Two letters or fewer, or no vowel letter: letters (libc, libio).
  *spelled = rest.size() <= 2 || rest.find_first_of("aeiouyAEIOUY") == std::string::npos;
  if (*spelled) return {};
  char reading[kTppFieldSize + 1];
  if (DictionaryReading(rest.c_str(), false, reading)) return reading;
  if (IsSpellOutCheck(rest.c_str(), 0, 0, after_, record_) == 1) {
    *spelled = true;
    return {};
  }
  char johab[kAutoeOutSize];
  if (autoe_advanced(rest.c_str(), johab, record_->english_reading_rule) < 1) return {};
  char hangul[kAutoeOutSize];
  KorTPP_Johab2Wan(johab, hangul, Length(johab));
  return hangul;
}

// A first piece before the rest of the word, each read as it would be
// alone: a first letter that is a piece of its own before a word (xutils:
// x, utils; xinit), lib before a library's name (libgomp: lib, gomp;
// libitm: lib, i t m; libc; libfdisk: lib, f, disk), sys, said 시스,
// before a system tool's (syslog: sys, log; sysstat; sysctl: sys, c t l)
// and py, said 파이, before a Python module's name of three letters or more
// (pytrainer: py, trainer; pylint; pywps: py, w p s), not before th
// (Pythia).
bool EngReader::FirstPieceBeforeRest(const std::string& piece, bool* ok) {
  std::string lower;
  for (const char c : piece) lower += Lower(c);
  const bool py = lower.rfind("py", 0) == 0 && lower.size() >= 5 && lower.compare(2, 2, "th") != 0;
  // Not libr before a vowel, the Latin word's (libre, Librem, libra).
  const bool first_word = (lower.rfind("lib", 0) == 0 && lower != "libs" &&
                        !(lower.size() > 4 && lower[3] == 'r' && IsVowel(lower[4]))) ||
                       lower.rfind("sys", 0) == 0 || py;
  if (lower.size() < (first_word ? 4u : 5u)) return false;
  const size_t first = py ? 2 : first_word ? 3 : 1;
  // Not a first letter before l, r, w or h, which begin words after it
  // (klystrack, Gwenhywfar, rheolef), nor s before q (squish).
  if (!first_word && (!LoneFirstLetter(lower) || lower.find_first_of("aeiouy", 1) == std::string::npos ||
                   std::strchr("lrwh", lower[1]) != nullptr || lower.rfind("sq", 0) == 0)) {
    return false;
  }
  const std::string rest = piece.substr(first);
  // The rest after a lone letter begins as a word may: with a vowel, one
  // consonant or a cluster that begins words (not mkfontdir: m, kfontdir).
  const size_t onset = lower.find_first_of("aeiouy", first) - first;
  if (!first_word && onset >= 2 && IsValidConsonant4Atmt(lower.substr(first, onset).c_str(), 1, &record_->cache) != 1) {
    return false;
  }
  bool spelled = false;
  const std::string reading = RestReading(rest, &spelled);
  if (!spelled && reading.empty()) return false;
  // A lone letter goes only before a word.
  if (!first_word && spelled) return false;
  char lib[kTppFieldSize + 1];
  if (first_word) {
    if (!DictionaryReading(lower.substr(0, first).c_str(), false, lib)) return false;
    *ok = WriteReading(lib, piece.substr(0, first).c_str());
  } else {
    *ok = Spell(piece.substr(0, first).c_str());
  }
  // The rest in pieces where it has them (libfdisk: lib, f, disk; rsyslog:
  // r, sys, log; pymysql: py, my, S Q L).
  if (*ok && !AroundSql(rest, ok) && !Cut(rest, ok) && (spelled || !FirstPieceBeforeRest(rest, ok))) {
    *ok = spelled ? Spell(rest.c_str()) : WriteReading(reading.c_str(), rest.c_str());
  }
  return true;
}

// The letters sql, which no English word holds, in a name: spelled between
// what comes before and after them, each read as it would be alone (mysql:
// my, S Q L; mysqldump: my, S Q L, dump; mysqld; nosql); *ok false when the
// record refused a word.
bool EngReader::AroundSql(const std::string& piece, bool* ok) {
  std::string lower;
  for (const char c : piece) lower += Lower(c);
  const size_t at = lower.find("sql");
  if (at == std::string::npos || lower.size() == 3) return false;
  std::string before = piece.substr(0, at);
  std::string after = piece.substr(at + 3);
  // A letter they share with a word beside them goes with the word: said
  // once, in the word, before them (PostgreSQL: Postgres, Q L), and in both
  // after them (SQLite: S Q L, lite; sqlitebrowser); where the word with it
  // is one of the dictionaries, of four letters or more, and the letters
  // without it are none (not mysqldump: l dump; nor wires, a plural of
  // wire).
  char reading[kTppFieldSize + 1];
  const auto word = [&](const std::string& letters) {
    std::string key;
    for (const char c : letters) key += Lower(c);
    return DictionaryReading(key.c_str(), false, reading);
  };
  const auto shares = [&](const std::string& with, bool first) {
    for (size_t k = 4; k <= with.size(); ++k) {
      const std::string joined = first ? with.substr(0, k) : with.substr(with.size() - k);
      const std::string without = first ? joined.substr(1) : joined.substr(0, k - 1);
      if (word(joined) && !word(without)) return true;
    }
    return false;
  };
  size_t spelled = at;
  if (before.size() >= 3 && shares(before + piece[at], false)) before += piece[spelled++];
  if (after.size() >= 3 && shares(piece[at + 2] + after, true)) after.insert(after.begin(), piece[at + 2]);
  // A lone letter beside them is spelled with them (asql).
  const auto read = [&](const std::string& part) { return part.size() == 1 ? Spell(part.c_str()) : ReadAlone(part); };
  *ok = (before.empty() || read(before)) && Spell(piece.substr(spelled, at + 3 - spelled).c_str()) &&
        (after.empty() || read(after));
  return true;
}

// The d a daemon's name ends in, or the fs of a file system's, after a
// consonant that no English word ends with before them (telnetd: telnet, d;
// polkitd, dictd, usbmuxd; ecryptfs: ecrypt, f s; gocryptfs), spelled after
// the name read as it would be alone; not after n, l or r (bold, band,
// board), which end words, nor in a word spelled whole (motd, uuidd), whose
// letters without the d read no better. *ok false when the record refused a
// word.
bool EngReader::LettersAfterName(const std::string& piece, bool* ok) {
  const size_t n = piece.size();
  const bool fs = n >= 2 && Lower(piece[n - 2]) == 'f' && Lower(piece[n - 1]) == 's';
  const size_t letters = fs ? 2 : n >= 1 && Lower(piece[n - 1]) == 'd' ? 1 : 0;
  if (letters == 0 || n < letters + 3 || IsVowel(piece[n - letters - 1]) || AllCapitals(piece.c_str())) return false;
  const size_t run = piece.find_last_of("aeiouyAEIOUY");
  if (run == std::string::npos) return false;
  std::string coda;
  for (size_t i = run + 1; i < n; ++i) coda += Lower(piece[i]);
  if (IsValidConsonant4Atmt(coda.c_str(), 3, &record_->cache) == 1 ||
      IsSpellOutCheck(piece.c_str(), 0, 0, after_, record_) == 1) {
    return false;
  }
  *ok = ReadAlone(piece.substr(0, n - letters)) && Spell(piece.substr(n - letters).c_str());
  return true;
}

// lib ending a library's name, said 립 as it is before one, or the letters
// that end names of programming interfaces, tools and databases, spelled
// (api, cli, db, sdk, ssl, xml, gtk), after a name of three letters or more
// read as it would be alone (xraylib: xray, lib; cracklib; afflib: a f f,
// lib; winapi: win, A P I; litecli; mongodb; junitxml); *ok false when the
// record refused a word.
bool EngReader::LastPieceAfterName(const std::string& piece, bool* ok) {
  static constexpr std::string_view kSpelledEnds[] = {"api", "cli", "db", "sdk", "ssl", "xml", "gtk"};
  const size_t n = piece.size();
  std::string lower;
  for (const char c : piece) lower += Lower(c);
  const auto ends = [&](std::string_view end) {
    return n >= end.size() && lower.compare(n - end.size(), end.size(), end) == 0;
  };
  char lib[kTppFieldSize + 1];
  if (n >= 5 && ends("lib") && DictionaryReading("lib", false, lib)) {
    *ok = ReadAlone(piece.substr(0, n - 3)) && WriteReading(lib, piece.substr(n - 3).c_str());
    return true;
  }
  for (const std::string_view end : kSpelledEnds) {
    if (n < end.size() + 3 || !ends(end)) continue;
    *ok = ReadAlone(piece.substr(0, n - end.size())) && Spell(piece.substr(n - end.size()).c_str());
    return true;
  }
  return false;
}

// A part of a word read as it would be alone; the word being read in pieces
// stays the whole, which the part's own cut into pieces ends.
bool EngReader::ReadAlone(const std::string& part) {
  const char* whole = whole_;
  const bool written = Part(part.c_str(), 0, 0);
  whole_ = whole;
  return written;
}

// One piece cut into words of the dictionaries and runs of consonants, the
// fewest pieces (at most four), then the most letters in words. A piece
// written in capitals (`capitals`) takes words of four letters or more only
// and no lone first vowel but i: acronyms hold too many short words by
// chance (GNUPG, not gnu, P G; ALURE, not a, lure).
bool EngReader::Cut(const std::string& piece, bool* ok, bool capitals) {
  const auto n = static_cast<int32_t>(piece.size());
  constexpr int32_t kNone = 100;
  constexpr int32_t kMostPieces = 4;
  std::string lower;
  for (const char c : piece) lower += Lower(c);
  const auto ends_with = [&](std::string_view end) {
    return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
  };
  const bool formatted = ends_with("printf") || ends_with("scanf");
  auto consonants = [&](int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
      if (IsVowel(lower[static_cast<size_t>(i)])) return false;
    }
    return true;
  };
  auto known = [&](int32_t from, int32_t to) {
    char reading[kTppFieldSize + 1];
    return to - from >= (capitals ? 4 : 3) && DictionaryReading(lower.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)).c_str(), false, reading);
  };
  // best[i]: the fewest pieces from i on, and the end of the first.
  std::vector<int32_t> best(static_cast<size_t>(n) + 1, kNone);
  std::vector<int32_t> next(static_cast<size_t>(n) + 1, n);
  std::vector<int32_t> words(static_cast<size_t>(n) + 1, 0);
  std::vector<int32_t> covered(static_cast<size_t>(n) + 1, 0);
  std::vector<bool> long_word(static_cast<size_t>(n) + 1, false);
  best[static_cast<size_t>(n)] = 0;
  for (int32_t i = n - 1; i >= 0; --i) {
    for (int32_t j = n; j > i; --j) {
      const size_t at = static_cast<size_t>(j);
      if (best[at] == kNone) continue;
      const bool word = known(i, j);
      // Runs of consonants of two letters or more; of one, a letter at the
      // start that no English word begins with before the next (q hull,
      // w diff; not s crypt), the d of a daemon's name (timesync d) or the
      // f of a formatted input or output function's (print f, scan f; not
      // conf).
      const bool lone = j - i == 1 && ((i == 0 && LoneFirstLetter(lower)) ||
                                       (j == n && (lower.back() == 'd' || (lower.back() == 'f' && formatted))));
      // The i of a name made of it and a word of four letters or more, as
      // iPhone is (ipython: i python, inotify), and so a, e, o or u before
      // a consonant that does not join it as r does (aplay: a play, amixer,
      // ebook, espeak, uname; not arara, eeprom).
      const bool lone_vowel = !capitals && n >= 2 && std::strchr("aeou", lower[0]) != nullptr &&
                              !IsVowel(lower[1]) && lower[1] != 'r';
      const bool lone_i = i == 0 && j == 1 && (lower[0] == 'i' || lone_vowel) && n >= 5 && known(1, n);
      // A run that may end a word at the piece's end, or begin one at its
      // start, belongs to the word beside it (magick, not magi ck).
      const std::string letters = lower.substr(static_cast<size_t>(i), static_cast<size_t>(j - i));
      const bool sayable = j - i >= 2 && ((j == n && IsValidConsonant4Atmt(letters.c_str(), 3, &record_->cache) == 1) ||
                                          (i == 0 && IsValidConsonant4Atmt(letters.c_str(), 1, &record_->cache) == 1));
      const bool run = !word && ((consonants(i, j) && (j - i >= 2 || lone) && !sayable) || lone_i);
      if (!word && !run) continue;
      // The fewest pieces; of as many, one with a word of four letters or
      // more before one of short words only, which is no cut (a spell, not
      // asp ell); then the most letters in words (z modem, not zm odem); of
      // as many again, the shorter first piece (ink scape, wire shark; j
      // falls as the loop goes on).
      const size_t from = static_cast<size_t>(i);
      const int32_t in_words = covered[at] + (word ? j - i : 0);
      const bool long_here = (word && j - i >= 4) || long_word[at];
      const bool as_long = long_here == long_word[from] || best[from] == kNone;
      if (best[at] + 1 < best[from] ||
          (best[at] + 1 == best[from] && ((long_here && !long_word[from]) || (as_long && in_words >= covered[from])))) {
        best[from] = best[at] + 1;
        next[from] = j;
        words[from] = words[at] + (word ? 1 : 0);
        covered[from] = in_words;
        long_word[from] = long_here;
      }
    }
  }
  // A word among the pieces, of four letters or more when there are two or
  // more: words of three letters cut too freely (erl ang; lib drm is a cut),
  // unless the name is just two of them, one of our own readings, meeting
  // consonant to consonant (gitweb: git, web; dosbox; hamlib; not nagios,
  // domian).
  const auto ours = [&](int32_t from, int32_t to) {
    char reading[kTppFieldSize + 1];
    const std::string part = lower.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    return Search_EngDict(part.c_str(), reading, &record_->cache) == 1 && reading[0] != '\0';
  };
  const int32_t second = next[0];
  const size_t joint = static_cast<size_t>(second);
  const bool two_short = best[0] == 2 && words[0] == 2 && (ours(0, second) || ours(second, n)) &&
                         !IsVowel(lower[joint - 1]) && !IsVowel(lower[joint]);
  if (best[0] < 2 || best[0] > kMostPieces || words[0] == 0 || (words[0] >= 2 && !long_word[0] && !two_short)) {
    return false;
  }
  for (int32_t i = 0; i < n && *ok; i = next[static_cast<size_t>(i)]) {
    const std::string part = piece.substr(static_cast<size_t>(i), static_cast<size_t>(next[static_cast<size_t>(i)] - i));
    char reading[kTppFieldSize + 1];
    if (DictionaryReading(part.c_str(), false, reading) && part.size() >= 3) {
      *ok = WriteReading(reading, part.c_str());
    } else {
      *ok = Spell(part.c_str());
    }
  }
  return true;
}

// A word in capitals that no dictionary holds, shaped as a word of one or
// two syllables whose vowels are single letters: a consonant first, runs of
// consonants a syllable may begin or end with, no r before a consonant or
// at the end, no c before e or i nor g but the first (GIMP), no final e or
// j, and none of h, q, w, x and y, whose sounds the letters do not tell (GIMP, FLAC, NUMA, SATA, TELNET;
// not SCIM, CORBA, ALSA). It is said as a word, each vowel letter with
// its own sound as Korean says such names (a ㅏ, e ㅔ, i ㅣ, o ㅗ, u ㅜ: 김프,
// 플락, 누마, 사타), a doubled consonant once (BOSSA 보사); the phones of
// its letters into `names`, or false.
bool CapitalsSaidAsWord(const char* word, std::string* names) {
  const int32_t n = Length(word);
  if (n < 4 || n > 6 || IsVowel(word[0])) return false;
  // Not s before a consonant first, nor a doubled first letter: the S of
  // an acronym (SNES, SLOC) and letters (FFADO, TTIN).
  static constexpr const char* kOnsets[] = {"bl", "br", "cl", "cr", "dr", "fl", "fr", "gl", "gr", "pl", "pr", "tr"};
  static constexpr const char* kCodas[] = {"mp", "nt", "nd", "nk", "lt", "ld", "lk", "lm", "lp", "st",
                                           "sk", "sp", "ft", "ct", "pt", "ps", "ts", "ks", "ls", "ms", "ns"};
  const auto listed = [](const std::string& run, const auto& list) {
    for (const char* item : list) {
      if (run == item) return true;
    }
    return false;
  };
  std::string lower;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!IsUpper(*p) || std::strchr("HQWXY", *p) != nullptr) return false;
    lower += Lower(*p);
  }
  if (lower.back() == 'e' || lower.back() == 'j' || word[0] == word[1]) return false;
  int32_t vowels = 0;
  std::string run;
  names->clear();
  for (size_t i = 0; i <= lower.size(); ++i) {
    const char c = i < lower.size() ? lower[i] : '\0';
    if (c != '\0' && !IsVowel(c)) {
      run += c;
      continue;
    }
    // The run of consonants before this vowel or the end.
    if (run.size() >= 2 && run[0] == run[1]) run.erase(0, 1);
    const bool first = vowels == 0;
    const bool last = c == '\0';
    const size_t r = run.find('r');
    if (r != std::string::npos && (last || r + 1 < run.size())) return false;
    if (run.size() >= 2) {
      const bool ok = first  ? listed(run, kOnsets)
                      : last ? listed(run, kCodas)
                             : run.size() == 2 && std::strchr("lmnrs", run[0]) != nullptr;
      if (!ok) return false;
    }
    if (!run.empty() && (run.back() == 'c' || (run.back() == 'g' && !first)) && (c == 'e' || c == 'i')) return false;
    for (const char k : run) {
      *names += k == 'c' ? "k " : k == 'j' ? "jh " : std::string(1, k) + " ";
    }
    run.clear();
    if (last) break;
    if (i + 1 < lower.size() && IsVowel(lower[i + 1])) return false;
    if (++vowels > 2) return false;
    *names += c == 'a' ? "aa " : c == 'e' ? "eh " : c == 'i' ? "ih " : c == 'o' ? "ao " : "uw ";
  }
  return true;
}

// A word in capitals of four letters or more that the pronouncing dictionary
// says as a word (GRUB, UNIX, ASCII) is that word, unless listed as spelled;
// shorter ones (IT, USB, RAM) are spelled.
bool EngReader::CapitalsWord(const char* word, char* reading) {
  if (Length(word) < 4 || Search_EngSpellDict(word, nullptr, &record_->cache) == 1) return false;
  if (DictionaryReading(word, false, reading)) return true;
  // Not shorter than the channel's English-reading limit, which has words
  // below it spelled.
  const int32_t limit = record_->english_reading_rule;
  std::string names;
  if ((limit > 0 && Length(word) < limit) || !CapitalsSaidAsWord(word, &names)) return false;
  int32_t codes[kAutoeMaxPhones + 1];
  const int32_t count = arrange_phone(names.c_str(), codes);
  if (count <= 0) return false;
  HanSlot slots[kAutoeSlots];
  char johab[kAutoeOutSize];
  const int32_t syllables = english_phone_to_korean(johab, count, slots, codes);
  if (syllables <= 0) return false;
  KorTPP_Johab2Wan(johab, reading, 2 * syllables);
  reading[2 * syllables] = '\0';
  return true;
}

// A word in capitals made of one to three letters and a word of our own
// readings of three letters or more (SRAM: S, RAM; CDROM: CD, ROM; VLAN;
// EEPROM: EEP, ROM; MJPEG): the letters spelled, the word read. Only where
// the whole is not said as a word: its first consonants begin no English
// word (SRAM, not SPAM or PLAN), or it is not read as a word at all; *ok
// false when the record refused a word.
bool EngReader::LettersBeforeWord(const char* word, bool* ok) {
  *ok = true;
  char reading[kTppFieldSize + 1];
  // Not a word of our own readings, nor one listed as spelled.
  if (Search_EngDict(word, reading, &record_->cache) == 1 || Search_EngSpellDict(word, nullptr, &record_->cache) == 1) {
    return false;
  }
  const std::string whole(word);
  const size_t vowel = whole.find_first_of("AEIOUY");
  const std::string onset = whole.substr(0, vowel == std::string::npos ? whole.size() : vowel);
  std::string lower_onset;
  for (const char c : onset) lower_onset += Lower(c);
  const bool sayable_start = onset.size() < 2 || IsValidConsonant4Atmt(lower_onset.c_str(), 1, &record_->cache) == 1;
  if (sayable_start && CapitalsWord(word, reading)) return false;
  for (size_t letters = 1; letters <= 3 && whole.size() - letters >= 3; ++letters) {
    const std::string rest = whole.substr(letters);
    if (Search_EngDict(rest.c_str(), reading, &record_->cache) != 1 || reading[0] == '\0') continue;
    *ok = Spell(whole.substr(0, letters).c_str()) && WriteReading(reading, rest.c_str());
    return true;
  }
  return false;
}

// A word in capitals that would be spelled, made of words of the pronouncing
// dictionary of four letters or more and runs of consonants (OPENCL: open,
// C L; FASTLINK: fast, link; CDPATH: C D, path; METAFONT): the words read,
// the runs spelled, as the pieces of a name in small letters are; *ok false
// when the record refused a word.
bool EngReader::CapitalsInPieces(const char* word, bool* ok) {
  *ok = true;
  if (Length(word) < 5 || Search_EngSpellDict(word, nullptr, &record_->cache) == 1) return false;
  std::string lower;
  for (const char* p = word; *p != '\0'; ++p) lower += Lower(*p);
  char reading[kTppFieldSize + 1];
  if (DictionaryReading(lower.c_str(), false, reading)) return false;
  return Cut(word, ok, true);
}

bool EngReader::WholeWord(const char* word, bool* done) {
  *done = true;
  BCache* cache = &record_->cache;
  const bool capitals = AllCapitals(word) && AllLetters(word);
  char reading[kTppFieldSize + 1];
  bool ok = true;
  if (capitals && LettersBeforeWord(word, &ok)) return ok;
  if (capitals && CapitalsWord(word, reading)) return WriteReading(reading, word);
  if (capitals && CapitalsInPieces(word, &ok)) return ok;
  if ((capitals && IsSpellOutCheck(word, 0, 0, after_, record_) == 1) ||
      (!capitals && ListedAsSpelled(word, cache))) {
    return Spell(word);
  }
  if (DictionaryReading(word, capitals, reading)) return WriteReading(reading, word);
  if (!capitals && Pieces(word, &ok)) return ok;
  if (IsSpellOutCheck(word, 0, 0, after_, record_) == 1) return Spell(word);
  return WriteFixed(word, done);
}

bool EngReader::Part(const char* part, int32_t prev_kind, int32_t next_kind) {
  BCache* cache = &record_->cache;
  const bool capitals = AllCapitals(part) && AllLetters(part);
  char reading[kTppFieldSize + 1];
  bool ok = true;
  if (capitals && LettersBeforeWord(part, &ok)) return ok;
  if (capitals && CapitalsWord(part, reading)) return WriteReading(reading, part);
  if (capitals && CapitalsInPieces(part, &ok)) return ok;
  if ((capitals && IsSpellOutCheck(part, prev_kind, next_kind, after_, record_) == 1) ||
      (!capitals && ListedAsSpelled(part, cache))) {
    return Spell(part);
  }
  if (DictionaryReading(part, capitals, reading)) return WriteReading(reading, part);
  if (!capitals && !url_ && Pieces(part, &ok)) return ok;
  if (IsSpellOutCheck(part, prev_kind, next_kind, after_, record_) == 1) return Spell(part);
  if (!url_) {
    char johab[kAutoeOutSize];
    if (autoe_advanced(part, johab, record_->english_reading_rule) >= 1) {
      char hangul[kAutoeOutSize];
      KorTPP_Johab2Wan(johab, hangul, Length(johab));
      if (hangul[0] != '\0') return WriteReading(hangul, part);
    }
  }
  bool done = false;
  if (!WriteFixed(part, &done)) return false;
  return done || Spell(part);
}

// The word cut at its marks, each part read in turn.
bool EngReader::Parts(const char* word) {
  char parts[kTokenOutSize][kTokenOutSize];
  char marks[kTokenOutSize];  // the mark before each part
  int32_t count = 0;
  int32_t n = 0;
  char before = '\0';
  for (const char* p = word;; ++p) {
    if (*p == '\0' || IsWordMark(*p)) {
      if (count < kTokenOutSize) {
        parts[count][n] = '\0';
        marks[count] = before;
        ++count;
      }
      if (*p == '\0') break;
      before = *p;
      n = 0;
      continue;
    }
    if (n < kTokenOutSize - 1) parts[count < kTokenOutSize ? count : kTokenOutSize - 1][n++] = *p;
  }
  auto kind = [&](int32_t k) { return k >= 0 && k < count && parts[k][0] != '\0' ? GetEngType(parts[k]) : 0; };
  for (int32_t k = 0; k < count; ++k) {
    const char* part = parts[k];
    if (part[0] == '\0') continue;
    if (marks[k] == '\'' && (part[0] == 's' || part[0] == 'S') && part[1] == '\0') {
      const char* reading = LastSyllableHasFinal(record_) ? kPossessiveAfterFinal : kPossessive;
      if (Insert1Syllable(reading, offset_, record_, 'E', TypeOf(part), code_) == 0) return false;
      continue;
    }
    if (!Part(part, kind(k - 1), kind(k + 1))) return false;
  }
  return true;
}

bool EngReader::IsGrade(const char* word, const char* sign_name, const char* after_sign) {
  if (!AllCapitals(word) || !AllLetters(word) || IsSameEng(word) == 0) return false;
  if (IsLetterAt(after_sign)) return false;
  const bool hangul = IsHangulAt(after_sign);
  const bool number = KorTPP_IsNumChar(after_sign) != 0;
  if (!hangul && !number) return true;
  // The tagger reads what follows the sign; a failed tagging keeps no grade.
  if (CallTaggerAfterSent(after_sign, "A+", "E*", 1, record_) != 1) return false;
  const KortppWord& open = record_->words[record_->word_count];
  const char third = open.morpheme_count >= 3 ? open.tags[2] : '\0';
  if (third == '\0') return true;
  if (hangul && IsNoun(third)) return false;
  if (number && IsNumber(third)) return std::strcmp(word, "D") == 0 && std::strcmp(sign_name, kMinus) == 0;
  return true;
}

int16_t EngReader::TimeWord(const char* word) {
  const int32_t am_pm = IsTimeEng(word);
  if (am_pm == 0 || IsStr(Unit1ByteCode, word) > 0) return kDecline;
  const int32_t covered = static_cast<int32_t>(after_ - text_);
  const int32_t blank = *after_ == ' ' ? 1 : 0;
  if (KorTPP_IsNumChar(after_ + blank) == 0) return kDecline;
  if (CloseWord(record_, -1) == 0) return 0;
  const int32_t w = record_->word_count;
  int32_t too_long = 0;
  // The time's words take the span of the whole token from the time word on.
  const int16_t time = KorTPP_IsTime(after_ + blank, am_pm == 1 ? kMorning : kAfternoon, offset_, record_, 0,
                                     &too_long);
  if (time < 0) return kDecline;
  if (time == 0) return 0;
  const int32_t consumed = covered + blank + time;
  CompleteSpan(record_, w, consumed);
  return static_cast<int16_t>(consumed);
}

int16_t EngReader::UnitWord(const char* word) {
  if (IsStr(Unit1ByteCode, word) <= 0) return kDecline;
  // The words so far with a dummy letter word glued on: the morpheme before
  // it tells whether a number stands right before.
  KortppWord& open = record_->words[record_->word_count];
  const bool raise = open.text_length > 0;
  const int32_t saved_count = record_->word_count;
  if (raise) {
    open.text[std::min(open.text_length, kTppWordTextSize - 1)] = '\0';
    ++record_->word_count;
  }
  const int32_t last = record_->word_count - 1;
  bool numeral = false;
  if (last >= 0) {
    CallTaggerBeforeSent(record_, "a", "E", 0);
    const KortppWord& tagged = record_->words[last];
    const int32_t m = std::min(tagged.morpheme_count, kMaxTppMorphemes) - 2;
    if (m >= 0) {
      numeral = tagged.tags[m] == kNumeralTag ||
                (std::strcmp(tagged.morphemes[m], kAbout) == 0 && m >= 1 && IsNumber(tagged.tags[m - 1]));
    }
  }
  record_->word_count = saved_count;
  const int32_t w = record_->word_count;
  int16_t unit = kDecline;
  if (numeral) {
    unit = KorTPP_Is2ByteUnit(text_, offset_, "", record_, "", 0);
    if (unit < 0) unit = KorTPP_Is1ByteUnit(text_, offset_, "", record_, "");
  } else if (IsUnitXn(after_) != 0) {
    unit = KorTPP_Is1ByteUnit(text_, offset_, "", record_, "");
  }
  if (unit > 0) CompleteSpan(record_, w, unit);
  return unit;
}

bool EngReader::Number(const char* number, const char* word, bool spelled_letter, bool english) {
  if (CloseWord(record_, -1) == 0) return false;
  const int32_t length = Length(number);
  const bool leading_zero = number[0] == '0' && number[1] != '.' && number[1] != '\0';
  const bool digits = leading_zero || (spelled_letter && std::strcmp(word, "O") == 0 && std::strcmp(number, "157") == 0);
  if (digits) return InsertSplitNum(number, offset_, record_, kReadNumber, kCodeDigitByDigit, 0, 0) != 0;
  if (length == 1 && english) {
    return InsertNum(number, "", offset_, record_, kNumEnglish, kReadNumber, kCodeNumber, 0, 0, 0) != 0;
  }
  return InsertLongNum(number, offset_, record_, kNumSino, kReadNumber, "", kCodeNumber) != 0;
}

int16_t EngReader::Read() {
  char word[kTokenOutSize];
  const int32_t covered = GetEojeolSameType(text_, word, kScanEnglish, nullptr, nullptr);
  if (covered <= 0 || word[0] == '\0') return kDecline;
  after_ = text_ + covered;

  // A sign right after the word: a grade (A+), or a sign before a number.
  char sign_name[64];
  const int32_t sign_bytes = SignAfterWord(after_, sign_name);
  const bool grade = sign_bytes > 0 && IsGrade(word, sign_name, after_ + sign_bytes);

  const int16_t time = TimeWord(word);
  if (time >= 0) return time;
  const int16_t unit = UnitWord(word);
  if (unit >= 0) return unit;

  // A trailing mark is left to the punctuation readers.
  int32_t consumed = covered;
  const int32_t length = Length(word);
  bool mark_left = false;
  if (length >= 2 && IsWordMark(word[length - 1])) {
    word[length - 1] = '\0';
    mark_left = true;
    int32_t last_start = 0;
    for (int32_t at = 0; at < covered; at += std::max(CharBytes(text_ + at), 1)) last_start = at;
    consumed = last_start;
  }

  const bool several = Length(word) >= 2 &&
                       (!url_ || (IsStr_i(aszSplitURL, word) < 0 && IsStr_i(URL_Nation_Domain, word) < 0));
  bool spelled_letter = false;
  if (CloseWord(record_, -1) == 0) return 0;
  const int32_t w = record_->word_count;
  if (several) {
    bool done = false;
    if (!WholeWord(word, &done)) return 0;
    if (!done && !Parts(word)) return 0;
  } else {
    if (!Spell(word)) return 0;
    spelled_letter = Length(word) == 1;
  }
  if (mark_left) {
    if (!url_) CompleteSpan(record_, w, consumed);
    return static_cast<int16_t>(consumed);
  }

  if (grade) {
    if (CloseWord(record_, -1) == 0) return 0;
    if (InsertEojeol(sign_name, offset_, record_, 'H', 0, code_) <= 0) return 0;
    consumed += sign_bytes;
  }
  // A number glued to the word or to its sign; an unconfirmed sign goes with
  // the number or stays for the later readers.
  const int32_t sign_skip = !grade && sign_bytes > 0 ? sign_bytes : 0;
  char number[kTokenOutSize];
  const int32_t number_bytes = IsEngNextNum(text_ + consumed + sign_skip, number);
  if (number_bytes > 0) {
    // After a spelled letter a single digit is an English number word only
    // when no sign was read (A4, but D-3).
    if (!Number(number, word, spelled_letter, !(spelled_letter && grade))) return 0;
    consumed += sign_skip + number_bytes;
  }
  if (ConvertJosa(text_ + consumed, offset_ + consumed, record_) == 2) consumed += 2;
  if (!url_) CompleteSpan(record_, w, consumed);
  return static_cast<int16_t>(consumed);
}

}  // namespace

int32_t GetEngType(const char* word) {
  bool first = true;
  bool capital_after_first = false;
  bool lower = false;
  for (const char* p = word; *p != '\0'; ++p) {
    if (!IsAsciiLetter(*p)) continue;
    if (!IsUpper(*p)) {
      lower = true;
    } else if (!first) {
      capital_after_first = true;
    }
    first = false;
  }
  if (!lower) return kEngAllCapitals;
  return capital_after_first ? kEngMixedCase : kEngLowerAfterFirst;
}

int32_t IsAtmtLooseTarget(const char* word) { return ShapePasses(word) ? 1 : 0; }

int32_t IsValidConsonant4Atmt(const char* cluster, int32_t position, BCache* cache) {
  const int32_t n = Length(cluster);
  if (n >= 9 || position < 1 || position > 3) return 0;
  if (HasFlag(cluster, position, cache)) return 1;
  char piece[16];
  if (position == 3 && n >= 3 && Lower(cluster[n - 1]) == 's') {
    std::memcpy(piece, cluster, static_cast<size_t>(n - 1));
    piece[n - 1] = '\0';
    if (HasFlag(piece, 3, cache)) return 1;
  }
  if (position == 2 && n >= 4) {
    char second[16];
    for (int32_t cut = 2; cut <= n - 2; ++cut) {
      std::memcpy(piece, cluster, static_cast<size_t>(cut));
      piece[cut] = '\0';
      std::memcpy(second, cluster + cut, static_cast<size_t>(n - cut));
      second[n - cut] = '\0';
      if (HasFlag(piece, 3, cache) && HasFlag(second, 1, cache)) return 1;
    }
  }
  return 0;
}

namespace {

// A consonant run between two vowels said across a syllable break: a
// single letter or a cluster that may end a word, then one or a cluster
// that may begin one (Mapnik: p n; Conspy: n sp).
bool SplitsAcrossSyllables(const char* cluster, BCache* cache) {
  const int32_t n = Length(cluster);
  if (n < 2 || n > 4) return false;
  char first[8];
  for (int32_t cut = 1; cut < n; ++cut) {
    std::memcpy(first, cluster, static_cast<size_t>(cut));
    first[cut] = '\0';
    const char* second = cluster + cut;
    const bool ends = (cut == 1 && Lower(first[0]) != 'q' && Lower(first[0]) != 'h') || HasFlag(first, 3, cache);
    const bool begins = (n - cut == 1 && Lower(second[0]) != 'x') || HasFlag(second, 1, cache);
    if (ends && begins) return true;
  }
  return false;
}

// The shape test of a word read by the letter rules: every run of
// consonants valid where it stands; with `split_medial` a run between
// vowels may also be said across a syllable break.
bool ConsonantRunsValid(const char* word, BCache* cache, bool split_medial) {
  char cluster[16];
  int32_t n = 0;
  bool vowel_seen = false;
  bool too_long = false;
  for (const char* p = word;; ++p) {
    const bool ends = *p == '\0' || IsVowel(*p) || IsWordMark(*p);
    if (!ends) {
      if (n < static_cast<int32_t>(sizeof cluster) - 1) {
        cluster[n++] = *p;
      } else {
        too_long = true;
      }
      continue;
    }
    if (too_long) return false;
    if (n >= 2) {
      cluster[n] = '\0';
      const int32_t position = !vowel_seen ? 1 : *p == '\0' ? 3 : 2;
      if (IsValidConsonant4Atmt(cluster, position, cache) == 0 &&
          !(split_medial && position == 2 && SplitsAcrossSyllables(cluster, cache))) {
        return false;
      }
    }
    n = 0;
    if (*p == '\0') break;
    if (IsVowel(*p)) vowel_seen = true;
  }
  return true;
}

}  // namespace

int32_t IsAtmtTightTarget(const char* word, BCache* cache) { return ConsonantRunsValid(word, cache, false) ? 1 : 0; }

int32_t IsSpellOutCheck(const char* word, int32_t prev_kind, int32_t next_kind, const char* after,
                        KortppStruct* record) {
  if (!AllLetters(word)) return 0;
  const int32_t n = Length(word);
  const int32_t limit = record->english_reading_rule;
  if (limit > 0 && n >= limit) return 0;
  BCache* cache = &record->cache;
  if (!AllCapitals(word)) {
    if (n > 6) return ShapePasses(word) ? 0 : 1;
    // A word not in capitals that begins with a consonant is a name more
    // often than letters: a run between vowels may be said across a
    // syllable break (Mapnik, Conspy). One that begins with a vowel before
    // such a run is more often letters (usbip: USB IP).
    return ConsonantRunsValid(word, cache, !IsVowel(word[0])) ? 0 : 1;
  }
  if (Search_EngSpellDict(word, nullptr, cache) == 1) return 1;
  if (prev_kind == 0) {
    const int32_t type = PreviousEnglishType(record);
    if (type == kEngAllCapitals || type == kEngLowerAfterFirst) prev_kind = type;
  }
  if (next_kind == 0) next_kind = NextWordKind(after);
  if (prev_kind == 0 && next_kind == 0 && Search_EngSpellAmbigDict(word, nullptr, cache) == 1) return 1;
  if (n > 6 && ShapePasses(word)) return 0;
  if (n <= 6 && IsAtmtTightTarget(word, cache) != 0) return 0;
  if (prev_kind == kEngLowerAfterFirst &&
      (next_kind == 0 || next_kind == kEngAllCapitals || next_kind == kEngLowerAfterFirst)) {
    return 1;
  }
  return next_kind == kEngLowerAfterFirst ? 1 : 0;
}

int32_t InsertEngDistinct(const char* start, const char* end, int32_t offset, KortppStruct* record) {
  for (const char* p = start; p < end;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    if (!IsLetterAt(p)) return -1;
    p += std::max(CharBytes(p), 1);
  }
  const int32_t entry = record->word_count;
  const int32_t entry_length = record->words[entry].text_length;
  const int32_t entry_output = record->output_count;
  auto restore = [&] {
    for (int32_t k = entry + 1; k <= record->word_count && k < kMaxTppWords; ++k) record->words[k].text_length = 0;
    record->word_count = entry;
    KortppWord& open = record->words[entry];
    open.text_length = entry_length;
    open.text[std::min(entry_length, kTppWordTextSize - 1)] = '\0';
    record->output_count = entry_output;
    return 0;
  };
  for (const char* p = start; p < end;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const int16_t read = KorTPP_IsEngDict(p, offset + static_cast<int32_t>(p - start), record, 0, kDistinctCode, 0);
    if (read <= 0) return restore();
    if (CloseWord(record, -1) == 0) return restore();
    p += read;
    // A mark left unread by the word reader is passed over.
    while (p < end && *p != ' ' && !IsLetterAt(p)) p += std::max(CharBytes(p), 1);
  }
  return 1;
}

int16_t KorTPP_IsEngDict(const char* text, int32_t offset, KortppStruct* record, int32_t reading_type, int32_t code,
                         int32_t after_end) {
  if (!IsLetterAt(text)) return kDecline;
  char word[kTokenOutSize];
  if (GetEojeolSameType(text, word, kScanEnglish, nullptr, nullptr) <= 0 || word[0] == '\0') return kDecline;
  if (after_end != 0) return 0;
  EngReader reader(text, offset, record, reading_type, code);
  return reader.Read();
}

}  // namespace qx::kor
