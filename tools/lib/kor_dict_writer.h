// Writer of the Korean tagger dictionary: entries keyed by a morpheme's Kimmo
// form, whose values list fields of four kinds, written as the hashed
// database the tagger opens ("ttsdict_enc", "hashidx_enc", "hashcont_enc",
// "hashparams_enc").
//
// Text form, one entry a line: the Kimmo form, a TAB, and blank-separated
// fields:
//   T:TAG:FREQ[:CLASS]   a morpheme with its tag name, corpus frequency and
//                        irregular class (h, b, s, l, L, d; none: regular)
//   P:MARKS:MORPHS       a pre-analysed sequence: two marks ('$' or '+', the
//                        run's start and end), then "kimmo#TAGNAME" items each
//                        followed by '$' or '+'
//   R:KIMMO              a reading, in Kimmo form
//   B:BITS               compound boundaries, one binary digit a syllable
// and one line "%sino", a TAB and the syllables Sino-Korean words are made
// of (UTF-8, KS X 1001 syllables), written as their own file
// (lang/kor/analysis/sino_syllables.h); without the line that file is empty.
#pragma once

#include <string>
#include <vector>

#include "lib/hash_db_builder.h"

namespace qx::tools {

struct KorDictEntry {
  std::string kimmo;
  std::vector<std::string> fields;  // encoded field bytes
};

// Field encoders; false with a message for values out of range.
bool EncodeMorphemeField(const std::string& tag, int frequency, char irr_class, std::string& field,
                         std::string& error);
bool EncodePreAnalysedField(const std::string& marks, const std::string& morphs, std::string& field,
                            std::string& error);
bool EncodeReadingField(const std::string& kimmo, std::string& field, std::string& error);
bool EncodeBoundaryField(const std::string& bits, std::string& field, std::string& error);

// The start of the text form's line of Sino-Korean syllables.
inline constexpr const char* kKorSinoLine = "%sino\t";

// Parses the text form (its entries; the line of syllables is passed over).
// False with a message naming the line.
bool ParseKorDictText(const std::string& text, std::vector<KorDictEntry>& entries, std::string& error);

// Builds the database files: keys coded by KimmoEncryption, every record at
// most 100 bytes.
bool BuildKorDict(const std::vector<KorDictEntry>& entries, HashDbImage& image, std::string& error);

// The Korean file names.
extern const HashDbFileNames kKorTaggerDictFiles;

// The file of the Sino-Korean syllables from the text form's line: their
// KS X 1001 codes, high byte first, ascending. False with a message for a
// character that is no KS X 1001 syllable.
bool KorSinoSyllableFile(const std::string& text, std::string& file, std::string& error);

// Parses, builds and writes into `folder`, with the file of syllables.
bool WriteKorDict(const std::string& text, const std::string& folder, std::string& error);

// The fixture dictionary of the Korean tests (text form).
const std::string& FixtureKorDictText();
// The fixture dictionary with the words of the pronunciation tests and of
// the Korean fixture voice's common data.
const std::string& FixtureKorPronDictText();

}  // namespace qx::tools
