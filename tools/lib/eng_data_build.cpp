/*
 * Turns source word lists and lexicons into the data files of an English dictionary folder, US or
 * British by the phone scheme the sources name. ReadPronunciations feeds both the lexicon step and
 * the letter-to-sound step; for British English further passes borrow stresses, spellings and
 * homograph differences from US sources. The build steps read their sources anew and share no
 * state in memory. WriteHeadwords and WriteHomographCarriers write word and phrase lists drawn
 * from US sources. A step that fails returns false with a message in `error` and does not remove
 * files it has already written.
 */
#include "lib/eng_data_build.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/runtime/zr_clib.h"
#include "lib/bre_espeak_lexicon.h"
#include "lib/eng_dict_writer.h"
#include "lib/eng_hand_trees.h"
#include "lib/eng_lexicon.h"
#include "lib/eng_pos_lists.h"
#include "lib/eng_sources.h"
#include "lib/eng_tpp_writer.h"
#include "lib/lts_align.h"
#include "lib/lts_trainer.h"
#include "lib/text_files.h"
#include "lib/tool_files.h"
#include "lib/tree_writer.h"
#include "lib/data_seal.h"

namespace qx::tools {
namespace {

namespace fs = std::filesystem;

// The smallest number of words a consonant cluster must be seen in, at a
// place, to count as valid there.
constexpr int kClusterMinWords = 2;
// A word has at most three forms (as listed, expanded, abbreviated), so four words keep the
// spellings of one city to 81. Longer names count as skipped.
constexpr size_t kMaxCityWords = 4;

// Binary mode passes line ends through unchanged, so a carriage return reaches whoever splits the
// text. An empty file is a success with empty text.
bool ReadSource(const std::string& path, const char* what, std::string* text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::string("cannot read ") + what + " (" + path + ")";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

std::string Count(const char* what, const SourceStats& stats) {
  std::string line = std::string(what) + ": " + std::to_string(stats.entries) + " entries";
  if (stats.skipped > 0) line += ", " + std::to_string(stats.skipped) + " odd lines skipped";
  return line;
}

// WriteTextFile answers with a message that is empty on success; this turns it into the bool and
// `error` that the build steps use.
bool WriteCounted(const fs::path& path, const std::string& sorted, std::string* error) {
  const std::string message = WriteTextFile(path.string(), sorted, CountedListOptions());
  if (!message.empty()) *error = message;
  return message.empty();
}

// Runs from its construction. The steady clock keeps changes of the system time out of the result.
class Stopwatch {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// "AVENUE" as "Avenue".
std::string Capitalised(std::string_view word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (i == 0) {
      out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    } else {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Any single character of `separators` ends a word, and empty pieces are dropped: "Winston-Salem"
// split at blanks and hyphens gives two words, a text of separators alone gives none.
std::vector<std::string> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    // With no separator left the search returns npos; taking the smaller value makes the rest of
    // the text the last word, and `at` then lies past the end and stops the loop.
    const size_t end = std::min(text.find_first_of(separators, at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// "abbreviation|expansion" lines of the street suffixes, and their full
// words.
void StreetLists(const std::vector<StreetType>& types, std::string* abbreviations, std::string* full_words) {
  // Both sets hold lower-case forms, so entries that differ only in capitals count as one, and the
  // first street type to claim an abbreviation keeps it.
  std::set<std::string> keys;
  std::set<std::string> fulls;
  for (const StreetType& type : types) {
    const std::string full = Capitalised(type.suffix);
    if (fulls.insert(Lower(full)).second) *full_words += full + "\n";
    // With AV and AVE listed for AVENUE and AVE also its standard form, the lines are "Av|Avenue"
    // and "Ave|Avenue"; `keys` stops the second AVE.
    std::vector<std::string> abbrs = type.abbreviations;
    if (!type.standard.empty()) abbrs.push_back(type.standard);
    for (const std::string& abbr : abbrs) {
      // A bar inside the abbreviation would upset the two fields of the line, and one equal to the
      // full word would only map the word to itself.
      if (abbr.empty() || Lower(abbr) == Lower(full) || abbr.find_first_of(" \t|") != std::string::npos) continue;
      if (keys.insert(Lower(abbr)).second) *abbreviations += Capitalised(abbr) + "|" + full + "\n";
    }
  }
}

// The preprocessing dictionary's city lines ("C<TAB>name<TAB>value") of the
// city list: names of ASCII letters, blanks, hyphens and apostrophes, also
// under each spelling with a city word abbreviated or expanded ("St Louis"
// and "Saint Louis"). The value holds '1' and one '1' per word: every word
// may be abbreviated.
std::string CityItems(const std::vector<std::string>& cities, const std::map<std::string, std::string>& city_words,
                      int64_t* skipped) {
  std::map<std::string, std::string> abbreviation_of;  // lower-case expansion -> abbreviation
  // Where two abbreviations share an expansion, the one later in alphabetical order replaces the
  // other.
  for (const auto& [abbreviation, expansion] : city_words) abbreviation_of[Lower(expansion)] = abbreviation;
  std::set<std::string> names;
  for (const std::string& city : cities) {
    std::string plain;
    // Full stops go first, so that the "St." of "St. Louis" is found under the key "st".
    for (const char c : city) {
      if (c != '.') plain.push_back(c);
    }
    const std::vector<std::string> words = Words(plain, " -");
    bool ok = !words.empty() && words.size() <= kMaxCityWords;
    for (const char c : plain) {
      ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'');
    }
    if (!ok) {
      ++*skipped;
      continue;
    }
    // From one empty spelling, each word multiplies the list by its forms. With "st" standing for
    // "Saint", the city "Saint Louis" gives "Saint" and "St" after one word, then "Saint Louis"
    // and "St Louis".
    std::vector<std::string> spellings = {""};
    for (const std::string& word : words) {
      std::vector<std::string> forms = {word};
      if (const auto full = city_words.find(Lower(word)); full != city_words.end()) forms.push_back(full->second);
      if (const auto abbr = abbreviation_of.find(Lower(word)); abbr != abbreviation_of.end()) {
        forms.push_back(Capitalised(abbr->second));
      }
      std::vector<std::string> longer;
      for (const std::string& start : spellings) {
        // Words are joined by blanks whatever parted them in the source, so "Winston-Salem" goes
        // on as "Winston Salem".
        for (const std::string& form : forms) longer.push_back(start.empty() ? form : start + " " + form);
      }
      spellings = std::move(longer);
    }
    // The set sorts the spellings and merges equal ones, so the order of the city list does not
    // change the output.
    for (const std::string& spelling : spellings) names.insert(spelling);
  }
  std::string text;
  std::set<std::string> keys;
  for (const std::string& name : names) {
    const std::vector<std::string> words = Words(name, " -");
    std::string key;
    for (const std::string& word : words) {
      if (!key.empty()) key.push_back('-');
      key += Lower(word);
    }
    // Names that differ only in capitals share a key, and only the first of them gets a line.
    if (!keys.insert(key).second) continue;
    // The value has one character more than the name has words: "st louis" gets "111".
    text += "C\t" + Lower(name) + "\t" + std::string(words.size() + 1, '1') + "\n";
  }
  return text;
}

// The hand-written abbreviation lists: "LIST ABBREVIATION RULE" lines.
bool AbbreviationLists(std::string_view text, std::string* first, std::string* second, std::string* third,
                       std::string* error) {
  // Lines are cut here and not by Words, which drops empty lines and would put the line number in
  // the message out of step.
  size_t number = 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    const std::vector<std::string> fields = Words(line, " \t\r");
    if (fields.empty() || fields[0][0] == '#') continue;
    // Stays null for a wrong number of fields as well as for an unknown list letter, so the one
    // test below catches both.
    std::string* list = nullptr;
    if (fields.size() == 3 && fields[0] == "h") list = first;
    if (fields.size() == 3 && fields[0] == "t") list = second;
    if (fields.size() == 3 && fields[0] == "c") list = third;
    if (list == nullptr || (fields[2] != "1" && fields[2] != "2")) {
      *error = "abbreviations.txt line " + std::to_string(number) + ": LIST ABBREVIATION RULE (h/t/c, 1/2)";
      return false;
    }
    *list += fields[1] + "|" + fields[2] + "\n";
  }
  return true;
}

// Compares addresses, not contents: `scheme` must point at the very object UsPhoneScheme()
// returns, since a copy of it would count as British.
bool British(const EngDataSources& sources) { return sources.scheme != &UsPhoneScheme(); }

// The words and pronunciations the dictionary and the letter trees are made
// from: the CMU dictionary's, or for British English the mapped espeak-ng
// transcriptions of its headwords.
// British English also reads the CMU dictionary into `us` (when given) and
// gives the words the British word list lacks the CMU dictionary's stresses.
bool ReadPronunciations(const EngDataSources& sources, std::vector<CmuEntry>* entries, const EngDataLog& log,
                        std::string* error, std::vector<CmuEntry>* us = nullptr) {
  SourceStats stats;
  std::string text;
  if (British(sources)) {
    if (!ReadSource(sources.espeak, "the espeak-ng transcriptions", &text, error)) return false;
    *entries = ReadEspeakLexicon(text, &stats);
    log(Count("espeak-ng transcriptions", stats));
    // British English needs the CMU dictionary only for the caller's `us` or for the stress pass;
    // with neither, its file is not opened.
    if (us == nullptr && sources.british_words.empty()) return true;
    if (!ReadSource(sources.cmu, "the CMU dictionary", &text, error)) return false;
    SourceStats cmu_stats;
    std::vector<CmuEntry> cmu = ReadCmuDictionary(text, &cmu_stats);
    if (!sources.british_words.empty()) {
      if (!ReadSource(sources.british_words, "the British word list", &text, error)) return false;
      const std::set<std::string> words = ReadBritishWordList(text);
      // Has to run before `cmu` is moved into `us` below, as it takes the stresses from there.
      log(std::to_string(StressUnlistedWordsAsListed(entries, cmu, words)) +
          " words the British word list lacks stressed as the CMU dictionary stresses them");
    }
    if (us != nullptr) *us = std::move(cmu);
  } else {
    if (!ReadSource(sources.cmu, "the CMU dictionary", &text, error)) return false;
    *entries = ReadCmuDictionary(text, &stats);
    log(Count("CMU dictionary", stats));
  }
  return true;
}

}  // namespace

bool BuildEngLexiconFiles(const EngDataSources& sources, const std::string& folder, const EngDataLog& log,
                          std::string* error) {
  Stopwatch clock;
  const EngPhoneScheme& scheme = *sources.scheme;
  std::string festival_text, poslex_text, hand_text;
  EngLexiconInput input;
  std::vector<CmuEntry> us_words;  // British English: the CMU dictionary's
  // `us_words` is filled for British English alone. Under the US scheme it stays empty, and the
  // passes that use it are not run.
  if (!ReadPronunciations(sources, &input.cmu, log, error, &us_words) ||
      !ReadSource(sources.poslex, "the part-of-speech lexicon", &poslex_text, error) ||
      !ReadSource((fs::path(sources.hand) / "homographs.txt").string(), "homographs.txt", &hand_text, error)) {
    return false;
  }
  // British homographs: espeak-ng's readings of the tagged words in carrier
  // phrases, taken as they are.
  if (British(sources) && !sources.espeak_homographs.empty()) {
    std::string homograph_text;
    if (!ReadSource(sources.espeak_homographs, "the espeak-ng homograph readings", &homograph_text, error)) {
      return false;
    }
    SourceStats homograph_stats;
    input.festival = ReadEspeakHomographs(homograph_text, &homograph_stats);
    input.match_tagged_readings = false;
    log(Count("espeak-ng homograph readings", homograph_stats));
    // The readings espeak-ng reads alike get the US readings' differences.
    if (!ReadSource(sources.festival, "Festival's cmudict", &festival_text, error)) return false;
    SourceStats festival_stats;
    // Completes input.festival in place, so the check below sees the readings as the dictionary
    // will get them.
    const int derived = CompleteBritishHomographs(&input.festival, ReadFestivalLexicon(festival_text, &festival_stats));
    // Gathers the distinct readings of each word. A word whose tagged entries all have the same
    // phones ends with a set of one and is named in the log; the phones become a string only to be
    // compared.
    std::map<std::string, std::set<std::string>> readings;
    for (const FestivalEntry& entry : input.festival) {
      readings[entry.word].insert(std::string(entry.phones.begin(), entry.phones.end()));
    }
    std::string alike;
    for (const auto& [word, phones] : readings) {
      if (phones.size() < 2) alike += " " + word;
    }
    log(std::to_string(derived) + " homograph readings that espeak-ng reads alike made from the US differences; "
        "still read alike:" + (alike.empty() ? std::string(" none") : alike));
  }
  if (!British(sources)) {
    if (!ReadSource(sources.festival, "Festival's cmudict", &festival_text, error)) return false;
    SourceStats festival_stats;
    input.festival = ReadFestivalLexicon(festival_text, &festival_stats);
    log(Count("Festival cmudict", festival_stats));
  }
  SourceStats poslex_stats;
  input.poslex = ReadPosLexicon(poslex_text, &poslex_stats);
  log(Count("part-of-speech lexicon", poslex_stats));
  // The homograph list is not required: British English without a source for it leaves
  // input.festival empty.
  if (input.cmu.empty() || input.poslex.empty()) {
    *error = "a source holds no entry";
    return false;
  }
  if (!ParseEngDictText(hand_text, &input.hand_entries, error, scheme)) {
    *error = "homographs.txt: " + *error;
    return false;
  }

  // British initialisms: the CMU dictionary says which headwords are
  // spelled; the US dictionary lacks the British words of two or three
  // letters, whose capitals are spelled as the US library spells them.
  if (British(sources)) {
    // Works on input.cmu in place, so it must come before BuildPronDictionary and
    // BuildHyphenExceptions, which both read that list.
    log(std::to_string(SpellBritishInitialisms(&input.cmu, us_words)) +
        " headwords the CMU dictionary spells read as their British letters");
  }

  EngLexiconReport report;
  std::vector<EngDictEntry> entries = BuildPronDictionary(input, &report);
  if (British(sources)) {
    // Marks the finished entries in place, so it belongs between building them and
    // WriteEngPronDict; run later, its marks would not reach the files.
    log(std::to_string(MarkBritishOnlyShortWords(&entries, us_words)) +
        " British words of two or three letters spelled in capitals");
  }
  if (!WriteEngPronDict(folder, entries, error, scheme)) return false;
  log("pronunciation dictionary: " + std::to_string(report.words) + " words, " + std::to_string(report.homographs) +
      " homographs, " + std::to_string(report.hand_entries) + " hand-written entries, " +
      std::to_string(report.skipped_words) + " source words it cannot hold");

  const std::vector<EngExceptionEntry> exceptions = BuildHyphenExceptions(input.cmu, scheme);
  if (!WriteExceptDict(folder, exceptions, error)) return false;
  log("exception dictionary: " + std::to_string(exceptions.size()) + " hyphenated words");

  // The clusters are learnt from the words that made it into the dictionary, not from the raw
  // sources, so a change to BuildPronDictionary can change this list too.
  std::vector<std::string> words;
  words.reserve(entries.size());
  for (const EngDictEntry& entry : entries) words.push_back(entry.word);
  const std::string clusters = SortDictLinesCaseInsensitive(ConsonantClusterText(words, kClusterMinWords));
  if (!WriteCounted(fs::path(folder) / "chc_sort.txt2", clusters, error)) return false;
  log("consonant clusters: " + std::to_string(CountLines(clusters)));

  const std::vector<std::string> function_words = FunctionWords(NormalisedPosLexicon(input.poslex));
  std::string word_list;
  for (const std::string& word : function_words) word_list += word + "\n";
  if (!WriteCounted(fs::path(folder) / "wab.txt2", SortDictLinesCaseInsensitive(word_list), error)) return false;
  log("function-word list: " + std::to_string(function_words.size()) + " words");

  // This tree takes nothing from the sources, so US and British English get the same text.
  if (!WriteTreeFile(HomographTreeText(), (fs::path(folder) / "poly.tree3").string(), error)) return false;
  log("homograph tree written (" + Seconds(clock.Seconds()) + ")");
  return true;
}

bool BuildEngLetterToSoundFiles(const EngDataSources& sources, const std::string& folder,
                                const EngLtsBuildOptions& options, const EngDataLog& log, std::string* error) {
  const EngPhoneScheme& scheme = *sources.scheme;
  std::vector<CmuEntry> cmu;
  // The empty log function drops the source counts, which the lexicon step logs from the same
  // reading.
  if (!ReadPronunciations(sources, &cmu, [](const std::string&) {}, error)) return false;
  std::vector<LtsWord> train;
  std::vector<LtsWord> held_out;
  // Counts only the words that pass both filters below. With held_out_every at 10, words 10, 20,
  // 30 and so on are held out and the rest train, the same split on each run over the same source.
  // The floor of 2 prevents a division by zero at 0, and at 1 keeps the training list from staying
  // empty.
  int64_t index = 0;
  for (const CmuEntry& entry : cmu) {
    // Only the first pronunciation counts; otherwise a word with variants would weigh more, and
    // could stand in the training and the held-out list at once.
    if (entry.variant != 1) continue;
    LtsWord word{LtsWorkingForm(entry.word), entry.phones, {}};
    if (word.form.size() < 2) continue;
    (++index % std::max(2, options.held_out_every) == 0 ? held_out : train).push_back(std::move(word));
  }
  // The held-out list stays empty until `index` first reaches the interval: at 10, nine usable
  // words end here.
  if (train.empty() || held_out.empty()) {
    *error = "the dictionary holds too few words to train on";
    return false;
  }
  return BuildLtsTreeFile(std::move(train), std::move(held_out), scheme, options,
                          (fs::path(folder) / "atmt.tree3").string(), "atmt.tree3", log, error);
}

bool BuildEngPreprocessFiles(const EngDataSources& sources, const std::string& folder, const EngDataLog& log,
                             std::string* error) {
  std::string poslex_text, street_text, city_text, abbreviation_text, city_word_text;
  const fs::path hand(sources.hand);
  if (!ReadSource(sources.poslex, "the part-of-speech lexicon", &poslex_text, error) ||
      !ReadSource(sources.street_types, "the street types", &street_text, error) ||
      !ReadSource(sources.cities, "the city list", &city_text, error) ||
      !ReadSource((hand / "abbreviations.txt").string(), "abbreviations.txt", &abbreviation_text, error) ||
      !ReadSource((hand / "city_words.txt").string(), "city_words.txt", &city_word_text, error)) {
    return false;
  }
  SourceStats poslex_stats, street_stats, city_stats;
  const std::vector<PosLexEntry> poslex = NormalisedPosLexicon(ReadPosLexicon(poslex_text, &poslex_stats));
  const std::vector<StreetType> streets = ReadStreetTypes(street_text, &street_stats);
  const std::vector<std::string> cities = ReadQuotedList(city_text, &city_stats);
  log(Count("street types", street_stats));
  log(Count("city list", city_stats));
  if (poslex.empty() || streets.empty() || cities.empty()) {
    *error = "a source holds no entry";
    return false;
  }

  std::map<std::string, std::string> city_words;  // lower-case abbreviation -> expansion
  // Splitting at both line-end characters takes either style of line end and drops empty lines.
  // There is no comment syntax: a line without a bar is an error.
  for (const std::string& line : Words(city_word_text, "\r\n")) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos || bar == 0 || bar + 1 == line.size()) {
      *error = "city_words.txt: a line is ABBREVIATION|WORD: " + line;
      return false;
    }
    // The key is lower-case because CityItems looks up Lower(word). An abbreviation given twice
    // keeps its last expansion.
    city_words[Lower(line.substr(0, bar))] = line.substr(bar + 1);
  }

  EngPreprocessData data;
  int64_t skipped_cities = 0;
  data.dictionary = PosClassItems(poslex) + CityItems(cities, city_words, &skipped_cities);
  StreetLists(streets, &data.street_abbr, &data.street_full);
  // The hand-written text goes on as it was read, after the loop above has checked the form of its
  // lines.
  data.city_names = city_word_text;
  data.sbd_classes = SbdWordClassText(poslex);
  // The last input that can be refused; all the data is gathered before WriteEngPreprocessData
  // writes, so a bad line here leaves the folder as it was.
  if (!AbbreviationLists(abbreviation_text, &data.abbr_first, &data.abbr_second, &data.abbr_third, error)) return false;
  data.sbd_tree = SentenceBoundaryTreeText();
  if (!WriteEngPreprocessData(folder, data, error, *sources.scheme)) return false;
  log("preprocessing dictionary: " + std::to_string(CountLines(data.dictionary)) + " items (" +
      std::to_string(skipped_cities) + " city names not in plain letters skipped); street words: " +
      std::to_string(CountLines(data.street_full)) + " with " + std::to_string(CountLines(data.street_abbr)) +
      " abbreviations; sentence-boundary word classes: " + std::to_string(CountLines(data.sbd_classes)));

  // The British break-index tree asks other features (13 a word joint): until
  // one is made for them, a single leaf below the break threshold inserts no
  // minor break.
  const std::string break_tree = BreakIndexTreeText(British(sources) ? 13 : 15);
  if (!WriteTreeFile(break_tree, (fs::path(folder) / "engbi.tree3").string(), error)) return false;
  log("sentence-boundary and break-index trees written");
  return true;
}

// Reads the CMU dictionary whichever scheme is set and leaves out the further variants, so a word
// with several pronunciations is not repeated. For British English, ReadPronunciations takes
// espeak-ng transcriptions of these headwords.
bool WriteHeadwords(const EngDataSources& sources, const std::string& path, std::string* error) {
  std::string text;
  if (!ReadSource(sources.cmu, "the CMU dictionary", &text, error)) return false;
  SourceStats stats;
  std::string words;
  for (const CmuEntry& entry : ReadCmuDictionary(text, &stats)) {
    if (entry.variant == 1) words += entry.word + "\n";
  }
  return WriteWholeFile(path, words, error);
}

// Writes a line of word, tag and carrier phrase, parted by tabs, for each carried tag of a
// homograph; the phrase ends with the word itself. The words and tags come from Festival's US
// lexicon, and the British lexicon step reads espeak-ng's readings of words in such phrases.
bool WriteHomographCarriers(const EngDataSources& sources, const std::string& path, std::string* error) {
  std::string text;
  if (!ReadSource(sources.festival, "Festival's cmudict", &text, error)) return false;
  SourceStats stats;
  const std::vector<FestivalEntry> festival = ReadFestivalLexicon(text, &stats);
  std::map<std::string, std::set<std::string>> tags;  // word -> its carried tags
  for (const FestivalEntry& entry : festival) {
    const std::string word = Lower(entry.word);
    // A tag for which HomographCarrier gives an empty phrase is left out, so it does not count
    // towards the two tags a word needs below.
    if (IsDictionaryWord(word) && !HomographCarrier(word, entry.tag).empty()) tags[word].insert(entry.tag);
  }
  std::string lines;
  for (const auto& [word, word_tags] : tags) {
    // With a single carried tag there is no second reading to tell apart, so the word gets no
    // line.
    if (word_tags.size() < 2) continue;
    for (const std::string& tag : word_tags) {
      lines += word + "\t" + tag + "\t" + HomographCarrier(word, tag) + " " + word + "\n";
    }
  }
  return WriteWholeFile(path, lines, error);
}

bool BuildEngRootFiles(const EngDataSources& sources, const std::string& root, const std::string& common,
                       const std::string& date, std::string* error) {
  std::error_code code;
  // The error_code form does not throw, and a folder that exists already is no error. The result
  // is not looked at: the copy below decides whether the step succeeds.
  fs::create_directories(fs::path(common) / "userdict", code);
  // The name may carry a folder: the source is looked up by its file name alone under the
  // hand-written data, while the copy keeps the whole path under `common`.
  const fs::path user_dict = sources.scheme->user_dict_name;
  if (!ReplaceWithCopy((fs::path(sources.hand) / user_dict.filename()).string(), (fs::path(common) / user_dict).string(),
                       error)) {
    *error = "cannot write the default user dictionary: " + *error;
    return false;
  }
  // The build date belongs to the US step, which runs first.
  if (British(sources)) return true;
  return WriteWholeFile((fs::path(root) / "db_build.date").string(), date + "\n", error);
}

}  // namespace qx::tools
