// The language's constants of the prosody stages: its boundary symbols and
// the map from preprocessor boundaries to them, its phone-feature table and
// admissible onsets, the phone codes its allophone rules rewrite, and the few
// report differences. A language library supplies them through its language
// table (`LanguageTable::prosody`); the stages refuse without them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx {

// The prosodic boundary symbols a word can carry after it.
struct BoundarySymbols {
  uint8_t sentence_end;  // 'Z'
  uint8_t major;         // '[' (comma level)
  uint8_t minor;         // '\'
  uint8_t none;          // ']'
  uint8_t question;      // '^'
  uint8_t pause;         // '`', also ends a phrase
};

// A row of the phone-feature table (11 bytes): the base phone's name and its
// eight features.
struct PhoneFeatureRow {
  char name[3];
  uint8_t vowel;       // 1 vowel, 0 consonant
  uint8_t vowel_type;  // 1 short, 2 long, 3 diphthong, 4 r-coloured; 0 consonant
  uint8_t height;      // 1 high, 2 other vowels
  uint8_t backness;    // 1 front, 2 back
  uint8_t rounding;    // 2 rounded, 1 other vowels
  uint8_t manner;      // 1 stop, 2 fricative, 3 affricate, 4 nasal, 5 lateral, 6 approximant
  uint8_t place;       // 1 bilabial .. 7 glottal
  uint8_t voicing;     // 1 voiceless, 2 voiced consonant
};
static_assert(sizeof(PhoneFeatureRow) == 11);

// The phone codes the allophone rules read and write.
struct AllophoneCodes {
  uint8_t K, P, T, D, S, SH, Y, R, L, M, N, AH0;
  uint8_t KV, PV, TV, TQ, T1, TD, DV, DJ, TC;
};

struct ProsodyLanguage {
  BoundarySymbols symbols;
  // Boundary symbol by preprocessor boundary code (index 0 .. length - 1).
  const char* boundary_map;
  int32_t boundary_map_length;
  // The phone-feature table; row 0 is empty. `PhoneTables::pcPhone` gives a
  // phone code's row.
  std::span<const PhoneFeatureRow> phone_set;
  // The admissible onset clusters, row names joined by single blanks, ended
  // by an empty text.
  const char* const* onsets;
  // The allophone rules' phone codes; null: the language has no such rules.
  const AllophoneCodes* allophones;
  // Words before which a final T or D is palatalised (sorted, compared
  // ignoring case).
  std::span<const char* const> you_words;
  // A second preprocessor boundary code after which the transcription shows a
  // line break ("/ "), -1 none.
  int32_t transcription_line_break2;
  // A boundary symbol after which the transcription also shows a line break
  // (British English: the minor break, also where break prediction put it);
  // 0 none.
  uint8_t transcription_break_symbol = 0;

  // Score of the break-index tree from which a minor break is inserted.
  int32_t minor_break_score = 501;

  // How the word records read a pronunciation string: the link mark of a
  // hyphenated word ("-"), the word-break mark ("#"), the flap marker that
  // stands for a flagged phone (0: none), and the highest phone code; any
  // other byte ends the phones.
  uint8_t pron_link = 'c';
  uint8_t pron_word_break = 'd';
  uint8_t pron_flap = 'M';
  uint8_t last_phone_code = 69;
  // A non-rhotic r (0: none): inside a pronunciation it is kept only before
  // a vowel (across a link mark, the phone after the mark), and always at
  // the string's end; a dropped one leaves neither phone nor link mark.
  uint8_t non_rhotic_r = 0;
};

// The prosody constants of the language in force, or null.
const ProsodyLanguage* CurrentProsody();

// The phone-feature row of `row`, or the empty row 0 for an index outside the
// table.
const PhoneFeatureRow& FeatureRow(const ProsodyLanguage& language, unsigned row);

}  // namespace qx
