// libFuzzer target: the CSV line parser and writer. The input is one line
// (as a NUL-terminated copy) for the parser in both modes and the raw buffer
// for IsCsv; the parsed fields are written back with MakeCsv and parsed again,
// which must give the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/csv.h"

namespace {

std::vector<std::string> Fields(CsvParser* parser) {
  std::vector<std::string> fields;
  for (int i = 0; i < CsvParser_GetNfields(parser); ++i) {
    fields.emplace_back(CsvParser_GetField(parser, i));
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  // IsCsv on the raw bytes: no NUL needed within the length; the buffer stays as it was.
  std::vector<char> raw(data, data + size);
  const int min_fields = size == 0 ? 1 : data[0] % 8;
  const int is_csv = CsvParser_IsCsv(raw.data(), min_fields, static_cast<int>(size));
  if (is_csv != 0 && is_csv != 1) std::abort();
  if (size != 0 && std::memcmp(raw.data(), data, size) != 0) std::abort();

  // The parser in its own copy (mode 0) and in the caller's line (mode 1).
  std::string line(reinterpret_cast<const char*>(data), size);
  std::string untouched = line;
  CsvParser* parser = CsvParser_Init();
  const int result = parse_csv_string(parser, line.data(), 0);
  if (result != 1 && result != -4) std::abort();
  if (std::strcmp(line.c_str(), untouched.c_str()) != 0) std::abort();  // mode 0 leaves the line
  const std::vector<std::string> fields = Fields(parser);
  if (fields.empty() || fields.size() > static_cast<size_t>(kCsvFieldLimit)) std::abort();
  if (parse_csv_string(parser, line.data(), 1) != result || Fields(parser) != fields) std::abort();

  // Round trip through the writer: fields it accepts must come back unchanged.
  std::vector<char*> pointers;
  std::vector<std::string> copies = fields;
  for (std::string& field : copies) pointers.push_back(field.data());
  const int out_size = 1 + static_cast<int>(size % 3 == 0 ? 3 * size + 300 : size);
  std::vector<char> out(static_cast<size_t>(out_size));
  const int made =
      CsvParser_MakeCsv(pointers.data(), static_cast<int>(pointers.size()), out.data(), out_size);
  if (made == 1) {
    if (std::memchr(out.data(), '\0', out.size()) == nullptr) std::abort();
    if (parse_csv_string(parser, out.data(), 0) != 1 || Fields(parser) != fields) {
      std::fprintf(stderr, "csv round trip changed the fields of \"%s\"\n", out.data());
      std::abort();
    }
  } else if (made != -1) {
    std::abort();
  }
  CsvParser_Exit(parser);
  return 0;
}
