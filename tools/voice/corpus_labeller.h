// Labels the lines of a voice corpus with the engine's own front end, so
// that the voice's units carry exactly the phone codes, phone context entries
// and prosody features the engine will ask for when it speaks.
//
// A line is read twice. The first reading gives its phones (before the
// allophone rules), which are aligned with the phones heard in the
// recording. The second reading then speaks of the recording: a phone that
// was heard as another phone of its kind (a vowel for a vowel, a consonant
// for a consonant) takes that phone (keeping its stress), a word followed by
// a pause ends a phrase and a word followed by none does not, and the
// stages that follow (allophones, phone context, duration and pitch
// features) run on that. Phones left without audio, and their neighbours,
// are not usable.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lib/fixture_voice.h"
#include "voice/phone_labels.h"
#include "voice/voice_units.h"

struct VariableTIB;

namespace qx {
struct LanguageTable;
}

namespace qx::voice {

// The language a corpus is read in, other than the library's own (US
// English). Its table is put in force while the labeller loads and reads;
// the front end's sentence preparation is read as it leaves the sentence
// (phones after its allophone rules, their phone context entries,
// syllables). Its phones are not replaced by the phones heard (a phone
// heard as another one is not usable) and pauses do not move its breaks;
// its duration examples carry the phone's duration class as their tree and
// no features, its syllables pitch tree 0 and no features, unless it reads
// the features of its prosody hooks (prosody_features).
struct VoiceLanguage {
  const LanguageTable* table = nullptr;
  // The units and trees of the stand-in voice the labeller loads.
  std::vector<tools::FixtureUnit> (*stand_in_units)() = nullptr;
  tools::FixtureTrees stand_in_trees = tools::FixtureTrees::kEnglish;
  // Our name of a phone code: the names the labels are given in; empty for
  // a code that is no phone.
  std::string (*phone_name)(uint8_t code) = nullptr;
  // The duration class of a phone code (-1: none).
  int8_t (*duration_class)(uint8_t code) = nullptr;
  // The front end gives its phones and syllables the duration and pitch
  // features of its prosody hooks: the labeller reads the sentence where
  // its duration prediction runs, as it reads US English, and the examples
  // carry those features and the syllables their pitch trees.
  bool prosody_features = false;
  // Reads the language's own prosody features of the sentence just read
  // (its call's record) into the line's syllables and phones from the given
  // ones on, which are that sentence's; null for none.
  void (*read_prosody)(VariableTIB* call, tools::LabelledLine* line, size_t first_syllable,
                       size_t first_phone) = nullptr;
};

// The duration tree of the English trees (vowel type or consonant manner)
// a phone code of the language in force takes; -1 for a code without one.
// An English-family language's duration class.
int8_t EnglishDurationClass(uint8_t code);

struct LabelStats {
  int32_t phones = 0;        // of the front end
  int32_t matched = 0;       // heard as written
  int32_t substituted = 0;   // heard as another phone of their kind
  int32_t unheard = 0;       // without audio
  int32_t extra_audio = 0;   // heard phones the front end does not have
  int32_t pauses = 0;        // word boundaries with a pause
  int32_t usable = 0;

  void Add(const LabelStats& other);
};

class CorpusLabeller {
 public:
  // Starts the engine on the common data below `data_root` ("db_build.date"
  // and "data-common/") with a small stand-in voice in a temporary folder.
  // Null with a message when the engine does not load.
  // With a language, its table is in force instead (the caller keeps the
  // language alive while the labeller lives).
  static std::unique_ptr<CorpusLabeller> Open(const std::string& data_root, std::string* error,
                                              const VoiceLanguage* language = nullptr);
  ~CorpusLabeller();
  CorpusLabeller(const CorpusLabeller&) = delete;
  CorpusLabeller& operator=(const CorpusLabeller&) = delete;

  // The front end's words of a text with their phones in base names ("DH",
  // "AH"; a language's own names): the words of all its sentences in order. False when the text has
  // nothing to speak.
  bool Words(const std::string& text, std::vector<std::vector<std::string>>* words);

  // Labels a line against the phones heard in its recording (pauses
  // included). False when the text has nothing to speak.
  bool Label(const std::string& text, std::span<const tools::AudioPhone> heard, tools::LabelledLine* line,
             LabelStats* stats);

 private:
  CorpusLabeller() = default;
  std::string folder_;
  int speaker_ = 0;
  const VoiceLanguage* language_ = nullptr;
};

}  // namespace qx::voice
