#include "core/runtime/csv.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"

const char* const Gfieldsep = ",";

namespace {

constexpr char kQuote = '"';

// Blanks around fields: tab, line feed, carriage return and space (vertical
// tab and form feed belong to the field).
bool IsFieldBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Blanks before a line, as the text splitter skips them: the blank class of
// the character table (tab to carriage return, space).
bool IsTextBlank(char c) {
  return (zr_chartype_table[static_cast<unsigned char>(c) + 128] & (ZR_CT_SPACE | ZR_CT_BLANK)) !=
         0;
}

// A NUL-terminated copy, or null when the text is too long for one block.
char* CopyText(const char* text, size_t length) {
  if (length >= static_cast<size_t>(INT32_MAX)) return nullptr;
  auto* copy = static_cast<char*>(ExternMalloc(static_cast<int32_t>(length + 1)));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* SkipFieldBlanks(char* p) {
  while (IsFieldBlank(*p)) ++p;
  return p;
}

// Cuts a quoted field that starts after its opening quote: a doubled quote
// stands for one, a single quote or the end of the line ends the field. The
// text is compacted in place; returns where parsing goes on.
char* CutQuotedField(char* text) {
  char* read = text;
  char* write = text;
  while (*read != '\0') {
    if (*read == kQuote) {
      if (read[1] != kQuote) {
        ++read;  // past the closing quote
        break;
      }
      ++read;  // a doubled quote: keep one
    }
    *write++ = *read++;
  }
  *write = '\0';
  return read;
}

// Cuts an unquoted field: it runs to the first separator or the end of the
// line, blanks included.
char* CutPlainField(char* text, const char* separators) {
  while (*text != '\0' && std::strchr(separators, *text) == nullptr) ++text;
  return text;
}

}  // namespace

int parse_csv_string(CsvParser* parser, char* line, int mode) {
  if (parser == nullptr) return -1;
  if (line == nullptr) return -2;
  char* copy = CopyText(line, std::strlen(line));
  if (copy == nullptr) return -3;

  parser->line = line;
  ExternFree(parser->line_copy);
  parser->line_copy = copy;
  if (parser->fields == nullptr) {
    parser->fields = static_cast<char**>(ExternCalloc(kCsvFieldLimit, sizeof(char*)));
  } else {
    std::memset(parser->fields, 0, kCsvFieldLimit * sizeof(char*));
  }
  parser->field_count = 0;

  char* p = mode == 1 ? line : parser->line_copy;
  for (;;) {
    p = SkipFieldBlanks(p);
    char* field = p;
    if (*p == kQuote) {
      field = p + 1;
      p = CutQuotedField(field);
    } else {
      p = CutPlainField(p, parser->separators);
    }
    // Whatever follows the field's trailing blanks (normally the separator)
    // ends it; the end of the line stays where it is.
    p = SkipFieldBlanks(p);
    const bool line_end = *p == '\0';
    *p = '\0';
    if (!line_end) ++p;
    parser->fields[parser->field_count++] = field;

    if (*p == '\0') return 1;
    if (parser->field_count == parser->field_limit) return -4;
  }
}

CsvParser* CsvParser_Init() {
  auto* parser = static_cast<CsvParser*>(ExternCalloc(1, sizeof(CsvParser)));
  parser->field_limit = kCsvFieldLimit;
  parser->separators = CopyText(Gfieldsep, std::strlen(Gfieldsep));
  return parser;
}

int CsvParser_GetNfields(CsvParser* parser) {
  return parser == nullptr ? 0 : parser->field_count;
}

char* CsvParser_GetField(CsvParser* parser, int index) {
  if (parser == nullptr || index < 0 || index >= parser->field_count) return nullptr;
  return parser->fields[index];
}

void CsvParser_Exit(CsvParser* parser) {
  if (parser == nullptr) return;
  ExternFree(parser->line_copy);
  ExternFree(parser->fields);
  ExternFree(parser->separators);
  ExternFree(parser);
}

int CsvParser_IsCsv(char* buffer, int min_fields, int length) {
  if (buffer == nullptr || length <= 0) return 0;
  // The first non-empty line, found without reading past the length: the
  // buffer need not hold a NUL within it. The line is parsed in a copy, so the
  // caller's buffer is left as it was.
  const auto size = static_cast<size_t>(length);
  size_t start = 0;
  while (start < size && (buffer[start] == '\0' || IsTextBlank(buffer[start]))) ++start;
  if (start == size) return 0;
  size_t stop = start;
  while (stop < size && buffer[stop] != '\0' && buffer[stop] != '\n' && buffer[stop] != '\r') {
    ++stop;
  }
  const qx::EngineMemory<char[]> line(CopyText(buffer + start, stop - start));
  if (line == nullptr) return 0;

  CsvParser* parser = CsvParser_Init();
  parse_csv_string(parser, line.get(), 0);
  const int fields = parser->field_count;
  CsvParser_Exit(parser);
  return fields >= min_fields ? 1 : 0;
}

int CsvParser_MakeCsv(char** fields, int count, char* out, int out_size) {
  if (out == nullptr || out_size <= 0 || (count > 0 && fields == nullptr)) return -1;
  // The last byte of the output is kept for the terminating NUL; the filling
  // marks the rest as free.
  const auto room = static_cast<size_t>(out_size) - 1;
  std::memset(out, '1', room);
  out[room] = '\0';
  size_t length = 0;
  const auto put = [&](char c) {
    if (length >= room) return false;
    out[length++] = c;
    return true;
  };

  for (int i = 0; i < count; ++i) {
    if (!put(kQuote)) return -1;
    const char* field = fields[i];
    if (field == nullptr || field[0] == '\0') return -1;
    // Every quote byte is doubled, also right after a byte of 0x80 or more:
    // the parser reads the line byte by byte, so a quote left single there
    // would end the field. No two-byte character loses its second byte by
    // this: Windows-1252 has none, and the trail bytes of CP949 (0x41 and up)
    // and of UTF-8 (0x80 to 0xBF) are never a quote.
    for (const char* p = field; *p != '\0'; ++p) {
      if (*p == kQuote && !put(kQuote)) return -1;
      if (!put(*p)) return -1;
    }
    if (!put(kQuote)) return -1;
    if (i + 1 < count && !put(',')) return -1;
  }
  out[length] = '\0';
  return 1;
}
