/* The clients' text: UTF-8 decoding and the conversion into a library's
 * encoding with the nearest characters it holds. */
#include "say/say_text.h"

#include <errno.h>
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Holds the text helpers: a growing byte buffer, a strict UTF-8 decoder with small checks around
   it, and the conversion to another charset. SayText_ToCharset decodes one character at a time,
   copies ASCII straight through, gives the rest to iconv and falls back on the two replacement
   tables, warning on standard error once for each character it names. Its result goes through
   SayBuffer_Append, which keeps the data NUL-terminated and grows it by doubling. A failed
   allocation sets a flag that turns later appends into no-ops, so a caller can append freely and
   check once at the end. */
void SayBuffer_Append(SayBuffer* buffer, const char* bytes, size_t length) {
  if (buffer->failed) return;
  if (buffer->data == NULL || buffer->length + length + 1 > buffer->capacity) {
    /* Capacity starts at 256 and doubles until the bytes and their NUL fit: 250 bytes held and 10
       more need 261, so 512 are allocated. */
    size_t capacity = buffer->capacity < 256 ? 256 : buffer->capacity;
    while (capacity < buffer->length + length + 1) capacity *= 2;
    char* grown = realloc(buffer->data, capacity);
    /* After a failed realloc the old block is still valid and still belongs to the buffer, so
       SayBuffer_Free releases it as usual. */
    if (grown == NULL) {
      buffer->failed = 1;
      return;
    }
    buffer->data = grown;
    buffer->capacity = capacity;
  }
  if (length > 0) memcpy(buffer->data + buffer->length, bytes, length);
  buffer->length += length;
  /* The NUL is not counted in the length, and the next append overwrites it. */
  buffer->data[buffer->length] = '\0';
}

void SayBuffer_AppendText(SayBuffer* buffer, const char* text) { SayBuffer_Append(buffer, text, strlen(text)); }

/* Clears the failure flag too, so the buffer can be used again from empty. */
void SayBuffer_Free(SayBuffer* buffer) {
  free(buffer->data);
  buffer->data = NULL;
  buffer->length = buffer->capacity = 0;
  buffer->failed = 0;
}

/* Answers the code point, or -1 for anything malformed. The length is 1 on every failure, so a
   caller that skips the bad byte tries again at the very next one and loses no valid character
   after it. */
long SayText_DecodeUtf8(const char* text, size_t left, size_t* length) {
  const unsigned char* c = (const unsigned char*)text;
  *length = 1;
  if (left == 0) return -1;
  if (c[0] < 0x80) return c[0];
  size_t size;
  long code;
  long least;
  if ((c[0] & 0xE0) == 0xC0) {
    size = 2, code = c[0] & 0x1F, least = 0x80;
  } else if ((c[0] & 0xF0) == 0xE0) {
    size = 3, code = c[0] & 0x0F, least = 0x800;
  } else if ((c[0] & 0xF8) == 0xF0) {
    size = 4, code = c[0] & 0x07, least = 0x10000;
  } else {
    /* A continuation byte without a lead, or a lead byte from 0xF8 up. */
    return -1;
  }
  /* Checked before the continuation bytes are read, so a sequence cut off by the end of the text
     never reads past it. */
  if (size > left) return -1;
  for (size_t i = 1; i < size; ++i) {
    if ((c[i] & 0xC0) != 0x80) return -1;
    /* Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
       sign. */
    code = (code << 6) | (c[i] & 0x3F);
  }
  /* Refuses values written longer than needed, such as C0 AF for "/" (0x2F is below the least
     0x80), values beyond Unicode and the UTF-16 surrogates. */
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  *length = size;
  return code;
}

/* Stops at the first malformed byte. An empty text passes, and so do NUL bytes, since the length
   and not a terminator ends the walk. */
int SayText_IsUtf8(const char* text, size_t length) {
  size_t at = 0;
  while (at < length) {
    size_t size;
    if (SayText_DecodeUtf8(text + at, length - at, &size) < 0) return 0;
    at += size;
  }
  return 1;
}

const char* SayText_SkipByteOrderMark(const char* text, size_t* length) {
  if (*length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    *length -= 3;
    /* The answer points into the caller's text, so memory that was allocated must still be freed
       through the original pointer. */
    return text + 3;
  }
  return text;
}

/* SayText_HasWords and SayText_ToCharset stop at the first NUL, so one left inside the text would
   cut off the rest. Each is replaced in place, which keeps the length, and the count lets the
   caller report it. */
size_t SayText_BlankNulBytes(char* text, size_t length) {
  size_t count = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\0') {
      text[i] = ' ';
      ++count;
    }
  }
  return count;
}

int SayText_HasWords(const char* text) {
  for (; *text != '\0'; ++text) {
    /* Only ASCII white space counts as blank: a text made of nothing but U+00A0 has words here.
       The loop condition keeps the terminator away from strchr, which would find it. */
    if (strchr(" \t\r\n\v\f", *text) == NULL) return 1;
  }
  return 0;
}

/* Letters U+00C0 to U+023F without their accents (empty: none). */
static const char* const kLatinLetters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  /* U+00C0 */
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "Th", "ss", /* U+00D0 */
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  /* U+00E0 */
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",  /* U+00F0 */
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",   /* U+0100 */
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",   /* U+0110 */
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",   /* U+0120 */
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "q", "L", "l", "L", "l", "L", "l", "L", /* U+0130 */
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",   /* U+0140 */
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s", /* U+0150 */
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",   /* U+0160 */
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",   /* U+0170 */
    "b", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",                  /* U+0180 */
    "", "", "", "", "", "", "", "I", "", "", "l", "", "", "", "", "",                 /* U+0190 */
    "O", "o", "", "", "", "", "", "", "", "", "", "", "", "", "", "U",                /* U+01A0 */
    "u", "", "", "", "", "Z", "z", "", "", "", "", "", "", "", "", "",                /* U+01B0 */
    "", "", "", "", "", "", "", "", "", "", "", "", "", "A", "a", "I",                /* U+01C0 */
    "i", "O", "o", "U", "u", "U", "u", "U", "u", "U", "u", "U", "u", "", "A", "a",    /* U+01D0 */
    "A", "a", "", "", "G", "g", "G", "g", "K", "k", "O", "o", "O", "o", "", "",       /* U+01E0 */
    "j", "", "", "", "G", "g", "", "", "N", "n", "A", "a", "", "", "", "",            /* U+01F0 */
    "A", "a", "A", "a", "E", "e", "E", "e", "I", "i", "I", "i", "O", "o", "O", "o",   /* U+0200 */
    "R", "r", "R", "r", "U", "u", "U", "u", "S", "s", "T", "t", "", "", "H", "h",     /* U+0210 */
    "", "", "", "", "", "", "A", "a", "E", "e", "O", "o", "O", "o", "O", "o",         /* U+0220 */
    "O", "o", "Y", "y", "", "", "", "", "", "", "", "", "", "", "", "",               /* U+0230 */
};

/* Signs and spaces with a plain equivalent, sorted by code point. */
static const struct {
  long code;
  /* Written in UTF-8, not in the target charset, so it goes through the converter as well and can
     itself turn out to be lacking. */
  const char* nearest;
} kSigns[] = {
    {0x00A0, " "},   {0x00AB, "\""},  {0x00BB, "\""},  {0x2000, " "},   {0x2001, " "},   {0x2002, " "},
    {0x2003, " "},   {0x2004, " "},   {0x2005, " "},   {0x2006, " "},   {0x2007, " "},   {0x2008, " "},
    {0x2009, " "},   {0x200A, " "},   {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},
    {0x2014, "-"},   {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2022, "*"},   {0x2026, "..."},
    {0x202F, " "},   {0x2032, "'"},   {0x2033, "\""},  {0x2039, "'"},   {0x203A, "'"},   {0x2044, "/"},
    {0x205F, " "},   {0x20A9, "\xEF\xBF\xA6"} /* the won sign as the full-width won sign */,
    {0x2212, "-"},   {0x22C5, " "} /* the dot operator, which texts use for a thin space */,
    {0x3000, " "},
};

/* The nearest UTF-8 text of `code`, NULL when there is none. */
static const char* Nearest(long code) {
  /* The upper bound follows the table's size. U+00E9 has index 41, the tenth entry of the U+00E0
     row, and gives "e". */
  if (code >= 0xC0 && code < 0xC0 + (long)(sizeof kLatinLetters / sizeof kLatinLetters[0])) {
    const char* letters = kLatinLetters[code - 0xC0];
    /* An empty entry ends the search here, since the signs table has no codes in this range. */
    return letters[0] != '\0' ? letters : NULL;
  }
  /* A binary search over the half-open range from low to high; an entry added out of order could
     be missed. */
  size_t low = 0;
  size_t high = sizeof kSigns / sizeof kSigns[0];
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (kSigns[middle].code == code) return kSigns[middle].nearest;
    if (kSigns[middle].code < code) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return NULL;
}

/* Characters shown by code point only: controls, spaces and marks without a
 * glyph. */
static int Invisible(long code) {
  return code < 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0xAD || (code >= 0x2000 && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202F) || (code >= 0x205F && code <= 0x206F) || code == 0x3000 ||
         code == 0xFEFF;
}

/* The characters already named, and how many more were not. */
typedef struct Named {
  /* Holds code points and, for bytes that are not UTF-8, negative numbers. The fixed size bounds
     how many warnings one text can print. */
  long codes[64];
  size_t count;
  /* Counts occurrences, not distinct characters: once the list is full, a new character met three
     times adds three. */
  size_t unnamed;
} Named;

/* Converts the `length` bytes of UTF-8 with `convert` onto `out`; answers 0
 * when the charset lacks a character of them. */
static int Convert(iconv_t convert, const char* bytes, size_t length, SayBuffer* out) {
  char converted[16];
  char* in = (char*)bytes;
  size_t in_left = length;
  while (in_left > 0) {
    char* to = converted;
    size_t room = sizeof converted;
    const size_t result = iconv(convert, &in, &in_left, &to, &room);
    /* E2BIG only means that the small output array is full: what it holds is appended and the loop
       goes on with the remaining input. */
    if (result == (size_t)-1 && errno != E2BIG) {
      /* Puts the converter back into its initial state, so that the next character does not
         inherit anything from the failed one. */
      iconv(convert, NULL, NULL, NULL, NULL);
      return 0;
    }
    SayBuffer_Append(out, converted, (size_t)(to - converted));
  }
  return 1;
}

static void Warn(Named* named, long code, const char* character, size_t size, const char* charset,
                 const char* program, const char* what, const char* nearest) {
  /* Looked up before the check for a full list, so a character already named is never counted
     among the unnamed. */
  for (size_t i = 0; i < named->count; ++i) {
    if (named->codes[i] == code) return;
  }
  if (named->count == sizeof named->codes / sizeof named->codes[0]) {
    ++named->unnamed;
    return;
  }
  named->codes[named->count++] = code;
  if (code < 0) {
    fprintf(stderr, "%s: warning: %s holds the byte 0x%02X, which is not UTF-8: skipped\n", program, what,
            (unsigned)(unsigned char)character[0]);
    return;
  }
  char shown[16] = "";
  /* At most four bytes of the character, two quotes, a space and the NUL make 8, well within the
     array. */
  if (!Invisible(code)) snprintf(shown, sizeof shown, "\"%.*s\" ", (int)size, character);
  if (nearest != NULL) {
    fprintf(stderr, "%s: warning: %s holds %s(U+%04lX), which %s lacks: read as \"%s\"\n", program, what, shown,
            code, charset, nearest);
  } else {
    fprintf(stderr, "%s: warning: %s holds %s(U+%04lX), which %s lacks: skipped\n", program, what, shown, code,
            charset);
  }
}

/* Whether the charset is one the libraries read that holds ASCII as itself:
 * a text of ASCII alone needs no converter for it, which spares a process
 * the loading of the system's conversion module. */
static int HoldsAscii(const char* charset) {
  /* Compares the exact spelling. Any other name, even another spelling of these two, merely has
     its converter opened at the start. */
  return strcmp(charset, "WINDOWS-1252") == 0 || strcmp(charset, "CP949") == 0;
}

static iconv_t OpenConverter(const char* charset, const char* program) {
  iconv_t convert = iconv_open(charset, "UTF-8");
  if (convert == (iconv_t)-1) {
    fprintf(stderr, "%s: this system cannot convert text to %s: %s\n", program, charset, strerror(errno));
  }
  return convert;
}

/* Appends to what `out` already holds. Skipped or replaced characters still count as success; 0
   means that no converter could be opened or that memory ran out. */
int SayText_ToCharset(const char* text, const char* charset, const char* program, const char* what,
                      SayBuffer* out) {
  /* Any other charset is opened first, so that one the system cannot
   * convert to fails whatever the text. */
  iconv_t convert = (iconv_t)-1;
  if (!HoldsAscii(charset)) {
    convert = OpenConverter(charset, program);
    if (convert == (iconv_t)-1) return 0;
  }
  /* Marks where this text begins, so that a converter failing to open halfway can be undone
     without touching earlier content. */
  const size_t start = out->length;
  Named named = {{0}, 0, 0};
  const size_t length = strlen(text);
  /* Appending nothing still allocates, so the result is a proper empty string even when the text
     is empty or wholly skipped. */
  SayBuffer_Append(out, "", 0);
  for (size_t at = 0; at < length;) {
    size_t size;
    const long code = SayText_DecodeUtf8(text + at, length - at, &size);
    /* Also catches the -1 of a malformed byte; in both cases the size is 1. */
    if (code < 0x80) {
      /* ASCII is the same in both encodings; a byte that is not UTF-8 goes. */
      if (code >= 0) {
        SayBuffer_Append(out, text + at, 1);
      } else {
        /* Turns the byte into a negative key that no code point can share: 0xE9 becomes -234. Each
           bad byte value is thus named once. */
        Warn(&named, -1 - (unsigned char)text[at], text + at, 1, charset, program, what, NULL);
      }
      at += size;
      continue;
    }
    /* Reached at the first character beyond ASCII when the charset is one that HoldsAscii accepts;
       the converter then serves the rest of the text. */
    if (convert == (iconv_t)-1) {
      convert = OpenConverter(charset, program);
      if (convert == (iconv_t)-1) {
        out->length = start;
        if (out->data != NULL) out->data[start] = '\0';
        return 0;
      }
    }
    if (!Convert(convert, text + at, size, out)) {
      const char* nearest = Nearest(code);
      const size_t before = out->length;
      /* The replacement may be lacking too: the won sign becomes the full-width one, which CP949
         holds and WINDOWS-1252 does not. Whatever was appended is then taken back, and the warning
         says skipped instead of replaced. */
      if (nearest != NULL && !Convert(convert, nearest, strlen(nearest), out)) {
        out->length = before;
        if (out->data != NULL) out->data[before] = '\0';
        nearest = NULL;
      }
      Warn(&named, code, text + at, size, charset, program, what, nearest);
    }
    at += size;
  }
  if (convert != (iconv_t)-1) iconv_close(convert);
  if (named.unnamed > 0) {
    fprintf(stderr, "%s: warning: %s holds more characters %s lacks or that are not UTF-8 (%zu, not named): skipped or replaced\n",
            program, what, charset, named.unnamed);
  }
  /* The one check for all the appends above, made after the converter is closed so that this path
     does not leak it. */
  if (out->failed) {
    fprintf(stderr, "%s: out of memory\n", program);
    return 0;
  }
  return 1;
}
