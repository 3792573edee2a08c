#include "voice/espeak_phones.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace qx::voice {

EspeakPhoneMap ParseEspeakPhoneMap(std::string_view text, int32_t* bad) {
  EspeakPhoneMap map;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string name;
    if (!(fields >> name)) continue;
    std::vector<std::string> mnemonics;
    for (std::string m; fields >> m;) mnemonics.push_back(m);
    if (mnemonics.empty() || map.count(name) != 0) {
      ++*bad;
      continue;
    }
    map.emplace(name, std::move(mnemonics));
  }
  return map;
}

bool EspeakPhonemeInput(const std::vector<std::vector<std::string>>& words, const EspeakPhoneMap& map,
                        std::string* input, std::string* unknown) {
  std::string out = "[[";
  for (size_t w = 0; w < words.size(); ++w) {
    if (w > 0) out += ' ';
    for (const std::string& phone : words[w]) {
      const auto it = map.find(phone);
      if (it == map.end()) {
        *unknown = phone;
        return false;
      }
      for (const std::string& m : it->second) out += m;
    }
  }
  *input = out + "]]";
  return true;
}

bool IsEspeakPause(std::string_view mnemonic) { return !mnemonic.empty() && mnemonic[0] == '_'; }

std::vector<tools::AudioPhone> ParseEspeakLabels(std::string_view text, int32_t* bad) {
  std::vector<tools::AudioPhone> labels;
  std::istringstream in{std::string(text)};
  double last_end = 0.0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos || t2 + 1 >= line.size()) {
      ++*bad;
      continue;
    }
    const std::string first = line.substr(0, t1);
    const std::string second = line.substr(t1 + 1, t2 - t1 - 1);
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double start = std::strtod(first.c_str(), &end_a);
    const double end = std::strtod(second.c_str(), &end_b);
    const bool numbers = !first.empty() && !second.empty() && *end_a == '\0' && *end_b == '\0';
    if (!numbers || !(start >= last_end - 1e-6) || !(end > start) || end > std::numeric_limits<float>::max()) {
      ++*bad;
      continue;
    }
    labels.push_back({line.substr(t2 + 1), start, end});
    last_end = end;
  }
  return labels;
}

std::vector<tools::AudioPhone> EspeakLabelsAsPhones(std::span<const tools::AudioPhone> labels,
                                                    std::span<const std::string> phones, const EspeakPhoneMap& map,
                                                    int32_t* extra) {
  // What the map says the phones were spoken as, each mnemonic with its phone.
  std::vector<std::string> expected;
  std::vector<size_t> owner;
  for (size_t i = 0; i < phones.size(); ++i) {
    const auto it = map.find(phones[i]);
    if (it == map.end()) continue;
    for (const std::string& m : it->second) {
      expected.push_back(m);
      owner.push_back(i);
    }
  }
  std::vector<size_t> spoken;  // the labels that are not pauses
  std::vector<std::string> spoken_names;
  for (size_t j = 0; j < labels.size(); ++j) {
    if (IsEspeakPause(labels[j].name)) continue;
    spoken.push_back(j);
    spoken_names.push_back(labels[j].name);
  }
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> label_owner(labels.size(), kNone);
  for (const tools::AlignedPair& step : tools::AlignPhoneNames(expected, spoken_names)) {
    if (step.b < 0) continue;
    if (step.a < 0) {
      ++*extra;
      continue;
    }
    label_owner[spoken[static_cast<size_t>(step.b)]] = owner[static_cast<size_t>(step.a)];
  }
  // Each phone's span: from its first label's start to its last label's end.
  std::vector<double> start(phones.size(), -1.0);
  std::vector<double> end(phones.size(), -1.0);
  for (size_t j = 0; j < labels.size(); ++j) {
    const size_t i = label_owner[j];
    if (i == kNone) continue;
    if (start[i] < 0.0) start[i] = labels[j].start;
    end[i] = std::max(end[i], labels[j].end);
  }
  std::vector<tools::AudioPhone> out;
  std::vector<uint8_t> emitted(phones.size(), 0);
  for (size_t j = 0; j < labels.size(); ++j) {
    if (IsEspeakPause(labels[j].name)) {
      if (!out.empty() && out.back().name == tools::kPauseName && out.back().end >= labels[j].start - 1e-9) {
        out.back().end = labels[j].end;
      } else {
        out.push_back({std::string(tools::kPauseName), labels[j].start, labels[j].end});
      }
      continue;
    }
    const size_t i = label_owner[j];
    if (i == kNone || emitted[i] != 0) continue;
    emitted[i] = 1;
    out.push_back({phones[i], start[i], end[i]});
  }
  return out;
}

}  // namespace qx::voice
