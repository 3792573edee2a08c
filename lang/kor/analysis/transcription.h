// Pronunciation transcription: every eojeol of the tagged sentence laid out
// in jamo (EojeolTran), with the morpheme, tag, compound mark and lattice
// class of each jamo, dictionary readings written over the spelling, the
// vowel rules, the coda rules and the tensing rules applied in that order,
// the remaining finals neutralised, and the rules between eojeols applied
// last.
//
// Positions: a Hangul syllable takes three positions (initial, medial,
// final); any other byte one. An eojeol holds at most kMaxEojeolJamo
// positions; its arrays leave room for the two NUL positions that end it and
// for the rules' look-ahead past them.
#pragma once

#include <cstdint>

namespace qx::kor {

inline constexpr int32_t kMaxEojeolJamo = 121;
inline constexpr int32_t kTranSize = kMaxEojeolJamo + 3;
// Owner of the positions after an eojeol's last jamo.
inline constexpr uint8_t kNoOwner = 255;

struct EojeolTran {
  uint8_t owner[kTranSize];  // index of the owning morpheme within the eojeol
  char jamo[kTranSize];      // the JamoString
  char cls[kTranSize];       // 'H' spelled syllable, 'U' written from a reading, 'X' other byte
  char tag[kTranSize];       // KorPosTag of the owner
  int16_t offset[kTranSize]; // Kimmo offset of the jamo, in sixths of a letter
  char boundary[kTranSize + 1];  // '1' after the last jamo of a compound part, else '0'
  int32_t length;                // jamo of the eojeol
  char run_class[kTranSize];     // lattice class of the owner's run
  uint8_t slot[kTranSize];       // 0 initial, 1 medial, 2 final of a syllable; 3 any other byte
};

// Lays an eojeol out: a Hangul character (Johab, or KS X 1001 when the
// tagger's input code is 0) gives its three jamo of class 'H', any other
// byte one position of class 'X'; the compound marks of `boundary_in` (one
// per text byte) go to the positions (the initial and medial take the mark
// of a syllable's first byte, the final that of its second). Two NUL
// positions of class 'X' end it. Returns the jamo count, or -1 when the
// eojeol has more than kMaxEojeolJamo.
int32_t GetJohabNCat(EojeolTran* tran, const char* text, const char* boundary_in);

// 1 when the morpheme (Kimmo form) keeps its spelled pronunciation although
// it may have a reading; `kind` is the node kind ('o' ends an eojeol).
int32_t ExistExPron(const char* kimmo, char tag, char kind);

// The rule driver of one eojeol (vowel pass, coda pass with tensing,
// neutralisation).
void TranEojeol(EojeolTran* tran);

// The rules across the joint of two neighbouring eojeols.
void TranRule27(EojeolTran* a, EojeolTran* b);

// Vowel rules, at a syllable's medial position (peakfunc).
void PhoneJoint(EojeolTran* t, int32_t m);
void PhoneJoint1(EojeolTran* t, int32_t m);
void PhoneEU(EojeolTran* t, int32_t m);
void PhoneChange1(EojeolTran* t, int32_t m);
void PhoneChange2(EojeolTran* t, int32_t m);
using PeakRule = void (*)(EojeolTran*, int32_t);
// The vowel rule of a medial index, or null.
PeakRule PeakFunc(uint8_t medial);

// Coda rules, at a syllable's final position (codafunc).
using CodaRule = void (*)(EojeolTran*, int32_t);
// The coda rule of a final index, or null (the fill, the unused 18).
CodaRule CodaFunc(uint8_t final);

// Tensing after numbers and before one-syllable nouns, at a
// final position.
void Tran_FORTIS(EojeolTran* t, int32_t f);

// Small rules without a caller in the driver.
int32_t TranRule23(EojeolTran* t, int32_t f);
void TranRule13(EojeolTran* t, int32_t f, uint8_t final, uint8_t initial);
void TranRule9(EojeolTran* t, int32_t f, uint8_t final);

// The final a syllable keeps after neutralisation (codaCodaRepr) and the
// initial a final becomes when linked in neutralised form (codaOnsetRepr).
uint8_t CodaCodaRepr(uint8_t final);
uint8_t CodaOnsetRepr(uint8_t final);

}  // namespace qx::kor
