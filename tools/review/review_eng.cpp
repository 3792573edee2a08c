// The US English part of the review tool: libqx_eng's analysis log and the
// CMU Pronouncing Dictionary (the npm package cmu-pronouncing-dictionary,
// lines `"word": "PHONES",` of a JavaScript object, further readings as
// "word(2)") as the reference.
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "english_log.h"
#include "review_language.h"

namespace qx::review {

const char* const kLibraryCharset = "WINDOWS-1252";

std::vector<Sentence> ParseLog(std::string_view log) { return ParseEnglishLog(log, kLibraryCharset); }

namespace {

// The phones as a careful listener tells them apart: a vowel keeps its
// stress digit only when it is the word's primary stress, the last '1'
// (a spelled word stresses every letter, the dictionary only the last:
// "US" Y UW2 EH1 S), since the dictionary marks unstressed and secondary
// stress unevenly ("baseball" B EY1 S B AO2 L); a word of one vowel keeps
// none, since a sentence reduces its function words and stresses its
// content words.
std::string FairForm(const std::string& phones) {
  std::vector<std::string> names;
  std::istringstream in(phones);
  int vowels = 0;
  size_t primary = std::string::npos;
  for (std::string name; in >> name;) {
    if (std::isdigit(static_cast<unsigned char>(name.back()))) {
      ++vowels;
      if (name.back() == '1') primary = names.size();
    }
    names.push_back(name);
  }
  std::string fair;
  for (size_t k = 0; k < names.size(); ++k) {
    std::string& name = names[k];
    if (std::isdigit(static_cast<unsigned char>(name.back())) && (vowels <= 1 || k != primary)) name.pop_back();
    fair += (fair.empty() ? "" : " ") + name;
  }
  return fair;
}

class CmuReference : public Reference {
 public:
  bool Read(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
      // `  "word(2)": "P H OW1 N Z", # comment`
      const size_t open = line.find('"');
      const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
      const size_t value = close == std::string::npos ? close : line.find('"', close + 1);
      const size_t value_end = value == std::string::npos ? value : line.find('"', value + 1);
      if (value_end == std::string::npos) continue;
      std::string word = line.substr(open + 1, close - open - 1);
      if (const size_t paren = word.find('('); paren != std::string::npos && paren > 0) word.resize(paren);
      readings_[word].push_back(line.substr(value + 1, value_end - value - 1));
    }
    return !readings_.empty();
  }

  std::vector<Verdict> Check(const Sentence& sentence) const override {
    std::vector<Verdict> verdicts;
    for (const Word& word : sentence.words) verdicts.push_back(CheckWord(word));
    return verdicts;
  }

 private:
  Verdict CheckWord(const Word& word) const {
    std::string key;
    for (const char c : word.text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = readings_.find(key);
    // The dictionary lists dotted abbreviations with their closing period ("a.m.").
    if (found == readings_.end() && key.find('.') != std::string::npos) found = readings_.find(key + ".");
    Verdict verdict;
    std::vector<std::string> spelled;
    if (found == readings_.end()) {
      // A word of capitals the dictionary lacks is read letter by letter
      // ("LLVM"); one the dictionary has ("NASA") is read as it says.
      spelled = Spelled(word.text);
      if (spelled.empty()) return verdict;
    }
    const std::vector<std::string>& readings = found == readings_.end() ? spelled : found->second;
    const std::string said = FairForm(word.phones);
    verdict.mark = Mark::kDiffers;
    for (const std::string& reading : readings) {
      if (FairForm(reading) == said) verdict.mark = Mark::kAgrees;
      verdict.reference += (verdict.reference.empty() ? "" : " | ") + reading;
    }
    return verdict;
  }

  // The letters of a word of two or more capitals (dots between them
  // allowed), each as the dictionary says the letter alone ("w."); none for
  // any other word.
  std::vector<std::string> Spelled(const std::string& text) const {
    std::string phones;
    int letters = 0;
    for (const char c : text) {
      if (c == '.') continue;
      if (c < 'A' || c > 'Z') return {};
      const auto letter = readings_.find(std::string(1, static_cast<char>(c - 'A' + 'a')) + ".");
      if (letter == readings_.end()) return {};
      phones += (phones.empty() ? "" : " ") + letter->second.front();
      ++letters;
    }
    if (letters < 2) return {};
    return {phones};
  }

  std::unordered_map<std::string, std::vector<std::string>> readings_;
};

}  // namespace

std::unique_ptr<Reference> LoadReference(const std::string& path, std::string* error) {
  std::ifstream in(path);
  auto reference = std::make_unique<CmuReference>();
  if (!in || !reference->Read(in)) {
    *error = path + ": no readable entry of the CMU Pronouncing Dictionary (npm cmu-pronouncing-dictionary's index.js)";
    return nullptr;
  }
  return reference;
}

}  // namespace qx::review
