/*
 * The text of the command-line clients: a growable byte string, UTF-8
 * decoding, and the conversion of UTF-8 text into the encoding a language
 * library reads (Windows-1252 or CP949), where a character the encoding lacks
 * becomes the nearest it has (typographic quotes and dashes their plain
 * forms, accented letters their letters without the accent) or is skipped,
 * each such character named once on standard error.
 */
#ifndef QX_SAY_TEXT_H
#define QX_SAY_TEXT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A NUL-terminated byte string that grows; `data` is NULL until the first
 * append. A failed allocation sets `failed` and keeps what was there. */
typedef struct SayBuffer {
  char* data;
  size_t length;
  size_t capacity;
  int failed;
} SayBuffer;

void SayBuffer_Append(SayBuffer* buffer, const char* bytes, size_t length);
void SayBuffer_AppendText(SayBuffer* buffer, const char* text);
void SayBuffer_Free(SayBuffer* buffer);

/* The code point of the UTF-8 character at `text` (which has `left` bytes),
 * its length in `length`; -1 (length 1) for a byte that does not start a
 * valid character (overlong forms and surrogates included). */
long SayText_DecodeUtf8(const char* text, size_t left, size_t* length);

/* Whether the `length` bytes are valid UTF-8 throughout. */
int SayText_IsUtf8(const char* text, size_t length);

/* The `length` bytes without a leading UTF-8 byte-order mark. */
const char* SayText_SkipByteOrderMark(const char* text, size_t* length);

/* Replaces every NUL byte of the `length` bytes by a blank, in place, and
 * answers how many there were. */
size_t SayText_BlankNulBytes(char* text, size_t length);

/* Whether the text holds anything but blanks (spaces, tabs, line ends). */
int SayText_HasWords(const char* text);

/* The UTF-8 `text` in `charset` (an iconv name: "WINDOWS-1252" or "CP949"),
 * NUL-terminated, in `out`. A character the charset lacks is replaced by the
 * nearest it holds, or skipped when it holds none; a byte that is not UTF-8
 * is skipped. Each such character is named once on standard error, after
 * `program` ("qx_say: ..."), with what became of it. Answers 1, or 0 when the
 * system cannot convert to the charset or memory ran out (named on standard
 * error as well). `what` names the text in the warnings ("the text", "the
 * user dictionary"). */
int SayText_ToCharset(const char* text, const char* charset, const char* program, const char* what,
                      SayBuffer* out);

#ifdef __cplusplus
}
#endif

#endif /* QX_SAY_TEXT_H */
