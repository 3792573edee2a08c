// Small helpers shared by the English entity readers: reading the token at a
// position of the sentence text, and tests of a token's kind.
#pragma once

#include <cstdint>
#include <cstring>

#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The position of a recogniser: `text` points at the current position of the
// sentence text and `offset` is that position's offset from the text start.
// Tokens read through it keep offsets in the same frame as the words.
struct EntityCursor {
  EngTPPSent* sentence;
  const char* text;
  uint32_t offset;

  // The token `at` bytes after the position, read in `mode` with the
  // sentence's user dictionary; a zeroed token of type kTokenEnd past the
  // end of the text.
  EngTPPToken At(uint32_t at, int32_t mode) const {
    EngTPPToken token;
    GetEojeolSameType(&token, text + at, offset + at, mode, sentence->user_dict, text - offset);
    return token;
  }
  // The token that starts at or after the absolute offset `absolute`.
  EngTPPToken From(uint32_t absolute, int32_t mode) const {
    return At(absolute >= offset ? absolute - offset : 0, mode);
  }
  // The byte at an absolute offset at or after the position.
  char ByteAt(uint32_t absolute) const { return absolute >= offset ? text[absolute - offset] : '\0'; }
};

// A token that was read (not the end of the text and not empty).
inline bool IsToken(const EngTPPToken& token) {
  return token.length > 0 && token.consumed > 0 && token.type != kTokenEnd;
}
// A sign token (a run of one sign or a single sentence mark).
inline bool IsSignToken(const EngTPPToken& token) {
  return token.type == kTokenSigns || token.type == kTokenMark;
}
// A sign token of exactly this one character.
inline bool IsSign1(const EngTPPToken& token, char sign) {
  return IsSignToken(token) && token.length == 1 && token.text[0] == sign;
}
// A token whose text is exactly this one character, of any kind.
inline bool IsChar1(const EngTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }
inline bool IsLetterToken(const EngTPPToken& token) { return token.type == kTokenLetters && token.length > 0; }
inline bool IsDigitToken(const EngTPPToken& token) { return token.type == kTokenDigits && token.length > 0; }

// Copies at most size - 1 bytes of the text into a field.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  const size_t length = strnlen(text, N - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

}  // namespace qx::eng
