// The French per-code phone tables, built at compile time from one row per
// code. The rows must match the voice database: the unit-class keys built
// from the centre and context columns equal the keys of the voice's class
// files, and the sync column is what the timing records report.
#include <array>
#include <cstddef>
#include <string_view>

#include "lang/cfr/analysis/phone_set.h"
#include "lang/common/phone_set.h"

namespace qx::cfr {
namespace {

using std::string_view;

// One row per code that has entries; every code without a row holds 0 in
// every column but the duration class (see DurationDefault).
struct PhoneRow {
  // The code is the index where the row's values land in each table, so the order of the rows does
  // not matter to the column builders. Two rows with one code would disagree: the columns keep the
  // last one, while NameOf returns the first.
  uint8_t code;
  // BuildByRule derives the vowel, accent, liquid and glide tables from this text, so a changed
  // name changes those tables too, not just the logs.
  const char* name;    // empty for the marks and boundary symbols
  // The glides J, W and WJ hold 1 here although their base rows count them as consonants. The
  // English rows hold 0 even for vowels, and BuildVowelTest never copies them.
  uint8_t vowel_test;  // IS_VOWEL_PHONE (codes 1..112 only)
  // Index into CfrPhoneSet and pcPhoneme, shared by the stress variants of a phone: I0 and I1 both
  // hold 27, "I". IH0 and IH1 hold 27 as well, so the entry 28, "IH", has a name but no code that
  // leads to it.
  uint8_t base;        // pcPhone
  // Written as a phone code, that of a representative phone. French stress variants share one
  // class (A0 and A1 are both 1), but the English vowels keep stress 0 apart from 1 and 2: aa0 is
  // 121, aa1 and aa2 are 122. The English allophones fall back on their plain phone, as kv does on
  // 162, the class of "k".
  uint8_t centre;      // pcPhoneCC
  // This and the next column differ where a phone ends unlike it begins. The diphthong "ay" has
  // left 45, the class of I, because a following unit meets its end, and right 1, the class of A,
  // because a preceding unit meets its start. TS likewise has left 98, shared with S and Z, and
  // right 76, the class of T.
  uint8_t left;        // pcPhoneLC
  uint8_t right;       // pcPhoneRC
  // Among the French phones, 2 covers the nasals, L, R, HH and the glides, 3 has for instance B,
  // D, V, Z and RH, and 4 has P, T, K, F and S. The marks 100 and 101 hold 0, unlike the boundary
  // symbols 102 to 107, so a test for 5 does not catch them.
  uint8_t kind;        // pcPhoneKind
  // Coarser than the left column: the nasal vowels AN, EN, ON and UN with their long forms all
  // become 9, O joins U in 79, and V joins B in 21.
  uint8_t left_merge;  // pcPhoneLC_Merge
  // Folds other phones together than the left merge does: G becomes 53 with K, P becomes 42 with
  // F, and EH becomes 26 with E. G keeps its own 43 on the left side, so the two merged columns
  // cannot stand in for each other.
  uint8_t right_merge; // pcPhoneRC_Merge
  uint8_t voiced;      // pcPhoneVoiced
  // A CfrDurationClass value. 0 is a real class, the short vowels, which is why the pauses need
  // 255 to say that they have no tree.
  uint8_t duration;    // pcPhoneClass
  // Position in the joined list of French and English base names, counted from 0. It keeps phones
  // apart that the base column folds: I0 reports 26 and IH0 reports 27. TX and TD report 48, the
  // code of T.
  uint8_t sync;        // pcPhoneSync
};

// code, name, vowel test, base, centre, left, right, kind, left merge,
// right merge, voiced, duration class, sync
constexpr PhoneRow kRows[] = {
    {1, "A0", 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
    {2, "A1", 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
    {3, "AA0", 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1},
    {4, "AA1", 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1},
    {5, "AAL0", 1, 3, 5, 1, 1, 1, 1, 1, 1, 1, 2},
    {6, "AAL1", 1, 3, 5, 1, 1, 1, 1, 1, 1, 1, 2},
    {7, "AL0", 1, 4, 7, 1, 1, 1, 1, 1, 1, 1, 3},
    {8, "AL1", 1, 4, 7, 1, 1, 1, 1, 1, 1, 1, 3},
    {9, "AN0", 1, 5, 9, 9, 13, 1, 9, 13, 1, 0, 4},
    {10, "AN1", 1, 5, 9, 9, 13, 1, 9, 13, 1, 0, 4},
    {11, "ANL0", 1, 6, 11, 9, 13, 1, 9, 13, 1, 1, 5},
    {12, "ANL1", 1, 6, 11, 9, 13, 1, 9, 13, 1, 1, 5},
    {13, "AO0", 1, 7, 13, 13, 13, 1, 13, 13, 1, 0, 6},
    {14, "AO1", 1, 7, 13, 13, 13, 1, 13, 13, 1, 0, 6},
    {15, "AOL0", 1, 8, 15, 13, 13, 1, 13, 13, 1, 1, 7},
    {16, "AOL1", 1, 8, 15, 13, 13, 1, 13, 13, 1, 1, 7},
    {17, "AQ0", 1, 9, 17, 19, 19, 1, 19, 19, 1, 2, 8},
    {18, "AQ1", 1, 9, 17, 19, 19, 1, 19, 19, 1, 2, 8},
    {19, "AX0", 1, 10, 19, 19, 19, 1, 19, 19, 1, 2, 9},
    {20, "AX1", 1, 10, 19, 19, 19, 1, 19, 19, 1, 2, 9},
    {21, "B", 0, 11, 21, 21, 21, 3, 21, 21, 1, 3, 10},
    {22, "CH", 0, 12, 22, 75, 74, 4, 75, 74, 0, 7, 11},
    {23, "D", 0, 13, 23, 23, 23, 3, 23, 23, 1, 3, 12},
    {24, "DH", 0, 14, 24, 24, 23, 3, 24, 23, 0, 6, 13},
    {25, "DZ", 0, 15, 25, 98, 74, 3, 98, 74, 1, 7, 14},
    {26, "E0", 1, 16, 26, 26, 26, 1, 26, 26, 1, 0, 15},
    {27, "E1", 1, 16, 26, 26, 26, 1, 26, 26, 1, 0, 15},
    {28, "EH0", 1, 17, 28, 28, 28, 1, 28, 26, 1, 0, 16},
    {29, "EH1", 1, 17, 28, 28, 28, 1, 28, 26, 1, 0, 16},
    {30, "EHL0", 1, 18, 30, 28, 28, 1, 28, 26, 1, 1, 17},
    {31, "EHL1", 1, 18, 30, 28, 28, 1, 28, 26, 1, 1, 17},
    {32, "EL0", 1, 16, 26, 26, 26, 1, 26, 26, 1, 1, 18},
    {33, "EL1", 1, 16, 26, 26, 26, 1, 26, 26, 1, 1, 18},
    {34, "EN0", 1, 20, 34, 34, 28, 1, 9, 26, 1, 0, 19},
    {35, "EN1", 1, 20, 34, 34, 28, 1, 9, 26, 1, 0, 19},
    {36, "ENL0", 1, 21, 36, 34, 28, 1, 9, 26, 1, 1, 20},
    {37, "ENL1", 1, 21, 36, 34, 28, 1, 9, 26, 1, 1, 20},
    {38, "EU0", 1, 22, 38, 79, 38, 1, 79, 38, 1, 0, 21},
    {39, "EU1", 1, 22, 38, 79, 38, 1, 79, 38, 1, 0, 21},
    {40, "EUL0", 1, 23, 40, 79, 38, 1, 79, 38, 1, 1, 22},
    {41, "EUL1", 1, 23, 40, 79, 38, 1, 79, 38, 1, 1, 22},
    {42, "F", 0, 24, 42, 42, 42, 4, 42, 42, 0, 6, 23},
    {43, "G", 0, 25, 43, 43, 43, 3, 43, 53, 1, 3, 24},
    {44, "HH", 0, 26, 44, 44, 44, 2, 44, 44, 0, 6, 25},
    {45, "I0", 1, 27, 45, 45, 45, 1, 45, 45, 1, 0, 26},
    {46, "I1", 1, 27, 45, 45, 45, 1, 45, 45, 1, 0, 26},
    {47, "IH0", 1, 27, 45, 45, 45, 1, 45, 45, 1, 0, 27},
    {48, "IH1", 1, 27, 45, 45, 45, 1, 45, 45, 1, 0, 27},
    {49, "IL0", 1, 29, 49, 45, 45, 1, 45, 45, 1, 1, 28},
    {50, "IL1", 1, 29, 49, 45, 45, 1, 45, 45, 1, 1, 28},
    {51, "J", 1, 30, 51, 51, 51, 2, 45, 51, 1, 8, 29},
    {52, "JH", 0, 31, 52, 99, 99, 3, 99, 99, 0, 7, 30},
    {53, "K", 0, 32, 53, 53, 53, 4, 53, 53, 0, 3, 31},
    {54, "L", 0, 33, 54, 54, 54, 2, 54, 54, 1, 8, 32},
    {55, "M", 0, 34, 55, 55, 55, 2, 55, 55, 1, 4, 33},
    {56, "N", 0, 35, 56, 56, 56, 2, 56, 56, 1, 4, 34},
    {57, "NG", 0, 36, 57, 57, 57, 2, 57, 57, 1, 4, 35},
    {58, "NY", 0, 37, 58, 58, 57, 2, 58, 57, 1, 4, 36},
    {59, "O0", 1, 38, 59, 59, 59, 1, 79, 59, 1, 0, 37},
    {60, "O1", 1, 38, 59, 59, 59, 1, 79, 59, 1, 0, 37},
    {61, "OE0", 1, 39, 61, 61, 61, 1, 28, 61, 1, 0, 38},
    {62, "OE1", 1, 39, 61, 61, 61, 1, 28, 61, 1, 0, 38},
    {63, "OEL0", 1, 40, 63, 61, 61, 1, 28, 61, 1, 1, 39},
    {64, "OEL1", 1, 40, 63, 61, 61, 1, 28, 61, 1, 1, 39},
    {65, "OL0", 1, 41, 65, 59, 59, 1, 79, 59, 1, 1, 40},
    {66, "OL1", 1, 41, 65, 59, 59, 1, 79, 59, 1, 1, 40},
    {67, "ON0", 1, 42, 67, 9, 67, 1, 9, 13, 1, 0, 41},
    {68, "ON1", 1, 42, 67, 9, 67, 1, 9, 13, 1, 0, 41},
    {69, "ONL0", 1, 43, 69, 9, 67, 1, 9, 13, 1, 1, 42},
    {70, "ONL1", 1, 43, 69, 9, 67, 1, 9, 13, 1, 1, 42},
    {71, "P", 0, 44, 71, 71, 71, 4, 71, 42, 0, 3, 43},
    {72, "R", 0, 45, 72, 72, 72, 2, 72, 72, 1, 8, 44},
    {73, "RH", 0, 46, 73, 73, 73, 3, 73, 73, 1, 5, 45},
    {74, "S", 0, 47, 74, 98, 74, 4, 98, 74, 0, 6, 46},
    {75, "SH", 0, 48, 75, 75, 74, 4, 75, 74, 0, 6, 47},
    {76, "T", 0, 49, 76, 76, 76, 4, 76, 76, 0, 3, 48},
    {77, "TH", 0, 50, 77, 77, 76, 4, 77, 76, 0, 6, 49},
    {78, "TS", 0, 51, 78, 98, 76, 4, 98, 76, 0, 7, 50},
    {79, "U0", 1, 52, 79, 79, 79, 1, 79, 79, 1, 0, 51},
    {80, "U1", 1, 52, 79, 79, 79, 1, 79, 79, 1, 0, 51},
    {81, "UH0", 1, 52, 79, 79, 79, 1, 79, 79, 1, 0, 52},
    {82, "UH1", 1, 52, 79, 79, 79, 1, 79, 79, 1, 0, 52},
    {83, "UL0", 1, 54, 83, 79, 79, 1, 79, 79, 1, 1, 53},
    {84, "UL1", 1, 54, 83, 79, 79, 1, 79, 79, 1, 1, 53},
    {85, "UN0", 1, 55, 85, 34, 61, 1, 9, 61, 1, 0, 54},
    {86, "UN1", 1, 55, 85, 34, 61, 1, 9, 61, 1, 0, 54},
    {87, "UNL0", 1, 56, 87, 34, 61, 1, 9, 61, 1, 1, 55},
    {88, "UNL1", 1, 56, 87, 34, 61, 1, 9, 61, 1, 1, 55},
    {89, "V", 0, 57, 89, 89, 89, 3, 21, 89, 1, 6, 56},
    {90, "W", 1, 58, 90, 90, 90, 2, 79, 90, 1, 8, 57},
    {91, "WJ", 1, 59, 91, 91, 92, 2, 92, 92, 1, 8, 58},
    {92, "Y0", 1, 60, 92, 92, 92, 1, 92, 92, 1, 0, 59},
    {93, "Y1", 1, 60, 92, 92, 92, 1, 92, 92, 1, 0, 59},
    {94, "YH0", 1, 60, 92, 92, 92, 1, 92, 92, 1, 0, 60},
    {95, "YH1", 1, 60, 92, 92, 92, 1, 92, 92, 1, 0, 60},
    {96, "YL0", 1, 62, 96, 92, 92, 1, 92, 92, 1, 1, 61},
    {97, "YL1", 1, 62, 96, 92, 92, 1, 92, 92, 1, 1, 61},
    {98, "Z", 0, 63, 98, 98, 74, 3, 98, 74, 1, 6, 62},
    {99, "ZH", 0, 64, 99, 99, 99, 3, 99, 99, 1, 6, 63},
    {100, "", 0, 0, 100, 104, 104, 0, 104, 104, 0, 255, kSyncSilence},
    {101, "", 0, 0, 101, 104, 104, 0, 104, 104, 0, 255, kSyncSilence},
    {102, "", 0, 0, 102, 102, 102, 5, 102, 102, 0, 255, kSyncSilence},
    {103, "", 0, 0, 103, 102, 102, 5, 102, 102, 0, 255, kSyncSilence},
    {104, "", 0, 0, 104, 104, 104, 5, 104, 104, 0, 255, kSyncSilence},
    {105, "", 0, 0, 105, 104, 104, 5, 104, 104, 0, 255, kSyncSilence},
    {106, "", 0, 0, 106, 102, 102, 5, 102, 102, 0, 255, kSyncSilence},
    {107, "", 0, 0, 107, 102, 102, 5, 102, 102, 0, 255, kSyncSilence},
    {111, "TX", 0, 49, 111, 111, 111, 2, 76, 76, 1, 3, 48},
    {112, "TD", 0, 49, 76, 23, 76, 3, 23, 76, 1, 3, 48},
    {113, "DN", 0, 13, 23, 56, 56, 2, 56, 56, 1, 3, 12},
    {121, "aa0", 0, 101, 121, 1, 1, 1, 1, 1, 1, 1, 64},
    {122, "aa1", 0, 101, 122, 1, 1, 1, 1, 1, 1, 1, 64},
    {123, "aa2", 0, 101, 122, 1, 1, 1, 1, 1, 1, 1, 64},
    {124, "ae0", 0, 102, 124, 28, 1, 1, 28, 1, 1, 0, 65},
    {125, "ae1", 0, 102, 125, 28, 1, 1, 28, 1, 1, 0, 65},
    {126, "ae2", 0, 102, 125, 28, 1, 1, 28, 1, 1, 0, 65},
    {127, "ah0", 0, 103, 127, 19, 19, 1, 19, 19, 1, 0, 66},
    {128, "ah1", 0, 103, 128, 1, 1, 1, 1, 1, 1, 0, 66},
    {129, "ah2", 0, 103, 128, 1, 1, 1, 1, 1, 1, 0, 66},
    {130, "ao0", 0, 104, 130, 13, 13, 1, 13, 13, 1, 1, 67},
    {131, "ao1", 0, 104, 131, 13, 13, 1, 13, 13, 1, 1, 67},
    {132, "ao2", 0, 104, 131, 13, 13, 1, 13, 13, 1, 1, 67},
    {133, "aw0", 0, 105, 133, 79, 1, 1, 79, 1, 1, 1, 68},
    {134, "aw1", 0, 105, 134, 79, 1, 1, 79, 1, 1, 1, 68},
    {135, "aw2", 0, 105, 134, 79, 1, 1, 79, 1, 1, 1, 68},
    {136, "ay0", 0, 106, 136, 45, 1, 1, 45, 1, 1, 1, 69},
    {137, "ay1", 0, 106, 137, 45, 1, 1, 45, 1, 1, 1, 69},
    {138, "ay2", 0, 106, 137, 45, 1, 1, 45, 1, 1, 1, 69},
    {139, "b", 0, 107, 139, 21, 21, 3, 21, 21, 0, 3, 70},
    {140, "ch", 0, 108, 140, 75, 74, 4, 75, 74, 0, 7, 71},
    {141, "d", 0, 109, 141, 23, 23, 3, 23, 23, 0, 3, 72},
    {142, "dh", 0, 110, 142, 24, 23, 3, 24, 23, 0, 6, 73},
    {143, "eh0", 0, 111, 143, 28, 28, 1, 28, 26, 1, 0, 74},
    {144, "eh1", 0, 111, 144, 28, 28, 1, 28, 26, 1, 0, 74},
    {145, "eh2", 0, 111, 144, 28, 28, 1, 28, 26, 1, 0, 74},
    {146, "er0", 0, 112, 146, 72, 19, 1, 72, 19, 1, 2, 75},
    {147, "er1", 0, 112, 147, 72, 19, 1, 72, 19, 1, 2, 75},
    {148, "er2", 0, 112, 147, 72, 19, 1, 72, 19, 1, 2, 75},
    {149, "ey0", 0, 113, 149, 45, 26, 1, 45, 26, 1, 1, 76},
    {150, "ey1", 0, 113, 150, 45, 26, 1, 45, 26, 1, 1, 76},
    {151, "ey2", 0, 113, 150, 45, 26, 1, 45, 26, 1, 1, 76},
    {152, "f", 0, 114, 152, 42, 42, 4, 42, 42, 0, 6, 77},
    {153, "g", 0, 115, 153, 43, 43, 3, 43, 53, 0, 3, 78},
    {154, "hh", 0, 116, 154, 44, 44, 2, 44, 44, 0, 6, 79},
    {155, "ih0", 0, 117, 155, 26, 26, 1, 26, 26, 1, 0, 80},
    {156, "ih1", 0, 117, 156, 26, 26, 1, 26, 26, 1, 0, 80},
    {157, "ih2", 0, 117, 156, 26, 26, 1, 26, 26, 1, 0, 80},
    {158, "iy0", 0, 118, 158, 45, 45, 1, 45, 45, 1, 1, 81},
    {159, "iy1", 0, 118, 159, 45, 45, 1, 45, 45, 1, 1, 81},
    {160, "iy2", 0, 118, 159, 45, 45, 1, 45, 45, 1, 1, 81},
    {161, "jh", 0, 119, 161, 99, 99, 4, 99, 99, 0, 7, 82},
    {162, "k", 0, 120, 162, 53, 53, 4, 53, 53, 0, 3, 83},
    {163, "l", 0, 121, 163, 54, 54, 2, 54, 54, 1, 8, 84},
    {164, "m", 0, 122, 164, 55, 55, 2, 55, 55, 1, 4, 85},
    {165, "n", 0, 123, 165, 56, 56, 2, 56, 56, 1, 4, 86},
    {166, "ng", 0, 124, 166, 57, 57, 2, 57, 57, 1, 4, 87},
    {167, "ow0", 0, 125, 167, 59, 59, 1, 79, 59, 1, 1, 88},
    {168, "ow1", 0, 125, 168, 59, 59, 1, 79, 59, 1, 1, 88},
    {169, "ow2", 0, 125, 168, 59, 59, 1, 79, 59, 1, 1, 88},
    {170, "oy0", 0, 126, 170, 26, 13, 1, 26, 13, 1, 1, 89},
    {171, "oy1", 0, 126, 171, 26, 13, 1, 26, 13, 1, 1, 89},
    {172, "oy2", 0, 126, 171, 26, 13, 1, 26, 13, 1, 1, 89},
    {173, "p", 0, 127, 173, 71, 71, 4, 71, 42, 0, 3, 90},
    {174, "r", 0, 128, 174, 72, 72, 2, 72, 72, 1, 8, 91},
    {175, "s", 0, 129, 175, 74, 74, 4, 98, 74, 0, 6, 92},
    {176, "sh", 0, 130, 176, 75, 74, 4, 75, 74, 0, 6, 93},
    {177, "t", 0, 131, 177, 76, 76, 4, 76, 76, 0, 3, 94},
    {178, "th", 0, 132, 178, 77, 76, 4, 77, 76, 0, 6, 95},
    {179, "uh0", 0, 133, 179, 79, 79, 1, 79, 79, 1, 0, 96},
    {180, "uh1", 0, 133, 180, 79, 79, 1, 79, 79, 1, 0, 96},
    {181, "uh2", 0, 133, 180, 79, 79, 1, 79, 79, 1, 0, 96},
    {182, "uw0", 0, 134, 182, 79, 79, 1, 79, 79, 1, 1, 97},
    {183, "uw1", 0, 134, 183, 79, 79, 1, 79, 79, 1, 1, 97},
    {184, "uw2", 0, 134, 183, 79, 79, 1, 79, 79, 1, 1, 97},
    {185, "v", 0, 135, 185, 89, 89, 3, 89, 89, 0, 6, 98},
    {186, "w", 0, 136, 186, 90, 90, 2, 79, 90, 1, 8, 99},
    {187, "y", 0, 137, 187, 51, 51, 2, 45, 51, 1, 8, 100},
    {188, "z", 0, 138, 188, 98, 74, 3, 98, 74, 0, 6, 101},
    {189, "zh", 0, 139, 189, 99, 99, 3, 99, 99, 0, 6, 102},
    {190, "kv", 0, 120, 162, 53, 53, 3, 53, 53, 0, 3, 83},
    {191, "pv", 0, 127, 173, 71, 71, 3, 71, 42, 0, 3, 90},
    {192, "tv", 0, 131, 177, 76, 76, 3, 76, 76, 0, 3, 94},
    {193, "dn", 0, 109, 141, 56, 56, 2, 56, 56, 1, 3, 72},
    {194, "tn", 0, 131, 177, 76, 76, 2, 76, 76, 1, 3, 94},
    {195, "tq", 0, 131, 177, 76, 76, 3, 76, 76, 0, 3, 94},
    {196, "t1", 0, 131, 177, 76, 76, 4, 76, 76, 0, 3, 94},
    {197, "td", 0, 131, 177, 76, 76, 3, 76, 76, 1, 3, 94},
    {198, "dv", 0, 109, 141, 23, 23, 3, 23, 23, 1, 3, 72},
    {199, "dj", 0, 109, 141, 23, 23, 3, 23, 23, 0, 3, 72},
    {200, "tc", 0, 131, 177, 76, 76, 4, 76, 76, 0, 3, 94},
};

// The English allophones' names, codes 190..200.
constexpr string_view kEnglishAllophones[] = {"kv", "pv", "tv", "dn", "tn", "tq", "t1", "td", "dv", "dj", "tc"};

// The base names: 1..64 French, 101..139 English.
constexpr string_view kFrenchBases[] = {
    "A",  "AA", "AAL", "AL", "AN", "ANL", "AO", "AOL", "AQ", "AX", "B",  "CH",  "D",  "DH", "DZ", "E",
    "EH", "EHL", "EL", "EN", "ENL", "EU", "EUL", "F",  "G",  "HH", "I",  "IH",  "IL", "J",  "JH", "K",
    "L",  "M",  "N",   "NG", "NY", "O",   "OE", "OEL", "OL", "ON", "ONL", "P",  "R",  "RH", "S",  "SH",
    "T",  "TH", "TS",  "U",  "UH", "UL",  "UN", "UNL", "V",  "W",  "WJ", "Y",   "YH", "YL", "Z",  "ZH",
};
// The order is tied to the numbers in the rows: the entry at index i has base number 101 + i and
// sync code 64 + i. "ah" at index 2 gives 103 and 66, as rows 127 to 129 say. Moving an entry
// would rename phones without failing the size check below.
constexpr string_view kEnglishBases[] = {
    "aa", "ae", "ah", "ao", "aw", "ay", "b",  "ch", "d",  "dh", "eh", "er", "ey",
    "f",  "g",  "hh", "ih", "iy", "jh", "k",  "l",  "m",  "n",  "ng", "ow", "oy",
    "p",  "r",  "s",  "sh", "t",  "th", "uh", "uw", "v",  "w",  "y",  "z",  "zh",
};
// Checks the lengths alone, not the order. With 39 names from 101 on, the last one lands at 139,
// the final index of a table of kBasePhoneCount entries.
static_assert(std::size(kFrenchBases) == 64 && std::size(kEnglishBases) == 39);
// The numbers 65 to 100 between the two lists stay unused, so their rows keep an empty name and
// vowel 0.
constexpr int kFirstEnglishBase = 101;

// The base vowels; glides count as consonants here.
constexpr string_view kVowelBases[] = {
    "A",  "AA", "AAL", "AL", "AN", "ANL", "AO", "AOL", "AQ", "AX", "E",  "EH", "EHL", "EL", "EN", "ENL",
    "EU", "EUL", "I",  "IH", "IL", "O",   "OE", "OEL", "OL", "ON", "ONL", "U", "UH",  "UL", "UN", "UNL",
    "Y",  "YH", "YL",  "aa", "ae", "ah",  "ao", "aw",  "ay", "eh", "er", "ey", "ih",  "iy", "ow", "oy",
    "uh", "uw",
};

// The three lists hold names as the rows spell them. Consonants carry no stress digit, so a
// whole-name comparison finds them. R is not a liquid here; it stands in kBeforeLiquids instead.
constexpr string_view kLiquids[] = {"L", "RH"};
constexpr string_view kGlides[] = {"J", "W", "WJ"};
// Of the French consonants, the liquids L and RH themselves and the nasals M, N, NG and NY are
// left out.
constexpr string_view kBeforeLiquids[] = {"B", "CH", "D", "DH", "DZ", "F", "G",  "HH", "J", "JH", "K", "P",
                                          "R", "S",  "SH", "T", "TH", "TS", "V", "W", "WJ", "Z", "ZH"};

// Takes the list by reference so that its length is deduced from the array. The comparison covers
// the whole name and is case-sensitive: "AA" does not match "A", and "l" does not match "L".
template <size_t N>
constexpr bool Contains(const string_view (&list)[N], string_view name) {
  for (const string_view item : list) {
    if (item == name) return true;
  }
  return false;
}

// The duration class of a code without a row: none for code 0, the marks and
// symbols and the unassigned codes below the English ones.
constexpr uint8_t DurationDefault(int code) {
  // The conditional applies to the whole chain of alternatives. Codes 108 to 110 and 114 to 120
  // keep this 255 because no row replaces it, while codes above 200 get 0, the same number as the
  // short-vowel class.
  return code == 0 || (code >= 100 && code <= 110) || (code >= 114 && code <= 120) ? kDurationNone : 0;
}

// The printed name of a code: the row's name, or the English allophone's.
constexpr string_view NameOf(int code) {
  // A linear search is enough, since the callers run while the program is being compiled.
  for (const PhoneRow& row : kRows) {
    // A mark or boundary symbol ends the search here with its empty name.
    if (row.code == code) return row.name;
  }
  if (code >= kFirstEnglishAllophone && code <= kLastEnglishAllophone) {
    return kEnglishAllophones[code - kFirstEnglishAllophone];
  }
  // An empty view, for instance for code 0 or 108. EndsInStressDigit and CopyName both accept it.
  return {};
}

// Tells vowels from consonants by spelling: French vowel names end in 0 or 1, English ones in 0, 1
// or 2.
constexpr bool EndsInStressDigit(string_view name) {
  // The test for an empty name must come first, because back() on an empty view is undefined and
  // would stop the compile-time evaluation. "t1", code 196, is a consonant allophone whose digit
  // is no stress mark; without the exception it would count as a vowel with accent 1.
  return !name.empty() && name.back() >= '0' && name.back() <= '2' && name != "t1";
}

// One value for each PhoneRow field that becomes a 224-entry byte table. The vowel test is absent
// because its table has another element type, size and index base; BuildVowelTest makes it.
enum class Column { kBase, kCentre, kLeft, kRight, kKind, kLeftMerge, kRightMerge, kVoiced, kDuration, kSync };

// Lays the rows over a table of defaults. Being consteval, it leaves no work for program start,
// and an error such as an index out of range fails the build.
consteval PerPhoneTable BuildColumn(Column column) {
  // The braces zero the table, which gives codes without a row their 0.
  PerPhoneTable table{};
  for (int code = 0; code < kCfrPhoneTableSize; ++code) {
    // Must run before the rows are copied, since these defaults would otherwise overwrite the
    // classes of rows such as 100 to 107 and, with 0, those of the phones.
    if (column == Column::kDuration) table[static_cast<size_t>(code)] = DurationDefault(code);
  }
  for (const PhoneRow& row : kRows) {
    uint8_t value = 0;
    // A new Column value without a case here would silently give 0 at the code of each row.
    switch (column) {
      case Column::kBase: value = row.base; break;
      case Column::kCentre: value = row.centre; break;
      case Column::kLeft: value = row.left; break;
      case Column::kRight: value = row.right; break;
      case Column::kKind: value = row.kind; break;
      case Column::kLeftMerge: value = row.left_merge; break;
      case Column::kRightMerge: value = row.right_merge; break;
      case Column::kVoiced: value = row.voiced; break;
      case Column::kDuration: value = row.duration; break;
      case Column::kSync: value = row.sync; break;
    }
    // Row codes must stay below kCfrPhoneTableSize; a code of 224 or more would index past the
    // array and break the compile-time evaluation.
    table[row.code] = value;
  }
  return table;
}

// These tables follow from the code or its printed name, so they need no column in the rows and
// adapt when a row is renamed.
enum class Rule { kVowel, kAccent, kStressed, kLiquid, kSemi, kBeforeLiquid };

// Visits all 224 codes rather than the rows, since the kStressed rule also has to fill codes that
// have no row.
consteval PerPhoneTable BuildByRule(Rule rule) {
  PerPhoneTable table{};
  for (int code = 0; code < kCfrPhoneTableSize; ++code) {
    const string_view name = NameOf(code);
    // Limits the three list rules to codes 1 to 99. The allophones TX, TD and DN and the English
    // phones therefore get 0 as liquid, glide or consonant before a liquid, whatever they sound
    // like. The vowel and accent rules do not use this limit and cover English vowels too.
    const bool french = code >= 1 && code <= CTA_PHONESETLEN;
    uint8_t value = 0;
    switch (rule) {
      // Differs from IS_VOWEL_PHONE in two ways: the glides J, W and WJ are 0 here because their
      // names have no digit, and English vowels such as aa0 are 1.
      case Rule::kVowel: value = EndsInStressDigit(name) ? 1 : 0; break;
      // 0 means either an unstressed vowel or no vowel at all: A0 and B both give 0, A1 gives 1
      // and aa2 gives 2. pcPhoneVowel is needed to tell the first two apart.
      case Rule::kAccent: value = EndsInStressDigit(name) ? static_cast<uint8_t>(name.back() - '0') : 0; break;
      // An identity table; the cast loses nothing because the largest code is 223.
      case Rule::kStressed: value = static_cast<uint8_t>(code); break;
      case Rule::kLiquid: value = french && Contains(kLiquids, name) ? 1 : 0; break;
      case Rule::kSemi: value = french && Contains(kGlides, name) ? 1 : 0; break;
      case Rule::kBeforeLiquid: value = french && Contains(kBeforeLiquids, name) ? 1 : 0; break;
    }
    table[static_cast<size_t>(code)] = value;
  }
  return table;
}

// The index is the code minus 1, unlike the other per-code tables, and IsVowelPhone subtracts the
// same 1. Codes 108 to 110 have no row and stay 0.
consteval std::array<uint16_t, kIsVowelPhoneSize> BuildVowelTest() {
  std::array<uint16_t, kIsVowelPhoneSize> table{};
  for (const PhoneRow& row : kRows) {
    // The range test drops the rows from 113 on, which would fall outside the 112 entries. The
    // glide J, code 51, lands in entry 50.
    if (row.code >= 1 && row.code <= kIsVowelPhoneSize) table[row.code - 1U] = row.vowel_test;
  }
  return table;
}

// Copies a name into a fixed field without writing a terminator, so the destination must already
// be zeroed, as the braces in the builders ensure.
template <size_t N>
constexpr void CopyName(char (&out)[N], string_view name) {
  // Stopping at N - 1 characters keeps the last byte 0. The 5-byte fields thus hold up to 4
  // characters, enough for "AAL0"; a longer name would be cut without an error.
  for (size_t i = 0; i < name.size() && i + 1 < N; ++i) out[i] = name[i];
}

// The struct is there because a function cannot return a plain array. Valid indexes are 0 to 203,
// fewer than in the 224-entry tables, so a larger code must not be looked up here.
struct NameTable {
  char names[kPhonemeStrCount][5];
};
consteval NameTable BuildPhonemeStr() {
  NameTable table{};
  for (int code = 0; code < kPhonemeStrCount; ++code) CopyName(table.names[code], NameOf(code));
  return table;
}

// Holds the same names twice, once inside the full rows and once as a bare array, so that
// CfrPhoneSet and pcPhoneme can each refer to their own layout.
struct BaseTable {
  CfrPhoneRow rows[kBasePhoneCount];
  char names[kBasePhoneCount][5];
};
// Fills the rows by base number, not by phone code. The feature bytes are never assigned and
// remain 0.
consteval BaseTable BuildBases() {
  BaseTable table{};
  // Writes both copies of a name together, which keeps CfrPhoneSet and pcPhoneme in step.
  const auto put = [&table](int number, string_view name) {
    CopyName(table.rows[number].name, name);
    CopyName(table.names[number], name);
    table.rows[number].vowel = Contains(kVowelBases, name) ? 1 : 0;
  };
  // The + 1 leaves entry 0 empty, so base number 0, which the pauses and codes without a row hold,
  // names no phone.
  for (size_t i = 0; i < std::size(kFrenchBases); ++i) put(static_cast<int>(i) + 1, kFrenchBases[i]);
  for (size_t i = 0; i < std::size(kEnglishBases); ++i) put(kFirstEnglishBase + static_cast<int>(i), kEnglishBases[i]);
  return table;
}

// Every French row names its phone, and the English rows the US phones in
// lower case, in code order.
consteval bool RowsNameTheirPhones() {
  // Checks the rows that exist; a missing row would not be noticed here. Codes outside both
  // ranges, such as the marks and allophones, pass unchecked.
  for (const PhoneRow& row : kRows) {
    const string_view name = row.name;
    if (row.code >= 1 && row.code <= CTA_PHONESETLEN) {
      // Compares the characters, not the pointers, because the left side is a string_view.
      if (name != CTA_PHONESET[row.code - 1]) return false;
    } else if (row.code > kEnglishCodeOffset && row.code <= kEnglishCodeOffset + eng::CMUPHONESETLEN) {
      // Row 121 maps to index 0 of the English set: 121 - 120 - 1.
      const string_view english = eng::CMUPHONESET[row.code - kEnglishCodeOffset - 1];
      // Equal lengths make the index into the English name valid in the loop below.
      if (name.size() != english.size()) return false;
      for (size_t i = 0; i < name.size(); ++i) {
        const char c = english[i];
        // Lower-cases by hand because the C library's tolower cannot run at compile time. Stress
        // digits pass through unchanged.
        if (name[i] != (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c)) return false;
      }
    }
  }
  return true;
}
// Inserting or reordering a name in either phone set shifts the codes, and the columns would then
// describe the wrong phones; this stops the build instead. It checks names alone, not the numbers
// in the columns.
static_assert(RowsNameTheirPhones());

// The names of the sync codes: the French bases, the English bases from 64
// on, and the silence of the pauses and boundary symbols.
struct SyncNameTable {
  char names[kSyncCodeCount][5];
};
// Must list the names in the order the sync column counts them, since a timing record's code is
// looked up directly in this table.
consteval SyncNameTable BuildSyncNames() {
  SyncNameTable table{};
  // No + 1 here, unlike in BuildBases: sync codes start at 0, so "A" is 0 there and 1 as a base
  // number.
  for (size_t i = 0; i < std::size(kFrenchBases); ++i) CopyName(table.names[i], kFrenchBases[i]);
  for (size_t i = 0; i < std::size(kEnglishBases); ++i) {
    // The English names follow directly after the 64 French ones: "aa" gets 64 and "zh" gets 102.
    CopyName(table.names[std::size(kFrenchBases) + i], kEnglishBases[i]);
  }
  CopyName(table.names[kSyncSilence], "sil");
  return table;
}
// 64 + 39 = 103, so "sil" takes the entry right after the last English name and overwrites none.
// Adding a base name means moving kSyncSilence and kSyncCodeCount too.
static_assert(std::size(kFrenchBases) + std::size(kEnglishBases) == kSyncSilence);

// These three objects own the storage that the references at the end of the namespace point into,
// so they have to be named objects with static lifetime, not temporaries.
constexpr NameTable kPhonemeStr = BuildPhonemeStr();
constexpr SyncNameTable kSyncNames = BuildSyncNames();
constexpr BaseTable kBases = BuildBases();

}  // namespace

// A constexpr variable at namespace scope is normally local to its file. The extern declarations
// in phone_set.h, seen first, give these tables the external linkage other files need to link
// against them.
constexpr std::array<uint16_t, kIsVowelPhoneSize> IS_VOWEL_PHONE = BuildVowelTest();
constexpr PerPhoneTable pcPhone = BuildColumn(Column::kBase);
constexpr PerPhoneTable pcPhoneCC = BuildColumn(Column::kCentre);
constexpr PerPhoneTable pcPhoneLC = BuildColumn(Column::kLeft);
constexpr PerPhoneTable pcPhoneRC = BuildColumn(Column::kRight);
constexpr PerPhoneTable pcPhoneKind = BuildColumn(Column::kKind);
constexpr PerPhoneTable pcPhoneLC_Merge = BuildColumn(Column::kLeftMerge);
constexpr PerPhoneTable pcPhoneRC_Merge = BuildColumn(Column::kRightMerge);
constexpr PerPhoneTable pcPhoneVoiced = BuildColumn(Column::kVoiced);
// The one table whose codes without a row are not all 0; see DurationDefault.
constexpr PerPhoneTable pcPhoneClass = BuildColumn(Column::kDuration);
// Codes without a row report 0, which is also the sync code of "A", not kSyncSilence.
constexpr PerPhoneTable pcPhoneSync = BuildColumn(Column::kSync);
constexpr PerPhoneTable pcPhoneVowel = BuildByRule(Rule::kVowel);
constexpr PerPhoneTable pcPhoneAccent = BuildByRule(Rule::kAccent);
constexpr PerPhoneTable pcStressedPhone = BuildByRule(Rule::kStressed);
constexpr PerPhoneTable pcPhoneLiquidCons = BuildByRule(Rule::kLiquid);
constexpr PerPhoneTable pcPhoneSemiCons = BuildByRule(Rule::kSemi);
constexpr PerPhoneTable pcPhoneConnect2LiquidCons = BuildByRule(Rule::kBeforeLiquid);

// References let callers see plain arrays while the data stays inside the builder structs. They
// are bound at compile time, so static initialisers in other files can already use them.
const char (&pcPhonemeStr)[kPhonemeStrCount][5] = kPhonemeStr.names;
const CfrPhoneRow (&CfrPhoneSet)[kBasePhoneCount] = kBases.rows;
const char (&pcPhoneme)[kBasePhoneCount][5] = kBases.names;
const char (&pcSyncPhoneme)[kSyncCodeCount][5] = kSyncNames.names;

}  // namespace qx::cfr
