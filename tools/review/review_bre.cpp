// The British English part of the review tool: libqx_bre's analysis log, and
// espeak-ng's British reading of each word (libespeak-ng, the voice or
// language the reference option names, "en-gb" unless told otherwise) mapped to the
// British phones as the British data build maps it, as the reference.
#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "english_log.h"
#include "lang/bre/phone_set.h"
#include "lib/bre_espeak_lexicon.h"
#include "review_language.h"

namespace qx::review {

const char* const kLibraryCharset = "WINDOWS-1252";

std::vector<Sentence> ParseLog(std::string_view log) { return ParseEnglishLog(log, kLibraryCharset); }

namespace {

bool IsVowelName(const std::string& name) { return std::isdigit(static_cast<unsigned char>(name.back())) != 0; }

// The phones as a careful listener tells them apart: no r at the end of the
// word or unspoken (whether a written r links depends on the next word), the
// primary stress only, and no stress at all on a word of one vowel (a
// sentence reduces its function words and stresses its content words); with
// `any_vowel`, the vowel of such a word is left out too (a weak form against
// the word's strong form alone: "of" AX0 V beside OH1 V).
std::string FairForm(const std::vector<std::string>& names, bool any_vowel = false) {
  int vowels = 0;
  for (const std::string& name : names) vowels += IsVowelName(name) ? 1 : 0;
  std::string fair;
  for (size_t k = 0; k < names.size(); ++k) {
    std::string name = names[k];
    if (name == "RX" || (name == "R" && k + 1 == names.size())) continue;
    if (any_vowel && vowels == 1 && IsVowelName(name)) continue;
    const char last = name.back();
    if (std::isdigit(static_cast<unsigned char>(last)) && (vowels <= 1 || last != '1')) name.pop_back();
    if (!fair.empty()) fair += ' ';
    fair += name;
  }
  return fair;
}

std::vector<std::string> Names(const std::string& phones) {
  std::vector<std::string> names;
  std::istringstream in(phones);
  for (std::string name; in >> name;) names.push_back(name);
  return names;
}

class EspeakReference : public Reference {
 public:
  EspeakReference() = default;
  EspeakReference(const EspeakReference&) = delete;
  EspeakReference& operator=(const EspeakReference&) = delete;
  ~EspeakReference() override {
    if (ready_) espeak_Terminate();
  }

  bool Start(const std::string& voice, std::string* error) {
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
      *error = "espeak-ng does not start";
      return false;
    }
    ready_ = true;
    // A voice name ("en-gb-x-rp"), else a language ("en-gb").
    espeak_VOICE wanted{};
    wanted.languages = voice.c_str();
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK && espeak_SetVoiceByProperties(&wanted) != EE_OK) {
      *error = "espeak-ng has no voice \"" + voice + "\"";
      return false;
    }
    return true;
  }

  std::vector<Verdict> Check(const Sentence& sentence) const override {
    std::vector<Verdict> verdicts;
    for (const Word& word : sentence.words) verdicts.push_back(CheckWord(word));
    return verdicts;
  }

 private:
  Verdict CheckWord(const Word& word) const {
    Verdict verdict;
    std::string lower;
    for (const char c : word.text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // espeak-ng's mnemonics of the word alone, clause by clause.
    std::string transcription;
    const void* text = word.text.c_str();
    while (text != nullptr) {
      const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
      if (clause == nullptr) break;
      if (!transcription.empty()) transcription += ' ';
      transcription += clause;
    }
    std::vector<uint8_t> codes;
    std::string error;
    if (!tools::BritishPhonesOfEspeak(lower, transcription, &codes, &error)) return verdict;
    std::vector<std::string> names;
    for (const uint8_t code : codes) names.emplace_back(bre::PhoneName(code));
    std::string reference;
    for (const std::string& name : names) {
      if (!reference.empty()) reference += ' ';
      reference += name;
    }
    const std::vector<std::string> said = Names(word.phones);
    bool weak = false;
    for (const std::string& name : said) weak = weak || name == "AX0";
    for (const std::string& name : names) weak = weak || name == "AX0";
    const bool agrees = FairForm(names) == FairForm(said) || (weak && FairForm(names, true) == FairForm(said, true));
    verdict.mark = agrees ? Mark::kAgrees : Mark::kDiffers;
    verdict.reference = reference;
    return verdict;
  }

  bool ready_ = false;
};

}  // namespace

std::unique_ptr<Reference> LoadReference(const std::string& path, std::string* error) {
  auto reference = std::make_unique<EspeakReference>();
  if (!reference->Start(path, error)) return nullptr;
  return reference;
}

}  // namespace qx::review
