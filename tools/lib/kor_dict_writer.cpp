/*
 * Turns the text form of the tagger dictionary into the hashed database files, plus a separate
 * file of Sino-Korean syllables. Each text line becomes a KorDictEntry whose fields are already
 * encoded bytes; the entries are then joined into records, checked against the size limits and
 * handed to the hash database builder. The syllable line takes its own path: the entry parser
 * skips it, and it is read again from the same text. Failures travel back as false with a message
 * in `error`, and the first one ends the run. The fixture texts at the end are inputs in the same
 * text form.
 */
#include "lib/kor_dict_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/sino_syllables.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx::tools {

namespace {

using namespace qx::kor;

// A 7- or 14-bit code as one byte (up to 127) or two with their high bits set.
bool EncodeCode(int code, std::string& out, std::string& error) {
  // The lower bound keeps zero bytes and blanks out of the encoded number, since BuildKorDict
  // separates fields with a blank. Callers add 32 to their value, so a value of 0 becomes 32 and
  // is refused, and the largest value accepted is 0x3FFF - 32 = 16351.
  if (code < 33 || code > 0x3FFF) {
    error = "code " + std::to_string(code) + " out of range";
    return false;
  }
  if (code <= 0x7F) {
    out += static_cast<char>(code);
  } else {
    // The high seven bits go first. Frequency 300 arrives as 332: 332 >> 7 is 2 and 332 & 0x7F is
    // 0x4C, which gives the bytes 0x82 0xCC. Frequency 50 arrives as 82 and stays the single byte
    // 0x52.
    out += static_cast<char>(0x80 | code >> 7);
    out += static_cast<char>(0x80 | (code & 0x7F));
  }
  return true;
}

bool TagOf(const std::string& name, char& tag, std::string& error) {
  const int index = TagNameIndex(name);
  if (index < 0) {
    error = "unknown tag " + name;
    return false;
  }
  // The tag is stored as one character counted up from '0', so its value depends on the position
  // of the name in the tag table: reordering that table changes the meaning of dictionaries
  // already built.
  tag = static_cast<char>('0' + index);
  return true;
}

// An empty part between two separators is kept, but none is added after a trailing separator, so
// "T:nc:50:" gives three parts and an empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

}  // namespace

const HashDbFileNames kKorTaggerDictFiles = {"ttsdict_enc", "hashidx_enc", "hashcont_enc", "hashparams_enc"};

bool EncodeMorphemeField(const std::string& tag_name, int frequency, char irr_class, std::string& field,
                         std::string& error) {
  // The position in this string is the class number that goes into the field, so the order is part
  // of the format: h is 1, d is 6, and 0 means regular.
  static constexpr char kClasses[] = "0hbslLd";
  int irr = 0;
  if (irr_class != '0') {
    for (int i = 1; kClasses[i] != '\0'; ++i) {
      if (kClasses[i] == irr_class) irr = i;
    }
    if (irr == 0) {
      error = std::string("unknown irregular class ") + irr_class;
      return false;
    }
  }
  char tag;
  if (!TagOf(tag_name, tag, error)) return false;
  // The class number shares the first byte with the field kind; the tag and the coded frequency
  // follow. If the frequency is refused, the first two bytes are already in `field`, so its
  // content counts only when the result is true.
  field.assign(1, static_cast<char>(kFieldMorpheme | irr));
  field += tag;
  return EncodeCode(frequency + 32, field, error);
}

bool EncodePreAnalysedField(const std::string& marks, const std::string& morphs, std::string& field,
                            std::string& error) {
  if (marks.size() != 2 || (marks[0] != '$' && marks[0] != '+') || (marks[1] != '$' && marks[1] != '+')) {
    error = "bad marks " + marks;
    return false;
  }
  field.assign(1, static_cast<char>(kFieldPreAnalysed));
  field += marks;
  size_t at = 0;
  while (at < morphs.size()) {
    const size_t hash = morphs.find('#', at);
    // The end mark is looked for only after the '#', so a '$' or '+' in front of it stays part of
    // the morpheme. In "na#np+n_N#pt$" the first pass finds '#' at 2 and '+' at 5, the second
    // starts at 6 and ends on the '$' at 12. A last item without its mark is an error.
    const size_t end = morphs.find_first_of("$+", hash == std::string::npos ? at : hash);
    if (hash == std::string::npos || end == std::string::npos) {
      error = "bad pre-analysed morphemes " + morphs;
      return false;
    }
    char tag;
    if (!TagOf(morphs.substr(hash + 1, end - hash - 1), tag, error)) return false;
    field += morphs.substr(at, hash - at);
    field += '#';
    field += tag;
    field += morphs[end];
    at = end + 1;
  }
  return true;
}

bool EncodeReadingField(const std::string& kimmo, std::string& field, std::string& error) {
  char johab[kHanTextSize];
  char triples[kHanTextSize * 2];
  // The reading goes from Kimmo form to Johab and from there to the syllable bytes that are
  // stored; failure of either conversion refuses it.
  if (kimmo2jh(kimmo.c_str(), johab, sizeof johab) == 0 || jh2syllable(johab, triples, sizeof triples) <= 0) {
    error = "bad reading " + kimmo;
    return false;
  }
  field.assign(1, static_cast<char>(kFieldReading));
  field += triples;
  return true;
}

// The digits are read as one binary number, the last syllable in the lowest bit: "0100" is 4 and
// is stored as 36. Leading zeros leave no trace, so the field does not tell how many syllables
// there were. Digits that are all zero give 32, which EncodeCode refuses, so a word without a
// boundary must carry no B field. Thirteen digits fit whatever they are, as 8191 + 32 is below
// 0x3FFF.
bool EncodeBoundaryField(const std::string& bits, std::string& field, std::string& error) {
  int value = 0;
  for (const char bit : bits) {
    if (bit != '0' && bit != '1') {
      error = "bad boundary bits " + bits;
      return false;
    }
    value = value * 2 + (bit - '0');
  }
  field.assign(1, static_cast<char>(kFieldBoundary));
  return EncodeCode(value + 32, field, error);
}

// Entries are appended to `entries` without clearing it, and those parsed before a bad line remain
// there after a failure. Repeated keys are not merged.
bool ParseKorDictText(const std::string& text, std::vector<KorDictEntry>& entries, std::string& error) {
  int number = 0;
  for (const std::string& raw : Split(text, '\n')) {
    // Counted before any line is skipped, so the number in a message matches the text even after
    // comments and empty lines.
    ++number;
    const std::string line = !raw.empty() && raw.back() == '\r' ? raw.substr(0, raw.size() - 1) : raw;
    if (line.empty() || line[0] == ';' || line.rfind(kKorSinoLine, 0) == 0) continue;
    const size_t tab = line.find('\t');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (tab == std::string::npos || tab == 0) {
      error = where + "no key and TAB";
      return false;
    }
    KorDictEntry entry{line.substr(0, tab), {}};
    for (const std::string& item : Split(line.substr(tab + 1), ' ')) {
      // Repeated blanks give empty items. Skipping them also guarantees that parts[0] below
      // exists.
      if (item.empty()) continue;
      const std::vector<std::string> parts = Split(item, ':');
      std::string field;
      bool ok = false;
      if (parts[0] == "T" && (parts.size() == 3 || parts.size() == 4)) {
        const char irr = parts.size() == 4 && !parts[3].empty() ? parts[3][0] : '0';
        // Text that is no number makes atoi return 0, which then fails the range check in
        // EncodeCode instead of entering the dictionary as frequency 0.
        ok = EncodeMorphemeField(parts[1], std::atoi(parts[2].c_str()), irr, field, error);
      } else if (parts[0] == "P" && parts.size() == 3) {
        ok = EncodePreAnalysedField(parts[1], parts[2], field, error);
      } else if (parts[0] == "R" && parts.size() == 2) {
        ok = EncodeReadingField(parts[1], field, error);
      } else if (parts[0] == "B" && parts.size() == 2) {
        ok = EncodeBoundaryField(parts[1], field, error);
      } else {
        // `ok` is still false here, so the check below adds the line number to this message as it
        // does for the encoders' own.
        error = "unknown field " + item;
      }
      if (!ok) {
        error = where + error;
        return false;
      }
      entry.fields.push_back(field);
    }
    entries.push_back(entry);
  }
  return true;
}

bool BuildKorDict(const std::vector<KorDictEntry>& entries, HashDbImage& image, std::string& error) {
  std::vector<HashDbEntry> records;
  for (const KorDictEntry& entry : entries) {
    char key[kKorKeySize];
    if (KimmoEncryption(entry.kimmo.c_str(), key, sizeof key) <= 0) {
      error = "cannot code the key " + entry.kimmo;
      return false;
    }
    std::string value;
    for (const std::string& field : entry.fields) {
      // The limit holds for one encoded field, not for its text; the limits on the number of
      // fields and on the whole record are checked after joining.
      if (field.size() > kDicFieldSize) {
        error = entry.kimmo + ": a field over 40 bytes";
        return false;
      }
      if (!value.empty()) value += ' ';
      value += field;
    }
    // The length is that of the coded key, not of the Kimmo form, plus the value with its
    // separating blanks and two bytes more.
    if (entry.fields.size() > static_cast<size_t>(kMaxDicFields) ||
        std::string(key).size() + value.size() + 2 > kMaxKorRecordLength) {
      error = entry.kimmo + ": the record is too long";
      return false;
    }
    records.push_back({key, value});
  }
  return BuildHashDb(records, HashDbBuildOptions{}, image, error);
}

namespace {

// The KS X 1001 code of a Hangul syllable (Unicode), through its Johab code;
// 0 for a syllable KS X 1001 lacks.
uint16_t KsCodeOf(char32_t syllable) {
  // Johab's vowel codes are not consecutive: they skip 8, 9, 16, 17, 24 and 25, so the 21 Unicode
  // vowels need a table.
  static constexpr uint16_t kMedials[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                            18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  const auto s = static_cast<uint32_t>(syllable - 0xAC00);
  const uint32_t final = s % 28;
  // Johab numbers initials from 2 and finals from 1 (no final), leaving out 18, hence the extra
  // step after final 16. For 발 (U+BC1C) s is 4124: initial 7 becomes 9, vowel 0 becomes 3 and
  // final 8 becomes 9, which gives 0xA469.
  const auto johab = static_cast<uint16_t>(0x8000 | (s / 588 + 2) << 10 | kMedials[s % 588 / 28] << 5 |
                                           (final <= 16 ? final + 1 : final + 2));
  const uint16_t code = Combi2Ksc(johab);
  // Only codes inside the Hangul block of KS X 1001 pass. It holds 2350 of the 11172 Unicode
  // syllables, so a well-formed syllable can still give 0.
  return code >= 0xB0A1 && code <= 0xC8FE && (code & 0xFF) >= 0xA1 ? code : 0;
}

// The Unicode syllable of three bytes of UTF-8 at `at`, or 0.
char32_t SyllableAt(const std::string& text, size_t at, size_t end) {
  // `end` is the end of the line, so a sequence cut off there is refused rather than completed
  // with bytes of the next line.
  if (at + 2 >= end) return 0;
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  if ((byte(at) & 0xF0) != 0xE0 || (byte(at + 1) & 0xC0) != 0x80 || (byte(at + 2) & 0xC0) != 0x80) return 0;
  const auto c = static_cast<char32_t>((byte(at) & 0x0F) << 12 | (byte(at + 1) & 0x3F) << 6 | (byte(at + 2) & 0x3F));
  return c >= 0xAC00 && c <= 0xD7A3 ? c : 0;
}

}  // namespace

bool KorSinoSyllableFile(const std::string& text, std::string& file, std::string& error) {
  file.clear();
  // Searching with the newline in front accepts the marker only at the start of a line, and the
  // last such line wins. The next statement covers a marker at the very start of the text, which
  // no newline precedes.
  size_t at = text.rfind(std::string("\n") + kKorSinoLine);
  at = at != std::string::npos ? at + 1 : text.rfind(kKorSinoLine, 0) == 0 ? 0 : std::string::npos;
  if (at == std::string::npos) return true;
  at += std::strlen(kKorSinoLine);
  const size_t end = std::min(text.find('\n', at), text.size());
  // The set both drops repeated syllables and puts the codes in ascending order, so the line may
  // list them in any order.
  std::set<uint16_t> codes;
  for (size_t i = at; i < end; i += 3) {
    const char32_t syllable = SyllableAt(text, i, end);
    const uint16_t code = syllable != 0 ? KsCodeOf(syllable) : 0;
    if (code == 0) {
      error = "the Sino-Korean syllables hold a character that is no syllable of KS X 1001";
      return false;
    }
    codes.insert(code);
  }
  for (const uint16_t code : codes) {
    file += static_cast<char>(code >> 8);
    file += static_cast<char>(code & 0xFF);
  }
  return true;
}

bool WriteKorDict(const std::string& text, const std::string& folder, std::string& error) {
  std::vector<KorDictEntry> entries;
  HashDbImage image;
  std::string sino;
  // The order matters: nothing is written until the whole text has parsed and built. The syllable
  // line is checked last, so when it is bad the call returns false with the database files already
  // written.
  if (!ParseKorDictText(text, entries, error) || !BuildKorDict(entries, image, error) ||
      !WriteHashDb(image, folder, kKorTaggerDictFiles, error) || !KorSinoSyllableFile(text, sino, error)) {
    return false;
  }
  const std::string path = folder + "/" + kor::kSinoSyllableFile;
  return WriteWholeFile(path, WithCheckTrailer(path, sino), &error);
}

// The text is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. It has no syllable line, so WriteKorDict gives it an empty syllable list.
const std::string& FixtureKorDictText() {
  // Nouns, predicate stems (만들 regular, 듣 of class 'd', 하, 먹), the
  // linking vowel, endings and particles, a pronoun with a pre-analysed form
  // (나는), and a noun with a reading (국물).
  static const std::string text =
      "jiB\tT:nc:50\n"
      "haGgyo\tT:nc:300\n"
      "salaM\tT:nc:400\n"
      "nala\tT:nc:200\n"
      "d8haG\tT:nc:150\n"
      "bye*weN\tT:nc:100\n"
      "guGmuL\tT:nc:20 R:gu*muL\n"
      "maNd_L\tT:vb:500\n"
      "d_D\tT:vb:80:d\n"
      "ha\tT:vb:900\n"
      "meG\tT:vb:300\n"
      "_\tT:int:1\n"
      "myeN\tT:ec:200\n"
      "N\tT:ed:900\n"
      "e\tT:ec:700\n"
      "9\tT:pa:500\n"
      "da\tT:ef:800\n"
      "ga\tT:ps:1500\n"
      "i\tT:ps:1200\n"
      "l_L\tT:po:900\n"
      "_L\tT:po:700\n"
      "n_N\tT:pt:800\n"
      "_N\tT:pt:600\n"
      "na\tT:np:300\n"
      "nan_N\tP:$$:na#np+n_N#pt$\n";
  return text;
}

// Starts from a copy of the base fixture, so words added here leave the base text unchanged, while
// a change to the base shows up in both. Its syllable line 발전 yields the codes 0xB9DF and 0xC0FC,
// four bytes before the trailer is added.
const std::string& FixtureKorPronDictText() {
  // Words whose pronunciations the coda, vowel and tensing rules decide, and
  // the endings, particles, numbers and counters around them.
  static const std::string text = FixtureKorDictText() +
                                  "naQsi\tT:nc:40\n"        // 낚시
                                  "bueKmuN\tT:nc:10\n"      // 부엌문
                                  "daDhi\tT:vb:30\n"        // 닫히
                                  "guDi\tT:ad:30\n"         // 굳이
                                  "gaTi\tT:ad:60\n"         // 같이
                                  "eBS\tT:vj:300\n"         // 없
                                  "a\tT:ec:600\n"           // 아
                                  "aNH\tT:vx:200\n"         // 않
                                  "joH\tT:vj:200\n"         // 좋
                                  "go\tT:ec:700\n"          // 고
                                  "siNla\tT:nr:20\n"        // 신라
                                  "kaLnaL\tT:nc:10\n"       // 칼날
                                  "ga*l_*\tT:nr:20\n"       // 강릉
                                  "oS\tT:nc:80\n"           // 옷
                                  "aN\tT:nc:60\n"           // 안
                                  "siGyo*\tT:nc:20\n"       // 식용
                                  "yu\tT:nc:30\n"           // 유
                                  "seuL\tT:nr:100\n"        // 서울
                                  "yeG\tT:nc:80\n"          // 역
                                  "soM\tT:nc:30\n"          // 솜
                                  "ibuL\tT:nc:40\n"         // 이불
                                  "hyima*\tT:nc:90\n"       // 희망
                                  "yi\tT:pd:900\n"          // 의
                                  "yisa\tT:nc:90\n"         // 의사
                                  "siB\tT:nn:100\n"         // 십
                                  "gweN\tT:nu:100\n"        // 권
                                  "muN\tT:nc:60\n"          // 문
                                  "beB\tT:nc:60\n"          // 법
                                  "L\tT:ed:800\n"           // ㄹ
                                  "geS\tT:nd:500\n"         // 것
                                  "yeL\tT:nn:80\n"          // 열
                                  "g8\tT:nu:200\n"          // 개
                                  "yedeLB\tT:nn:40\n"       // 여덟
                                  "wigoLS\tT:nc:5\n"        // 외곬
                                  "iL\tT:nc:300\n"          // 일
                                  "s8G\tT:nc:50\n"          // 색
                                  "yeNpiL\tT:nc:40\n"       // 연필
                                  "muL\tT:nc:100\n"         // 물
                                  "yaG\tT:nc:60\n"          // 약
                                  // Readings: longer than the spelling, with a
                                  // final fill at the end, and of a sequence.
                                  "keT\tT:nc:5 R:naMnaMnaM\n"  // 컽
                                  "kiT\tT:nc:5 R:ni\n"          // 킽
                                  "buL\tT:nc:30\n"              // 불
                                  "yiM\tT:nc:5\n"               // 읨
                                  "buLyiM\tR:biLniM\n"          // 불읨
                                  // Syllables of Sino-Korean words.
                                  "%sino\t발전\n";
  return text;
}

}  // namespace qx::tools
