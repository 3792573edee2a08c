/*
 * Defines the constant data of US English prosody and ties it together in one record, through
 * which the prosody stages reach the phone features, onsets, allophone codes and boundary symbols.
 * The tables are initialised at compile time, so they can be used during the start-up of other
 * objects without regard to initialisation order. The record refers to the tables and does not own
 * them; they live as long as the program.
 */
#include "lang/eng/prosody_tables.h"

#include "lang/common/phone_set.h"

namespace qx::eng {

// name, vowel, vowel type, height, backness, rounding, manner, place, voicing
constinit const PhoneFeatureRow EnglishPhoneSet[kEnglishPhoneSetRows] = {
    {"", 0, 0, 0, 0, 0, 0, 0, 0},
    {"AA", 1, 2, 2, 2, 1, 0, 0, 0},  {"AE", 1, 1, 2, 1, 1, 0, 0, 0},  {"AH", 1, 1, 2, 2, 1, 0, 0, 0},
    {"AO", 1, 2, 2, 2, 2, 0, 0, 0},  {"AW", 1, 3, 2, 2, 1, 0, 0, 0},  {"AY", 1, 3, 2, 2, 1, 0, 0, 0},
    {"B", 0, 0, 0, 0, 0, 1, 1, 2},   {"CH", 0, 0, 0, 0, 0, 3, 3, 1},  {"D", 0, 0, 0, 0, 0, 1, 2, 2},
    {"DH", 0, 0, 0, 0, 0, 2, 5, 2},  {"EH", 1, 1, 2, 1, 1, 0, 0, 0},  {"ER", 1, 4, 2, 2, 1, 6, 0, 0},
    {"EY", 1, 3, 2, 1, 1, 0, 0, 0},  {"F", 0, 0, 0, 0, 0, 2, 4, 1},   {"G", 0, 0, 0, 0, 0, 1, 6, 2},
    {"HH", 0, 0, 0, 0, 0, 2, 7, 1},  {"IH", 1, 1, 1, 1, 1, 0, 0, 0},  {"IY", 1, 2, 1, 1, 1, 0, 0, 0},
    {"JH", 0, 0, 0, 0, 0, 3, 3, 2},  {"K", 0, 0, 0, 0, 0, 1, 6, 1},   {"L", 0, 0, 0, 0, 0, 5, 2, 2},
    {"M", 0, 0, 0, 0, 0, 4, 1, 2},   {"N", 0, 0, 0, 0, 0, 4, 2, 2},   {"NG", 0, 0, 0, 0, 0, 4, 6, 2},
    {"OW", 1, 3, 2, 2, 2, 0, 0, 0},  {"OY", 1, 3, 2, 2, 2, 0, 0, 0},  {"P", 0, 0, 0, 0, 0, 1, 1, 1},
    {"R", 0, 0, 0, 0, 0, 6, 2, 2},   {"S", 0, 0, 0, 0, 0, 2, 2, 1},   {"SH", 0, 0, 0, 0, 0, 2, 3, 1},
    {"T", 0, 0, 0, 0, 0, 1, 2, 1},   {"TH", 0, 0, 0, 0, 0, 2, 5, 1},  {"UH", 1, 1, 1, 2, 2, 0, 0, 0},
    {"UW", 1, 2, 1, 2, 2, 0, 0, 0},  {"V", 0, 0, 0, 0, 0, 2, 4, 2},   {"W", 0, 0, 0, 0, 0, 6, 1, 2},
    {"Y", 0, 0, 0, 0, 0, 6, 3, 2},   {"Z", 0, 0, 0, 0, 0, 2, 2, 2},   {"ZH", 0, 0, 0, 0, 0, 2, 3, 2},
};

// Compared as whole texts: the entries with a trailing blank and those that
// run two names together ("S KL") never match a cluster, as the prosody trees
// were trained with them.
constinit const char* const CC_onset[CC_onsetLEN + 1] = {
    "B",    "B L",  "B R",  "B Y",  "CH",   "D",    "D R",  "D W",  "D Y",  "DH",   "F",    "F L",
    "F R",  "F Y",  "G",    "G L",  "G R",  "G W",  "G Y",  "HH",   "HH",   "HH",   "JH",   "K",
    "K L",  "K R",  "K W",  "K Y",  "L",    "M",    "M Y",  "N",    "N Y",  "P",    "P L",  "P R",
    "P Y",  "P W",  "R",    "S",    "S F",  "S FR", "S K",  "S KL", "S KR", "S KW", "S KY", "S L",
    "S M",  "S MY", "S N",  "S P",  "S PL", "S PR", "S PY", "S T",  "S TR", "S TY", "S V",  "S W",
    "S Y",  "SH",   "SH ",  "SH ",  "SH ",  "SH ",  "SH ",  "T",    "T R",  "T W",  "T Y",  "TH",
    "TH ",  "TH ",  "TH ",  "V",    "V Y",  "W",    "W Y",  "Y",    "Z",    "",
};

namespace {

// Runs wholly at compile time, so no phone name is looked up at run time. The first twelve codes
// are found by name; AH0 is the only vowel among them and is named with its stress digit, as a
// vowel has a separate code for each stress. The other nine are allophone constants taken
// directly.
consteval AllophoneCodes UsAllophoneCodes() {
  return AllophoneCodes{
      .K = PhoneCodeOf("K"), .P = PhoneCodeOf("P"), .T = PhoneCodeOf("T"), .D = PhoneCodeOf("D"),
      .S = PhoneCodeOf("S"), .SH = PhoneCodeOf("SH"), .Y = PhoneCodeOf("Y"), .R = PhoneCodeOf("R"),
      .L = PhoneCodeOf("L"), .M = PhoneCodeOf("M"), .N = PhoneCodeOf("N"), .AH0 = PhoneCodeOf("AH0"),
      .KV = kPhoneKV, .PV = kPhonePV, .TV = kPhoneTV, .TQ = kPhoneTQ, .T1 = kPhoneT1,
      .TD = kPhoneTD, .DV = kPhoneDV, .DJ = kPhoneDJ, .TC = kPhoneTC,
  };
}

// A named object, because the language record below stores its address; a temporary would not
// outlive the initialisation.
constinit const AllophoneCodes kUsAllophoneCodes = UsAllophoneCodes();

}  // namespace

// The map length comes from the array's size less the terminating null: 14 - 1 = 13, one symbol
// for each boundary code 0 to 12. The two backslashes at the end of the literal are a single
// character, the symbol of code 12. The size is right only while the map is declared as an array;
// with a pointer, sizeof would give the size of the pointer.
constinit const ProsodyLanguage kUsProsody{
    .symbols = {.sentence_end = kBoundarySentenceEnd,
                .major = kBoundaryMajor,
                .minor = kBoundaryMinor,
                .none = kBoundaryNone,
                .question = kBoundaryQuestion,
                .pause = kBoundaryPause},
    .boundary_map = pcBoundaryMap,
    .boundary_map_length = static_cast<int32_t>(sizeof pcBoundaryMap - 1),
    .phone_set = EnglishPhoneSet,
    .onsets = CC_onset,
    .allophones = &kUsAllophoneCodes,
    .you_words = WORD_YOU_TABLE,
    .transcription_line_break2 = -1,
};

}  // namespace qx::eng
