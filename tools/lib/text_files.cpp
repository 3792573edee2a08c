/*
 * Turns a text into a data file in one of three forms: plain, container or counted container.
 * WriteTextFile checks the options, sorts the lines if asked and then picks the form. The counted
 * bytes are put together here, the other two forms by the engine's own writer functions. Both
 * routes end in ReplaceFile, so a failure leaves the old file in place.
 */
#include "lib/text_files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "core/runtime/ascii_db.h"
#include "lib/data_seal.h"
#include "lib/tool_files.h"

namespace qx::tools {
namespace {

// The text up to its first NUL, as the file readers compare tags.
std::string_view AsText(std::string_view bytes) {
  // Without a NUL, find gives npos and the minimum is the whole view. "a\0x" and "a\0y" differ as
  // bytes but both come out as "a".
  return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

}  // namespace

std::string SortLines(std::string_view text) {
  // Views into the caller's text, so sorting copies no characters; duplicate lines are kept.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // An unterminated last line gives npos, cut here to the text size; the second minimum below
    // keeps remove_prefix within the text. "b\r\n\na" sorts to "a\nb\n".
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  // string_view compares as unsigned bytes: the engine's byte order.
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (std::string_view line : lines) {
    sorted.append(line);
    sorted.push_back('\n');
  }
  return sorted;
}

std::optional<int> ParseKeyByte(std::string_view text) {
  int key = -1;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, key);
  // The stop test refuses trailing characters: "12a" parses as 12 but ends early. A leading space
  // or '+' is refused by from_chars itself.
  if (text.empty() || error != std::errc() || stop != end || key < 0 || key > 255) {
    return std::nullopt;
  }
  return key;
}

bool PlainTextReadsAsContainer(std::string_view text) {
  // Comes first because the unsigned subtraction for the tail would wrap on a text shorter than a
  // tag.
  if (text.size() < kAsciiDBOverhead) return false;
  const std::string_view head = text.substr(0, kAsciiDBTagLength);
  const std::string_view tail = text.substr(text.size() - kAsciiDBTagLength);
  // The buffer reader compares the bytes, the file readers the texts.
  return head == tail || AsText(head) == AsText(tail);
}

int CountLines(std::string_view text) {
  if (text.empty()) return 0;
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // "a\nb" and "a\nb\n" both count 2. Blank lines count too, unlike in SortLines, which drops
  // them.
  return text.back() == '\n' ? lines : lines + 1;
}

namespace {

// Bytes the counted form adds: two tags, the key byte and the count field.
constexpr size_t kCountedOverhead = 17;
// Ten characters hold the largest int, 2147483647, so the resize below pads the count and cuts no
// digit.
constexpr size_t kCountFieldSize = 10;

std::string WriteCountedFile(const std::string& path, std::string_view payload, const TextFileOptions& options) {
  const auto key = static_cast<uint8_t>(options.key);
  std::string bytes = options.tag;
  // The sum wraps at 256. With key 7, 'a' (97) is stored as 104; the tags and the key byte itself
  // are stored unshifted.
  for (const char c : payload) bytes.push_back(static_cast<char>(static_cast<uint8_t>(c) + key));
  bytes.push_back(static_cast<char>(key));
  std::string count = std::to_string(CountLines(payload));
  count.resize(kCountFieldSize, '\0');
  // The NUL padding is shifted along with the digits, so with key 7 each padding byte is stored as
  // 7.
  for (const char c : count) bytes.push_back(static_cast<char>(static_cast<uint8_t>(c) + key));
  bytes += options.tag;
  if (options.check_value) bytes = qx::tools::WithCheckTrailer(path, std::move(bytes));
  std::string error;
  return WriteWholeFile(path, bytes, &error) ? std::string() : error;
}

}  // namespace

TextFileOptions CountedListOptions() {
  TextFileOptions options;
  options.container = true;
  options.counted = true;
  options.tag = "nlp";
  options.key = 7;
  return options;
}

std::string WriteTextFile(const std::string& path, std::string_view text,
                          const TextFileOptions& options) {
  if (options.container) {
    // The tag is also passed on through c_str(), where a NUL inside would cut it short.
    if (options.tag.size() != static_cast<size_t>(kAsciiDBTagLength) ||
        options.tag.find('\0') != std::string::npos) {
      return "the tag must have exactly three characters: \"" + options.tag + "\"";
    }
    if (options.key < 0 || options.key > 255) {
      return "the key must be a number from 0 to 255: " + std::to_string(options.key);
    }
  }
  std::string payload = options.sort_lines ? SortLines(text) : std::string(text);
  // Measured after sorting, which can add a line feed to the last line. The limit keeps the casts
  // to 32-bit sizes below from changing the value.
  if (payload.size() > std::numeric_limits<int32_t>::max() - kAsciiDBOverhead) {
    return "the text is too long for a data file";
  }
  if (options.counted) {
    if (!options.container) return "the counted form is a container: give its tag and key";
    if (payload.size() > std::numeric_limits<int32_t>::max() - kCountedOverhead) {
      return "the text is too long for a data file";
    }
    return WriteCountedFile(path, payload, options);
  }
  if (!options.container && PlainTextReadsAsContainer(payload)) {
    return "as plain text the file would be read as a container (its first and last three "
           "bytes agree); write it as a container";
  }

  // The engine's writer makes the file under a temporary name; its check
  // value is that of the file's own name, so the trailer is added here.
  const auto write = [&](const std::string& temporary) {
    const int result =
        options.container
            ? PutAsciiDB(payload.data(), static_cast<uint32_t>(payload.size()), temporary.c_str(),
                         options.tag.c_str(), options.key)
            : PutAsciiDBEX(payload.data(), static_cast<int32_t>(payload.size()), temporary.c_str(), "",
                           0);
    if (result != 1) return false;
    if (!options.check_value) return true;
    std::string bytes;
    // The trailer is made from the finished bytes, so the file is read back and rewritten, still
    // under its temporary name.
    if (!ReadFile(temporary, &bytes)) return false;
    const std::string sealed = WithCheckTrailer(path, std::move(bytes));
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(sealed.data(), static_cast<std::streamsize>(sealed.size()));
    // Closing flushes the last bytes, so the stream is tested only afterwards; a false result
    // makes ReplaceFile remove the temporary file.
    out.close();
    return static_cast<bool>(out);
  };
  std::string error;
  return ReplaceFile(path, write, &error) ? std::string() : error;
}

}  // namespace qx::tools
