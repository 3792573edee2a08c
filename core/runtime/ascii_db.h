// Text data files and the splitters that cut text into words and lines.
//
// A text data file is either plain text or wrapped in the tagged container
// `AsciiDB`: a three-character tag, the payload with every byte shifted up by
// a one-byte key, the key byte and the tag again (payload + 7 bytes). Readers
// take a file as a container when its first three bytes equal its last three,
// so the two forms are interchangeable.
#pragma once

#include <cstdint>

#include "core/runtime/file_layer.h"

// Bytes the container adds around its payload: two tags and the key byte.
constexpr uint32_t kAsciiDBOverhead = 7;
constexpr int kAsciiDBTagLength = 3;

// Reads a whole file ("rb", positioned family) and returns a new buffer
// (ExternFree) with the unwrapped payload of a container or the whole file,
// and its length. With flag 1 the buffer has one spare byte after the data for
// the caller's terminating NUL. Null for a missing or empty file.
char* GetAsciiDBBuffer(const char* path, uint32_t* length, int32_t flag);

// The same through the plain file family (no database-size accounting).
char* GetAsciiDBBufferEX(const char* path, uint32_t* length, int32_t flag);

// GetAsciiDBBuffer for a data file the builders write: null also when the
// file lacks its check value or does not match it
// (core/runtime/data_check.h).
char* GetCheckedAsciiDBBuffer(const char* path, uint32_t* length, int32_t flag);

// The same for data already in memory; the input is left unchanged. Null for
// a null buffer or a length of 2^31 or more.
char* GetAsciiDBBufferFromBuffer(const char* buffer, uint32_t length, int32_t* out_length,
                                 int32_t flag);

// The text of a data file, or of data a client hands over in memory when
// `buffer` is not null and `size` at least 1: unwrapped from its container,
// NUL-terminated, in a new buffer (ExternFree) with its length in *length.
// Null when the file is missing or empty or the data cannot be copied.
char* GetAsciiDBText(const char* path, const char* buffer, int32_t size, uint32_t* length);

// Opens the file ("rb") and returns it with the payload length (size - 7 for a
// container, else the size) and, for a container, its key byte (0 for a plain
// file). The caller reads the payload itself, from offset 3 for a container.
// Null for a missing or empty file. The third argument is not read.
TtsFile* GetAsciiDBFile(const char* path, uint32_t* length, int32_t unused, uint8_t* key);

// Writes the container (tag, payload, key byte, tag) to a new file ("wb").
// The tag is "tts" unless exactly three characters are given. The payload is
// shifted by the key in the caller's buffer. Returns 1, or -1 when the file
// cannot be created.
int PutAsciiDB(char* buffer, uint32_t length, const char* path, const char* tag, int32_t key);

// The same through the plain file family; an empty tag writes no tags and key
// 0 writes no key byte and shifts nothing (so "" and 0 write plain text).
int PutAsciiDBEX(char* buffer, int32_t length, const char* path, const char* tag, int32_t key);

// Cuts the next word out of the text between *cursor and end (end points at
// the text's terminating NUL): blanks (tab, line feed, vertical tab, form
// feed, carriage return, space) and NUL bytes separate words. Writes a NUL
// after the word, moves the cursor past it and returns the word; null when no
// word remains.
char* MakeWordString(char** cursor, char* end);

// The same for the next non-empty line: a line ends at a line feed, carriage
// return or NUL; leading blanks and empty lines are skipped, blanks inside and
// at the end of the line are kept.
char* MakeWordString_LineEnd(char** cursor, char* end);
