// Writer of the Korean preprocessing dictionary: readings of English words
// ('E', keyed by the word in upper case; 'W', the readings of the pronouncing
// dictionary's words, stored as 'E' fields keyed in lower case, which the
// front end reads for a word not written in capitals only), of consonant
// clusters and
// abbreviations ('C', keyed in lower case), the spell-out marks ('S', 'N',
// keyed as written) and readings of Hanja strings ('H'). The items of one key
// are merged into one value of typed fields ("E컴퓨터 S"), a blank inside a
// reading stored as '+'. The parameter file is written in either of the two
// forms the engine reads: plain, or marked "NLP" with one-byte table entries.
//
// Text form (CP949), one item a line: TYPE, a TAB, the key, a TAB, the
// reading (empty for 'S' and 'N'). Empty lines and lines starting with '#'
// hold nothing.
#pragma once

#include <string>
#include <vector>

#include "lib/hash_db_builder.h"

namespace qx::tools {

// The Korean file names ("tppdict_kor", "hashidx_tpp", "hashcont_tpp",
// "hashparams_tpp").
extern const HashDbFileNames kKorTppDictFiles;

// The longest field (its type letter and reading) and the longest record
// (the key, the fields with a blank between them and two bytes more).
inline constexpr size_t kKorTppFieldLimit = 50;
inline constexpr size_t kKorTppRecordLimit = 100;

// Parses the text form into database entries. False with a message naming
// the line for an unknown type, an empty key, a reading missing or given
// where none belongs, a field over 50 bytes, more than 10 fields for a key or
// a record over 100 bytes.
bool ParseKorTppText(const std::string& text, std::vector<HashDbEntry>& entries, std::string& error);

// Parses, builds and writes into `folder`; `nlp_parameters` selects the
// marked parameter file.
bool WriteKorTppDict(const std::string& text, const std::string& folder, bool nlp_parameters, std::string& error);

// The fixture dictionary of the Korean tests (text form): a few English
// readings, clusters, spell-out marks and Hanja words such as 大韓民國.
const std::string& FixtureKorTppText();

}  // namespace qx::tools
