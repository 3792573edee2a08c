// Korean preprocessor text helpers: the classes of two-byte codes, the
// conversions between CP949 and Johab (the tagger's code), the byte sets,
// code lists and string lists the recognisers share, a few string helpers,
// and the preprocessor's counted line files.
//
// Two-byte rule: a byte of 0x80 or above followed by a non-NUL byte starts a
// two-byte character; any other byte (also a lead byte just before the NUL)
// is a character by itself.
#pragma once

#include <cstdint>

namespace qx::kor {

// Code classes of get_codetype.
inline constexpr int32_t kCodeHangul = 0;      // KS X 1001 syllable
inline constexpr int32_t kCodeHanja = 1;       // KS X 1001 Hanja
inline constexpr int32_t kCodeSymbol = 2;      // anything else
inline constexpr int32_t kCodeExtHangul = 3;   // CP949 extension syllable
inline constexpr int32_t kCodeWideLetter = 4;  // full-width Latin letter
inline constexpr int32_t kCodeWideDigit = 5;   // full-width digit

// The Hanja reading table: rows lead - 0xC9, cells trail - 0xA0.
inline constexpr int kHanjaRows = 53;
inline constexpr int kHanjaCells = 96;
extern const uint8_t g_asHanjaTbl[kHanjaRows][kHanjaCells][2];
// The KS X 1001 codes of the Johab special codes 0xD481 + i.
extern const uint16_t SpecTable[128];

// End marks of the shared lists: a byte set ends with 0xFF, a code list with
// -1 (its element 0 is a placeholder), a string list with "kortpp_end".
inline constexpr uint8_t kByteSetEnd = 0xFF;
inline constexpr const char* kStringListEnd = "kortpp_end";
// The sentence marks ; ! ? . as a byte set.
extern const char SentenceEndCharacter[];

// In-band codes of the markup filter.
inline constexpr uint8_t kMarkupLead = 0xA2;
bool IsMarkupRegionStart(const char* text);  // 0xFD 0xFE
bool IsMarkupPoint(const char* text);        // 0xA2 0xFE
bool IsMarkupSentenceBreak(const char* text);  // 0xA2 0xFD
// Any of the markup's in-band codes (the three above and 0xA2 0xFC).
bool IsInBandCode(const char* text);

// 1 when a two-byte character starts at text (see above).
inline bool IsTwoByte(const char* text) {
  return (static_cast<uint8_t>(text[0]) & 0x80) != 0 && text[1] != '\0';
}
// The 16-bit code of the two-byte character at text.
inline uint16_t CodeAt(const char* text) {
  return static_cast<uint16_t>(static_cast<uint8_t>(text[0]) << 8 | static_cast<uint8_t>(text[1]));
}
// Bytes of the character at text: 2, 1, or 0 at the NUL.
inline int32_t CharBytes(const char* text) { return text[0] == '\0' ? 0 : IsTwoByte(text) ? 2 : 1; }

int32_t get_codetype(uint16_t code);
// The class of the character at text, -1 for a one-byte character.
int32_t CodeTypeAt(const char* text);
// A Hangul syllable (class 0 or 3) at text.
bool IsHangulAt(const char* text);

// CP949 to Johab: converts `length` bytes, NUL-terminates, returns the bytes
// written. A code that is neither syllable nor Hanja becomes the Johab code of
// the first or the last extension syllable (the tagger reads every two-byte
// character as one syllable).
int32_t KorTPP_Wan2Johab(const char* source, char* destination, int32_t length);
// Johab to CP949: converts `length` bytes, NUL-terminates, returns the bytes
// written. A code with no CP949 form is left out (nothing is written for it).
int32_t KorTPP_Johab2Wan(const char* source, char* destination, int32_t length);
uint16_t KorTPP_KSSM2KS(uint16_t johab);
uint16_t KorTPP_KSSM2ExtKS(uint16_t johab);
// The Hangul reading syllable (CP949) of the Hanja code, or 0.
uint16_t HanjaReading(uint16_t hanja);
// The reading of a Hanja that begins a word, with the initial-sound rule: ㄹ
// becomes ㅇ before ㅣ and the y-vowels and ㄴ before the others, ㄴ becomes ㅇ
// before ㅣ and the y-vowels (理由 이유, 年金 연금, 老人 노인).
uint16_t WordInitialHanjaReading(uint16_t hanja);
// A Hangul syllable (CP949) with the initial-sound rule applied; any other
// code as it is.
uint16_t WordInitialSyllable(uint16_t syllable);

int32_t IsCharacter(const char* set, char c);
int32_t KorTPP_IsCharacter(const char* set, char c);
int32_t KorTPP_IsWord(const int16_t* list, int32_t code);
int32_t IsStr(const char* const* list, const char* text);
int32_t IsStr_i(const char* const* list, const char* text);
int32_t IsSubStr(const char* const* list, const char* text);
const char* My_strchrset(const char* text, const char* set);
// Skips blanks and copies the next run of non-blanks into out (at most
// out_size - 1 bytes); the position after the run, or null.
const char* GetWord(const char* text, char* out, int32_t out_size);
int32_t IsSameEng(const char* text);
int32_t IsAllCapital(const char* text);
int32_t IsValidHangulWord(const char* text);
int32_t IsValidHanjaWord(const char* text);
int32_t IsValidEnglishWord(const char* text);
int32_t IsValidNumWord(const char* text);
// SIZECHECK: the first n bytes are all non-NUL.
int32_t SIZECHECK(const char* text, int32_t n);

// Counted line files: a 32-bit little-endian count, then "key[ value]\n"
// lines; the reader also takes the shifted container form.
int32_t PutAsciiDBInTPP(const char* const* keys, const char* const* values, const char* path, int32_t count);
char* GetAsciiDBBufferInTPP(const char* path, int32_t* length, int32_t spare, int32_t* count);

}  // namespace qx::kor
