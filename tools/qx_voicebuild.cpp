// qx_voicebuild: the steps of building a voice from recorded speech.
//
//   qx_voicebuild words <data root> <lines>
//       The front end's phones of every line ("id<TAB>text"): "id<TAB>PH PH | PH ...".
//   qx_voicebuild prompts <transcript list> <sounds folder>
//       "id<TAB>path<TAB>text" for every prompt of the list whose recording
//       "<sounds folder>/<path>.wav" is there (numbers spelled out; the id is
//       the path with '/' as '-').
//   qx_voicebuild grammar <data root> <lines> <folder>
//       A phone grammar per line for pocketsphinx ("<id>.fsg"), the phone
//       dictionary ("phones.dict") and the control files ("ctl", "fsgctl").
//   qx_voicebuild walk
//       A phone sequence holding every pair of the US phones (and pauses).
//   qx_voicebuild carriers <lexicon> <unmakeable> <labels folder> [--words <list>] [--per-line <n>]
//       Carrier lines of lexicon words for the phone pairs that the labels
//       ("*.lab", flite's "-psdur" text) miss and that the synthesiser can
//       make ("udb failed to find entry for: a-b" lines name those it cannot).
//       With a word list, only its words are taken: one word a line, or
//       Festival's part-of-speech lexicon ("(\"word\" ((tag score) ...", the
//       words that are not only proper names, foreign words or symbols).
//   qx_voicebuild espeak-input <phone map> <words> [--stress <transcriptions>] [--lines <lines>]
//       The lines of "words" as espeak-ng phoneme input: "id<TAB>[[...]]",
//       each phone spelled with the mnemonics of the map ("name<TAB>mnemonic
//       ...", tools/data/voices/espeak_<language>.tsv). With espeak-ng's own
//       transcription of the lines ("qx_espeak --phonemes"), each syllable
//       takes espeak-ng's stress mark; with the lines' texts, their
//       punctuation ends espeak-ng's clauses (a question is spoken as one).
//   qx_voicebuild carrier-words <phone map> <lexicon words> <corpus words> [--per-line <n>]
//       Carrier lines (words of the lexicon, "words" output of a word list,
//       "word<TAB>word" lines) for the pairs of the map's phones and pauses
//       that the corpus's lines ("words" output) miss.
//   qx_voicebuild mcd <a> <b>
//       The mel-cepstral distortion (dB, after dynamic time warping) of two
//       WAVE files, or of each "*.wav" of folder a against the file of the
//       same name in folder b, and their mean.
//   qx_voicebuild loudness <wave>...
//       The integrated loudness (LUFS, ITU-R BS.1770) and the peak of each
//       WAVE file and of all of them together.
//   qx_voicebuild build <data root> <voice key> <lines> <waves folder>
//                       (--flite | --hypseg <file> | --espeak <phone map> | --labels <file>) [options]
//       Builds "data-<voice key>" below the data root from the recordings
//       "<id>.wav" (16 kHz) and their phone labels: "<id>.lab" in the waves
//       folder (flite's with --flite, qx_espeak's with --espeak),
//       pocketsphinx's segmentation (--hypseg) or qx_align's alignment
//       ("id<TAB>start<TAB>end<TAB>phone" lines, --labels). Options:
//       --f0 <low> <high>, --max-frequency <hz>, --codebook <rows>,
//       --jobs <n>, --distance-scale <factor>, --track-pitch-codes (the
//       units' pitch codes from the pitch track the trees are trained on,
//       not from their edge periods), --level-texts <file> (UTF-8 lines the
//       voice speaks once written: its units are scaled again so that this
//       speech, not the units, measures -23 LUFS).
//
// "--language <code>" anywhere reads the text in that language ("eng", the
// default, "bre", "kor" or "cfr"): its front end labels the lines, its phone
// names are used, and the voice gets its class keys (and, for Korean and
// French, its trees, trained on the recordings).
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime/language.h"
#include "lang/bre/bre_language.h"
#include "lang/bre/phone_set.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lang/cfr/cfr_language.h"
#include "lang/kor/kor_language.h"
#include "lang/kor/phone_codes.h"
#include "lib/cfr_lexicon.h"
#include "lib/fixture_voice.h"
#include "lib/kor_data_build.h"
#include "lib/tool_files.h"
#include "lib/wave_file.h"
#include "voice/cepstral_distortion.h"
#include "voice/loudness.h"
#include "voice/diphone_carriers.h"
#include "voice/espeak_phones.h"
#include "voice/g722_decoder.h"
#include "voice/hmm_aligner.h"
#include "voice/phone_grammar.h"
#include "voice/phone_labels.h"
#include "voice/corpus_labeller.h"
#include "voice/korean_prosody.h"
#include "voice/prompt_text.h"
#include "voice/voice_build.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBasePhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                       "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                       "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// The corpus's language when it is not US English (null).
const qx::voice::VoiceLanguage* g_language = nullptr;

// Korean phones are named by their codes ("k35" is the vowel a).
std::string KoreanPhoneName(uint8_t code) {
  if (qx::kor::kKorPhones.pcPhone[code] == 0) return {};
  char name[8];
  std::snprintf(name, sizeof(name), "k%u", static_cast<unsigned>(code));
  return name;
}
std::vector<qx::tools::FixtureUnit> KoreanStandIn() { return qx::tools::MakeSyntheticKoreanUnits(600, 1); }
// The Korean duration classes are the duration trees' order.
int8_t KoreanDurationClass(uint8_t code) {
  return qx::kor::kKorPhones.pcPhone[code] != 0 ? static_cast<int8_t>(qx::kor::get_PHONE_TYPE(code)) : -1;
}

const qx::voice::VoiceLanguage kKorean{&qx::kor::KoreanLanguage(),
                                       &KoreanStandIn,
                                       qx::tools::FixtureTrees::kKorean,
                                       &KoreanPhoneName,
                                       &KoreanDurationClass,
                                       false,
                                       &qx::voice::ReadKoreanProsody};

// French phones by their names ("A0", "RH"), the allophones too.
std::string FrenchPhoneName(uint8_t code) {
  if (code >= 1 && code <= qx::cfr::CTA_PHONESETLEN) return qx::cfr::CTA_PHONESET[code - 1];
  if (code >= 111 && code <= 113) return code == 111 ? "TX" : code == 112 ? "TD" : "DN";
  return {};
}
std::vector<qx::tools::FixtureUnit> FrenchStandIn() { return qx::tools::MakeSyntheticFrenchUnits(600, 1); }
// The French duration classes (0 vshort .. 8 capp) are the duration trees' order.
int8_t FrenchDurationClass(uint8_t code) {
  const uint8_t c = qx::cfr::pcPhoneClass[code];
  return c < 9 ? static_cast<int8_t>(c) : -1;
}

// The French front end gives its phones and syllables the prosody features
// of the US trees: its trees are trained as theirs are.
const qx::voice::VoiceLanguage kFrench{&qx::cfr::FrenchLanguage(), &FrenchStandIn, qx::tools::FixtureTrees::kFrench,
                                       &FrenchPhoneName, &FrenchDurationClass, true};

// The French trees trained on the voice's own recordings: the US trainer's
// trees, the duration trees under the files of the French classes.
std::vector<qx::tools::VoiceTree> FrenchTrees(const std::vector<qx::tools::DurationExample>& durations,
                                              const std::vector<qx::tools::SyllableExample>& syllables,
                                              const qx::tools::ProsodyTrainingOptions& options) {
  constexpr const char* kFrenchDurationTrees[] = {"vshort", "vlong", "vsch", "cplos", "cnas",
                                                  "ctril",  "cfri",  "caff", "capp"};
  std::vector<qx::tools::VoiceTree> trees = qx::tools::TrainProsodyTrees(durations, syllables, options);
  for (qx::tools::VoiceTree& tree : trees) {
    for (size_t c = 0; c < std::size(kFrenchDurationTrees); ++c) {
      if (tree.path == std::string("duration/") + qx::tools::kDurationTreeNames[c]) {
        tree.path = std::string("duration/") + kFrenchDurationTrees[c];
        break;
      }
    }
  }
  return trees;
}

// British phones by their names ("AA1", "RX"), the allophones too; the
// stand-in voice is the US synthetic one (its units only fill the voice the
// labeller loads). Its duration trees are the English ones, each a leaf of
// the mean duration of its phones.
std::string BritishPhoneName(uint8_t code) { return std::string(qx::bre::PhoneName(code)); }
std::vector<qx::tools::FixtureUnit> BritishStandIn() {
  return qx::tools::MakeSyntheticUnits(2 * qx::bre::CMUPHONESETLEN, 1);
}

const qx::voice::VoiceLanguage kBritish{&qx::bre::BritishLanguage(), &BritishStandIn,
                                        qx::tools::FixtureTrees::kEnglish, &BritishPhoneName,
                                        &qx::voice::EnglishDurationClass};

int Usage() {
  std::fprintf(stderr,
               "usage: qx_voicebuild words <data root> <lines>\n"
               "       qx_voicebuild prompts <transcript list> <sounds folder>\n"
               "       qx_voicebuild grammar <data root> <lines> <folder>\n"
               "       qx_voicebuild walk\n"
               "       qx_voicebuild carriers <lexicon> <unmakeable> <labels folder> [--words <list>] [--per-line <n>]\n"
               "       qx_voicebuild espeak-input <phone map> <words> [--stress <transcriptions>] [--lines <lines>]\n"
               "       qx_voicebuild mcd <wave or folder> <wave or folder>\n"
               "       qx_voicebuild loudness <wave>...\n"
               "       qx_voicebuild g722 <G.722 file> <wave>\n"
               "       qx_voicebuild carrier-words <phone map> <lexicon words> <corpus words> [--per-line <n>]\n"
               "       qx_voicebuild build <data root> <voice key> <lines> <waves folder>\n"
               "                           (--flite | --hypseg <file> | --espeak <phone map> | --labels <file>)\n"
               "                           [--f0 <low> <high>] [--max-frequency <hz>] [--codebook <rows>]\n"
               "                           [--jobs <n>] [--distance-scale <factor>] [--track-pitch-codes]\n"
               "                           [--level-texts <file>]\n"
               "       any of them with --language <eng | bre | kor | cfr>\n");
  return 2;
}

using qx::tools::Folder;

using qx::tools::ReadFile;

struct Line {
  std::string id;
  std::string text;
};

// "id<TAB>text" lines; others are counted.
bool ReadLines(const std::string& path, std::vector<Line>* lines, int* skipped) {
  std::string text;
  if (!ReadFile(path, &text)) return false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos || tab + 1 >= line.size()) {
      if (!line.empty()) ++*skipped;
      continue;
    }
    lines->push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}

// The same, saying so when the file cannot be read.
bool ReadLinesOrSay(const std::string& path, std::vector<Line>* lines, int* skipped) {
  if (ReadLines(path, lines, skipped)) return true;
  std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", path.c_str());
  return false;
}

struct LabelledLine {
  std::string id;
  std::vector<std::vector<std::string>> words;  // each word's phones
};

// The lines of `path` with their words' phones by the front end of the data
// root; a line it cannot label is counted in `skipped`. False (after a
// message) when the lines or the data cannot be read.
bool LabelLines(const std::string& root, const std::string& path, std::vector<LabelledLine>* labelled,
                int* skipped) {
  std::vector<Line> lines;
  if (!ReadLinesOrSay(path, &lines, skipped)) return false;
  std::string error;
  auto labeller = qx::voice::CorpusLabeller::Open(Folder(root), &error, g_language);
  if (labeller == nullptr) {
    std::fprintf(stderr, "qx_voicebuild: %s\n", error.c_str());
    return false;
  }
  for (const Line& line : lines) {
    LabelledLine out{line.id, {}};
    if (labeller->Words(line.text, &out.words)) {
      labelled->push_back(std::move(out));
    } else {
      ++*skipped;
    }
  }
  return true;
}

int Words(int argc, char** argv) {
  if (argc != 4) return Usage();
  std::vector<LabelledLine> lines;
  int skipped = 0;
  if (!LabelLines(argv[2], argv[3], &lines, &skipped)) return 1;
  for (const LabelledLine& line : lines) {
    std::string out = line.id + "\t";
    for (size_t w = 0; w < line.words.size(); ++w) {
      if (w > 0) out += " |";
      for (const std::string& p : line.words[w]) out += (out.back() == '\t' ? "" : " ") + p;
    }
    std::printf("%s\n", out.c_str());
  }
  if (skipped > 0) std::fprintf(stderr, "qx_voicebuild: %d lines skipped\n", skipped);
  return 0;
}

int Grammar(int argc, char** argv) {
  if (argc != 5) return Usage();
  std::vector<LabelledLine> lines;
  int skipped = 0;
  if (!LabelLines(argv[2], argv[3], &lines, &skipped)) return 1;
  const std::string folder = Folder(argv[4]);
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::ofstream ctl(folder + "ctl");
  std::ofstream fsgctl(folder + "fsgctl");
  std::ofstream dict(folder + "phones.dict");
  dict << qx::tools::PhoneGrammarDictionary();
  for (const LabelledLine& line : lines) {
    std::ofstream(folder + line.id + ".fsg") << qx::tools::PhoneGrammar(line.id, line.words);
    ctl << line.id << '\n';
    fsgctl << folder << line.id << ".fsg\n";
  }
  if (!ctl || !fsgctl || !dict) {
    std::fprintf(stderr, "qx_voicebuild: cannot write below %s\n", folder.c_str());
    return 1;
  }
  if (skipped > 0) std::fprintf(stderr, "qx_voicebuild: %d lines skipped\n", skipped);
  return 0;
}

int Prompts(int argc, char** argv) {
  if (argc != 4) return Usage();
  return qx::voice::PrintRecordedPrompts("qx_voicebuild", argv[2], argv[3], true);
}

int Walk() {
  std::string out;
  for (std::string phone : qx::tools::DiphoneWalk(std::vector<std::string>(std::begin(kBasePhones), std::end(kBasePhones)))) {
    for (char& c : phone) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!out.empty()) out += ' ';
    out += phone;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}

// The lower-case words of a word list: one word a line, or the words of
// Festival's part-of-speech lexicon with a tag other than a proper name's,
// a foreign word's, a symbol's or a number's.
std::set<std::string> CommonWords(const std::string& text) {
  static const std::set<std::string> kNotCommon = {"nnp", "nnps", "fw", "ls", "sym", "cd", "punc"};
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string word;
    if (line.rfind("(\"", 0) == 0) {
      const size_t end = line.find('"', 2);
      if (end == std::string::npos) continue;
      bool common = false;
      for (size_t at = line.find("((", end); at != std::string::npos; at = line.find(" (", at + 1)) {
        const size_t from = line.find('(', at + 1) + 1;
        const std::string tag = line.substr(from, line.find(' ', from) - from);
        common = common || (!tag.empty() && tag[0] != ')' && kNotCommon.count(tag) == 0);
      }
      if (common) word = line.substr(2, end - 2);
    } else {
      std::istringstream(line) >> word;
    }
    bool lower = !word.empty();
    for (const char c : word) lower = lower && c >= 'a' && c <= 'z';
    if (lower) words.insert(word);
  }
  return words;
}

// Every ordered pair of the phones and the pause, but the pause after
// itself: the pairs a voice's corpus should hold.
std::set<qx::tools::Diphone> AllPairsWithPause(std::vector<std::string> phones) {
  phones.emplace_back(qx::tools::kPauseName);
  std::set<qx::tools::Diphone> pairs;
  for (const std::string& a : phones) {
    for (const std::string& b : phones) {
      if (a != b || a != qx::tools::kPauseName) pairs.insert({a, b});
    }
  }
  return pairs;
}

// Prints carrier lines of lexicon words that make the wanted pairs, one
// sentence a line, and answers how many; the pairs still missing are left
// in *missing.
size_t PrintCarrierLines(const std::vector<qx::tools::LexiconWord>& lexicon, const std::set<qx::tools::Diphone>& wanted,
                         int per_line, std::set<qx::tools::Diphone>* missing) {
  const auto lines = qx::tools::ChooseCarrierLines(lexicon, wanted, per_line, missing);
  for (const auto& words : lines) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    std::printf("%s.\n", text.c_str());
  }
  return lines.size();
}

int Carriers(int argc, char** argv) {
  if (argc < 5) return Usage();
  std::string lexicon_text;
  std::string unmakeable_text;
  if (!ReadFile(argv[2], &lexicon_text) || !ReadFile(argv[3], &unmakeable_text)) {
    std::fprintf(stderr, "qx_voicebuild: cannot read the lexicon or the unmakeable pairs\n");
    return 1;
  }
  int per_line = 6;
  std::string word_list;
  for (int i = 5; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--per-line" && i + 1 < argc) {
      per_line = std::atoi(argv[++i]);
    } else if (arg == "--words" && i + 1 < argc) {
      word_list = argv[++i];
    } else {
      return Usage();
    }
  }
  int32_t skipped = 0;
  std::vector<qx::tools::LexiconWord> lexicon = qx::tools::ParseCmuLexicon(lexicon_text, &skipped);
  if (!word_list.empty()) {
    std::string text;
    if (!ReadFile(word_list, &text)) {
      std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", word_list.c_str());
      return 1;
    }
    const std::set<std::string> allowed = CommonWords(text);
    std::erase_if(lexicon, [&](const qx::tools::LexiconWord& w) { return allowed.count(w.word) == 0; });
  }
  std::set<qx::tools::Diphone> wanted =
      AllPairsWithPause(std::vector<std::string>(std::begin(kBasePhones), std::end(kBasePhones)));
  // "udb failed to find entry for: a-b"
  std::istringstream unmakeable(unmakeable_text);
  int not_made = 0;
  for (std::string line; std::getline(unmakeable, line);) {
    const size_t colon = line.rfind(": ");
    const size_t dash = line.rfind('-');
    if (line.find("failed to find") == std::string::npos || colon == std::string::npos || dash == std::string::npos || dash < colon) continue;
    const std::string a = qx::tools::BaseName(line.substr(colon + 2, dash - colon - 2));
    const std::string b = qx::tools::BaseName(line.substr(dash + 1));
    not_made += wanted.erase({a, b}) > 0 ? 1 : 0;
  }
  const size_t makeable = wanted.size();
  int files = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(argv[4], ec)) {
    if (entry.path().extension() != ".lab") continue;
    std::string text;
    if (!ReadFile(entry.path().string(), &text)) continue;
    int32_t bad = 0;
    std::vector<std::string> line;
    for (const qx::tools::AudioPhone& p : qx::tools::ParseFliteTimings(text, 0.0, &bad)) {
      if (p.name == qx::tools::kPauseName) {
        for (const auto& d : qx::tools::LineDiphones(line)) wanted.erase(d);
        line.clear();
      } else {
        line.push_back(p.name);
      }
    }
    for (const auto& d : qx::tools::LineDiphones(line)) wanted.erase(d);
    ++files;
  }
  const size_t sentences_miss = wanted.size();
  std::set<qx::tools::Diphone> missing;
  const size_t lines = PrintCarrierLines(lexicon, wanted, per_line, &missing);
  std::fprintf(stderr,
               "qx_voicebuild: %zu phone pairs the voice makes (%d it does not); %d sentences miss %zu of them; "
               "%zu carrier lines leave %zu missing\n",
               makeable, not_made, files, sentences_miss, lines, missing.size());
  return 0;
}

bool ReadPhoneMap(const std::string& path, qx::voice::EspeakPhoneMap* map) {
  std::string text;
  if (!ReadFile(path, &text)) {
    std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", path.c_str());
    return false;
  }
  int32_t bad = 0;
  *map = qx::voice::ParseEspeakPhoneMap(text, &bad);
  if (bad > 0 || map->empty()) {
    std::fprintf(stderr, "qx_voicebuild: %s: %d bad lines\n", path.c_str(), bad);
    return false;
  }
  return true;
}

// "id<TAB>text" lines by id (empty when there is no file).
bool ReadLinesById(const std::string& path, std::map<std::string, std::string>* by_id) {
  if (path.empty()) return true;
  std::vector<Line> lines;
  int skipped = 0;
  if (!ReadLinesOrSay(path, &lines, &skipped)) return false;
  for (Line& line : lines) by_id->emplace(line.id, std::move(line.text));
  return true;
}

int EspeakInput(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::string stress_path;
  std::string texts_path;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--stress" && i + 1 < argc) {
      stress_path = argv[++i];
    } else if (arg == "--lines" && i + 1 < argc) {
      texts_path = argv[++i];
    } else {
      return Usage();
    }
  }
  qx::voice::EspeakPhoneMap map;
  if (!ReadPhoneMap(argv[2], &map)) return 1;
  std::vector<Line> lines;
  int skipped = 0;
  if (!ReadLinesOrSay(argv[3], &lines, &skipped)) return 1;
  std::map<std::string, std::string> transcriptions;
  std::map<std::string, std::string> texts;
  if (!ReadLinesById(stress_path, &transcriptions) || !ReadLinesById(texts_path, &texts)) return 1;
  int32_t slots = 0;
  int32_t differ = 0;
  int lines_differ = 0;
  for (const Line& line : lines) {
    std::vector<std::vector<std::string>> words(1);
    std::istringstream in(line.text);
    for (std::string phone; in >> phone;) {
      if (phone == "|") {
        words.emplace_back();
      } else {
        words.back().push_back(phone);
      }
    }
    qx::voice::EspeakLineMarks marks;
    if (const auto text = texts.find(line.id); text != texts.end()) {
      marks.after_word = qx::voice::EspeakClauseEnds(text->second, words.size());
    }
    if (const auto espeak = transcriptions.find(line.id); espeak != transcriptions.end()) {
      const auto syllables = qx::voice::EspeakSyllables(espeak->second, map);
      const int32_t before = differ;
      marks.stress = qx::voice::EspeakSlotStress(words, map, syllables, &differ);
      slots += static_cast<int32_t>(marks.stress.size());
      lines_differ += differ > before ? 1 : 0;
    }
    std::string input;
    std::string unknown;
    if (!qx::voice::EspeakPhonemeInput(words, map, &input, &unknown, &marks)) {
      std::fprintf(stderr, "qx_voicebuild: %s: no mnemonic for %s\n", line.id.c_str(), unknown.c_str());
      ++skipped;
      continue;
    }
    std::printf("%s\t%s\n", line.id.c_str(), input.c_str());
  }
  if (!stress_path.empty()) {
    std::fprintf(stderr,
                 "qx_voicebuild: espeak-ng's stress on %d syllables; %d of them (in %d lines) have another vowel "
                 "or none in espeak-ng's reading\n",
                 slots, differ, lines_differ);
  }
  if (skipped > 0) std::fprintf(stderr, "qx_voicebuild: %d lines skipped\n", skipped);
  return 0;
}

// "id<TAB>PH PH | PH ..." lines (the output of "words") as lexicon words:
// the id is the word, its phones those of all its words.
std::vector<qx::tools::LexiconWord> ReadWordPhones(const std::string& path, bool* ok) {
  std::vector<Line> lines;
  int skipped = 0;
  *ok = ReadLines(path, &lines, &skipped);
  std::vector<qx::tools::LexiconWord> words;
  for (const Line& line : lines) {
    qx::tools::LexiconWord word{line.id, {}};
    std::istringstream in(line.text);
    for (std::string phone; in >> phone;) {
      if (phone != "|") word.phones.push_back(phone);
    }
    if (!word.phones.empty()) words.push_back(std::move(word));
  }
  return words;
}

// Carrier lines for a language with an espeak-ng phone map: the pairs of its
// phones (and pauses) the corpus lines miss, made by lexicon words.
int CarrierWords(int argc, char** argv) {
  if (argc < 5) return Usage();
  int per_line = 6;
  for (int i = 5; i < argc; ++i) {
    if (std::string(argv[i]) == "--per-line" && i + 1 < argc) {
      per_line = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (per_line < 1) return Usage();
  qx::voice::EspeakPhoneMap map;
  if (!ReadPhoneMap(argv[2], &map)) return 1;
  bool lexicon_ok = false;
  bool corpus_ok = false;
  const std::vector<qx::tools::LexiconWord> lexicon = ReadWordPhones(argv[3], &lexicon_ok);
  const std::vector<qx::tools::LexiconWord> corpus = ReadWordPhones(argv[4], &corpus_ok);
  if (!lexicon_ok || !corpus_ok) {
    std::fprintf(stderr, "qx_voicebuild: cannot read the lexicon or the corpus words\n");
    return 1;
  }
  std::vector<std::string> phones;
  for (const auto& [name, mnemonics] : map) phones.push_back(name);
  std::set<qx::tools::Diphone> wanted = AllPairsWithPause(std::move(phones));
  const size_t all = wanted.size();
  for (const qx::tools::LexiconWord& line : corpus) {
    for (const auto& d : qx::tools::LineDiphones(line.phones)) wanted.erase(d);
  }
  const size_t corpus_miss = wanted.size();
  std::set<qx::tools::Diphone> missing;
  const size_t lines = PrintCarrierLines(lexicon, wanted, per_line, &missing);
  std::fprintf(stderr,
               "qx_voicebuild: %zu phone pairs; %zu lines miss %zu of them; %zu carrier lines leave %zu missing\n",
               all, corpus.size(), corpus_miss, lines, missing.size());
  return 0;
}

// The frames of a WAVE file's speech, empty with a message when it cannot
// be read.
std::vector<qx::tools::CepstralVector> WaveFrames(const std::string& path, int32_t* rate) {
  qx::tools::WaveAudio audio;
  std::string error;
  if (!qx::tools::ReadWaveFile(path, &audio, &error)) {
    std::fprintf(stderr, "qx_voicebuild: %s: %s\n", path.c_str(), error.c_str());
    return {};
  }
  *rate = audio.sample_rate;
  return qx::tools::SpeechFrames(audio.samples, audio.sample_rate, audio.sample_rate / 100);
}

// The distortion of two files, negative when it cannot be measured.
double FileDistortion(const std::string& a, const std::string& b) {
  int32_t rate_a = 0;
  int32_t rate_b = 0;
  const auto frames_a = WaveFrames(a, &rate_a);
  const auto frames_b = WaveFrames(b, &rate_b);
  if (frames_a.empty() || frames_b.empty()) return -1.0;
  if (rate_a != rate_b) {
    std::fprintf(stderr, "qx_voicebuild: %s and %s differ in sample rate\n", a.c_str(), b.c_str());
    return -1.0;
  }
  return qx::tools::WarpedCepstralDistortion(frames_a, frames_b);
}

// The mel-cepstral distortion of two WAVE files, or of the files of one
// folder against the files of the same name in another, and their mean.
// The integrated loudness (ITU-R BS.1770) and the peak of each WAVE file,
// and of all of them together.
int Loudness(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::vector<double> all;
  int peak = 0;
  for (int i = 2; i < argc; ++i) {
    qx::tools::WaveAudio audio;
    std::string error;
    if (!qx::tools::ReadWaveFile(argv[i], &audio, &error)) {
      std::fprintf(stderr, "qx_voicebuild: %s: %s\n", argv[i], error.c_str());
      return 1;
    }
    const std::vector<double> blocks = qx::voice::LoudnessBlocks(audio.samples, audio.sample_rate);
    all.insert(all.end(), blocks.begin(), blocks.end());
    int loudest = 0;
    for (const int16_t s : audio.samples) loudest = std::max(loudest, std::abs(int{s}));
    peak = std::max(peak, loudest);
    std::printf("%s\t%.1f LUFS\tpeak %.1f dBFS\n", argv[i], qx::voice::GatedLoudness(blocks),
                20.0 * std::log10(std::max(loudest, 1) / 32768.0));
  }
  std::printf("all\t%.1f LUFS\tpeak %.1f dBFS\n", qx::voice::GatedLoudness(all),
              20.0 * std::log10(std::max(peak, 1) / 32768.0));
  return 0;
}

// A G.722 recording (64 kbit/s) as a 16 kHz WAVE file.
int DecodeG722(int argc, char** argv) {
  if (argc != 4) return Usage();
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", argv[2]);
    return 1;
  }
  qx::tools::WaveAudio audio;
  audio.sample_rate = 16000;
  qx::voice::G722Decoder decoder;
  decoder.Decode(bytes, &audio.samples);
  std::string error;
  if (bytes.empty() || !qx::tools::WriteWaveFile(argv[3], audio, &error)) {
    std::fprintf(stderr, "qx_voicebuild: %s: %s\n", argv[2], bytes.empty() ? "no G.722 data" : error.c_str());
    return 1;
  }
  return 0;
}

int Distortion(int argc, char** argv) {
  if (argc != 4) return Usage();
  std::error_code ec;
  if (!fs::is_directory(argv[2], ec)) {
    const double mcd = FileDistortion(argv[2], argv[3]);
    if (mcd < 0.0) return 1;
    std::printf("%.2f dB\n", mcd);
    return 0;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(argv[2], ec)) {
    if (entry.path().extension() == ".wav" && fs::exists(fs::path(argv[3]) / entry.path().filename())) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  double sum = 0.0;
  int measured = 0;
  for (const std::string& name : names) {
    const double mcd = FileDistortion((fs::path(argv[2]) / name).string(), (fs::path(argv[3]) / name).string());
    if (mcd < 0.0) continue;
    std::printf("%s\t%.2f dB\n", name.c_str(), mcd);
    sum += mcd;
    ++measured;
  }
  if (measured == 0) {
    std::fprintf(stderr, "qx_voicebuild: no pair of files measured\n");
    return 1;
  }
  std::printf("mean\t%.2f dB over %d files\n", sum / measured, measured);
  return 0;
}

bool ParseHypsegFile(const std::string& path, std::map<std::string, std::vector<qx::tools::AudioPhone>>* out,
                     int* bad) {
  std::string text;
  if (!ReadFile(path, &text)) return false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string id;
    std::vector<qx::tools::AudioPhone> phones;
    if (qx::tools::ParseHypseg(line, &id, &phones)) {
      (*out)[id] = std::move(phones);
    } else if (!line.empty()) {
      ++*bad;
    }
  }
  return true;
}

int Build(int argc, char** argv) {
  if (argc < 7) return Usage();
  qx::voice::VoiceBuildOptions options;
  options.data_root = Folder(argv[2]);
  options.voice_key = argv[3];
  const std::string waves = Folder(argv[5]);
  bool flite = false;
  std::string hypseg;
  std::string espeak;
  std::string labels;
  std::string level_texts;
  for (int i = 6; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](int k) { return i + k < argc ? std::atof(argv[i + k]) : 0.0; };
    if (arg == "--flite") {
      flite = true;
    } else if (arg == "--hypseg" && i + 1 < argc) {
      hypseg = argv[++i];
    } else if (arg == "--espeak" && i + 1 < argc) {
      espeak = argv[++i];
    } else if (arg == "--labels" && i + 1 < argc) {
      labels = argv[++i];
    } else if (arg == "--f0" && i + 2 < argc) {
      options.units.pitch.min_f0 = value(1);
      options.units.pitch.max_f0 = value(2);
      i += 2;
    } else if (arg == "--max-frequency" && i + 1 < argc) {
      options.units.cepstrum.max_frequency = value(1);
      ++i;
    } else if (arg == "--codebook" && i + 1 < argc) {
      options.codebook_size = static_cast<int32_t>(value(1));
      ++i;
    } else if (arg == "--jobs" && i + 1 < argc) {
      options.jobs = static_cast<int32_t>(value(1));
      ++i;
    } else if (arg == "--pitch-scale" && i + 1 < argc) {
      options.units.pitch_scale = value(1);
      ++i;
    } else if (arg == "--track-pitch-codes") {
      options.units.pitch_codes_from_track = true;
    } else if (arg == "--energy-step" && i + 1 < argc) {
      options.units.energy_step = value(1);
      ++i;
    } else if (arg == "--distance-scale" && i + 1 < argc) {
      options.distance_scale = static_cast<float>(value(1));
      ++i;
    } else if (arg == "--level-texts" && i + 1 < argc) {
      level_texts = argv[++i];
    } else {
      return Usage();
    }
  }
  if (int(flite) + int(!hypseg.empty()) + int(!espeak.empty()) + int(!labels.empty()) != 1 || options.codebook_size < 1 || options.codebook_size > 4096 ||
      options.units.pitch.min_f0 <= 0.0 || options.units.pitch.max_f0 <= options.units.pitch.min_f0) {
    return Usage();
  }
  qx::voice::EspeakPhoneMap espeak_map;
  if (!espeak.empty()) {
    if (!ReadPhoneMap(espeak, &espeak_map)) return 1;
    options.espeak_map = &espeak_map;
  }
  options.language = g_language;
  if (g_language == &kKorean) {
    options.make_trees = [prosody = options.prosody](const std::vector<qx::tools::DurationExample>& durations,
                                                     const std::vector<qx::tools::SyllableExample>& syllables) {
      return qx::voice::TrainKoreanTrees(durations, syllables, prosody);
    };
  } else if (g_language == &kFrench) {
    options.make_trees = [prosody = options.prosody](const std::vector<qx::tools::DurationExample>& durations,
                                                     const std::vector<qx::tools::SyllableExample>& syllables) {
      return FrenchTrees(durations, syllables, prosody);
    };
  } else if (g_language != nullptr) {
    // Other languages keep the stand-in voice's trees under their own names:
    // the US trainer writes the US tree files.
    const qx::tools::FixtureTrees stand_in = g_language->stand_in_trees;
    options.make_trees = [stand_in](const std::vector<qx::tools::DurationExample>&,
                                    const std::vector<qx::tools::SyllableExample>&) {
      return qx::tools::FixtureTreeTexts(stand_in);
    };
  }
  if (!level_texts.empty()) {
    std::string text;
    if (!ReadFile(level_texts, &text)) {
      std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", level_texts.c_str());
      return 1;
    }
    // UTF-8 lines in the library's code page.
    const char* code_page = g_language == &kKorean ? "CP949" : "WINDOWS-1252";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::string converted;
      const bool done = g_language == &kKorean ? qx::tools::Utf8ToCp949(line, converted)
                                               : qx::tools::Utf8ToWindows1252(line, &converted);
      if (!done) {
        std::fprintf(stderr, "qx_voicebuild: %s: a line is not text in %s\n", level_texts.c_str(), code_page);
        return 1;
      }
      options.level_texts.push_back(converted);
    }
  }
  std::vector<Line> lines;
  int skipped = 0;
  if (!ReadLinesOrSay(argv[4], &lines, &skipped)) return 1;
  std::map<std::string, std::vector<qx::tools::AudioPhone>> segments;
  int bad_segments = 0;
  if (!hypseg.empty() && !ParseHypsegFile(hypseg, &segments, &bad_segments)) {
    std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", hypseg.c_str());
    return 1;
  }
  if (!labels.empty()) {
    std::string text;
    if (!ReadFile(labels, &text)) {
      std::fprintf(stderr, "qx_voicebuild: cannot read %s\n", labels.c_str());
      return 1;
    }
    for (auto& prompt : qx::voice::ParsePromptLabels(text, &bad_segments)) segments[prompt.id] = std::move(prompt.phones);
  }
  std::vector<qx::voice::CorpusEntry> corpus;
  for (const Line& line : lines) {
    qx::voice::CorpusEntry entry{line.id, line.text, waves + line.id + ".wav", {}, {}, {}};
    if (flite) {
      if (!ReadFile(waves + line.id + ".lab", &entry.flite_timings)) entry.flite_timings.clear();
    } else if (!espeak.empty()) {
      if (!ReadFile(waves + line.id + ".lab", &entry.espeak_labels)) entry.espeak_labels.clear();
    } else {
      const auto it = segments.find(line.id);
      if (it != segments.end()) entry.heard = it->second;
    }
    corpus.push_back(std::move(entry));
  }
  qx::voice::VoiceBuildReport report;
  std::string error;
  const bool ok = qx::voice::BuildVoice(corpus, options, &report, &error, [&](const std::string& stage, double done) {
    std::fprintf(stderr, "  %s: %s %3.0f%%\n", options.voice_key.c_str(), stage.c_str(), 100.0 * done);
  });
  const qx::voice::LabelStats& l = report.labels;
  std::printf("%s: %d lines (%d unreadable, %d not labelled, %d malformed), %.1f minutes of speech\n",
              options.voice_key.c_str(), report.lines, report.lines_unread, report.lines_unlabelled,
              skipped + bad_segments, report.audio_seconds / 60.0);
  std::printf("%s: %d phones: %d as written, %d heard as another, %d not heard, %d heard extra; %d pauses\n",
              options.voice_key.c_str(), l.phones, l.matched, l.substituted, l.unheard, l.extra_audio, l.pauses);
  std::printf("%s: %d units (%d usable phones not stored), %d durations and %d syllables for the trees\n",
              options.voice_key.c_str(), report.units, report.phones_not_stored, report.duration_examples,
              report.syllable_examples);
  if (!ok) {
    std::fprintf(stderr, "qx_voicebuild: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: units at %.1f LUFS, ", options.voice_key.c_str(), report.source_loudness);
  if (!options.level_texts.empty()) {
    std::printf("speaking %zu new texts at %.1f LUFS once scaled to %.1f, ", options.level_texts.size(),
                report.spoken_loudness, options.loudness);
  }
  std::printf("scaled by %+.1f dB in all%s, peak at %.1f dBFS\n", report.level_gain_db,
              report.peak_limited ? " (held by the peak ceiling)" : "", report.peak_dbfs);
  std::printf("%s: written to %s\n", options.voice_key.c_str(), report.voice_folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // "--language <code>" is taken out wherever it stands.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--language") continue;
    if (i + 1 >= argc) return Usage();
    const std::string code = argv[i + 1];
    if (code == "kor") {
      g_language = &kKorean;
    } else if (code == "cfr") {
      g_language = &kFrench;
    } else if (code == "bre") {
      g_language = &kBritish;
    } else if (code != "eng") {
      return Usage();
    }
    for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
    argc -= 2;
    break;
  }
  // The voice's class files take the language's keys.
  if (g_language != nullptr) qx::SetLanguageForTesting(g_language->table);
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "words") return Words(argc, argv);
  if (command == "prompts") return Prompts(argc, argv);
  if (command == "grammar") return Grammar(argc, argv);
  if (command == "walk") return argc == 2 ? Walk() : Usage();
  if (command == "carriers") return Carriers(argc, argv);
  if (command == "espeak-input") return EspeakInput(argc, argv);
  if (command == "carrier-words") return CarrierWords(argc, argv);
  if (command == "mcd") return Distortion(argc, argv);
  if (command == "loudness") return Loudness(argc, argv);
  if (command == "g722") return DecodeG722(argc, argv);
  if (command == "build") return Build(argc, argv);
  return Usage();
}
