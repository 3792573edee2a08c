#include "lib/bre_espeak_lexicon.h"

#include <array>
#include <map>
#include <set>

#include "lang/bre/phone_set.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lib/eng_phone_scheme.h"

namespace qx::tools {
namespace {

// How a mnemonic's r-colouring is written: never, whenever no vowel or r
// follows (the vowels espeak-ng keeps for a written r: START, NORTH,
// SQUARE, NURSE and the r-coloured schwa), or only at the end of a word
// spelt with a final r (the weak vowels that stand for "-er", "-our",
// "-ure" as well as for plain schwas).
enum class Rhotic { kNone, kStrong, kWeakFinal };

struct Mnemonic {
  std::string_view text;
  const char* vowel;   // base name of a stressable vowel, or null
  const char* fixed;   // fixed phones otherwise ("AX0 L"), or null
  const char* second;  // a phone after the vowel ("AX0" of a triphthong)
  Rhotic rhotic;
};

// Longest mnemonics first where one is the prefix of another.
constexpr Mnemonic kMnemonics[] = {
    {"aI@", "AY", nullptr, "AX0", Rhotic::kWeakFinal},
    {"aI3", "AY", nullptr, "AX0", Rhotic::kWeakFinal},
    {"aU@", "AW", nullptr, "AX0", Rhotic::kWeakFinal},
    {"i@3", "IA", nullptr, nullptr, Rhotic::kStrong},
    {"oU#", "OW", nullptr, nullptr, Rhotic::kNone},
    {"@L", nullptr, "AX0 L", nullptr, Rhotic::kNone},
    {"@2", nullptr, "AX0", nullptr, Rhotic::kWeakFinal},
    {"@5", nullptr, "AX0", nullptr, Rhotic::kNone},
    {"3:", "ER", nullptr, nullptr, Rhotic::kStrong},
    {"a#", nullptr, "AX0", nullptr, Rhotic::kWeakFinal},
    {"aa", "AA", nullptr, nullptr, Rhotic::kNone},
    {"aI", "AY", nullptr, nullptr, Rhotic::kNone},
    {"aU", "AW", nullptr, nullptr, Rhotic::kNone},
    {"a~", "AE", nullptr, nullptr, Rhotic::kNone},
    {"A:", "AA", nullptr, nullptr, Rhotic::kNone},
    {"A@", "AA", nullptr, nullptr, Rhotic::kStrong},
    {"A~", "AA", nullptr, nullptr, Rhotic::kNone},
    {"e@", "EA", nullptr, nullptr, Rhotic::kStrong},
    {"eI", "EY", nullptr, nullptr, Rhotic::kNone},
    {"e#", "EH", nullptr, nullptr, Rhotic::kNone},
    {"E~", "EH", nullptr, nullptr, Rhotic::kNone},
    {"I2", "IH", nullptr, nullptr, Rhotic::kNone},
    {"I#", "IH", nullptr, nullptr, Rhotic::kNone},
    {"i:", "II", nullptr, nullptr, Rhotic::kNone},
    {"i@", "IA", nullptr, nullptr, Rhotic::kWeakFinal},
    {"O:", "OO", nullptr, nullptr, Rhotic::kNone},
    {"O@", "OO", nullptr, nullptr, Rhotic::kStrong},
    {"o@", "OO", nullptr, nullptr, Rhotic::kStrong},
    {"O~", "OH", nullptr, nullptr, Rhotic::kNone},
    {"OI", "OY", nullptr, nullptr, Rhotic::kNone},
    {"oU", "OW", nullptr, nullptr, Rhotic::kNone},
    {"U@", "UA", nullptr, nullptr, Rhotic::kWeakFinal},
    {"u:", "UU", nullptr, nullptr, Rhotic::kNone},
    {"V~", "AH", nullptr, nullptr, Rhotic::kNone},
    {"tS", nullptr, "CH", nullptr, Rhotic::kNone},
    {"dZ", nullptr, "JH", nullptr, Rhotic::kNone},
    {"n-", nullptr, "AX0 N", nullptr, Rhotic::kNone},
    {"l-", nullptr, "AX0 L", nullptr, Rhotic::kNone},
    {"r-", nullptr, "R", nullptr, Rhotic::kNone},
    {"@", nullptr, "AX0", nullptr, Rhotic::kWeakFinal},
    {"3", nullptr, "AX0", nullptr, Rhotic::kStrong},
    {"a", "AE", nullptr, nullptr, Rhotic::kNone},
    {"E", "EH", nullptr, nullptr, Rhotic::kNone},
    {"I", "IH", nullptr, nullptr, Rhotic::kNone},
    {"i", "IY", nullptr, nullptr, Rhotic::kNone},
    {"0", "OH", nullptr, nullptr, Rhotic::kNone},
    {"U", "UH", nullptr, nullptr, Rhotic::kNone},
    {"V", "AH", nullptr, nullptr, Rhotic::kNone},
    {"p", nullptr, "P", nullptr, Rhotic::kNone},
    {"b", nullptr, "B", nullptr, Rhotic::kNone},
    {"t", nullptr, "T", nullptr, Rhotic::kNone},
    {"d", nullptr, "D", nullptr, Rhotic::kNone},
    {"k", nullptr, "K", nullptr, Rhotic::kNone},
    {"g", nullptr, "G", nullptr, Rhotic::kNone},
    {"f", nullptr, "F", nullptr, Rhotic::kNone},
    {"v", nullptr, "V", nullptr, Rhotic::kNone},
    {"T", nullptr, "TH", nullptr, Rhotic::kNone},
    {"D", nullptr, "DH", nullptr, Rhotic::kNone},
    {"s", nullptr, "S", nullptr, Rhotic::kNone},
    {"z", nullptr, "Z", nullptr, Rhotic::kNone},
    {"S", nullptr, "SH", nullptr, Rhotic::kNone},
    {"Z", nullptr, "ZH", nullptr, Rhotic::kNone},
    {"h", nullptr, "HH", nullptr, Rhotic::kNone},
    {"m", nullptr, "M", nullptr, Rhotic::kNone},
    {"n", nullptr, "N", nullptr, Rhotic::kNone},
    {"N", nullptr, "NG", nullptr, Rhotic::kNone},
    {"l", nullptr, "L", nullptr, Rhotic::kNone},
    {"r", nullptr, "R", nullptr, Rhotic::kNone},
    {"w", nullptr, "W", nullptr, Rhotic::kNone},
    {"j", nullptr, "Y", nullptr, Rhotic::kNone},
    {"x", nullptr, "K", nullptr, Rhotic::kNone},
    {"L", nullptr, "L", nullptr, Rhotic::kNone},
};

// Marks that carry no phone: syllable breaks, optional-syllable marks,
// pauses and the blank between the words of a multi-word reading.
constexpr std::string_view kIgnored = ";-_|?! ";

uint8_t Code(std::string_view name) { return bre::PhoneCodeOf(name); }

void AppendNames(std::string_view names, std::vector<uint8_t>* phones) {
  while (!names.empty()) {
    const size_t blank = names.find(' ');
    phones->push_back(Code(names.substr(0, blank)));
    names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
  }
}

// The vowel with its stress digit. A stressed reduced vowel takes its full
// counterpart (i: II, u: the stressed UU); the unstressed happY vowel is
// IY0, the unstressed u after a y sound UW0.
std::string VowelName(std::string_view base, int stress, bool after_y) {
  if (base == "IY") return stress == 0 ? "IY0" : "II" + std::to_string(stress);
  if (base == "UH" && stress == 0 && after_y) return "UW0";
  return std::string(base) + std::to_string(stress);
}

// Whether the spelling ends in a written r, with at most a plural or past
// ending after it: car, care, cars, cared, father's.
bool EndsWithWrittenR(std::string_view word) {
  for (const std::string_view ending : {"", "e", "s", "es", "d", "ed", "'s", "s'"}) {
    if (word.size() > ending.size() && word.ends_with(ending) && word[word.size() - ending.size() - 1] == 'r') {
      return true;
    }
  }
  return false;
}

bool IsSuffixConsonant(uint8_t code) {
  return code == Code("S") || code == Code("Z") || code == Code("D") || code == Code("T");
}

// Replaces the LOT vowel "0" of each "<consonant>0n" (with a stress mark
// between them or not) by the STRUT vowel "V".
void StrutBetween(char consonant, std::string* transcription, bool first_only) {
  for (size_t at = 0; (at = transcription->find(consonant, at)) != std::string::npos; ++at) {
    size_t vowel = at + 1;
    if (vowel < transcription->size() && ((*transcription)[vowel] == '\'' || (*transcription)[vowel] == ',')) ++vowel;
    if (vowel + 1 < transcription->size() && (*transcription)[vowel] == '0' && (*transcription)[vowel + 1] == 'n') {
      (*transcription)[vowel] = 'V';
      if (first_only) return;
    }
  }
}

}  // namespace

std::string ReceivedPronunciationOf(std::string_view word, std::string_view transcription) {
  std::string text(transcription);
  // espeak-ng's data gives "one" and the words made with it the LOT vowel
  // of northern and older speech (w'0n); Received Pronunciation says them,
  // and "none", with STRUT. "on", "gone" and "quantity" keep LOT: they
  // are not spelt with "one" or "once".
  if (word.find("one") != std::string_view::npos || word.find("once") != std::string_view::npos) {
    StrutBetween('w', &text, false);
  }
  if (word.starts_with("none")) StrutBetween('n', &text, true);
  // espeak-ng's data gives the BATH vowel before "nt" to words Received
  // Pronunciation says with TRAP ("banter", "pantomime", "Canterbury",
  // "Atlantic"); those that take BATH there are the few stems below. Before
  // "nch" ("branch") BATH stays.
  constexpr std::string_view kBathStems[] = {"advant", "vantage", "aunt",    "can't",  "chant",
                                             "grant",  "plant",   "slant",   "shan't", "commandant"};
  bool bath = false;
  for (const std::string_view stem : kBathStems) bath = bath || word.find(stem) != std::string_view::npos;
  for (size_t at = 0; !bath && (at = text.find("aant", at)) != std::string::npos;) {
    if (at + 4 < text.size() && text[at + 4] == 'S') {
      at += 4;
      continue;
    }
    text.erase(at, 1);
  }
  return text;
}

bool BritishPhonesOfEspeak(std::string_view word, std::string_view espeak, std::vector<uint8_t>* phones,
                           std::string* error) {
  phones->clear();
  const std::string received = ReceivedPronunciationOf(word, espeak);
  const std::string_view transcription = received;
  struct Pending {
    size_t after;  // the RX goes after this many phones
    Rhotic rhotic;
  };
  std::vector<Pending> r_candidates;
  int stress = 0;
  size_t at = 0;
  while (at < transcription.size()) {
    const char c = transcription[at];
    if (c == '\'' || c == ',') {
      stress = c == '\'' ? 1 : 2;
      ++at;
      continue;
    }
    if (c == '=' || c == '\r') {
      ++at;
      continue;
    }
    if (kIgnored.find(c) != std::string_view::npos) {
      ++at;
      continue;
    }
    const Mnemonic* found = nullptr;
    for (const Mnemonic& m : kMnemonics) {
      if (transcription.substr(at).starts_with(m.text)) {
        found = &m;
        break;
      }
    }
    if (found == nullptr) {
      *error = "unknown mnemonic \"" + std::string(transcription.substr(at, 2)) + "\"";
      return false;
    }
    at += found->text.size();
    // A nasal mark after a vowel only colours it.
    if (at < transcription.size() && transcription[at] == '~') ++at;
    if (found->vowel != nullptr) {
      const bool after_y = !phones->empty() && phones->back() == Code("Y");
      phones->push_back(Code(VowelName(found->vowel, stress, after_y)));
      stress = 0;
    } else {
      AppendNames(found->fixed, phones);
      if (Code(std::string_view(found->fixed).substr(0, 3)) == Code("AX0")) stress = 0;
    }
    if (found->second != nullptr) AppendNames(found->second, phones);
    if (found->rhotic != Rhotic::kNone) r_candidates.push_back({phones->size(), found->rhotic});
  }
  bool vowel = false;
  for (const uint8_t code : *phones) {
    if (code == 0) {
      *error = "a phone name outside the British set";
      return false;
    }
    vowel = vowel || bre::IsVowelCode(code);
  }
  if (!vowel) {
    *error = "no vowel";
    return false;
  }
  // The written r after a vowel that nothing vowel-like follows becomes RX.
  std::vector<uint8_t> out;
  size_t copied = 0;
  for (const Pending& candidate : r_candidates) {
    out.insert(out.end(), phones->begin() + static_cast<std::ptrdiff_t>(copied),
               phones->begin() + static_cast<std::ptrdiff_t>(candidate.after));
    copied = candidate.after;
    const bool at_end = candidate.after == phones->size();
    const uint8_t next = at_end ? 0 : (*phones)[candidate.after];
    if (!at_end && (bre::IsVowelCode(next) || next == Code("R"))) continue;
    bool write = candidate.rhotic == Rhotic::kStrong;
    if (candidate.rhotic == Rhotic::kWeakFinal) {
      bool only_suffix = true;
      for (size_t k = candidate.after; k < phones->size(); ++k) only_suffix = only_suffix && IsSuffixConsonant((*phones)[k]);
      write = only_suffix && phones->size() - candidate.after <= 1 && EndsWithWrittenR(word);
    }
    if (write) out.push_back(Code("RX"));
  }
  out.insert(out.end(), phones->begin() + static_cast<std::ptrdiff_t>(copied), phones->end());
  // A plural's or a verb's -s after a voiceless consonant is voiceless,
  // where espeak-ng's data writes z after f ("graphs" gr'aafz).
  const size_t n = out.size();
  if (n >= 2 && out[n - 1] == Code("Z")) {
    for (const char* voiceless : {"P", "T", "K", "F", "TH"}) {
      if (out[n - 2] == Code(voiceless)) out[n - 1] = Code("S");
    }
  }
  *phones = std::move(out);
  return true;
}

namespace {

// Calls `read` on every line of the text that is not empty (without its line
// feed and a carriage return before it), counting it; `read` answers whether
// the line gave an entry, else the line counts as skipped.
template <typename Read>
void ReadEntryLines(std::string_view text, SourceStats* stats, Read read) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    ++stats->lines;
    if (read(line)) {
      ++stats->entries;
    } else {
      ++stats->skipped;
    }
  }
}

}  // namespace

std::vector<CmuEntry> ReadEspeakLexicon(std::string_view text, SourceStats* stats) {
  std::vector<CmuEntry> entries;
  ReadEntryLines(text, stats, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    std::string error;
    CmuEntry entry;
    if (tab == std::string_view::npos || tab == 0 ||
        !BritishPhonesOfEspeak(line.substr(0, tab), line.substr(tab + 1), &entry.phones, &error)) {
      return false;
    }
    entry.word = std::string(line.substr(0, tab));
    entries.push_back(std::move(entry));
    return true;
  });
  return entries;
}

std::string HomographCarrier(std::string_view word, std::string_view tag) {
  if (tag == "n" || tag == "j") return "the";
  // A verb form in -s is a third person's ("he lives", "he conflicts"):
  // after "to" espeak-ng reads it as the plural noun.
  if (tag == "v") return word.ends_with('s') && !word.ends_with("ss") ? "he" : "to";
  if (tag == "v_p") return "had";
  return {};
}

std::vector<FestivalEntry> ReadEspeakHomographs(std::string_view text, SourceStats* stats) {
  std::vector<FestivalEntry> entries;
  ReadEntryLines(text, stats, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    const size_t second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
    // The carrier is the transcription's first word.
    const size_t blank = second == std::string_view::npos ? second : line.find(' ', second + 1);
    FestivalEntry entry;
    std::string error;
    if (tab == 0 || blank == std::string_view::npos || second == tab + 1 ||
        !BritishPhonesOfEspeak(line.substr(0, tab), line.substr(blank + 1), &entry.phones, &error)) {
      return false;
    }
    entry.word = std::string(line.substr(0, tab));
    entry.tag = std::string(line.substr(tab + 1, second - tab - 1));
    entries.push_back(std::move(entry));
    return true;
  });
  return entries;
}

namespace {

// The British vowel of a US vowel base at a stress (the reduced US AH0 is
// the schwa AX0; unstressed IY and UW are the happY and the weak u vowel).
std::string BritishVowelOfUs(std::string_view base, int stress) {
  if (base == "AH" && stress == 0) return "AX0";
  if (base == "IY") return stress == 0 ? "IY0" : "II" + std::to_string(stress);
  if (base == "UW") return stress == 0 ? "UW0" : "UU" + std::to_string(stress);
  if (base == "AA") return "OH" + std::to_string(stress);
  if (base == "AO") return "OO" + std::to_string(stress);
  return std::string(base) + std::to_string(stress);
}

struct Sound {
  size_t at;     // position in the phone string
  bool vowel;
};

// The positions of the vowels and of the consonants other than r of a
// phone string (an r, spoken or not, has no US counterpart to pair with).
std::vector<Sound> Sounds(const std::vector<uint8_t>& phones, const EngPhoneScheme& scheme) {
  std::vector<Sound> sounds;
  for (size_t i = 0; i < phones.size(); ++i) {
    const std::string_view base = scheme.BaseOf(phones[i]);
    if (base == "R" || base == "RX") continue;
    sounds.push_back({i, scheme.IsVowel(phones[i])});
  }
  return sounds;
}

int StressOf(uint8_t code, const EngPhoneScheme& scheme) {
  const std::string_view name = scheme.phones[code - 1];
  return scheme.IsVowel(code) ? name.back() - '0' : -1;
}

// How well a British reading matches a US reading sound by sound: the
// consonants alike, the vowels' stresses and, apart, the vowels' qualities.
int Agreement(const std::vector<uint8_t>& british, const std::vector<Sound>& b, const std::vector<uint8_t>& us,
              const std::vector<Sound>& u) {
  const EngPhoneScheme& bs = BritishPhoneScheme();
  const EngPhoneScheme& usc = UsPhoneScheme();
  int score = 0;
  for (size_t k = 0; k < b.size(); ++k) {
    const uint8_t bc = british[b[k].at];
    const uint8_t uc = us[u[k].at];
    if (!b[k].vowel) {
      if (bs.BaseOf(bc) == usc.BaseOf(uc)) ++score;
      continue;
    }
    if (StressOf(bc, bs) == StressOf(uc, usc)) ++score;
    std::string quality = BritishVowelOfUs(usc.BaseOf(uc), StressOf(uc, usc));
    quality.pop_back();
    if (quality == bs.BaseOf(bc)) ++score;
  }
  return score;
}

// The British reading of the US reading `other` made from the British
// reading `british` of the US reading `same`: each sound where the two US
// readings agree keeps its British phone; a vowel where they differ takes
// the stress of `other` (a full British vowel for a reduced one that takes
// stress, the schwa for a US schwa, the US vowel in British form where the
// quality changes), a consonant where they differ the consonant of `other`.
// Empty when the sounds do not pair up one for one.
std::vector<uint8_t> Derive(const std::vector<uint8_t>& british, const std::vector<uint8_t>& same,
                            const std::vector<uint8_t>& other) {
  const EngPhoneScheme& bs = BritishPhoneScheme();
  const EngPhoneScheme& usc = UsPhoneScheme();
  const std::vector<Sound> b = Sounds(british, bs);
  const std::vector<Sound> u = Sounds(same, usc);
  const std::vector<Sound> o = Sounds(other, usc);
  if (b.size() != u.size() || u.size() != o.size()) return {};
  std::vector<uint8_t> out = british;
  for (size_t k = 0; k < b.size(); ++k) {
    if (b[k].vowel != u[k].vowel || u[k].vowel != o[k].vowel) return {};
    const uint8_t uc = same[u[k].at];
    const uint8_t oc = other[o[k].at];
    if (uc == oc) continue;
    if (!o[k].vowel) {
      // Only a consonant the British reading shares with the first may change.
      if (bs.BaseOf(british[b[k].at]) != usc.BaseOf(uc)) return {};
      const uint8_t consonant = Code(usc.BaseOf(oc));
      if (consonant == 0) return {};
      out[b[k].at] = consonant;
      continue;
    }
    const int stress = StressOf(oc, usc);
    const std::string_view other_base = usc.BaseOf(oc);
    std::string name;
    const std::string_view british_base = bs.BaseOf(british[b[k].at]);
    const bool reduced = british_base == "AX" || british_base == "IY" || british_base == "UW";
    if ((other_base == "AH" && stress == 0) || other_base != usc.BaseOf(uc) || (reduced && stress > 0)) {
      name = BritishVowelOfUs(other_base, stress);
    } else if (stress == 0 && british_base == "II") {
      name = "IY0";
    } else {
      name = std::string(british_base) + std::to_string(stress);
    }
    const uint8_t code = Code(name);
    if (code == 0) return {};
    out[b[k].at] = code;
  }
  return out;
}

}  // namespace

int CompleteBritishHomographs(std::vector<FestivalEntry>* british, const std::vector<FestivalEntry>& us) {
  std::map<std::string, std::vector<FestivalEntry*>> by_word;
  for (FestivalEntry& entry : *british) by_word[entry.word].push_back(&entry);
  std::map<std::pair<std::string, std::string>, const FestivalEntry*> us_reading;
  for (const FestivalEntry& entry : us) {
    std::string word = entry.word;
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    us_reading.emplace(std::make_pair(word, entry.tag), &entry);
  }
  int derived = 0;
  for (const auto& [word, readings] : by_word) {
    bool alike = readings.size() > 1;
    for (const FestivalEntry* reading : readings) alike = alike && reading->phones == readings[0]->phones;
    if (!alike) continue;
    std::vector<const FestivalEntry*> us_readings;
    for (const FestivalEntry* reading : readings) {
      const auto found = us_reading.find({word, reading->tag});
      us_readings.push_back(found == us_reading.end() ? nullptr : found->second);
    }
    // The US reading the British one stands for: the one it agrees with
    // best, alone; on a tie nothing is derived.
    const std::vector<uint8_t> phones = readings[0]->phones;
    const std::vector<Sound> b = Sounds(phones, BritishPhoneScheme());
    int best = -1;
    size_t best_at = 0;
    bool tie = false;
    for (size_t i = 0; i < us_readings.size(); ++i) {
      if (us_readings[i] == nullptr) continue;
      const std::vector<Sound> u = Sounds(us_readings[i]->phones, UsPhoneScheme());
      if (u.size() != b.size()) continue;
      const int score = Agreement(phones, b, us_readings[i]->phones, u);
      tie = score == best ? true : (score > best ? false : tie);
      if (score > best) {
        best = score;
        best_at = i;
      }
    }
    if (best < 0 || tie) continue;
    const std::vector<uint8_t>& same = us_readings[best_at]->phones;
    for (size_t i = 0; i < readings.size(); ++i) {
      if (i == best_at || us_readings[i] == nullptr || us_readings[i]->phones == same) continue;
      std::vector<uint8_t> other = Derive(phones, same, us_readings[i]->phones);
      if (other.empty() || other == phones) continue;
      readings[i]->phones = std::move(other);
      ++derived;
    }
  }
  return derived;
}

}  // namespace qx::tools

namespace qx::tools {
namespace {

// The letter names A to Z: the CMU dictionary's, by phone base (a spelled
// headword is matched whatever its stresses), and the British ones, '#'
// standing for the stress the US reading gives that vowel.
constexpr std::string_view kUsLetters[] = {
    "EY",   "B IY", "S IY", "D IY", "IY",   "EH F",           "JH IY", "EY CH", "AY",   "JH EY", "K EY", "EH L", "EH M",
    "EH N", "OW",   "P IY", "K Y UW", "AA R", "EH S", "T IY", "Y UW",  "V IY", "D AH B AH L Y UW", "EH K S", "W AY",
    "Z IY",
};
constexpr std::string_view kBritishLetters[] = {
    "EY#",   "B II#", "S II#", "D II#", "II#",   "EH# F",          "JH II#", "EY# CH", "AY#",  "JH EY#", "K EY#",
    "EH# L", "EH# M", "EH# N", "OW#",   "P II#", "K Y UU#",        "AA# RX", "EH# S",  "T II#", "Y UU#", "V II#",
    "D AH# B AX0 L Y UU0",  "EH# K S", "W AY#", "Z EH# D",
};

// A British reading without its stress digits (the unstressed IY and UW as
// the stressed II and UU).
std::string StressFree(const std::vector<uint8_t>& phones) {
  std::string text;
  for (const uint8_t code : phones) {
    if (!text.empty()) text += ' ';
    const std::string_view base = BritishPhoneScheme().BaseOf(code);
    text += base == "IY" ? "II" : base == "UW" ? "UU" : base;
  }
  return text;
}

// The phone bases of a US reading, blank-separated.
std::string UsBases(const std::vector<uint8_t>& phones) {
  std::string text;
  for (const uint8_t code : phones) {
    if (!text.empty()) text += ' ';
    text += UsPhoneScheme().BaseOf(code);
  }
  return text;
}

// The British reading of a word's letters spelled with the stresses of its
// US reading, vowel by vowel; empty when the word is not made of letters
// alone or the vowels do not pair up.
std::vector<uint8_t> BritishSpelling(std::string_view word, const std::vector<uint8_t>& us) {
  std::vector<int> stresses;
  for (const uint8_t code : us) {
    if (UsPhoneScheme().IsVowel(code)) stresses.push_back(StressOf(code, UsPhoneScheme()));
  }
  std::vector<uint8_t> phones;
  size_t vowel = 0;
  for (const char c : word) {
    if (c < 'a' || c > 'z') return {};
    std::string_view names = kBritishLetters[c - 'a'];
    while (!names.empty()) {
      const size_t blank = names.find(' ');
      std::string name(names.substr(0, blank));
      names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
      const bool open = name.back() == '#';
      if (open || (name.back() >= '0' && name.back() <= '2')) {
        if (vowel == stresses.size()) return {};
        const int stress = stresses[vowel++];
        name.pop_back();
        if (open && stress == 0 && (name == "II" || name == "UU")) name = name == "II" ? "IY" : "UW";
        name += std::to_string(open ? stress : 0);
      }
      phones.push_back(Code(name));
    }
  }
  return vowel == stresses.size() ? phones : std::vector<uint8_t>();
}

}  // namespace

int SpellBritishInitialisms(std::vector<CmuEntry>* british, const std::vector<CmuEntry>& us) {
  std::map<std::string_view, const CmuEntry*> spelled;  // US headwords whose first reading is their letters
  for (const CmuEntry& entry : us) {
    if (entry.variant != 1 || entry.word.size() < 2) continue;
    std::string letters;
    for (const char c : entry.word) {
      if (c < 'a' || c > 'z') {
        letters.clear();
        break;
      }
      if (!letters.empty()) letters += ' ';
      letters.append(kUsLetters[c - 'a']);
    }
    if (!letters.empty() && UsBases(entry.phones) == letters) spelled.emplace(entry.word, &entry);
  }
  int replaced = 0;
  for (CmuEntry& entry : *british) {
    if (!spelled.contains(entry.word)) continue;
    const std::vector<uint8_t> letters = BritishSpelling(entry.word, spelled.at(entry.word)->phones);
    if (letters.empty() || StressFree(letters) == StressFree(entry.phones)) continue;
    entry.phones = std::move(letters);
    ++replaced;
  }
  return replaced;
}

namespace {

// The British vowel of a US vowel in a name whose stress is moved: an
// unstressed US AA, AH or ER is the schwa, a stressed AA the PALM vowel
// (names written with a: "Alcaraz"), the others as in BritishVowelOfUs.
std::string NameVowelOfUs(std::string_view base, int stress) {
  if (stress == 0 && (base == "AA" || base == "AH" || base == "ER")) return "AX0";
  if (base == "AA" || base == "ER") return std::string(base) + std::to_string(stress);
  return BritishVowelOfUs(base, stress);
}

// The readings' vowel positions; false when they differ in number.
bool PairVowels(const std::vector<uint8_t>& british, const std::vector<uint8_t>& us, std::vector<size_t>* b,
                std::vector<size_t>* u) {
  for (size_t i = 0; i < british.size(); ++i) {
    if (BritishPhoneScheme().IsVowel(british[i])) b->push_back(i);
  }
  for (size_t i = 0; i < us.size(); ++i) {
    if (UsPhoneScheme().IsVowel(us[i])) u->push_back(i);
  }
  return !b->empty() && b->size() == u->size();
}

}  // namespace

int StressUnlistedWordsAsListed(std::vector<CmuEntry>* british, const std::vector<CmuEntry>& us,
                                const std::set<std::string>& british_words) {
  const EngPhoneScheme& bs = BritishPhoneScheme();
  const EngPhoneScheme& usc = UsPhoneScheme();
  std::map<std::string_view, const CmuEntry*> first_reading;
  for (const CmuEntry& entry : us) {
    if (entry.variant == 1) first_reading.emplace(entry.word, &entry);
  }
  int changed = 0;
  for (CmuEntry& entry : *british) {
    if (british_words.contains(entry.word) || entry.word.find('-') != std::string::npos) continue;
    const auto found = first_reading.find(entry.word);
    if (found == first_reading.end()) continue;
    const std::vector<uint8_t>& listed = found->second->phones;
    std::vector<size_t> b, u;
    if (!PairVowels(entry.phones, listed, &b, &u)) continue;
    size_t british_primary = b.size(), us_primary = u.size();
    for (size_t k = b.size(); k-- > 0;) {
      if (StressOf(entry.phones[b[k]], bs) == 1) british_primary = k;
      if (StressOf(listed[u[k]], usc) == 1) us_primary = k;
    }
    // A first vowel the CMU dictionary stresses at all marks a prefix or a
    // compound ("bio", "telepath", "in-laws"), whose first part British
    // speech stresses as espeak-ng does.
    if (british_primary == b.size() || us_primary == u.size() || us_primary <= british_primary ||
        StressOf(listed[u[0]], usc) != 0) {
      continue;
    }
    std::vector<uint8_t> phones = entry.phones;
    bool mapped = true;
    for (size_t k = 0; k < b.size() && mapped; ++k) {
      const int stress = StressOf(listed[u[k]], usc);
      if (stress == StressOf(phones[b[k]], bs)) continue;
      const uint8_t code = Code(NameVowelOfUs(usc.BaseOf(listed[u[k]]), stress));
      mapped = code != 0;
      phones[b[k]] = code;
    }
    if (!mapped) continue;
    entry.phones = std::move(phones);
    ++changed;
  }
  return changed;
}

std::set<std::string> ReadBritishWordList(std::string_view text) {
  static constexpr char kPlain[] = "aaaaaaaceeeeiiiidnooooo?ouuuuytsaaaaaaaceeeeiiiidnooooo?ouuuuyty";
  static_assert(sizeof(kPlain) == 65);
  std::set<std::string> words;
  std::string word;
  for (size_t k = 0; k <= text.size(); ++k) {
    const auto byte = k < text.size() ? static_cast<unsigned char>(text[k]) : '\n';
    const auto next = k + 1 < text.size() ? static_cast<unsigned char>(text[k + 1]) : 0;
    if (byte == '\n' || byte == '\r') {
      if (!word.empty()) words.insert(word);
      word.clear();
    } else if (byte == 0xC3 && next >= 0x80 && next <= 0xBF) {
      word += kPlain[next - 0x80];
      ++k;
    } else {
      word += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
  }
  return words;
}

int MarkBritishOnlyShortWords(std::vector<EngDictEntry>* entries, const std::vector<CmuEntry>& us) {
  std::set<std::string_view> us_words;
  for (const CmuEntry& entry : us) us_words.insert(entry.word);
  int marked = 0;
  for (EngDictEntry& entry : *entries) {
    const std::string_view word = entry.word;
    if (word.size() < 2 || word.size() > 3 || us_words.contains(word)) continue;
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) continue;
    entry.flags |= eng::kDictValueTypeA;
    ++marked;
  }
  return marked;
}

}  // namespace qx::tools
