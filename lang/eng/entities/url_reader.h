// The URL, e-mail and IP address reader of the English preprocessor's
// chain: web addresses with or without a protocol ("http://", "www"), mail
// addresses and, after a protocol or before a port, IP addresses, written
// word by word (category 16): host words as words or spelled letters, "www"
// and country codes spelled, digits one by one, signs by name ("dot", "at",
// "slash", "colon slash slash"), a port number as a cardinal. A path is
// read one segment at a time: after each '/' the sentence's URL-continues
// flag is set and EngTPP_IsURLContinue, tried first at the next position,
// reads on, also in the next sentence record.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// At most this many bytes of a URL's path are read at one time.
inline constexpr uint32_t kMaxUrlPathBytes = 2083;

int32_t EngTPP_IsURL(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);
// Reads the rest of a URL path while the URL-continues flag is set (and
// clears it first): bytes read, 0 when the record is full, -1 when nothing
// was read.
int32_t EngTPP_IsURLContinue(EngTPPSent* sentence, const char* text, uint32_t offset);

// Reads one URL token at `text` (offset `offset`) into *token: a run of
// letters and digits with inner '-' and '_' (type 1, or 2 for digits only)
// or one other character (type 3). `index` 0 is a URL's first token: white
// space before it is skipped (two line breaks give a paragraph token, type
// 8; the end of the text an end token, type 9); any later token must start
// at once, else 0 is returned. A run is cut after 29 characters, the room of
// the token, element and word texts: the rest is the next token. Returns
// the bytes consumed, white space included.
uint32_t EngTPP_GetURL(EngTPPToken* token, const char* text, uint32_t offset, int32_t index);

// 1 when the text is four groups of 1 to 3 digits joined by '.', each at
// most 255.
int32_t IsIPAddress(const char* text);
// 1 when the position ends a country-code domain: '/', ':', white space, the
// end of the text or the markup point code, or a '.' before one of the last
// three.
int32_t EngTPP_IsURL_NationalBNDDetection(const char* text);
// Reads raw URL tokens after a protocol (or, in path-only mode, only a
// '/'), writing them: `consumed` plus the bytes read, or 0 when full.
int32_t EngTPP_IsURL_Protocol_Insert2Sent(EngTPPSent* sentence, const char* text, uint32_t offset, uint32_t consumed,
                                          int32_t path_only);

}  // namespace qx::eng
