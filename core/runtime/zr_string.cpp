// String and memory routines of the engine's C library.
#include <cstring>

#include "core/runtime/memory.h"
#include "core/runtime/zr_clib.h"

namespace {

using Byte = unsigned char;

const Byte* Bytes(const void* p) { return static_cast<const Byte*>(p); }

// True when the byte occurs in the NUL-terminated set.
bool InSet(char c, const char* set) {
  // The set's own terminator ends the loop before it is compared, so a NUL is never reported as a
  // member.
  for (; *set != '\0'; ++set) {
    if (*set == c) return true;
  }
  return false;
}

}  // namespace

// The result can still be negative: for -2147483648, 0u - 0x80000000 is 0x80000000 again.
int32_t zr_abs(int32_t value) {
  // Negating in unsigned arithmetic leaves the smallest value as it is.
  return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

// Negative zero is not below 0, so it keeps its sign.
double zr_fabs(double value) { return value < 0 ? -value : value; }

void* zr_memchr(const void* block, int32_t byte, uint32_t n) {
  if (n == 0) return nullptr;
  // Only the low eight bits of the argument count: 0x141 looks for 0x41.
  return const_cast<void*>(std::memchr(block, static_cast<Byte>(byte), n));
}

int32_t zr_memcmp(const void* a, const void* b, uint32_t n) {
  const Byte* x = Bytes(a);
  const Byte* y = Bytes(b);
  for (uint32_t k = 0; k < n; ++k) {
    // Bytes compare unsigned, so 0x80 ranks above 0x7F. The result is their difference, not just
    // -1 or 1.
    if (x[k] != y[k]) return x[k] - y[k];
  }
  return 0;
}

void* zr_memcpy(void* destination, const void* source, uint32_t n) {
  // The two ranges must not overlap; zr_memmove takes those that do.
  if (n != 0) std::memcpy(destination, source, n);
  return destination;
}

void* zr_memmove(void* destination, const void* source, uint32_t n) {
  // std::memmove copies backwards when the source lies below the destination.
  if (n != 0) std::memmove(destination, source, n);
  return destination;
}

void* zr_mempcpy(void* destination, const void* source, uint32_t n) {
  zr_memcpy(destination, source, n);
  return static_cast<Byte*>(destination) + n;
}

void* zr_memset(void* block, int32_t byte, uint32_t n) {
  if (n != 0) std::memset(block, static_cast<Byte>(byte), n);
  return block;
}

uint32_t zr_strlen(const char* text) { return static_cast<uint32_t>(std::strlen(text)); }

char* zr_strcpy(char* destination, const char* source) {
  zr_stpcpy(destination, source);
  return destination;
}

char* zr_stpcpy(char* destination, const char* source) {
  // The terminator is copied before the test ends the loop, so destination stops on the written
  // NUL, and that address is returned.
  while ((*destination = *source) != '\0') {
    ++destination;
    ++source;
  }
  return destination;
}

char* zr_strncpy(char* destination, const char* source, uint32_t n) {
  zr_stpncpy(destination, source, n);
  return destination;
}

// With n = 5, "abc" is followed by two NULs and the result is destination + 3. With n = 2, only
// "ab" is written, without a terminator, and the result is destination + 2.
char* zr_stpncpy(char* destination, const char* source, uint32_t n) {
  uint32_t k = 0;
  for (; k < n && source[k] != '\0'; ++k) destination[k] = source[k];
  char* end = destination + k;
  for (; k < n; ++k) destination[k] = '\0';
  return end;
}

char* zr_strcat(char* destination, const char* source) {
  zr_strcpy(destination + zr_strlen(destination), source);
  return destination;
}

// The terminator comes on top of n, so destination needs room for its own length + n + 1 bytes:
// "x" with "abc" and n = 2 becomes "xab", four bytes.
char* zr_strncat(char* destination, const char* source, uint32_t n) {
  char* out = destination + zr_strlen(destination);
  for (uint32_t k = 0; k < n && source[k] != '\0'; ++k) *out++ = source[k];
  *out = '\0';
  return destination;
}

int32_t zr_strcmp(const char* a, const char* b) {
  const Byte* x = Bytes(a);
  const Byte* y = Bytes(b);
  // Testing x alone is enough: if b ends first, the bytes differ and the loop stops.
  while (*x != 0 && *x == *y) {
    ++x;
    ++y;
  }
  return *x - *y;
}

int32_t zr_strncmp(const char* a, const char* b, uint32_t n) {
  const Byte* x = Bytes(a);
  const Byte* y = Bytes(b);
  for (uint32_t k = 0; k < n; ++k) {
    if (x[k] != y[k]) return x[k] - y[k];
    // A shared terminator ends the comparison, so bytes behind it are not read even when n is
    // larger.
    if (x[k] == 0) break;
  }
  return 0;
}

char* zr_strchr(const char* text, int32_t byte) {
  const char wanted = static_cast<char>(byte);
  for (;; ++text) {
    // The match is tested before the end, so a search for 0 returns the address of the terminator.
    if (*text == wanted) return const_cast<char*>(text);
    if (*text == '\0') return nullptr;
  }
}

char* zr_strrchr(const char* text, int32_t byte) {
  const char wanted = static_cast<char>(byte);
  const char* found = nullptr;
  for (;; ++text) {
    if (*text == wanted) found = text;
    if (*text == '\0') return const_cast<char*>(found);
  }
}

char* zr_strpbrk(const char* text, const char* accept) {
  for (; *text != '\0'; ++text) {
    if (InSet(*text, accept)) return const_cast<char*>(text);
  }
  return nullptr;
}

uint32_t zr_strspn(const char* text, const char* accept) {
  uint32_t n = 0;
  while (text[n] != '\0' && InSet(text[n], accept)) ++n;
  return n;
}

// The end needs its own test, because InSet is false for NUL and the scan would otherwise run past
// the text.
uint32_t zr_strcspn(const char* text, const char* reject) {
  uint32_t n = 0;
  while (text[n] != '\0' && !InSet(text[n], reject)) ++n;
  return n;
}

char* zr_strstr(const char* haystack, const char* needle) {
  const uint32_t length = zr_strlen(needle);
  // An empty needle matches in the first pass, even in an empty haystack, so the loop does not
  // step beyond the terminator.
  for (; *haystack != '\0' || length == 0; ++haystack) {
    if (zr_strncmp(haystack, needle, length) == 0) return const_cast<char*>(haystack);
  }
  return nullptr;
}

char* zr_strdup(const char* text) {
  const uint32_t size = zr_strlen(text) + 1;
  char* copy = static_cast<char*>(ExternMalloc(static_cast<int32_t>(size)));
  zr_memcpy(copy, text, size);
  return copy;
}

// Cuts the text in place, so it must be writable. For ",a,,b" and ",", the first call returns "a"
// and saves ",b"; calls with null text then return "b" and null. Runs of delimiters give no empty
// tokens.
char* zr_strtok_r(char* text, const char* delimiters, char** save) {
  if (text == nullptr) text = *save;
  if (text == nullptr) return nullptr;
  text += zr_strspn(text, delimiters);
  if (*text == '\0') {
    *save = text;
    return nullptr;
  }
  char* end = text + zr_strcspn(text, delimiters);
  if (*end == '\0') {
    *save = end;
  } else {
    *end = '\0';
    *save = end + 1;
  }
  return text;
}

int32_t zr_strcasecmp(const char* a, const char* b) {
  if (a == b) return 0;
  const int16_t* fold = zr_buffer_tolower_table();
  const Byte* x = Bytes(a);
  const Byte* y = Bytes(b);
  for (;; ++x, ++y) {
    // Byte values 0 to 255 read entries 128 to 383 of the table.
    const int32_t cx = fold[*x + 128];
    const int32_t cy = fold[*y + 128];
    if (cx != cy || *x == 0) return cx - cy;
  }
}

int32_t zr_strncasecmp(const char* a, const char* b, uint32_t n) {
  if (n == 0 || a == b) return 0;
  const int16_t* fold = zr_buffer_tolower_table();
  const Byte* x = Bytes(a);
  const Byte* y = Bytes(b);
  for (uint32_t k = 0; k < n; ++k) {
    const int32_t cx = fold[x[k] + 128];
    const int32_t cy = fold[y[k] + 128];
    if (cx != cy || x[k] == 0) return cx - cy;
  }
  return 0;
}

char* zr_strrev(char* text) {
  if (text == nullptr) return text;
  const uint32_t length = zr_strlen(text);
  // An empty text must leave here, since text + length - 1 would point before its start.
  if (length < 2) return text;
  // The ends swap moving inwards; in "abc" the pointers meet on "b", which stays.
  for (char *left = text, *right = text + length - 1; left < right; ++left, --right) {
    const char c = *left;
    *left = *right;
    *right = c;
  }
  return text;
}
