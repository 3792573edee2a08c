/*
 * Reads words, pronunciations, tags and names from source texts, line by line, into entry structs.
 * Each reader trims a line, passes over those without the opening marks of an entry and counts the
 * rest in stats->lines; an entry then lands in either entries or skipped, so these two add up to
 * lines. The street reader counts objects that span several lines in the same way. Counters are
 * added to and not reset, so one SourceStats given to several readers sums them. Phone names
 * become codes through eng::PhoneCodeOf, where 0 means an unknown name and drops the whole entry.
 */
#include "lib/eng_sources.h"

#include <cstdlib>

#include "lang/common/phone_set.h"

#include "lib/source_lines.h"

namespace qx::tools {
namespace {

// Calls `each` with every line of the text (without its line feed).
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    // A last line without a line feed gives npos, which the clamp turns into the text's end. The
    // clamp below does the same for the step over the feed, so a final feed adds no empty line.
    const size_t end = std::min(text.find('\n'), text.size());
    each(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// The text between the quote at `at` and the next quote; false when the
// text does not start with a quote there or the quote is not closed.
bool QuotedAt(std::string_view text, size_t at, std::string_view* quoted, size_t* after) {
  // `at` may be npos from a failed search, and the bounds test turns that into false. A backslash
  // has no special meaning: the next quote closes the text. The outputs are set only on success.
  if (at >= text.size() || text[at] != '"') return false;
  const size_t close = text.find('"', at + 1);
  if (close == std::string_view::npos) return false;
  *quoted = text.substr(at + 1, close - at - 1);
  *after = close + 1;
  return true;
}

bool ParseCmuPhones(std::string_view names, std::vector<uint8_t>* phones) {
  phones->clear();
  while (!names.empty()) {
    const size_t blank = std::min(names.find(' '), names.size());
    const std::string_view name = names.substr(0, blank);
    if (!name.empty()) {
      const uint8_t code = eng::PhoneCodeOf(name);
      if (code == 0) return false;
      phones->push_back(code);
    }
    names.remove_prefix(std::min(blank + 1, names.size()));
  }
  return !phones->empty();
}

bool IsFestivalVowel(std::string_view phone) {
  constexpr std::string_view kVowels[] = {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh",
                                          "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw"};
  for (const std::string_view vowel : kVowels) {
    if (phone == vowel) return true;
  }
  return false;
}

// The syllables "((p h o n e s) 1) ((...) 0)" of a Festival entry.
bool ParseFestivalSyllables(std::string_view text, std::vector<uint8_t>* phones) {
  // For `(((p r eh) 1) ((z ax n t) 0)))` the first round takes "p r eh" and the digit 1, giving P
  // R EH1; the second gives Z AH0 N T. Each round starts behind the parenthesis that closes the
  // stress digit.
  phones->clear();
  size_t at = 0;
  for (;;) {
    // A syllable's phones are the innermost parentheses: the last '(' before
    // the next ')'.
    const size_t close = text.find(')', at);
    if (close == std::string_view::npos) break;
    const size_t open = text.rfind('(', close);
    // After the last syllable only closing parentheses are left, and rfind lands on a '(' before
    // `at` that was already read. That ends the loop without an error.
    if (open == std::string_view::npos || open < at) break;  // the closing parentheses
    const std::string_view names = text.substr(open + 1, close - open - 1);
    const size_t stress_end = text.find(')', close + 1);
    if (stress_end == std::string_view::npos) return false;
    const std::string_view stress = Trim(text.substr(close + 1, stress_end - close - 1));
    if (stress.size() != 1 || stress[0] < '0' || stress[0] > '2') return false;
    std::string_view rest = names;
    while (!rest.empty()) {
      const size_t blank = std::min(rest.find(' '), rest.size());
      const std::string_view phone = rest.substr(0, blank);
      rest.remove_prefix(std::min(blank + 1, rest.size()));
      if (phone.empty()) continue;
      std::string name;
      // "ax" has its stress fixed at 0, whatever the syllable's digit. Other vowels get that digit
      // appended, so "eh" under stress 1 becomes EH1, and consonants stay without one.
      if (phone == "ax") {
        name = "AH0";
      } else {
        for (const char c : phone) name.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        if (IsFestivalVowel(phone)) name.push_back(stress[0]);
      }
      const uint8_t code = eng::PhoneCodeOf(name);
      if (code == 0) return false;
      phones->push_back(code);
    }
    at = stress_end + 1;
  }
  return !phones->empty();
}

}  // namespace

std::vector<CmuEntry> ReadCmuDictionary(std::string_view text, SourceStats* stats) {
  std::vector<CmuEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '"') return;  // code and comments of the module
    ++stats->lines;
    std::string_view key;
    std::string_view value;
    size_t after = 0;
    // The start for the value is worked out before the second call overwrites `after`, so it still
    // counts from the colon behind the key. A missing value gives npos, which QuotedAt refuses.
    if (!QuotedAt(line, 0, &key, &after) || after + 1 >= line.size() || line[after] != ':' ||
        !QuotedAt(line, line.find_first_not_of(' ', after + 1), &value, &after) || key.empty()) {
      ++stats->skipped;
      return;
    }
    CmuEntry entry;
    const size_t open = key.find('(');
    if (open != std::string_view::npos) {
      if (key.back() != ')' || open == 0) {
        ++stats->skipped;
        return;
      }
      // For "lead(2)" `open` is 4 and the size 7, so one character, "2", is converted; this must
      // happen before the key is cut. atoi gives 0 for text that is no number, and the test for
      // less than 2 refuses that along with "(1)", since 1 stands for the plain word.
      entry.variant = std::atoi(std::string(key.substr(open + 1, key.size() - open - 2)).c_str());
      key = key.substr(0, open);
      if (entry.variant < 2) {
        ++stats->skipped;
        return;
      }
    }
    entry.word = std::string(key);
    value = Trim(value.substr(0, std::min(value.find('#'), value.size())));
    if (!ParseCmuPhones(value, &entry.phones)) {
      ++stats->skipped;
      return;
    }
    entries.push_back(std::move(entry));
    ++stats->entries;
  });
  return entries;
}

std::vector<FestivalEntry> ReadFestivalLexicon(std::string_view text, SourceStats* stats) {
  std::vector<FestivalEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line[0] != '(' || line[1] != '"') return;  // the header "MNCL"
    ++stats->lines;
    std::string_view word;
    size_t after = 0;
    if (!QuotedAt(line, 1, &word, &after) || word.empty() || after >= line.size() || line[after] != ' ') {
      ++stats->skipped;
      return;
    }
    // The tag starts right behind the one blank after the word. A second blank there would give an
    // empty tag, which is refused below.
    const size_t tag_end = line.find(' ', after + 1);
    if (tag_end == std::string_view::npos) {
      ++stats->skipped;
      return;
    }
    FestivalEntry entry;
    entry.word = std::string(word);
    entry.tag = std::string(line.substr(after + 1, tag_end - after - 1));
    if (entry.tag.empty() || !ParseFestivalSyllables(line.substr(tag_end), &entry.phones)) {
      ++stats->skipped;
      return;
    }
    entries.push_back(std::move(entry));
    ++stats->entries;
  });
  return entries;
}

std::vector<PosLexEntry> ReadPosLexicon(std::string_view text, SourceStats* stats) {
  std::vector<PosLexEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line[0] != '(' || line[1] != '"') return;
    ++stats->lines;
    std::string_view word;
    size_t after = 0;
    // A word may itself be a quote: ("\"" ...) does not occur, but ("''" ...) does.
    if (!QuotedAt(line, 1, &word, &after) || word.empty()) {
      ++stats->skipped;
      return;
    }
    PosLexEntry entry;
    entry.word = std::string(word);
    const size_t list_end = line.find(") )", after);
    const size_t end = list_end == std::string_view::npos ? line.size() : list_end + 1;
    size_t at = line.find("((", after);
    if (at == std::string_view::npos) {
      ++stats->skipped;
      return;
    }
    at += 1;
    // One unreadable pair rejects the word with all its tags; a shortened list could change which
    // tag is the most likely.
    bool bad = false;
    while (at < end) {
      const size_t open = line.find('(', at);
      if (open == std::string_view::npos || open >= end) break;
      const size_t close = line.find(')', open);
      if (close == std::string_view::npos) {
        bad = true;
        break;
      }
      const std::string_view pair = Trim(line.substr(open + 1, close - open - 1));
      const size_t blank = pair.find(' ');
      if (blank == std::string_view::npos) {
        bad = true;
        break;
      }
      std::string tag;
      for (const char c : pair.substr(0, blank)) tag.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
      char* stop = nullptr;
      const std::string number(Trim(pair.substr(blank + 1)));
      const double log_probability = std::strtod(number.c_str(), &stop);
      // strtod stops at the first character it cannot use, so `stop` must reach the end: "-8.1x"
      // is refused. An empty string would pass that test and needs its own.
      if (number.empty() || *stop != '\0') {
        bad = true;
        break;
      }
      entry.tags.emplace_back(std::move(tag), log_probability);
      at = close + 1;
    }
    if (bad || entry.tags.empty()) {
      ++stats->skipped;
      return;
    }
    entries.push_back(std::move(entry));
    ++stats->entries;
  });
  return entries;
}

std::vector<StreetType> ReadStreetTypes(std::string_view text, SourceStats* stats) {
  // The module is a JSON-like array of objects, one field a line.
  std::vector<StreetType> types;
  StreetType current;
  bool open = false;
  // Closes the object in hand, if there is one, and counts it once. It runs at '}', at the next
  // '{' and after the last line, so an object without its closing brace still counts. The reset
  // keeps one object's fields out of the next.
  auto finish = [&] {
    if (!open) return;
    ++stats->lines;
    if (current.suffix.empty()) {
      ++stats->skipped;
    } else {
      types.push_back(current);
      ++stats->entries;
    }
    current = StreetType{};
    open = false;
  };
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.starts_with("{")) {
      finish();
      open = true;
      return;
    }
    if (line.starts_with("}")) {
      finish();
      return;
    }
    if (!open) return;
    std::string_view field;
    size_t after = 0;
    if (!QuotedAt(line, 0, &field, &after)) return;
    // The value starts behind the field name's closing quote, so `"abbrs": ["AV", "AVE"],`
    // collects AV and AVE and not the name itself.
    const std::string_view value = line.substr(after);
    std::vector<std::string> quoted;
    for (size_t at = value.find('"'); at != std::string_view::npos;) {
      std::string_view item;
      size_t next = 0;
      if (!QuotedAt(value, at, &item, &next)) break;
      quoted.emplace_back(Trim(item));
      at = value.find('"', next);
    }
    // A single-valued field is taken only with exactly one quoted text; otherwise it keeps what it
    // had. An object left without a suffix is counted as skipped.
    if (field == "suffix" && quoted.size() == 1) current.suffix = quoted[0];
    if (field == "standardAbbr" && quoted.size() == 1) current.standard = quoted[0];
    if (field == "abbrs") current.abbreviations = quoted;
  });
  finish();
  return types;
}

// Only the first quoted text of a line is taken.
std::vector<std::string> ReadQuotedList(std::string_view text, SourceStats* stats) {
  std::vector<std::string> names;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '"') return;
    ++stats->lines;
    std::string_view name;
    size_t after = 0;
    if (!QuotedAt(line, 0, &name, &after) || Trim(name).empty()) {
      ++stats->skipped;
      return;
    }
    names.emplace_back(Trim(name));
    ++stats->entries;
  });
  return names;
}

}  // namespace qx::tools
