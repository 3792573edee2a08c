// qx_cfrdata: builds the French common data from open sources.
//
//   qx_cfrdata words DIC AFF OUT
//       the word forms of the Hunspell dictionary, one a line in UTF-8 (the
//       list espeak-ng reads)
//   qx_cfrdata build ROOT DIC AFF WORDS SPOKEN CSPOKEN HWORDS HSPOKEN
//                    ENGLISH ESPOKEN HAND CMU COMMON
//       ROOT/data-common/dict-cfr/ (the pronunciation dictionary, the word
//       list "wab.txt2", the break-index and schwa trees) and
//       ROOT/data-common/userdict/userdict_cfr.csv (from HAND), where WORDS
//       is the list of "words", SPOKEN espeak-ng's "-x" rendering of each of
//       its lines followed by " ami" (a vowel, so that a liaison consonant
//       shows), CSPOKEN that of each line followed by " papa" (a consonant:
//       the word's own pronunciation), HWORDS the words in 'h' and HSPOKEN the
//       rendering of "les " before each of them (a silent liaison there is an
//       aspirated h), ENGLISH the English dictionary's words (lower case, one
//       a line) and ESPOKEN the rendering of each followed by " papa": the
//       English words espeak-ng reads as English enter the dictionary with
//       that reading, and a form of WORDS takes an English reading only when
//       it is one of them. A line of one word is taken as it is. HAND also
//       holds "pronunciations.txt": words whose usual reading is not
//       espeak-ng's, and names it does not know, and "english_pieces.txt":
//       pieces of program names with their English reading in the CMU
//       dictionary's phones ("utils"), and "french_names.txt": names Québec
//       says in French though English lists hold them ("Donald"), one a
//       line. CMU is the CMU dictionary
//       (the npm module) and COMMON an English word list (one a line): a
//       common English word (in lower case in COMMON) that espeak-ng reads
//       by its French rules takes the CMU pronunciation unless it is spelled
//       as a French word or name is, and so does an English name the French
//       dictionary lacks ("Roberts", "Kirkland"). An entry of a common
//       English word says whether its reading is English, or keeps the
//       English reading beside a French one ("main"), which the analyser
//       says among English words. HAND's "name_endings.txt" lists the
//       words both languages hold that glued names of commands and packages
//       end with ("date" of "ntpdate", "scan", "trace"), one a line: their
//       English reading is marked as the one glued names end with.
//   qx_cfrdata endings OUT DIC AFF WORDS SPOKEN CSPOKEN HWORDS HSPOKEN
//                      ENGLISH ESPOKEN HAND CMU COMMON NAMES
//       OUT (HAND's "name_endings.txt" as the build reads it) from the
//       build's sources and NAMES, the names of a machine's commands,
//       manual pages and packages (one a line): a word both languages hold
//       that ends three glued names or more there as their last piece.
//   qx_cfrdata letters ROOT CMU WORDS ENGLISH
//       ROOT/data-common/dict-cfr/engletters.tree3 (the English letter
//       trees, from CMU) and engshape.txt (the English shape table, from the
//       forms of WORDS and the words of ENGLISH that WORDS lacks).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/runtime/language.h"
#include "lang/cfr/analysis/accents.h"
#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/english_shape.h"
#include "lang/cfr/analysis/english_words.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/analysis/tagger_dict.h"
#include "lang/cfr/cfr_language.h"
#include "lib/cfr_dict_writer.h"
#include "lib/cfr_english_shape.h"
#include "lib/cfr_fixture_data.h"
#include "lib/cfr_letter_trees.h"
#include "lib/cfr_lexicon.h"
#include "lib/cfr_name_endings.h"
#include "lib/eng_sources.h"
#include "lib/tool_files.h"
#include "lib/tree_writer.h"

namespace {

namespace fs = std::filesystem;
using qx::tools::CfrForm;

// Words are at most 29 characters in the preprocessor's word records.
constexpr size_t kMaxWordLength = 29;
// A word is learnt as one glued names end with when it ends this many of
// the machine's glued names or more.
constexpr int kMinNamesPerEnding = 3;

// The break-index tree, made by hand: the score only decides whether a
// minor break goes before "et"; a joint with at least four words before it
// and three after it in its phrase gets one. Features 8 and 9 count the
// words before and after the joint.
constexpr char kBreakTree[] =
    "tree features 11\n"
    "  feature 8 >= 4\n"
    "    feature 9 >= 3\n"
    "      leaf 600\n"
    "      leaf 100\n"
    "    leaf 100\n";

// The schwa tree, made by hand: a word that ends in two consonants before a
// word that starts with a consonant sounds its final e ("quatre
// personnes", "arbre vert"). Feature 1 is the base phone before the last
// one; the set holds the consonant bases (the glides among them).
constexpr char kSchwaTree[] =
    "tree features 5\n"
    "  feature 1 in {11 12 13 14 15 24 25 26 30 31 32 33 34 35 36 37 44 45 46 47 48 49 50 51 57 58 59 63 64}\n"
    "    leaf 600\n"
    "    leaf 100\n";

using qx::tools::ReadFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Expand(const std::string& dic_path, const std::string& aff_path, std::vector<CfrForm>* forms) {
  std::string dic;
  std::string aff;
  if (!ReadFile(dic_path, &dic) || !ReadFile(aff_path, &aff)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read %s or %s\n", dic_path.c_str(), aff_path.c_str());
    return false;
  }
  std::string error;
  if (!qx::tools::ExpandFrenchHunspell(dic, aff, kMaxWordLength, forms, &error)) {
    std::fprintf(stderr, "qx_cfrdata: %s\n", error.c_str());
    return false;
  }
  return true;
}

int Words(int argc, char** argv) {
  if (argc != 5) return 2;
  std::vector<CfrForm> forms;
  if (!Expand(argv[2], argv[3], &forms)) return 1;
  std::ofstream out(argv[4], std::ios::binary);
  for (const CfrForm& form : forms) out << qx::tools::Windows1252ToUtf8(form.word) << '\n';
  if (!out) {
    std::fprintf(stderr, "qx_cfrdata: cannot write %s\n", argv[4]);
    return 1;
  }
  std::fprintf(stderr, "qx_cfrdata: %zu word forms\n", forms.size());
  return 0;
}

// The word of a "WORD ami" rendering (`follower` "am'i") or of a "WORD papa"
// one ("pap'a"), or of a word's own; empty when a rendering of several words
// does not end in that of the follower, or when the word's part holds a blank.
std::string FirstWord(const std::string& line, std::string_view follower) {
  std::string text = line;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  const size_t blank = text.rfind(' ');
  if (blank == std::string::npos) return text;
  std::string last = text.substr(blank + 1);
  if (last.find(follower) == std::string::npos) return {};
  std::string first = text.substr(0, blank);
  if (first.find(' ') != std::string::npos) return {};
  return first;
}

// Lower-cased Windows-1252 (ASCII and the accented capitals), the form the
// dictionary keys are made from.
std::string Lower(std::string word) {
  for (char& c : word) {
    const auto b = static_cast<uint8_t>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) c = static_cast<char>(b + 0x20);
    if (b == 0x8C) c = static_cast<char>(0x9C);
  }
  return word;
}

// The hand-made pronunciations: "WORD<TAB>MNEMONICS" lines in UTF-8 (espeak-ng's
// "-x" mnemonics; "_|" before them marks an aspirated h, a final consonant
// with "2" a liaison espeak-ng does not make; an English reading is written
// as espeak-ng writes one, between "(en)" and "(fr)", and so is each English
// stretch of a name read in French), '#' starting a
// comment line. False with a message for a line that is not of that form.
// `in_small_letters` gets the keys of the words written in small letters
// there ("zero", "daemon"; not "APT", "Spencer").
bool ReadHandPronunciations(const std::string& path, std::unordered_map<std::string, std::string>* hand,
                            std::unordered_set<std::string>* in_small_letters) {
  std::string text;
  if (!ReadFile(path, &text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read %s\n", path.c_str());
    return false;
  }
  size_t number = 0;
  for (const std::string& line : Lines(text)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    std::vector<uint8_t> phones;
    bool liaison = false;
    if (tab == std::string::npos || tab == 0 ||
        !(qx::tools::EspeakToCfrPhones(line.substr(tab + 1), &phones, &liaison) ||
          qx::tools::EspeakEnglishToCfrPhones(line.substr(tab + 1), &phones) ||
          qx::tools::EspeakMixedToCfrPhones(line.substr(tab + 1), &phones))) {
      std::fprintf(stderr, "qx_cfrdata: %s:%zu: not a word, a tab and espeak-ng mnemonics\n", path.c_str(), number);
      return false;
    }
    // Keyed as the dictionary is: in lower case.
    std::string word;
    if (!qx::tools::Utf8ToWindows1252(line.substr(0, tab), &word)) {
      std::fprintf(stderr, "qx_cfrdata: %s:%zu: the word is not Windows-1252 text\n", path.c_str(), number);
      return false;
    }
    (*hand)[qx::tools::Windows1252ToUtf8(Lower(word))] = line.substr(tab + 1);
    if (word == Lower(word)) in_small_letters->insert(Lower(word));
  }
  return true;
}

// A number that ends in "dix", "six" or "huit" sounds its final consonant
// when said alone or at the end of a count ("j'en ai dix"); espeak-ng's
// reading before a consonant drops it, as before a counted noun, which the
// number-word fixes of the analyser do at run time.
void KeepFinalNumberConsonant(const std::string& word, std::vector<uint8_t>* phones) {
  const auto ends = [&word](std::string_view end) {
    return word == end || (word.size() > end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0 &&
                           word[word.size() - end.size() - 1] == '-');
  };
  uint8_t consonant = 0;
  if (ends("dix") || ends("six")) consonant = qx::cfr::PhoneCodeOf("S");
  if (ends("huit")) consonant = qx::cfr::PhoneCodeOf("T");
  if (consonant != 0 && !phones->empty() && qx::cfr::IS_VOWEL_PHONE[phones->back() - 1] != 0) {
    phones->push_back(consonant);
  }
}


// Whether a hand reading only mends the consonants after the last vowel of
// espeak-ng's ("respect" without its k and t, "fat" with its t): the form
// stays what it was otherwise, an English word too where it was one.
bool MendsFinalConsonants(const std::vector<uint8_t>& espeak, const std::vector<uint8_t>& hand) {
  const auto last_vowel = [](const std::vector<uint8_t>& phones) {
    size_t end = phones.size();
    while (end > 0 && !qx::cfr::IsVowelPhone(phones[end - 1])) --end;
    return end;
  };
  const size_t espeak_end = last_vowel(espeak);
  const size_t hand_end = last_vowel(hand);
  return espeak_end != 0 && espeak_end == hand_end && espeak != hand &&
         qx::tools::SameCfrBases(std::vector<uint8_t>(espeak.begin(), espeak.begin() + static_cast<std::ptrdiff_t>(espeak_end)),
                                 std::vector<uint8_t>(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(hand_end)));
}

// Whether a form may take espeak-ng's English reading: a word of plain
// letters that the English dictionary holds and that is no French verb form
// (espeak-ng also reads "léthargie", "synthase" or "dealions" as English).
bool MayBeEnglish(const CfrForm& form, const std::unordered_set<std::string>& english) {
  if ((form.tags & qx::tools::kCfrVerb) != 0) return false;
  for (const char c : form.word) {
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  }
  return english.count(Lower(form.word)) != 0;
}

// Whether a short common English word in "s" is other than the plural of
// the word without its s: the English reading of the word is not that of
// the other and an ending of one or two phones ("is" and "i", "this", "was";
// not "bits" and "bit"). A longer one is a plural ("dollars", "messages",
// "technologies").
bool IrregularEnglishPlural(const std::string& key,
                            const std::unordered_map<std::string, std::vector<uint8_t>>& english_reading) {
  if (key.size() > 4) return false;
  const auto word = english_reading.find(key);
  if (word == english_reading.end()) return false;
  const auto singular = english_reading.find(key.substr(0, key.size() - 1));
  if (singular == english_reading.end()) return true;
  const std::vector<uint8_t>& one = singular->second;
  const std::vector<uint8_t>& many = word->second;
  if (many.size() < one.size() + 1 || many.size() > one.size() + 2) return true;
  const std::vector<uint8_t> head(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(one.size()));
  return !qx::tools::SameCfrBases(one, head);
}

// Whether a word ends in "-tion" or "-sion", or their plural.
bool EndsAsEnglishTion(const std::string& key) {
  const std::string_view word = key.ends_with('s') ? std::string_view(key).substr(0, key.size() - 1) : key;
  return word.size() > 5 && (word.ends_with("tion") || word.ends_with("sion"));
}

// The groups of vowel letters of a word, y among them ("shader": 2).
size_t VowelGroups(const std::string& key) {
  size_t groups = 0;
  bool in_group = false;
  for (const char c : key) {
    const bool vowel = std::strchr("aeiouy", c) != nullptr;
    if (vowel && !in_group) ++groups;
    in_group = vowel;
  }
  return groups;
}

// Whether a word opens as English words do: a vowel letter, a consonant
// and a vowel letter, or two consonants English opens a word with ("shader",
// "trigger"; not "pstrick" of "PSTricks", a name's letters).
bool OpensAsEnglishWord(const std::string& key) {
  static constexpr std::string_view kOnsets[] = {"bl", "br", "ch", "cl", "cr", "dr", "dw", "fl", "fr", "gl", "gr",
                                                 "kn", "ph", "pl", "pr", "sc", "sh", "sk", "sl", "sm", "sn", "sp",
                                                 "st", "sw", "th", "tr", "tw", "wh", "wr", "qu", "sq"};
  const auto vowel = [](char c) { return std::strchr("aeiouy", c) != nullptr; };
  if (key.size() < 2 || vowel(key[0]) || vowel(key[1])) return true;
  const std::string_view head = std::string_view(key).substr(0, 2);
  return std::find(std::begin(kOnsets), std::end(kOnsets), head) != std::end(kOnsets);
}

// Whether French phones hold a nasal vowel (AN, EN, ON, UN, short or long).
bool HasNasalVowel(const std::vector<uint8_t>& phones) {
  return std::any_of(phones.begin(), phones.end(), [](uint8_t code) {
    if (code < 1 || code > qx::cfr::CTA_PHONESETLEN) return false;
    const std::string_view name = qx::cfr::CTA_PHONESET[code - 1];
    return name.size() >= 3 && name[1] == 'N' && std::strchr("AEOU", name[0]) != nullptr;
  });
}

// How many nasal vowels French phones hold.
size_t NasalVowels(const std::vector<uint8_t>& phones) {
  return static_cast<size_t>(std::count_if(phones.begin(), phones.end(), [](uint8_t code) {
    return HasNasalVowel(std::vector<uint8_t>{code});
  }));
}

// Whether a name's key opens as Scottish and Irish names do, which no
// French word does: "mc", "mack", or "mac" before a name of the English
// lists of four letters or more ("mcgregor", "mackenzie", "macdonald"; not
// "macaron", "machine", "macron").
bool IrishOrScottishKey(const std::string& key, const std::unordered_set<std::string>& english_names) {
  if (key.size() >= 5 && (key.compare(0, 2, "mc") == 0 || key.compare(0, 4, "mack") == 0)) return true;
  return key.size() >= 7 && key.compare(0, 3, "mac") == 0 && english_names.count(key.substr(3)) != 0;
}

// Whether a key is an English agent noun in "-er" that the CMU dictionary
// says as the common English word it is made of and then "-er": "kicker"
// (K IH1 K ER0 after K IH1 K), "blockbuster", "spoiler", with the stem's
// e or doubled consonant ("skater", "spinner"); not "danger" (D EY1 N JH
// ER0, no "dang" before it) nor "archer" or "berger", whose stem is a French word too ("arche",
// "berge").
bool EnglishAgentNoun(const std::string& key, const std::unordered_map<std::string, std::string>& cmu,
                      const std::unordered_set<std::string>& common_words,
                      const std::unordered_set<std::string>& form_keys) {
  if (key.size() < 6 || !key.ends_with("er")) return false;
  const auto whole = cmu.find(key);
  if (whole == cmu.end() || !whole->second.ends_with(" ER0")) return false;
  const std::string said_stem = whole->second.substr(0, whole->second.size() - 4);
  const std::string stem = key.substr(0, key.size() - 2);
  if (form_keys.count(stem) != 0 || form_keys.count(stem + "e") != 0) return false;
  std::vector<std::string> stems = {stem, stem + "e"};
  if (stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2]) stems.push_back(stem.substr(0, stem.size() - 1));
  for (const std::string& candidate : stems) {
    const auto listed = cmu.find(candidate);
    if (listed != cmu.end() && listed->second == said_stem && common_words.count(candidate) != 0 &&
        form_keys.count(candidate) == 0) {
      return true;
    }
  }
  return false;
}

// The build, or with `learn` the learning of the words glued names end with:
// the same sources give the same entries, then the words learnt from the
// list of names go to a file instead of the data being written.
int Build(int argc, char** argv, bool learn) {
  if (argc != (learn ? 16 : 15)) return 2;
  const std::string root = std::string(argv[2]) + "/";
  std::vector<CfrForm> forms;
  if (!Expand(argv[3], argv[4], &forms)) return 1;
  std::string words_text;
  std::string spoken_text;
  std::string cspoken_text;
  std::string hwords_text;
  std::string hspoken_text;
  std::string english_text;
  std::string espoken_text;
  std::string cmu_text;
  std::string common_text;
  if (!ReadFile(argv[13], &cmu_text) || !ReadFile(argv[14], &common_text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read the CMU dictionary %s or the English word list %s\n", argv[13],
                 argv[14]);
    return 1;
  }
  // The English word list's words of lower-case letters: common words, not
  // names.
  std::unordered_set<std::string> common_words;
  // Its capitalised words: names, many of them English surnames ("Biden",
  // "Crosby"), by their keys.
  std::unordered_set<std::string> english_names;
  for (const std::string& word : Lines(common_text)) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      common_words.insert(word);
    } else if (word.size() >= 2 && word[0] >= 'A' && word[0] <= 'Z' &&
               std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      english_names.insert(Lower(word));
    }
  }
  if (!ReadFile(argv[5], &words_text) || !ReadFile(argv[6], &spoken_text) || !ReadFile(argv[7], &cspoken_text) ||
      !ReadFile(argv[8], &hwords_text) || !ReadFile(argv[9], &hspoken_text) || !ReadFile(argv[10], &english_text) ||
      !ReadFile(argv[11], &espoken_text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read the word lists and their renderings\n");
    return 1;
  }
  const std::vector<std::string> words = Lines(words_text);
  const std::vector<std::string> spoken = Lines(spoken_text);
  const std::vector<std::string> cspoken = Lines(cspoken_text);
  const std::vector<std::string> hwords = Lines(hwords_text);
  const std::vector<std::string> hspoken = Lines(hspoken_text);
  const std::vector<std::string> english_words = Lines(english_text);
  const std::vector<std::string> espoken = Lines(espoken_text);
  if (words.size() != spoken.size() || words.size() != cspoken.size() || hwords.size() != hspoken.size() ||
      english_words.size() != espoken.size()) {
    std::fprintf(stderr, "qx_cfrdata: %zu words but %zu and %zu renderings (%zu and %zu in 'h', %zu and %zu English)\n",
                 words.size(), spoken.size(), cspoken.size(), hwords.size(), hspoken.size(), english_words.size(),
                 espoken.size());
    return 1;
  }
  const std::string hand_folder = argv[12];
  std::unordered_map<std::string, std::string> hand;
  std::unordered_set<std::string> hand_in_small_letters;
  if (!ReadHandPronunciations(hand_folder + "/pronunciations.txt", &hand, &hand_in_small_letters)) return 1;
  // The names Québec says in French beside English names ("Donald Trump",
  // "Barack Obama"): no English reading, by their keys.
  std::string french_names_text;
  if (!ReadFile(hand_folder + "/french_names.txt", &french_names_text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read %s/french_names.txt\n", hand_folder.c_str());
    return 1;
  }
  std::unordered_set<std::string> french_names;
  for (const std::string& line : Lines(french_names_text)) {
    std::string key;
    if (line.empty() || line[0] == '#') continue;
    if (!qx::tools::Utf8ToWindows1252(line, &key) || key.empty() || key.find_first_of(" \t") != std::string::npos) {
      std::fprintf(stderr, "qx_cfrdata: %s/french_names.txt: not one name a line: %s\n", hand_folder.c_str(),
                   line.c_str());
      return 1;
    }
    french_names.insert(Lower(key));
  }
  // Each word's renderings before a vowel and before a consonant.
  std::unordered_map<std::string, std::pair<std::string, std::string>> rendering;
  for (size_t k = 0; k < words.size(); ++k) {
    rendering[words[k]] = {FirstWord(spoken[k], "am'i"), FirstWord(cspoken[k], "pap'a")};
  }
  std::unordered_set<std::string> aspirated;
  for (size_t k = 0; k < hwords.size(); ++k) {
    if (hspoken[k].find("z2") == std::string::npos) aspirated.insert(hwords[k]);
  }
  // The CMU dictionary's first pronunciation of each word, by name.
  std::unordered_map<std::string, std::string> cmu;
  qx::tools::SourceStats cmu_stats;
  for (const qx::tools::CmuEntry& entry : qx::tools::ReadCmuDictionary(cmu_text, &cmu_stats)) {
    if (entry.variant != 1) continue;
    cmu.emplace(entry.word, qx::tools::WithLaxEndings(qx::tools::CmuPhoneNames(entry.phones)));
  }
  // The English words (Windows-1252 keys) and their readings: espeak-ng's
  // when it reads the word as English; else the CMU dictionary's for a
  // common English word ("calendar", "launcher") not spelled as a French
  // word is; else espeak-ng's French reading, which sounds the final
  // consonants of a foreign word ("desktop") where the letter-to-sound rules
  // leave them silent, and keeps the names the CMU dictionary reads in
  // American ("tremblay", "bouchard") French.
  size_t cmu_read = 0;
  // The French forms with accents, as written without them ("telephone",
  // "hotel", "premiere"): an English word spelled so is that French word
  // in French text.
  std::unordered_set<std::string> unaccented;
  // Of these, how many forms the analyser's accent search finds for each:
  // a word of the text written so that is no dictionary word is read as its
  // one accented form.
  std::unordered_map<std::string, std::unordered_set<std::string>> accented_forms;
  for (const CfrForm& form : forms) {
    const std::string lower = Lower(form.word);
    char folded[2 * kMaxWordLength + 2] = {};
    qx::cfr::ConvertHighAlpha2Alpha(folded, sizeof folded, lower.c_str());
    if (lower == folded) continue;
    unaccented.insert(folded);
    if (qx::cfr::FoundByAccentSearch(lower)) accented_forms[folded].insert(lower);
  }
  // The keys of the French dictionary's forms, of its forms in small letters
  // and of its first names.
  std::unordered_set<std::string> form_keys;
  std::unordered_set<std::string> small_keys;
  std::unordered_set<std::string> first_names;
  std::unordered_set<std::string> surnames;
  for (const CfrForm& form : forms) {
    const std::string lower = Lower(form.word);
    form_keys.insert(lower);
    if (form.word == lower) small_keys.insert(lower);
    if ((form.tags & qx::tools::kCfrFirstName) != 0) first_names.insert(lower);
    if ((form.tags & qx::tools::kCfrSurname) != 0) surnames.insert(lower);
  }
  // Whether a name (a key) of the CMU dictionary that espeak-ng reads in
  // French is an English one, which a Québec reader says in English: an
  // English surname made of a first name and an s ("Roberts", "Richards"),
  // a name ending in an English place word ("Stratford"), or a name shaped
  // as English words are ("Kirkland", "Phy"). The French
  // dictionary's own names keep their reading: they mix French, English and
  // other names that neither shape nor the English word list tell apart
  // ("Ankara", "Ottawa" and "Stockholm" have the shapes of English words,
  // "Guy", "Roger" and "Nice" the spelling of common ones). A name spelled
  // as French names are stays French ("Tremblay", "Gagnon"), as does one
  // with the "oua" or "oui" of French names ("Kerouac", "Ouimet").
  const auto english_name = [&](const std::string& key) {
    if (key.size() < 3 || qx::tools::SpelledAsFrench(key) || unaccented.count(key) != 0 ||
        key.find("oua") != std::string::npos || key.find("oui") != std::string::npos) {
      return false;
    }
    if (form_keys.count(key) != 0) return false;
    // A place's name made with an English place word, which no French name
    // ends with ("Stratford", "Springfield", "Lauderdale", "Dartmouth",
    // "Hollywood").
    for (const std::string_view place : {"ford", "field", "dale", "mouth", "wood", "worth", "burgh", "borough"}) {
      if (key.size() >= place.size() + 3 && key.ends_with(place)) return true;
    }
    const std::string stem = key.substr(0, key.size() - 1);
    if (key.back() == 's' && std::strchr("aeiouys", stem.back()) == nullptr && first_names.count(stem) != 0) {
      return true;
    }
    // A Scottish or Irish name ("McGregor", "McIlroy").
    if (IrishOrScottishKey(key, english_names)) return true;
    std::string name = key;
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return qx::cfr::LooksEnglish(name.c_str());
  };
  // A surname of the article "des" and a French word in small letters that
  // the French dictionary lacks whole and that is no common English word
  // ("desrochers", "desautels"; not "despote", "destroy"): left out, for the
  // analyser says the article's s silent, where espeak-ng sounds it.
  const auto des_surname = [&form_keys, &small_keys, &common_words](const std::string& key) {
    if (key.size() < 7 || key.compare(0, 3, "des") != 0 || key[3] == 's' || key[3] == 'h' ||
        form_keys.count(key) != 0 || common_words.count(key) != 0) {
      return false;
    }
    const std::string rest = key.substr(3);
    return small_keys.count(rest) != 0 ||
           (rest.back() == 's' && small_keys.count(rest.substr(0, rest.size() - 1)) != 0);
  };
  // A Québec surname of the article "du", "le" or "la" and a French word in
  // small letters of three letters or more that is no common English word
  // nor a French word whole ("dumas", "dubois", "lapointe", "lemieux"; not
  // "lemon", "lament", "lever"): no English surname, though the English word
  // lists and the CMU dictionary hold many of them, which a Québec reader says in
  // French after an English first name too ("Jason Dumas").
  const auto article_surname = [&form_keys, &small_keys, &common_words, &surnames](const std::string& key) {
    if (key.size() < 5 || (key.compare(0, 2, "du") != 0 && key.compare(0, 2, "le") != 0 &&
                           key.compare(0, 2, "la") != 0)) {
      return false;
    }
    if (small_keys.count(key) != 0 || common_words.count(key) != 0 ||
        (form_keys.count(key) != 0 && surnames.count(key) == 0)) {
      return false;
    }
    const std::string rest = key.substr(2);
    return small_keys.count(rest) != 0 ||
           (rest.back() == 's' && rest.size() > 3 && small_keys.count(rest.substr(0, rest.size() - 1)) != 0);
  };
  // A Spanish surname in "-ez" ("lopez", "martinez", "rodriguez", "vasquez")
  // that espeak-ng reads as French does its "-ez", the z silent: Qu�bec says
  // it as Spanish does, an open e and the z. The e follows a vowel and a
  // consonant, the u of "qu" or "gu", or "nd", "nt", "rr", "rt", "ll", "ld",
  // "lv" or "ch" ("sanchez"); not a consonant and r ("deprez"), a French form
  // or a common English word.
  const auto spanish_ez = [&form_keys, &common_words](const std::string& key) {
    const size_t n = key.size();
    if (n < 5 || key.compare(n - 2, 2, "ez") != 0 || form_keys.count(key) != 0 || common_words.count(key) != 0) {
      return false;
    }
    const auto vowel = [](char c) { return std::strchr("aeiouy", c) != nullptr; };
    const char c = key[n - 3];
    const char b = key[n - 4];
    if (c == 'u') return b == 'q' || b == 'g';
    if (vowel(c) || c == 'h') return c == 'h' && b == 'c';
    const std::string pair = key.substr(n - 4, 2);
    return vowel(b) || pair == "nd" || pair == "nt" || pair == "rr" || pair == "rt" || pair == "ll" || pair == "ld" ||
           pair == "lv";
  };
  // A name of letters alone in "-is" after a consonant that the French
  // dictionary lacks and whose first reading in the CMU dictionary ends in a
  // vowel and s ("alanis": AA0 L AA1 N IH0 S; not "chassis": ... IY0).
  const auto sounded_is = [&form_keys, &cmu](const std::string& key) {
    const size_t n = key.size();
    if (n < 4 || !key.ends_with("is") || std::strchr("aeiouyhs", key[n - 3]) != nullptr ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
        form_keys.count(key) != 0) {
      return false;
    }
    const auto listed = cmu.find(key);
    if (listed == cmu.end() || !listed->second.ends_with(" S")) return false;
    const std::string_view phones = std::string_view(listed->second).substr(0, listed->second.size() - 2);
    const size_t blank = phones.find_last_of(' ');
    const std::string_view vowel = blank == std::string_view::npos ? phones : phones.substr(blank + 1);
    return !vowel.empty() && std::strchr("AEIOU", vowel[0]) != nullptr;
  };
  size_t names_read = 0;
  size_t first_names_read = 0;
  std::unordered_set<std::string> english;
  std::vector<std::pair<std::string, qx::tools::CfrSpoken>> english_read;
  std::unordered_map<std::string, std::vector<uint8_t>> english_reading;
  std::unordered_set<std::string> english_surnames;
  // Those of them that are common English words too ("gates", "cook").
  std::unordered_set<std::string> word_surnames;
  // The keys of the common English words, whose English reading a French
  // form spelled alike keeps even when its French one has the same phones.
  std::unordered_set<std::string> common_english;
  // The CMU dictionary's reading of an English word in French phones, false
  // when it lacks the word or holds no reading of it.
  const auto cmu_reading = [&cmu](const std::string& word, std::vector<uint8_t>* phones) {
    const auto listed = cmu.find(word);
    return listed != cmu.end() && qx::tools::CmuWordToCfrPhones(word, listed->second, phones);
  };
  for (size_t k = 0; k < english_words.size(); ++k) {
    std::string key;
    if (!qx::tools::Utf8ToWindows1252(english_words[k], &key) || key.empty() || key.size() > kMaxWordLength ||
        des_surname(key)) {
      continue;
    }
    english.insert(key);
    const std::string said = FirstWord(espoken[k], "pap'a");
    qx::tools::CfrSpoken reading;
    bool unused = false;
    const bool said_french = french_names.count(key) != 0;
    reading.english = !said_french && qx::tools::EspeakEnglishToCfrPhones(said, &reading.phones);
    if (reading.english) qx::tools::StrutOfOne(key, &reading.phones);
    if (!reading.english && common_words.count(english_words[k]) != 0 && !qx::tools::SpelledAsFrench(key) &&
        unaccented.count(key) == 0) {
      reading.english = cmu_reading(english_words[k], &reading.phones);
      if (reading.english) ++cmu_read;
    }
    // A word French lacks made of a common English word and an English
    // ending ("emitter", "resellers", "extenders"): the CMU dictionary's
    // reading, where espeak-ng's French one takes its "-er" for the "-er"
    // of a French infinitive (E M I T E).
    if (!reading.english && !said_french && common_words.count(english_words[k]) == 0 &&
        form_keys.count(key) == 0 && unaccented.count(key) == 0 && !qx::tools::SpelledAsFrench(key) &&
        qx::tools::EnglishInflectedWord(english_words[k], common_words)) {
      reading.english = cmu_reading(english_words[k], &reading.phones);
      if (reading.english) ++cmu_read;
    }
    // A people's or a language's name in "-ese" of the English word lists
    // that French lacks ("Cantonese", "Portuguese"): English, which
    // espeak-ng's French reading misses (P AO RH TS YH G Z).
    if (!reading.english && !said_french && qx::tools::PeopleOrLanguageInEse(key) && english_names.count(key) != 0 &&
        form_keys.count(key) == 0 && unaccented.count(key) == 0) {
      reading.english = cmu_reading(english_words[k], &reading.phones);
      if (reading.english) ++names_read;
    }
    if (!reading.english && !said_french && common_words.count(english_words[k]) == 0 && english_name(key)) {
      reading.english = cmu_reading(english_words[k], &reading.phones);
      if (reading.english) ++names_read;
    }
    // A first name of the French dictionary that is no French word and is
    // not spelled as French names are ("Geoff", "Neil"; not "Pierre", the
    // stone, nor a name with an accent): the CMU dictionary's reading
    // beside its French one, said where the words around it are English
    // ("Geoff Peck", a sentence in English). The dictionary spells it so
    // itself, so a French form with an accent written alike but for it is
    // no sign of French ("Michael" beside "Michaël").
    if (!said_french && common_words.count(english_words[k]) == 0 && first_names.count(key) != 0 &&
        small_keys.count(key) == 0 && !qx::tools::SpelledAsFrench(key) && key.find("oua") == std::string::npos &&
        key.find("oui") == std::string::npos) {
      std::vector<uint8_t> phones;
      if (cmu_reading(english_words[k], &phones)) {
        english_reading.emplace(key, std::move(phones));
        ++first_names_read;
      }
    }
    // An English surname ("Biden", "Crosby", "Taylor") that espeak-ng reads
    // in French: a name of the English word lists that the French dictionary
    // lacks or holds as a surname, no first name and no common word ("gates",
    // "harper"), not spelled as French names are nor a French form written
    // without its accents ("Cote"), and not read by hand but for a loan
    // written there in small letters ("Roy"; "bacon" is one): the CMU
    // dictionary's reading beside its French one, said after an English
    // first name ("Joe Biden"). Many Québec surnames are in the CMU dictionary too
    // ("Tremblay", "Bouchard"), but not in the English word lists. A name
    // ending in a vowel letter but y is of another language as often
    // ("Guerrero", "Reno"), and the lists' peoples and languages are no
    // surnames ("Nubian", "Maltese", "Danish").
    //
    // A common English word or a French word the lists hold as a name too,
    // or one espeak-ng reads in English that the French dictionary holds as
    // a surname, is such a surname too after an English first name ("Bill
    // Gates", "Larry Page", "Stephen Harper", "Bill Clinton"); the common
    // word keeps its reading in English text ("the gates"). So is a name
    // of two syllables or more that espeak-ng reads in English and the
    // French dictionary lacks ("Brady", "Doherty"): it keeps that reading,
    // and the mark tells the first name before it English ("Nolan Brady").
    // One of one syllable is as often a piece of program names or of a firm's
    // ("Lang" of "nl_langinfo", "Pratt & Whitney").
    const bool common = common_words.count(english_words[k]) != 0;
    const auto syllables = std::count_if(reading.phones.begin(), reading.phones.end(),
                                         [](uint8_t phone) { return qx::cfr::IsVowelPhone(phone); });
    const bool read_name = reading.english && syllables >= 2;
    if (!said_french && (!reading.english || common || surnames.count(key) != 0 || read_name) &&
        english_names.count(key) != 0 &&
        (form_keys.count(key) == 0 || surnames.count(key) != 0 || small_keys.count(key) != 0) &&
        first_names.count(key) == 0 &&
        (hand.count(english_words[k]) == 0 || hand_in_small_letters.count(key) != 0) &&
        (common || unaccented.count(key) == 0) &&
        !qx::tools::SpelledAsFrench(key) && key.find("oua") == std::string::npos &&
        key.find("oui") == std::string::npos && std::strchr("aeiou", key.back()) == nullptr &&
        !key.ends_with("ian") && !key.ends_with("ese") && !key.ends_with("ish") && !article_surname(key)) {
      std::vector<uint8_t> phones;
      if (cmu_reading(english_words[k], &phones)) {
        english_reading.emplace(key, std::move(phones));
        english_surnames.insert(key);
        if (common) word_surnames.insert(key);
      }
    }
    // A word French lacks that is a common English word with an English
    // suffix or prefix ("scalable", "microsystems", "multiprocessor"), which
    // espeak-ng reads in French and the word list does not hold: the CMU
    // dictionary's reading beside the French one, said among English words
    // ("Scalable Vector Graphics", "Sun Microsystems").
    if (!reading.english && !said_french && !common && form_keys.count(key) == 0 &&
        qx::tools::EnglishDerivedWord(english_words[k], common_words)) {
      std::vector<uint8_t> phones;
      if (cmu_reading(english_words[k], &phones)) {
        english_reading.emplace(key, std::move(phones));
      }
    }
    // A common English word's English reading, for the French words spelled
    // as it is ("main", "simple", "secure"): espeak-ng's English one, else
    // the CMU dictionary's; not a short form's that says the words it
    // shortens ("etc": French says et cetera among English words too).
    if (common_words.count(english_words[k]) != 0) {
      std::vector<uint8_t> phones = reading.english ? reading.phones : std::vector<uint8_t>();
      if (phones.empty()) cmu_reading(english_words[k], &phones);
      if (!phones.empty() && !qx::tools::SaysWhatItShortens(key, phones)) {
        english_reading.emplace(key, std::move(phones));
        common_english.insert(key);
      }
    }
    if (reading.english || qx::tools::EspeakToCfrPhones(said, &reading.phones, &unused)) {
      // A name in "-is" after a consonant that the French dictionary lacks
      // and the CMU dictionary says with its s ("Alanis", "Curtis",
      // "Elvis"): espeak-ng reads it as a French name in "-is", the s silent;
      // the s is said, after a lax i. The French dictionary's names keep
      // their reading ("Denis", "Louis", "Paris", "Clovis"), and so does a
      // compound whose last piece is one ("st-denis").
      if (!reading.english && sounded_is(key) && !reading.phones.empty()) {
        uint8_t& last = reading.phones.back();
        if (last == qx::cfr::Ph("I1") || last == qx::cfr::Ph("I0")) {
          last = last == qx::cfr::Ph("I1") ? qx::cfr::Ph("IH1") : qx::cfr::Ph("IH0");
          reading.phones.push_back(qx::cfr::Ph("S"));
        }
      }
      if (!reading.english && spanish_ez(key) && !reading.phones.empty()) {
        uint8_t& last = reading.phones.back();
        if (last == qx::cfr::Ph("E1") || last == qx::cfr::Ph("E0")) {
          last = last == qx::cfr::Ph("E1") ? qx::cfr::Ph("EH1") : qx::cfr::Ph("EH0");
          reading.phones.push_back(qx::cfr::Ph("Z"));
        }
      }
      english_read.emplace_back(key, std::move(reading));
    }
  }
  // The pieces of program names no dictionary holds, by hand, in the CMU
  // dictionary's phones ("utils" of "binutils", "coreutils").
  std::string pieces_text;
  if (!ReadFile(hand_folder + "/english_pieces.txt", &pieces_text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read %s/english_pieces.txt\n", hand_folder.c_str());
    return 1;
  }
  size_t number = 0;
  for (const std::string& line : Lines(pieces_text)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    qx::tools::CfrSpoken reading;
    reading.english = tab != std::string::npos && tab > 0 &&
                      line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == tab &&
                      qx::tools::CmuToCfrPhones(line.substr(tab + 1), &reading.phones);
    if (!reading.english) {
      std::fprintf(stderr, "qx_cfrdata: %s/english_pieces.txt:%zu: not a word in small letters, a tab and CMU phones\n",
                   hand_folder.c_str(), number);
      return 1;
    }
    english.insert(line.substr(0, tab));
    english_read.emplace_back(line.substr(0, tab), std::move(reading));
  }
  // Whether a first name whose French reading has a nasal vowel is an
  // English one all the same: its one nasal vowel is its last sound, written
  // "-an", "-on", "-in", "-yn" or "-am" after a consonant or a y ("Dylan",
  // "Bryan", "Damon", "Dustin", "Adam"), and no French first name is made of it with the
  // feminine e ("Martin" of "Martine", "Justin", "Simon", "Morgan").
  const auto english_nasal_name = [&first_names](const std::string& key, const std::vector<uint8_t>& phones) {
    const size_t n = key.size();
    const bool last_n = n >= 3 && key[n - 1] == 'n' && std::strchr("aoiy", key[n - 2]) != nullptr;
    const bool last_am = n >= 3 && key[n - 1] == 'm' && key[n - 2] == 'a';
    if (n < 3 || (!last_n && !last_am) || std::strchr("aeiou", key[n - 3]) != nullptr || NasalVowels(phones) != 1 ||
        !HasNasalVowel(std::vector<uint8_t>{phones.back()})) {
      return false;
    }
    return first_names.count(key + "e") == 0 && first_names.count(key + "ne") == 0;
  };
  // An entry of a common English word. A word French lacks is marked English
  // when its reading is the English one; a French word ("main", "simple")
  // is given its English reading when that differs, so that it is said in
  // English among English words. A French form espeak-ng reads in English
  // is a loan ("web", "wiki"), which takes that reading when it has no other
  // ("upgrade", "dealer", verb forms whose English reading the forms
  // refuse); its English reading is its own, which tells it from the French
  // words when the words of a sentence are counted.
  //
  // A first name keeps its English reading even when its French one has the
  // same phones ("Mitch", "Jack"): the reading says that the name can be an
  // English one, which the rules of a person's name read by ("Mitch
  // Clapton", "Jack Layton" said in English); so does an English surname,
  // whose reading is marked as a surname's. A first name the English word
  // lists hold too is marked as an English first name, which an English
  // surname after it is said with ("Joe Biden"). Those lists hold some
  // French first names too, which a French nasal vowel tells ("Henri",
  // "Martin", "Justin": no such mark), but for the English shapes of
  // nasal names ("Dylan", "Bryan").
  //
  // A French noun, adjective or verb that is a common English word ending
  // in two consonants and a mute e ("force", "nurse", "valve") keeps its
  // English reading even when the phones of the two agree: the French word
  // takes a schwa after those consonants before a consonant, the English
  // one never does ("force feedback"), and the reading tells that the word
  // is English too where an English sentence, a title or an identifier is
  // read ("CLICOLOR_FORCE"). Not a word spelled as French words are.
  const auto shares_english = [&common_english](const std::string& key, bool french_form, uint32_t tags,
                                                 const std::vector<uint8_t>& phones) {
    const size_t n = phones.size();
    return french_form && common_english.count(key) != 0 && key.back() == 'e' && n >= 3 &&
           !qx::cfr::IsVowelPhone(phones[n - 1]) && !qx::cfr::IsVowelPhone(phones[n - 2]) &&
           !qx::tools::SpelledAsFrench(key) &&
           (tags & (qx::tools::kCfrFunctionWord | qx::tools::kCfrAdverb | qx::tools::kCfrProperName)) == 0;
  };
  // `tags` are the French form's, 0 for a word French lacks.
  const auto mark_english = [&english_reading, &first_names, &english_surnames, &word_surnames, &english_names,
                              &french_names, &english_nasal_name,
                              &shares_english](const std::string& key, bool french_form, uint32_t tags,
                                               bool read_english, qx::tools::CfrDictEntry* entry) {
    const auto found = english_reading.find(key);
    if (found == english_reading.end()) return;
    const bool english_first_name = first_names.count(key) != 0 && english_names.count(key) != 0 &&
                                    (!HasNasalVowel(entry->phones) || english_nasal_name(key, entry->phones)) &&
                                    french_names.count(key) == 0;
    if (entry->phones.empty() || (read_english && french_form)) {
      if (entry->phones.empty()) entry->phones = found->second;
      entry->english_reading = entry->phones;
      // A loan's English reading, and an English first name's, is said
      // without the affricates its French one takes ("building" in an
      // English sentence, "Steven").
      if ((read_english && french_form) || english_first_name) {
        for (uint8_t& phone : entry->english_reading) {
          if (phone == qx::cfr::Ph("TS")) phone = qx::cfr::Ph("T");
          if (phone == qx::cfr::Ph("DZ")) phone = qx::cfr::Ph("D");
        }
      }
      if (english_first_name) entry->english_name = qx::cfr::kEnglishFirstName;
      // A surname read in English already ("Smith", "Cook") keeps its
      // reading, which the first name before it turns English with ("Tim
      // Cook"); one that is no common word stays a French form elsewhere
      // ("Luther" of "Martin Luther King").
      if (english_surnames.count(key) != 0) {
        entry->english_name =
            word_surnames.count(key) != 0 ? qx::cfr::kEnglishWordSurname : qx::cfr::kEnglishSurname;
      }
    } else if (read_english && (english_surnames.count(key) == 0 || word_surnames.count(key) != 0)) {
      entry->flags |= qx::cfr::kValueEnglishWord;
    } else if (!qx::tools::SameCfrBases(found->second, entry->phones) || first_names.count(key) != 0 ||
               english_surnames.count(key) != 0 || shares_english(key, french_form, tags, entry->phones)) {
      entry->english_reading = found->second;
      if (english_first_name) entry->english_name = qx::cfr::kEnglishFirstName;
      if (english_surnames.count(key) != 0) {
        entry->english_name =
            word_surnames.count(key) != 0 ? qx::cfr::kEnglishWordSurname : qx::cfr::kEnglishSurname;
      }
    }
  };
  // The reading of a form before a consonant, or nothing.
  const auto reading_of = [&rendering](const std::string& utf8, qx::tools::CfrSpoken* said) {
    const auto found = rendering.find(utf8);
    return found != rendering.end() && qx::tools::ReadCfrSpoken(found->second.second, found->second.first, said);
  };

  // One entry per key: a lower-case form wins over a capitalised one.
  std::stable_sort(forms.begin(), forms.end(), [](const CfrForm& a, const CfrForm& b) {
    const std::string la = Lower(a.word);
    const std::string lb = Lower(b.word);
    if (la != lb) return la < lb;
    return (a.word == la) > (b.word == lb);
  });
  // The singular nouns and adjectives: a capitalised form (a name) whose key
  // is the plural of one of them, left out of the forms, would take that
  // plural's key ("Ans" for "ans"), where the plural is read through its
  // singular.
  std::unordered_set<std::string> singulars;
  for (const CfrForm& form : forms) {
    if ((form.tags & (qx::tools::kCfrNoun | qx::tools::kCfrAdjective)) != 0 &&
        (form.tags & qx::tools::kCfrSingular) != 0 && form.word == Lower(form.word)) {
      singulars.insert(form.word);
    }
  }
  std::vector<qx::tools::CfrDictEntry> entries;
  size_t unspoken = 0;
  size_t english_forms = 0;
  size_t said_plurals = 0;
  std::string last_key;
  std::set<std::string> function_words;
  std::unordered_set<std::string> keys;
  // A hand reading replaces espeak-ng's; its "_|" says whether an h is
  // aspirated.
  const auto take_hand = [&hand](const std::string& key, qx::tools::CfrSpoken* said) {
    const auto by_hand = hand.find(qx::tools::Windows1252ToUtf8(key));
    if (by_hand == hand.end()) return false;
    bool liaison = false;
    // A name with English stretches is taken as English: its French ones
    // have their affricates already, and its English ones take no French
    // vowel rule.
    said->english = qx::tools::EspeakEnglishToCfrPhones(by_hand->second, &said->phones) ||
                    qx::tools::EspeakMixedToCfrPhones(by_hand->second, &said->phones);
    if (!said->english) qx::tools::EspeakToCfrPhones(by_hand->second, &said->phones, &liaison);
    if (liaison) said->liaison = true;
    said->blocks_liaison = by_hand->second.compare(0, 2, "_|") == 0 && !key.empty() && key[0] == 'h';
    return true;
  };
  for (const CfrForm& form : forms) {
    const std::string key = Lower(form.word);
    if (key == last_key) continue;
    if (form.word != key && key.size() > 1 && key.back() == 's' &&
        singulars.count(key.substr(0, key.size() - 1)) != 0) {
      continue;
    }
    last_key = key;
    const std::string utf8 = qx::tools::Windows1252ToUtf8(form.word);
    qx::tools::CfrSpoken said;
    if (!reading_of(utf8, &said)) ++unspoken;
    if (said.english && !MayBeEnglish(form, english)) {
      said.phones.clear();
      said.english = false;
      ++unspoken;
    }
    // A plural said as its singular is read through the singular, but for
    // one an English surname spells ("Richards", "Roberts", the plurals of
    // the nouns "richard" and "robert"): its entry keeps that surname's
    // reading, said after an English first name ("Keith Richards").
    if ((form.tags & qx::tools::kCfrRegularPlural) != 0 && hand.count(qx::tools::Windows1252ToUtf8(key)) == 0 &&
        english_surnames.count(key) == 0) {
      qx::tools::CfrSpoken singular;
      if (said.phones.empty() || (reading_of(utf8.substr(0, utf8.size() - 1), &singular) &&
                                  qx::tools::SameCfrBases(singular.phones, said.phones))) {
        continue;
      }
      ++said_plurals;
    }
    // A form in -es or -ent says the o of its form in -e ("codes", "notent").
    const size_t cut = key.ends_with("es") ? 1 : key.ends_with("ent") ? 2 : 0;
    qx::tools::CfrSpoken base;
    if (cut != 0 && !said.english && reading_of(utf8.substr(0, utf8.size() - cut), &base) && !base.english) {
      qx::tools::TakeBaseO(base.phones, &said.phones);
    }
    // "nanoseconde" says "seconde" after its prefix as "seconde" is said.
    qx::tools::CfrSpoken rest;
    if (const size_t prefix = qx::tools::PrefixBeforeS(key);
        prefix != 0 && !said.english && reading_of(utf8.substr(prefix), &rest) && !rest.english) {
      qx::tools::SayAfterPrefix(key, rest.phones, &said.phones);
    }
    // A name of the French dictionary in "Mc", "Mack" or "Mac" before a name
    // of the English lists ("MacDonald", "Mackenzie"), Scottish or Irish,
    // takes the CMU dictionary's reading: espeak-ng reads it in French.
    std::vector<uint8_t> scottish;
    if (!said.english && (form.tags & qx::tools::kCfrProperName) != 0 && IrishOrScottishKey(key, english_names) &&
        cmu_reading(key, &scottish)) {
      said.phones = scottish;
      said.english = true;
    }
    // A noun English makes of a common word and "-er" that French holds as
    // no verb ("kicker", "spoiler", "blockbuster"), which espeak-ng says with
    // the "-er" of an infinitive (K I K E): the CMU dictionary's reading when
    // it says the English word and then its "-er" ("kick", "kicker"), a loan
    // Qu�bec says so; "archer" or "danger" say no such English word.
    std::vector<uint8_t> agent;
    if (!said.english && (form.tags & qx::tools::kCfrNoun) != 0 && (form.tags & qx::tools::kCfrVerb) == 0 &&
        !said.phones.empty() && qx::tools::SameCfrBases(std::vector<uint8_t>{said.phones.back()}, std::vector<uint8_t>{qx::cfr::Ph("E1")}) &&
        EnglishAgentNoun(key, cmu, common_words, form_keys) && cmu_reading(key, &agent)) {
      said.phones = agent;
      said.english = true;
    }
    if (said.english) ++english_forms;
    KeepFinalNumberConsonant(key, &said.phones);
    qx::tools::SoundFinalEnte(key, &said.phones);
    if (!said.english) {
      qx::tools::SayNominalEnt(form, &said.phones);
      qx::tools::GlideOfOpeningHu(key, &said.phones);
      qx::tools::SilenceVerbEnding(form, &said.phones);
    }
    qx::tools::OpenBySpelling(key, &said.phones);
    if (!said.english) qx::tools::SayOuBeforeSilentE(key, &said.phones);
    said.blocks_liaison = aspirated.count(utf8) != 0;
    CfrForm marked = form;
    // A word read by hand is read as written even in capitals ("ISO"): a
    // name is marked singular, which keeps it from being spelled.
    const std::vector<uint8_t> espeak_phones = said.phones;
    const bool hand_read = take_hand(key, &said);
    const bool mended_ending = hand_read && !said.english && MendsFinalConsonants(espeak_phones, said.phones);
    if (hand_read && (marked.tags & qx::tools::kCfrPlural) == 0) marked.tags |= qx::tools::kCfrSingular;
    // A French form read in English is a loan: French consonants, English
    // vowels; but a name read in English by hand keeps its English
    // consonants ("Tim", "Dustin", "Dean": no affricate).
    if (said.english) {
      if (!hand_read || (form.tags & qx::tools::kCfrProperName) == 0) qx::tools::QuebecAffricates(&said.phones);
    } else {
      qx::tools::QuebecReading(&said.phones, true);
    }
    qx::tools::CfrDictEntry entry = qx::tools::MakeCfrEntry(marked, said);
    entry.word = key;
    // A first name read by hand ("Jack", "Steve") keeps its English reading
    // beside the hand one, and so does a form whose hand reading mends only
    // its last consonants ("respect", said in English among English words);
    // a form read in English by hand ("build") is marked as one espeak-ng
    // reads in English is: a French form that is an English word too, no
    // French word where a run of English words is told; and so does an
    // English surname a loan the hand readings say in small letters spells
    // ("bacon": "Kevin Bacon").
    if (!hand_read || first_names.count(key) != 0 || said.english || mended_ending ||
        english_surnames.count(key) != 0) {
      mark_english(key, true, form.tags, said.english, &entry);
    }
    // A name the hand readings write capitalised and read in English that a
    // French form spells too, with no English reading of the lists
    // ("Spencer", beside the French noun "spencer"): its reading is its
    // English one, a word of both languages said alike, which an English
    // name beside it tells ("Marks & Spencer").
    if (hand_read && said.english && hand_in_small_letters.count(key) == 0 && entry.english_reading.empty() &&
        !entry.phones.empty()) {
      entry.english_reading = entry.phones;
    }
    if ((form.tags & qx::tools::kCfrFunctionWord) != 0 && form.word == key &&
        key.find_first_of("-'") == std::string::npos) {
      function_words.insert(key);
    }
    if (entry.phones.empty() && entry.flags == 0 && entry.class1 == 0 && entry.class2 == 0) continue;
    keys.insert(key);
    entries.push_back(std::move(entry));
  }
  // The English dictionary's words that are no French form, and the
  // hand-read names, as names.
  size_t english_added = 0;
  // The plurals in s of English words no list holds, with their readings.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> english_plurals;
  const std::unordered_set<std::string> french_keys = keys;
  size_t read_accented = 0;
  size_t plurals_left_out = 0;
  std::unordered_map<std::string, size_t> entry_of;
  for (size_t k = 0; k < entries.size(); ++k) entry_of.emplace(entries[k].word, k);
  for (auto& [key, said] : english_read) {
    if (keys.count(key) != 0 || hand.count(qx::tools::Windows1252ToUtf8(key)) != 0) continue;
    // A word of the English dictionary, not a common English word, that
    // espeak-ng reads in French and that is a French form written without
    // its accents, the only one so written ("ecole", "deja", "garcon"), is
    // that form in French text, where espeak-ng's reading of the letters
    // misses the accents (D AX ZH A): it takes the form's entry. A common
    // English word keeps its reading: "core", "sense" and "scheme" are
    // English words in French text far more often than "coré", "sensé" and
    // "schème"; a French form read through its singular stays so ("lois",
    // not "loïs"), and a word of three letters is an acronym as often
    // ("NES", not "nés").
    const auto accented = accented_forms.find(key);
    const bool one_form = accented != accented_forms.end() && accented->second.size() == 1 &&
                          common_words.count(key) == 0 && form_keys.count(key) == 0 && key.size() >= 4;
    const auto form = one_form ? entry_of.find(*accented->second.begin()) : entry_of.end();
    // Its plural, which the dictionary reads through its singular and holds
    // no entry for ("rivieres", "frontieres": "rivi�res",
    // "fronti�res"): no entry either, so that the analyser reads it
    // through its singular with the accents, as the plural with them is,
    // where espeak-ng's reading of the letters misses them (R I V IL R).
    if (!said.english && one_form && form == entry_of.end()) {
      const std::string& plural = *accented->second.begin();
      if (plural.size() > 4 && plural.back() == 's' && entry_of.count(plural.substr(0, plural.size() - 1)) != 0) {
        ++plurals_left_out;
        continue;
      }
    }
    if (!said.english && form != entry_of.end()) {
      qx::tools::CfrDictEntry entry = entries[form->second];
      entry.word = key;
      entry.english_reading.clear();
      mark_english(key, false, 0, false, &entry);
      keys.insert(key);
      entries.push_back(std::move(entry));
      ++read_accented;
      continue;
    }
    // A French plural read through its singular stays so ("dollars"), but
    // for an English word that is no plural of it ("is", "this") and an
    // English surname made of a first name ("Peters", "Matthews").
    if (key.size() > 1 && key.back() == 's' && french_keys.count(key.substr(0, key.size() - 1)) != 0 &&
        !IrregularEnglishPlural(key, english_reading) && !(said.english && english_name(key))) {
      continue;
    }
    qx::tools::QuebecReading(&said.phones, !said.english);
    qx::tools::CfrDictEntry entry = qx::tools::MakeCfrEntry({key, qx::tools::kCfrProperName}, said);
    mark_english(key, false, 0, said.english, &entry);
    // A common English word in "-tion" or "-sion" that no French form
    // spells ("function", "encryption", "completion": French writes
    // "fonction", "compl�tion"): its French reading stays for a French
    // phrase, but its English reading is marked as a word French does not
    // write, a sign of English where the words of a phrase are counted
    // ("Drive Encryption", "Emacs Regression Test").
    if (!said.english && entry.english_name == 0 && !entry.english_reading.empty() &&
        common_words.count(key) != 0 && EndsAsEnglishTion(key)) {
      entry.english_name = qx::cfr::kEnglishSpelling;
    }
    // A word read in English that no English word list holds, neither as a
    // common word nor as a name, nor the French dictionary as a name, and
    // whose plural the English dictionary lacks, of two syllables or more
    // ("shader"; a word of one is as often a piece of a name, the "strick"
    // of "PSTricks"): its plural in
    // s sounds the s as English says it, in a French sentence too ("les
    // shaders"), where the analyser would read it through its singular and
    // leave the s silent. The word itself stays as it is, no sign of English
    // where the words of a phrase are counted ("Kevin O'Leary").
    if (said.english && entry.english_reading.empty() && common_words.count(key) == 0 &&
        english_names.count(key) == 0 && first_names.count(key) == 0 && surnames.count(key) == 0 &&
        hand.count(qx::tools::Windows1252ToUtf8(key)) == 0 && key.size() >= 4 && key.back() != 's' &&
        std::strchr("aeiouy", key.back()) == nullptr && OpensAsEnglishWord(key) && VowelGroups(key) >= 2 &&
        !entry.phones.empty()) {
      english_plurals.emplace_back(key + "s", entry.phones);
    }
    keys.insert(key);
    entries.push_back(std::move(entry));
    ++english_added;
  }
  size_t english_only_plurals = 0;
  for (auto& [plural, phones] : english_plurals) {
    if (keys.count(plural) != 0 || form_keys.count(plural) != 0 || hand.count(qx::tools::Windows1252ToUtf8(plural)) != 0) {
      continue;
    }
    phones.push_back(0);
    phones.resize(qx::cfr::kCfrPronSize, 0);
    qx::cfr::AppendEnglishPluralPhones(phones.data());
    phones.resize(std::strlen(reinterpret_cast<const char*>(phones.data())));
    qx::tools::CfrDictEntry entry;
    entry.word = plural;
    entry.phones = phones;
    entry.class1 = 2;
    keys.insert(plural);
    entries.push_back(std::move(entry));
    ++english_only_plurals;
  }
  for (const auto& [word, mnemonics] : hand) {
    std::string key;
    if (!qx::tools::Utf8ToWindows1252(word, &key) || keys.count(key) != 0) continue;
    qx::tools::CfrSpoken said;
    take_hand(key, &said);
    qx::tools::QuebecReading(&said.phones, !said.english);
    keys.insert(key);
    // Marked singular: read as written even in capitals ("ISO", "GNU"); an
    // English reading marks an English word, which tells an English run.
    entries.push_back(qx::tools::MakeCfrEntry({key, qx::tools::kCfrProperName | qx::tools::kCfrSingular}, said));
    if (said.english) entries.back().flags |= qx::cfr::kValueEnglishWord;
    // A common English word French lacks, read in French by hand as Qu�bec
    // says it in French text and written there in small letters ("daemon",
    // "control", "zero", "video"), keeps the English dictionary's reading
    // beside it: said in English where the words around it are ("Music
    // Player Daemon", "Zero Install"). A name written in capitals there
    // ("APT", "ARM"), one said by its letters ("glib", "ioctl") or a hand
    // reading of other consonants (the "Grey" of the Grey Cup) is said as it
    // is everywhere.
    if (!said.english && hand_in_small_letters.count(key) != 0 && !qx::tools::NamesLetters(key, said.phones)) {
      const auto found = english_reading.find(key);
      if (found != english_reading.end() && qx::tools::SameConsonantSkeleton(found->second, said.phones)) {
        mark_english(key, false, 0, false, &entries.back());
      }
    }
  }
  // The words both languages hold that glued names of commands, manual
  // pages and packages end with as English pieces ("ntpdate", "jdeprscan",
  // "strace"): their English reading is marked as the one such a name says.
  // The committed list (HAND/name_endings.txt) names them, so that the data
  // is the same on every machine; it is learnt from a machine's names by
  // the "endings" command, which cuts the names by all the dictionary's
  // words of small letters: a word French says with its own reading and
  // English with another is a piece.
  std::unordered_set<std::string> plain_words;
  std::unordered_map<std::string, size_t> with_english_reading;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& word = entries[i].word;
    if (word.size() < 3 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      continue;
    }
    plain_words.insert(word);
    // Not a word French writes with its own ending in "-ion" ("cation",
    // "version"), which a glued name of French spelling ends with.
    if (word.size() >= 4 && !entries[i].english && !entries[i].english_reading.empty() &&
        entries[i].english_reading != entries[i].phones && !word.ends_with("ion")) {
      with_english_reading.emplace(word, i);
    }
  }
  if (learn) {
    std::string names_text;
    if (!ReadFile(argv[15], &names_text)) {
      std::fprintf(stderr, "qx_cfrdata: cannot read the list of names %s\n", argv[15]);
      return 1;
    }
    const std::vector<std::string> names = Lines(names_text);
    const std::set<std::string> learnt = qx::tools::LearnNameEndings(
        names, [&plain_words](std::string_view word) { return plain_words.count(std::string(word)) != 0; },
        [&with_english_reading](std::string_view word) { return with_english_reading.count(std::string(word)) != 0; },
        kMinNamesPerEnding);
    const std::string header =
        "# The words French and English both hold that the glued names of Unix commands, manual pages and\n"
        "# packages end with as English pieces (\"date\" of \"ntpdate\", \"trace\" of \"strace\"): the French\n"
        "# data build marks their English reading as the one such a name ends with. Learnt by\n"
        "# scripts/learn_cfr_name_endings.sh (qx_cfrdata endings) from " +
        std::to_string(names.size()) +
        " names of one machine's commands\n"
        "# (/usr/bin, /usr/sbin), manual pages (/usr/share/man), installed packages (dpkg-query) and the\n"
        "# archive's package names (apt-cache pkgnames): each run of five letters or more that is no\n"
        "# dictionary word is cut into the dictionary's words, and a last piece that French says with a\n"
        "# reading of its own and English with another, not in -ion, that ends " +
        std::to_string(kMinNamesPerEnding) +
        " such names or more\n"
        "# is kept. To learn it again: scripts/build_data_cfr.sh, then scripts/learn_cfr_name_endings.sh;\n"
        "# read the difference before committing it, as the French readings of glued names follow it.\n";
    std::string error;
    if (!qx::tools::WriteWholeFile(argv[2], qx::tools::FormatNameEndings(header, learnt), &error)) {
      std::fprintf(stderr, "qx_cfrdata: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(stderr, "qx_cfrdata: %zu words glued names end with, learnt from %zu names\n", learnt.size(),
                 names.size());
    return 0;
  }
  std::string endings_text;
  std::set<std::string> name_endings;
  std::string endings_error;
  const std::string endings_path = hand_folder + "/name_endings.txt";
  if (!ReadFile(endings_path, &endings_text) ||
      !qx::tools::ParseNameEndings(endings_text, &name_endings, &endings_error)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read the words glued names end with %s %s\n", endings_path.c_str(),
                 endings_error.c_str());
    return 1;
  }
  // A word of the list this machine's sources give no such entry stays
  // unmarked rather than stopping the build.
  size_t endings_marked = 0;
  for (const std::string& word : name_endings) {
    const auto found = with_english_reading.find(word);
    if (found == with_english_reading.end()) continue;
    entries[found->second].name_ending = true;
    ++endings_marked;
  }
  std::sort(entries.begin(), entries.end(),
            [](const qx::tools::CfrDictEntry& a, const qx::tools::CfrDictEntry& b) { return a.word < b.word; });

  const std::string folder = root + "data-common/dict-cfr";
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::create_directories(root + "data-common/userdict", ec);
  // The word-class list: the function words, each its own class (at most
  // 255, the classes being one byte).
  std::string word_list;
  size_t listed = 0;
  for (const std::string& word : function_words) {
    if (++listed > 255) break;
    word_list += word + "\n";
  }
  std::string error;
  if (!qx::tools::WriteCfrPronDict(folder, entries, &error) ||
      !qx::tools::WriteCfrWordList(folder, word_list, &error) ||
      !qx::tools::WriteTreeFile(kBreakTree, folder + "/" + qx::tools::kCfrBreakTreeFile, &error) ||
      !qx::tools::WriteTreeFile(kSchwaTree, folder + "/" + qx::tools::kCfrSchwaTreeFile, &error)) {
    std::fprintf(stderr, "qx_cfrdata: %s\n", error.c_str());
    return 1;
  }
  if (!qx::tools::ReplaceWithCopy(hand_folder + "/userdict_cfr.csv", root + "data-common/userdict/userdict_cfr.csv",
                                  &error)) {
    std::fprintf(stderr, "qx_cfrdata: cannot copy the default user dictionary: %s\n", error.c_str());
    return 1;
  }
  if (!fs::exists(root + "db_build.date") && !qx::tools::WriteWholeFile(root + "db_build.date", "French data\n", &error)) {
    std::fprintf(stderr, "qx_cfrdata: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr,
               "qx_cfrdata: %zu entries (%zu without espeak-ng's pronunciation; %zu forms read as English, %zu "
               "words of the English dictionary added, %zu plurals of English words no list holds, %zu read as their one accented form, %zu such plurals left to their singular, %zu common words read by its pronunciation; %zu plurals said "
               "otherwise than their singular; %zu "
               "English names read in English; %zu first names and %zu surnames with their English reading), %zu aspirated h, %zu "
               "listed words, %zu words glued names end with (of %zu listed)\n",
               entries.size(), unspoken, english_forms, english_added, english_only_plurals, read_accented, plurals_left_out, cmu_read, said_plurals, names_read,
               first_names_read, english_surnames.size(), aspirated.size(),
               std::min<size_t>(listed, 255), endings_marked, name_endings.size());
  return 0;
}

}  // namespace

// The words of a list, one a line, in small letters.
std::vector<std::string> LowerCaseLines(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    for (char& c : line) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    words.push_back(line);
  }
  return words;
}

// The English letter trees of the French front end, from the CMU dictionary,
// and the English shape table, from the French forms and the English words
// French lacks.
int Letters(int argc, char** argv) {
  if (argc != 6) return 2;
  std::string cmu_text;
  std::string words_text;
  std::string english_text;
  if (!ReadFile(argv[3], &cmu_text) || !ReadFile(argv[4], &words_text) || !ReadFile(argv[5], &english_text)) {
    std::fprintf(stderr, "qx_cfrdata: cannot read %s, %s or %s\n", argv[3], argv[4], argv[5]);
    return 1;
  }
  const std::string folder = std::string(argv[2]) + "/data-common/dict-cfr";
  std::error_code made;
  fs::create_directories(folder, made);
  std::string error;
  const bool built = qx::tools::BuildCfrEnglishLetterTrees(
      cmu_text, folder + "/" + qx::cfr::kEnglishLetterTreeFile, qx::tools::LtsBuildOptions{},
      [](const std::string& line) { std::fprintf(stderr, "qx_cfrdata: English words, %s\n", line.c_str()); }, &error);
  if (!built) {
    std::fprintf(stderr, "qx_cfrdata: %s\n", error.c_str());
    return 1;
  }
  const std::vector<std::string> french = LowerCaseLines(words_text);
  const std::unordered_set<std::string> french_forms(french.begin(), french.end());
  std::vector<std::string> english;
  for (std::string& word : LowerCaseLines(english_text)) {
    if (french_forms.count(word) == 0) english.push_back(std::move(word));
  }
  const std::string shape = qx::tools::BuildCfrEnglishShape(french, english);
  if (shape.empty() || !qx::tools::WriteWholeFile(folder + "/" + qx::cfr::kEnglishShapeFile, shape, &error)) {
    std::fprintf(stderr, "qx_cfrdata: English shape table: %s\n", shape.empty() ? "no words" : error.c_str());
    return 1;
  }
  std::fprintf(stderr, "qx_cfrdata: English shape table from %zu French forms and %zu English words, %zu bytes\n",
               french.size(), english.size(), shape.size());
  return 0;
}

int main(int argc, char** argv) {
  // The word list is sorted under the French case tables.
  qx::SetLanguageForTesting(&qx::cfr::FrenchLanguage());
  const std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (command == "words") status = Words(argc, argv);
  if (command == "build") status = Build(argc, argv, false);
  if (command == "endings") status = Build(argc, argv, true);
  if (command == "letters") status = Letters(argc, argv);
  if (status == 2) {
    std::fprintf(stderr,
                 "usage: qx_cfrdata words DIC AFF OUT\n"
                 "       qx_cfrdata build ROOT DIC AFF WORDS SPOKEN CSPOKEN HWORDS HSPOKEN ENGLISH ESPOKEN HAND CMU COMMON\n"
                 "       qx_cfrdata endings OUT DIC AFF WORDS SPOKEN CSPOKEN HWORDS HSPOKEN ENGLISH ESPOKEN HAND CMU COMMON "
                 "NAMES\n"
                 "       qx_cfrdata letters ROOT CMU WORDS ENGLISH\n");
  }
  return status;
}
