/*
 * Turns the tab-separated text form into records for the hash database builder and has the
 * database files written. Parsing gathers the fields of a key in a sorted map, so the entries come
 * out in byte order of their keys, while the fields under one key keep the order of the text.
 * Parse, build and write run in that order and the first failure ends the chain, so bad text never
 * reaches the files.
 */
#include "lib/kor_tpp_writer.h"

#include <map>
#include <sstream>

namespace qx::tools {

const HashDbFileNames kKorTppDictFiles{"tppdict_kor", "hashidx_tpp", "hashcont_tpp", "hashparams_tpp"};

namespace {

constexpr size_t kFieldLimit = kKorTppFieldLimit;
constexpr size_t kFieldCount = 10;
constexpr size_t kRecordLimit = kKorTppRecordLimit;

// Folds ASCII letters only. 'E' and 'W' fold in opposite directions, so "new" given as both lands
// under two keys, "NEW" and "new"; the other types keep the key as written.
std::string Cased(const std::string& key, char type) {
  std::string out = key;
  for (char& c : out) {
    if (type == 'E' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((type == 'C' || type == 'W') && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

bool ParseKorTppText(const std::string& text, std::vector<HashDbEntry>& entries, std::string& error) {
  std::map<std::string, std::vector<std::string>> fields;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    // The first tab must be at index 1, which makes the type exactly one byte; a tab after the
    // second one would stay in the reading.
    if (tab1 != 1 || tab2 == std::string::npos) return fail("expected TYPE<TAB>key<TAB>reading");
    const char type = line[0];
    const std::string key = line.substr(2, tab2 - 2);
    std::string reading = line.substr(tab2 + 1);
    if (key.empty()) return fail("empty key");
    const bool presence = type == 'S' || type == 'N';
    if (type != 'E' && type != 'W' && type != 'C' && type != 'H' && !presence) return fail("unknown type");
    if (presence != reading.empty()) return fail(presence ? "a mark takes no reading" : "missing reading");
    // A blank separates the fields of a stored value, so one left inside a reading would split it
    // in two.
    for (char& c : reading) {
      if (c == ' ') c = '+';
    }
    // A word's reading from the pronouncing dictionary is an 'E' field of
    // the key in lower case.
    std::string field = std::string(1, type == 'W' ? 'E' : type) + reading;
    if (field.size() > kFieldLimit) return fail("field longer than 50 bytes");
    // The key is folded by the type of the line, not by the letter stored in the field: a 'W' line
    // is stored as 'E' but needs the lower-case key.
    std::vector<std::string>& list = fields[Cased(key, type)];
    list.push_back(field);
    // Tested after the push, so the eleventh field fails; a repeated line counts again.
    if (list.size() > kFieldCount) return fail("more than 10 fields for one key");
  }
  // A bad line returns before this and leaves the caller's entries alone; a record too long leaves
  // the ones built so far.
  entries.clear();
  for (const auto& [key, list] : fields) {
    std::string value;
    for (const std::string& field : list) {
      if (!value.empty()) value += ' ';
      value += field;
    }
    // For COMPUTER with its six-byte reading this is 8 + 7 + 2 = 17.
    if (key.size() + value.size() + 2 > kRecordLimit) {
      error = "record of " + key + " longer than 100 bytes";
      return false;
    }
    entries.push_back({key, value});
  }
  return true;
}

bool WriteKorTppDict(const std::string& text, const std::string& folder, bool nlp_parameters, std::string& error) {
  std::vector<HashDbEntry> entries;
  if (!ParseKorTppText(text, entries, error)) return false;
  HashDbBuildOptions options;
  options.nlp_prefix = nlp_parameters;
  HashDbImage image;
  return BuildHashDb(entries, options, image, error) && WriteHashDb(image, folder, kKorTppDictFiles, error);
}

const std::string& FixtureKorTppText() {
  // A hex escape takes in every hex digit after it, so text starting with 0-9 or A-F needs a new
  // literal.
  static const std::string text =
      "E\tCOMPUTER\t\xC4\xC4\xC7\xBB\xC5\xCD\n"                        // COMPUTER 컴퓨터
      "E\tSAMSUNG\t\xBB\xEF\xBC\xBA\n"                                 // SAMSUNG 삼성
      "E\tNEW\t\xB4\xBA\n"                                             // NEW 뉴
      "W\tWell\t\xC0\xA3\n"                                            // well 웰, of a pronouncing dictionary
      "C\tst\t111\n"                                                  // st at the start, inside and at the end
      "C\tck\t011\n"                                                  // ck inside and at the end
      "S\tIBM\t\n"                                                     // IBM spelled out
      "N\tUS\t\n"                                                      // US may be spelled out
      "H\t\xD3\xDE\xF9\xDB\xDA\xC5\xCF\xD0\t\xB4\xEB\xC7\xD1\xB9\xCE\xB1\xB9\n"  // 大韓民國 대한민국
      "H\t\xF9\xDB\xCF\xD0\t\xC7\xD1\xB1\xB9\n"                        // 韓國 한국
      "H\t\xF9\xCA\xCE\xE8\t\xC7\xD0\xB1\xB3\n"                        // 學校 학교
      "H\t\xCF\xD0\xDA\xC5\t\xB1\xB9\xB9\xCE\n";                       // 國民 국민
  return text;
}

}  // namespace qx::tools
