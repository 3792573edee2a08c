#include "lib/kor_data_build.h"

#include <iconv.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/prosody_trees.h"
#include "lib/kor_dict_writer.h"
#include "lib/kor_readings.h"
#include "lib/kor_tpp_writer.h"
#include "lib/source_lines.h"

namespace qx::tools {

namespace {

// Morphemes longer than this are never looked up by the tagger.
constexpr size_t kMaxKimmoLength = 60;

std::vector<char32_t> DecodeUtf8(std::string_view text, bool& ok) {
  std::vector<char32_t> out;
  ok = true;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (byte < 0x80) {
      code = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      extra = 1;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      extra = 2;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      extra = 3;
      code = byte & 0x07;
    } else {
      ok = false;
      return out;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
      ok = false;
      return out;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        return out;
      }
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void EncodeUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
bool IsCompatJamo(char32_t c) { return c >= 0x3131 && c <= 0x318E; }

// Conjoining jamo (initial, medial, optional final) composed into syllables,
// as the hunspell dictionary spells its words; other characters kept.
std::vector<char32_t> ComposeHangul(const std::vector<char32_t>& in) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    if (c >= 0x1100 && c <= 0x1112 && i + 1 < in.size() && in[i + 1] >= 0x1161 && in[i + 1] <= 0x1175) {
      char32_t syllable = 0xAC00 + ((c - 0x1100) * 21 + (in[i + 1] - 0x1161)) * 28;
      i += 1;
      if (i + 1 < in.size() && in[i + 1] >= 0x11A8 && in[i + 1] <= 0x11C2) {
        syllable += in[i + 1] - 0x11A7;
        i += 1;
      }
      out.push_back(syllable);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Text converted by iconv; false when a character does not convert.
bool Convert(std::string_view text, const char* to, std::string& out) {
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in(text);
  out.assign(in.size() * 2 + 8, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  size_t in_left = in.size();
  size_t out_left = out.size();
  const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || in_left != 0) return false;
  out.resize(out.size() - out_left);
  return true;
}

struct Morpheme {
  std::string tag;
  int frequency = 0;
  char irr_class = '0';
};

using MorphemeMap = std::map<std::string, std::vector<Morpheme>>;

// Adds a morpheme; a second one of the same tag keeps the larger frequency
// and the irregular class given last.
void AddMorpheme(MorphemeMap& map, const std::string& kimmo, const Morpheme& morpheme, bool replace) {
  std::vector<Morpheme>& list = map[kimmo];
  for (Morpheme& known : list) {
    if (known.tag == morpheme.tag) {
      if (replace) {
        known = morpheme;
      } else if (morpheme.frequency > known.frequency) {
        known.frequency = morpheme.frequency;
      }
      return;
    }
  }
  list.push_back(morpheme);
}

// The hunspell dictionary's affix classes: tag, irregular class and whether
// the word is a predicate written with its final 다. Classes not listed
// (inflected forms, digits, letters, misspellings) are left out.
struct HunspellClass {
  int flag;
  const char* tag;
  char irr_class;
  bool predicate;
};

constexpr HunspellClass kHunspellClasses[] = {
    {10, "nc", '0', false}, {25, "nc", '0', false}, {9, "nu", '0', false},  {24, "nu", '0', false},
    {15, "nu", '0', false}, {21, "np", '0', false}, {22, "np", '0', false}, {23, "np", '0', false},
    {8, "np", '0', false},  {20, "nm", '0', false}, {19, "ni", '0', false}, {11, "nn", '0', false},
    {12, "nn", '0', false}, {13, "nn", '0', false}, {14, "nn", '0', false}, {16, "nn", '0', false},
    {17, "nn", '0', false}, {18, "nn", '0', false}, {26, "nn", '0', false}, {27, "nn", '0', false},
    {28, "nn", '0', false}, {29, "nn", '0', false}, {67, "ad", '0', false}, {1, "xn", '0', false},
    {44, "vb", '0', true},  {42, "vb", '0', true},  {43, "vb", '0', true},  {34, "vb", '0', true},
    {35, "vb", '0', true},  {64, "vb", '0', true},  {65, "vb", '0', true},  {54, "vb", '0', true},
    {52, "vb", 'l', true},  {55, "vb", 'd', true},  {56, "vb", 'b', true},  {58, "vb", 'b', true},
    {60, "vb", 's', true},  {50, "vb", 'L', true},  {49, "vj", '0', true},  {47, "vj", '0', true},
    {45, "vj", '0', true},  {37, "vj", '0', true},  {46, "vj", '0', true},  {48, "vj", '0', true},
    {33, "vj", '0', true},  {66, "vj", '0', true},  {53, "vj", 'l', true},  {51, "vj", 'L', true},
    {57, "vj", 'b', true},  {59, "vj", 'b', true},  {62, "vj", 'h', true},  {63, "vj", 'h', true},
    {61, "vj", 's', true},  {36, "vx", '0', true},  {38, "vx", '0', true},  {39, "vx", '0', true},
    {40, "vx", '0', true},  {41, "vx", '0', true},
};

const HunspellClass* FindClass(int flag) {
  for (const HunspellClass& c : kHunspellClasses) {
    if (c.flag == flag) return &c;
  }
  return nullptr;
}

// A dictionary stem's frequency: the packaged list has none. Closed-class
// stems get a middle count; an open-class stem a small one that grows with
// its length, so that a longer word found whole outweighs a split of it into
// short morphemes (수도 before 수 + 도). The hand-written frequent words
// outweigh them all.
int StemFrequency(const std::string& tag, size_t syllables) {
  if (tag == "nu" || tag == "nn" || tag == "np" || tag == "nm" || tag == "ni" || tag == "vx") return 20;
  if (syllables <= 1) return 4;
  if (syllables == 2) return 40;
  return 100;
}

constexpr char kIrregularClasses[] = "hbslLd";

// A stem of the packaged list is taken only when written in whole syllables.
bool IsSyllableWord(const std::string& utf8) {
  bool ok = false;
  const std::vector<char32_t> codes = DecodeUtf8(utf8, ok);
  if (!ok || codes.empty()) return false;
  for (const char32_t c : codes) {
    if (!IsSyllable(c)) return false;
  }
  return true;
}

// A Kimmo form the tagger can look up: short enough and coded whole.
bool Codable(const std::string& kimmo) {
  char key[kor::kKorKeySize];
  return kimmo.size() <= kMaxKimmoLength && kor::KimmoEncryption(kimmo.c_str(), key, sizeof key) > 0;
}

}  // namespace

bool HangulToKimmo(std::string_view utf8, std::string& kimmo) {
  bool ok = false;
  const std::vector<char32_t> codes = ComposeHangul(DecodeUtf8(utf8, ok));
  if (!ok || codes.empty()) return false;
  std::string composed;
  for (const char32_t c : codes) {
    if (!IsSyllable(c) && !IsCompatJamo(c)) return false;
    EncodeUtf8(c, composed);
  }
  std::string johab;
  if (!Convert(composed, "JOHAB", johab)) return false;
  char out[kor::kHanTextSize];
  if (kor::jh2kimmo(johab.c_str(), out, sizeof out) == 0) return false;
  kimmo = out;
  return !kimmo.empty();
}

bool Utf8ToCp949(std::string_view utf8, std::string& cp949) { return Convert(utf8, "CP949", cp949); }

bool Utf8ToCodes(std::string_view utf8, std::u32string& codes) {
  bool ok = false;
  const std::vector<char32_t> decoded = DecodeUtf8(utf8, ok);
  codes.assign(decoded.begin(), decoded.end());
  return ok;
}

void AppendUtf8(char32_t code, std::string& out) { EncodeUtf8(code, out); }

void ForEachHanjaEntry(std::string_view hanja_list,
                       const std::function<void(std::string_view reading, std::string_view hanja)>& each) {
  ForEachLine(hanja_list, [&](std::string_view line, size_t) {
    if (line.empty() || line[0] == '#') return;
    const size_t colon = line.find(':');
    const size_t colon2 = colon == std::string_view::npos ? colon : line.find(':', colon + 1);
    if (colon2 == std::string_view::npos) return;
    each(line.substr(0, colon), line.substr(colon + 1, colon2 - colon - 1));
  });
}

bool MakeKorTaggerDictText(std::string_view hunspell_dic, std::string_view hand_morphemes, std::string& text,
                           KorTaggerDictCounts& counts, std::string& error) {
  return MakeKorTaggerDictText(hunspell_dic, hand_morphemes, {}, {}, text, counts, error);
}

bool MakeKorTaggerDictText(std::string_view hunspell_dic, std::string_view hand_morphemes, std::string_view hanja_list,
                           std::string_view hand_readings, std::string& text, KorTaggerDictCounts& counts,
                           std::string& error, std::string_view plain_compounds) {
  struct Stem {
    std::string word;  // composed UTF-8
    const HunspellClass* word_class;
  };
  std::vector<Stem> stems;
  std::set<std::string> action_stems;   // verb stems ending in 하
  std::set<std::string> stative_stems;  // adjective stems ending in 하
  const std::string ha = "\xED\x95\x98";  // 하
  const std::string da = "\xEB\x8B\xA4";  // 다
  ForEachLine(hunspell_dic, [&](std::string_view untrimmed, size_t number) {
    const std::string_view line = Trim(untrimmed);
    const size_t slash = line.rfind('/');
    // The first line is the word count.
    if (number == 1 || line.empty() || slash == std::string_view::npos) return;
    const HunspellClass* word_class = FindClass(std::atoi(std::string(line.substr(slash + 1)).c_str()));
    if (word_class == nullptr) return;
    bool ok = false;
    std::string word;
    for (const char32_t c : ComposeHangul(DecodeUtf8(line.substr(0, slash), ok))) EncodeUtf8(c, word);
    if (!ok) {
      ++counts.skipped;
      return;
    }
    if (word_class->predicate) {
      if (word.size() <= da.size() || word.compare(word.size() - da.size(), da.size(), da) != 0) {
        ++counts.skipped;
        return;
      }
      word.resize(word.size() - da.size());
      if (word.size() > ha.size() && word.compare(word.size() - ha.size(), ha.size(), ha) == 0) {
        const std::string noun = word.substr(0, word.size() - ha.size());
        if (std::string(word_class->tag) == "vb") action_stems.insert(noun);
        if (std::string(word_class->tag) == "vj") stative_stems.insert(noun);
      }
    }
    stems.push_back({word, word_class});
  });

  // The pronunciation data derived from the dictionary's own words, the
  // Hanja list and the hand-written readings (lib/kor_readings.h).
  KorWordLists lists;
  for (const Stem& stem : stems) {
    if (!stem.word_class->predicate && stem.word_class->tag[0] == 'n') lists.nouns.insert(stem.word);
    if (stem.word_class->predicate) lists.predicates.insert(stem.word);
  }
  KorPronunciationData pronunciation;
  if (!MakeKorPronunciationData(lists, hanja_list, hand_readings, pronunciation, error, plain_compounds)) {
    error = "readings: " + error;
    return false;
  }
  counts.readings = static_cast<int>(pronunciation.readings.size());
  counts.hand_readings = pronunciation.hand_readings;
  std::map<std::string, std::string> compounds;  // Kimmo form -> boundary bits
  std::map<std::string, std::string> readings;   // Kimmo form -> reading in Kimmo form

  MorphemeMap map;
  for (const Stem& stem : stems) {
    std::string kimmo;
    if (!IsSyllableWord(stem.word) || !HangulToKimmo(stem.word, kimmo) || !Codable(kimmo)) {
      ++counts.skipped;
      continue;
    }
    std::string tag = stem.word_class->tag;
    // A noun that takes 하다 as a verb is an action noun, as an adjective a
    // stative noun.
    if (tag == "nc" && action_stems.count(stem.word) != 0) tag = "na";
    else if (tag == "nc" && stative_stems.count(stem.word) != 0) tag = "ns";
    const size_t syllables = stem.word.size() / 3;  // three UTF-8 bytes a syllable
    AddMorpheme(map, kimmo, {tag, StemFrequency(tag, syllables), stem.word_class->irr_class}, false);
    ++counts.stems_by_tag[tag];
    const auto cut = pronunciation.cuts.find(stem.word);
    if (cut != pronunciation.cuts.end()) compounds[kimmo] = cut->second;
    const auto reading = pronunciation.readings.find(stem.word);
    std::string reading_kimmo;
    if (reading != pronunciation.readings.end() && HangulToKimmo(reading->second, reading_kimmo)) {
      readings[kimmo] = reading_kimmo;
    }
  }

  // A word the stems lack with a hand-written reading, or a Sino-Korean word
  // the readings add: the word as a noun.
  std::set<std::string> added = pronunciation.added_words;
  added.insert(pronunciation.hand_words.begin(), pronunciation.hand_words.end());
  for (const std::string& word : added) {
    if (lists.nouns.count(word) != 0 || lists.predicates.count(word) != 0) continue;
    std::string kimmo;
    std::string reading_kimmo;
    if (!HangulToKimmo(word, kimmo) || !Codable(kimmo) ||
        !HangulToKimmo(pronunciation.readings[word], reading_kimmo)) {
      continue;
    }
    AddMorpheme(map, kimmo, {"nc", StemFrequency("nc", word.size() / 3), '0'}, false);
    ++counts.stems_by_tag["nc"];
    readings[kimmo] = reading_kimmo;
  }

  const bool hand_ok = ForEachEntryLine(
      hand_morphemes,
      [&](std::string_view line, std::string* message) {
        std::vector<std::string> parts;
        size_t from = 0;
        while (from < line.size()) {
          const size_t blank = line.find_first_of(" \t", from);
          const size_t stop = blank == std::string_view::npos ? line.size() : blank;
          if (stop > from) parts.emplace_back(line.substr(from, stop - from));
          from = stop + 1;
        }
        if (parts.size() < 3 || parts.size() > 4) {
          *message = "expected WORD TAG FREQUENCY [CLASS]";
          return false;
        }
        std::string kimmo;
        if (!HangulToKimmo(parts[0], kimmo) || !Codable(kimmo)) {
          *message = "not a Hangul morpheme: " + parts[0];
          return false;
        }
        const int frequency = std::atoi(parts[2].c_str());
        if (frequency < 1) {
          *message = "bad frequency " + parts[2];
          return false;
        }
        char irr_class = '0';
        if (parts.size() == 4) {
          if (parts[3].size() != 1 || std::string_view(kIrregularClasses).find(parts[3][0]) == std::string_view::npos) {
            *message = "bad irregular class " + parts[3];
            return false;
          }
          irr_class = parts[3][0];
        }
        AddMorpheme(map, kimmo, {parts[1], frequency, irr_class}, true);
        ++counts.hand_written;
        return true;
      },
      &error);
  if (!hand_ok) {
    error = "morphemes: " + error;
    return false;
  }

  text.clear();
  for (const auto& [kimmo, morphemes] : map) {
    text += kimmo;
    text += '\t';
    bool first_field = true;
    for (const Morpheme& m : morphemes) {
      if (!first_field) text += ' ';
      first_field = false;
      text += "T:" + m.tag + ":" + std::to_string(m.frequency);
      if (m.irr_class != '0') {
        text += ':';
        text += m.irr_class;
      }
    }
    // The compound cut after every morpheme field, which would clear it.
    const auto compound = compounds.find(kimmo);
    if (compound != compounds.end()) {
      text += " B:" + compound->second;
      ++counts.compounds;
    }
    const auto reading = readings.find(kimmo);
    if (reading != readings.end()) text += " R:" + reading->second;
    text += '\n';
    ++counts.entries;
  }
  if (!hanja_list.empty()) {
    text += kKorSinoLine;
    for (const char32_t c : SinoSyllables(hanja_list)) AppendUtf8(c, text);
    text += '\n';
  }
  return true;
}

bool MakeKorPrepDictText(std::string_view hand_list, std::string_view hanja_list, std::string& text,
                         int& hanja_words, std::string& error) {
  int english_words = 0;
  return MakeKorPrepDictText(hand_list, hanja_list, {}, text, hanja_words, english_words, error);
}

bool MakeKorPrepDictText(std::string_view hand_list, std::string_view hanja_list,
                         const std::map<std::string, std::string>& english_readings, std::string& text,
                         int& hanja_words, int& english_words, std::string& error) {
  english_words = 0;
  text.clear();
  hanja_words = 0;
  std::set<std::string> keys;
  const bool hand_ok = ForEachEntryLine(
      hand_list,
      [&](std::string_view line, std::string* message) {
        std::string cp949;
        if (!Utf8ToCp949(line, cp949)) {
          *message = "not CP949 text";
          return false;
        }
        const size_t tab = cp949.find('\t');
        if (tab == std::string::npos) {
          *message = "expected TYPE<TAB>KEY<TAB>READING";
          return false;
        }
        const size_t second = cp949.find('\t', tab + 1);
        // A word always spelled ('S') keeps the pronouncing dictionary's
        // reading too, which a name it is a piece of is read with (fastcgi:
        // fast, cgi; UnRTF: un, R T F). One that may be spelled ('N': US,
        // IT) does not, lest a piece of capitals read as the word (CPUs).
        const bool spelled = tab == 1 && cp949[0] == 'S';
        if (!spelled) keys.insert(cp949.substr(tab + 1, second == std::string::npos ? std::string::npos : second - tab - 1));
        text += cp949;
        // An item with no reading ('S', 'N') still takes its closing TAB.
        if (second == std::string::npos) text += '\t';
        text += '\n';
        return true;
      },
      &error);
  if (!hand_ok) {
    error = "preprocessing list: " + error;
    return false;
  }
  // The English words' readings the hand-made list does not give.
  for (const auto& [key, reading] : english_readings) {
    if (keys.count(key) != 0 || 1 + reading.size() > kKorTppFieldLimit ||
        key.size() + 1 + reading.size() + 2 > kKorTppRecordLimit) {
      continue;
    }
    keys.insert(key);
    text += "W\t" + key + "\t" + reading + "\n";
    ++english_words;
  }

  ForEachHanjaEntry(hanja_list, [&](std::string_view reading_utf8, std::string_view hanja_utf8) {
    std::string reading;
    std::string hanja;
    if (!Utf8ToCp949(reading_utf8, reading) || !Utf8ToCp949(hanja_utf8, hanja)) return;
    // Words of two to eight Hanja, read one syllable a character.
    if (hanja.size() < 4 || hanja.size() > 16 || hanja.size() != reading.size() || keys.count(hanja) != 0) return;
    bool all_hanja = true;
    bool differs = false;
    bool old_initial = false;
    for (size_t i = 0; i + 1 < hanja.size() && all_hanja; i += 2) {
      const auto code = static_cast<uint16_t>((static_cast<uint8_t>(hanja[i]) << 8) | static_cast<uint8_t>(hanja[i + 1]));
      const auto syllable =
          static_cast<uint16_t>((static_cast<uint8_t>(reading[i]) << 8) | static_cast<uint8_t>(reading[i + 1]));
      if (kor::get_codetype(code) != kor::kCodeHanja || (kor::get_codetype(syllable) != kor::kCodeHangul && kor::get_codetype(syllable) != kor::kCodeExtHangul)) {
        all_hanja = false;
      } else {
        // The first character is read with the initial-sound rule, as the
        // preprocessor reads it at the start of a word.
        const uint16_t own = i == 0 ? kor::WordInitialHanjaReading(code) : kor::HanjaReading(code);
        differs = differs || own != syllable;
        old_initial = old_initial || (i == 0 && kor::WordInitialSyllable(syllable) != syllable);
      }
    }
    // Words the characters' own readings already read are left to them; a
    // reading without the initial-sound rule (니유 beside 이유 for 理由) is
    // not the standard one.
    if (!all_hanja || !differs || old_initial) return;
    keys.insert(hanja);
    text += "H\t" + hanja + "\t" + reading + "\n";
    ++hanja_words;
  });
  return true;
}

bool SplitKorProsodyTrees(std::string_view text, std::vector<std::pair<std::string, std::string>>& trees,
                          std::string& error) {
  // The voice's tree files, "duration/pahyul.tree2" and so on, by slot.
  std::vector<std::string> paths;
  for (int32_t slot = 0; slot < kor::kKorTreeCount; ++slot) {
    const std::string_view file = kor::KorTreeFile(slot);
    paths.emplace_back(file.substr(0, file.rfind('.')));
  }
  std::map<std::string, std::string> found;
  std::string* current = nullptr;
  bool failed = false;
  ForEachLine(text, [&](std::string_view line, size_t number) {
    if (failed) return;
    if (line.substr(0, 3) == "== ") {
      const std::string path(Trim(line.substr(3)));
      bool known = false;
      for (const std::string& p : paths) known = known || p == path;
      if (!known || found.count(path) != 0) {
        error = "line " + std::to_string(number) + ": " + (known ? "a second tree " : "no tree of the voice is ") + path;
        failed = true;
        return;
      }
      current = &found[path];
      return;
    }
    if (current == nullptr) {
      if (Trim(line).empty() || line[0] == '#') return;
      error = "line " + std::to_string(number) + ": a tree before its \"== PATH\" line";
      failed = true;
      return;
    }
    *current += line;
    *current += '\n';
  });
  if (failed) return false;
  trees.clear();
  for (const std::string& path : paths) {
    const auto tree = found.find(path);
    if (tree == found.end()) {
      error = "no tree " + path;
      return false;
    }
    trees.emplace_back(path, tree->second);
  }
  return true;
}

}  // namespace qx::tools
