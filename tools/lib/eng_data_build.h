// The builder of the US English common data: from the open sources and the
// hand-written lists of tools/data/eng, every file of the dictionary folder
// "data-common/dict-eng", the default user dictionary and "db_build.date".
// Each step writes a group of files and reports what it read and made
// through the log.
#pragma once

#include <functional>
#include <string>

#include "lib/eng_phone_scheme.h"
#include "lib/lts_trainer.h"

namespace qx::tools {

// Where the sources lie. Empty paths are sources a step does not need.
struct EngDataSources {
  std::string cmu;           // the CMU dictionary's module (npm cmu-pronouncing-dictionary, "index.js")
  std::string festival;      // Festival's cmudict ("cmudict-0.4.out", Debian festlex-cmu)
  std::string poslex;        // Festival's part-of-speech lexicon ("wsj.wp39.poslexR", Debian festlex-poslex)
  std::string street_types;  // npm street-types, "index.js"
  std::string cities;        // npm list-of-us-cities, "index.js"
  std::string hand;          // the folder of the hand-written lists
  // British English: the "word<TAB>espeak-ng transcription" lines of the
  // CMU dictionary's headwords (see lib/bre_espeak_lexicon.h). The
  // pronunciations come from them instead of the CMU dictionary; the
  // part-of-speech sources serve both languages.
  std::string espeak;
  // British English: "word<TAB>tag<TAB>transcription" lines of the carrier
  // phrases of WriteHomographCarriers, the tagged homograph readings.
  std::string espeak_homographs;
  // British English: the British word list (Debian wbritish, one word a
  // line). The CMU dictionary's stresses are taken for the headwords it
  // lacks (see StressUnlistedWordsAsListed); none when empty.
  std::string british_words;
  // The phones, leaves and file names the data is written in.
  const EngPhoneScheme* scheme = &UsPhoneScheme();
};

using EngDataLog = std::function<void(const std::string&)>;

// The pronunciation dictionary ("engttsdict_emb" and its three companions),
// "exceptdict", "chc_sort.txt2", "wab.txt2" and "poly.tree3" into the
// dictionary folder. Needs cmu, festival, poslex and hand.
bool BuildEngLexiconFiles(const EngDataSources& sources, const std::string& folder, const EngDataLog& log,
                          std::string* error);

using EngLtsBuildOptions = LtsBuildOptions;

// "atmt.tree3" (in the load-ready form): the letter trees trained on the CMU
// dictionary's words. The
// trees are first trained without the held-out words and scored on them
// (the log reports word and phone accuracy), then trained on all words for
// the file. Needs cmu.
bool BuildEngLetterToSoundFiles(const EngDataSources& sources, const std::string& folder,
                                const EngLtsBuildOptions& options, const EngDataLog& log, std::string* error);

// The preprocessing dictionary ("tppdict_eng" and its three companions), the
// street, city, abbreviation and sentence-boundary word lists, "sbd.tree3"
// and the break-index tree "engbi.tree3". Needs poslex, street_types,
// cities and hand.
bool BuildEngPreprocessFiles(const EngDataSources& sources, const std::string& folder, const EngDataLog& log,
                             std::string* error);

// The CMU dictionary's headwords (first readings), one a line, into the
// file: the words the British transcriptions are made for.
bool WriteHeadwords(const EngDataSources& sources, const std::string& path, std::string* error);

// "word<TAB>tag<TAB>phrase" lines of the words Festival's cmudict tags with
// two or more of the noun, verb, adjective and past readings: each reading's
// carrier phrase for espeak-ng (lib/bre_espeak_lexicon.h).
bool WriteHomographCarriers(const EngDataSources& sources, const std::string& path, std::string* error);

// The hand-written default user dictionary ("userdict/userdict_eng.csv", or
// "userdict_bre.csv" of the British scheme) below `common` and, for US
// English, "db_build.date" holding `date` in `root`.
bool BuildEngRootFiles(const EngDataSources& sources, const std::string& root, const std::string& common,
                       const std::string& date, std::string* error);

}  // namespace qx::tools
