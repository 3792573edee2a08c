// The CSV line parser of the user dictionaries and the line writer of the
// dictionary editors. A parser splits one line at a time into at most 100
// fields; fields are NUL-terminated texts inside the caller's line (mode 1) or
// the parser's own copy, valid until the next parse or the parser's release.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "qx/qx_api.h"

// The most fields one line may have.
constexpr int32_t kCsvFieldLimit = 100;

struct CsvParser {
  char* line;         // the line last given (the caller's text)
  char* line_copy;    // the parser's own copy of that line
  char** fields;      // kCsvFieldLimit pointers to the fields of the last line
  int32_t field_limit;
  int32_t field_count;
  char* separators;   // own copy of the separator set
};

// The separator set a new parser copies: ",".
extern const char* const Gfieldsep;

// Splits the line into the parser's fields (mode 1: in the caller's line,
// otherwise in the parser's copy). 1 success; -1 no parser; -2 no line;
// -3 no memory for the copy (a line of 2^31 - 1 bytes or more); -4 more than
// kCsvFieldLimit fields (the first ones are set).
int parse_csv_string(CsvParser* parser, char* line, int mode);

// A new parser with the field limit and its own copy of Gfieldsep.
CsvParser* CsvParser_Init();
// The number of fields of the last line parsed; 0 for null.
int CsvParser_GetNfields(CsvParser* parser);
// Field `index` of the last line parsed, or null when there is no such field.
char* CsvParser_GetField(CsvParser* parser, int index);
// Frees the parser and its copies; null is accepted.
void CsvParser_Exit(CsvParser* parser);
// 1 when the first non-empty line among the first `length` bytes of `buffer`
// has at least `min_fields` fields (the buffer is not changed), else 0.
int CsvParser_IsCsv(char* buffer, int min_fields, int length);
// Writes the fields as one line of quoted fields (quotes doubled, separated
// by commas) into `out` (out_size bytes, NUL-terminated; the bytes after the
// line up to the last one are '1'). 1, or -1 for a missing or empty field, a
// missing output or a line that does not fit.
int CsvParser_MakeCsv(char** fields, int count, char* out, int out_size);

// Gives every non-empty line of `text` (`length` bytes, NUL-terminated; the
// lines are cut in place) to read_line(line, parser, &entry), with one
// parser for the whole text, and returns the entries it accepted, in order.
template <class Entry, class ReadLine>
std::vector<Entry> ReadCsvLines(char* text, uint32_t length, ReadLine read_line) {
  std::vector<Entry> entries;
  std::unique_ptr<CsvParser, decltype(&CsvParser_Exit)> parser(CsvParser_Init(), &CsvParser_Exit);
  char* end = text + length;
  char* cursor = text;
  for (char* line = MakeWordString_LineEnd(&cursor, end); line != nullptr; line = MakeWordString_LineEnd(&cursor, end)) {
    Entry entry;
    if (read_line(line, parser.get(), &entry)) entries.push_back(std::move(entry));
  }
  return entries;
}
