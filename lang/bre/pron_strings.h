// British pronunciation text: phone names of the British phone set separated
// by blanks, "#" between words, turned into phone-code strings and checked
// for the user-dictionary editors.
#pragma once

#include <cstdint>

namespace qx::bre {

// Most codes a converted pronunciation holds (word marks included), and the
// room of its string with the NUL.
inline constexpr int32_t kPronMaxCodes = 65;
inline constexpr int32_t kPronCodesSize = kPronMaxCodes + 1;

// Converts pronunciation text (names in any case, separated by blanks, tabs,
// line feeds or carriage returns; "#" the word mark 'k') into phone codes in
// `out` (kPronCodesSize bytes, NUL-terminated). 1, or 0 with `out` emptied
// for an unknown name or more than 65 codes.
int32_t ConvertPronString(uint8_t* out, const char* text);

// Checks pronunciation text as the dictionary editors type it (trimmed in
// place; a final "[CI]" in any case is cut off): 1 valid, 2 valid with
// "[CI]"; -1 empty, -2 an unknown name before more text, -9 an unknown last
// name, -5 260 characters or more, -12 a "[" that does not start "[CI]".
int32_t CheckPronString(char* text);

}  // namespace qx::bre
