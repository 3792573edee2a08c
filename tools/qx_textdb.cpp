// qx_textdb: writes a text data file of the engine (a word list, one entry a
// line, or any text) as plain text or wrapped in the tagged container.
//
//   qx_textdb [--sort] [--tag TAG --key KEY [--counted]] INPUT OUTPUT
//
//   --sort      sort the lines in byte order (line feeds end the lines; empty
//               lines are dropped)
//   --tag TAG   wrap the text in the container with this three-character tag
//   --key KEY   the container's key byte, 0 to 255 (needed with --tag)
//   --counted   the container with the line count before its closing tag (the
//               English analyser's ".txt2" dictionaries)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "lib/text_files.h"

namespace {

constexpr char kUsage[] = "usage: qx_textdb [--sort] [--tag TAG --key KEY [--counted]] INPUT OUTPUT";

int Fail(const std::string& message) {
  std::fprintf(stderr, "qx_textdb: %s\n", message.c_str());
  return 1;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  qx::tools::TextFileOptions options;
  std::optional<std::string> tag;
  std::optional<std::string> key;
  std::string files[2];
  int file_count = 0;

  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--sort") {
      options.sort_lines = true;
    } else if (argument == "--counted") {
      options.counted = true;
    } else if (argument == "--tag" || argument == "--key") {
      if (i + 1 >= argc) return Fail(std::string(argument) + " needs a value\n" + kUsage);
      (argument == "--tag" ? tag : key) = argv[++i];
    } else if (argument == "-h" || argument == "--help") {
      std::puts(kUsage);
      return 0;
    } else if (argument.starts_with("--") || file_count == 2) {
      return Fail("unexpected argument \"" + std::string(argument) + "\"\n" + kUsage);
    } else {
      files[file_count++] = argument;
    }
  }
  if (file_count != 2) {
    return Fail(std::string("an input and an output file are needed\n") + kUsage);
  }
  if (tag.has_value() != key.has_value()) return Fail("--tag and --key go together");
  if (options.counted && !tag) return Fail("--counted needs --tag and --key");

  if (tag) {
    const std::optional<int> key_byte = qx::tools::ParseKeyByte(*key);
    if (!key_byte) return Fail("the key must be a number from 0 to 255: \"" + *key + "\"");
    options.container = true;
    options.tag = *tag;
    options.key = *key_byte;
  }

  const std::optional<std::string> text = ReadFile(files[0]);
  if (!text) return Fail("cannot read " + files[0]);
  const std::string error = qx::tools::WriteTextFile(files[1], *text, options);
  if (!error.empty()) return Fail(error);
  return 0;
}
