#include "editor/controller/dictionary_file.h"

#include <memory>
#include <optional>
#include <utility>

#include "editor/controller/messages.h"

namespace qx::editor {
namespace {

constexpr std::string_view kCaseMarker = "[CI]";

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a dictionary's bytes are UTF-8 rather than the language's
// encoding: a byte-order mark, or bytes other than ASCII that are UTF-8
// throughout (the form the command-line clients also take).
bool ReadsAsUtf8(std::string_view bytes, bool byte_order_mark, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8 || !IsValidUtf8(bytes)) return false;
  if (byte_order_mark) return true;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// A check of window text: the check's answer on its bytes in the encoding,
// 0 for text without a form there.
Check WindowCheck(const EditorLanguage& language, int (*check)(char*)) {
  return [&language, check](std::string_view text) {
    const std::optional<std::string> bytes = EncodeText(text, language.encoding);
    if (!bytes) return 0;
    std::string checked;
    return RunCheck(check, *bytes, &checked);
  };
}

// The parsed fields of a line: the parser keeps pointers into the line,
// which lives as long as this.
class ParsedLine {
 public:
  ParsedLine(const LinkedEngine& engine, CsvParser* parser, std::string line)
      : engine_(engine), parser_(parser), line_(std::move(line)) {
    line_.push_back('\0');
    parsed_ = engine.csv_parsing(parser, line_.data(), 1) == 1;
  }
  bool parsed() const { return parsed_; }
  int count() const { return parsed_ ? engine_.csv_get_nfields(parser_) : 0; }
  std::string field(int index) const {
    const char* text = engine_.csv_get_field(parser_, index);
    return text != nullptr ? text : "";
  }

 private:
  const LinkedEngine& engine_;
  CsvParser* parser_;
  std::string line_;
  bool parsed_ = false;
};

std::string FieldCount(int count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

class Reader {
 public:
  Reader(const EditorLanguage& language, const DictionaryLimits& limits, CsvParser* parser)
      : language_(language), engine_(language.engine), limits_(limits), parser_(parser) {}

  // Whether the line names the columns ("Source,Target,Type" in any letter
  // case): a line the engines pass over, having no type letter.
  bool IsHeader(const std::string& line) const {
    // A Korean line of two words is an entry to the engine: no header there.
    if (language_.text_only) return false;
    static constexpr std::string_view kColumns[] = {"source", "target", "type"};
    const ParsedLine parsed(engine_, parser_, line);
    if (parsed.count() != 3) return false;
    for (int k = 0; k < 3; ++k) {
      if (!EqualsIgnoringCase(parsed.field(k), kColumns[k])) return false;
    }
    return true;
  }

  // The row of a line, or the reason there is none.
  std::optional<Row> Read(const std::string& line, std::string* reason) const {
    const ParsedLine parsed(engine_, parser_, line);
    if (!parsed.parsed()) {
      *reason = "it is not a line of comma-separated fields";
      return std::nullopt;
    }
    if (!DecodeText(line, language_.encoding)) {
      *reason = "it is not " + std::string(EncodingName(language_.encoding)) + " text (" +
                BytesNotText(line, language_.encoding).value_or("") + ")";
      return std::nullopt;
    }
    return language_.text_only ? ReadText(parsed, reason) : ReadEntry(parsed, reason);
  }

 private:
  std::string Decoded(const std::string& bytes) const {
    return DecodeText(bytes, language_.encoding).value_or(std::string());
  }

  // A line of a text-only dictionary: source and target.
  std::optional<Row> ReadText(const ParsedLine& parsed, std::string* reason) const {
    if (parsed.count() != 2) {
      *reason = "it has " + FieldCount(parsed.count()) + "; an entry has 2, source and target";
      return std::nullopt;
    }
    const std::string source = parsed.field(0);
    const std::string target = parsed.field(1);
    if (source.empty()) {
      *reason = "its source is empty";
      return std::nullopt;
    }
    if (static_cast<int>(source.size()) >= limits_.source) {
      *reason = "its source is " + std::to_string(source.size()) + " bytes long; a source has at most " +
                std::to_string(limits_.source - 1);
      return std::nullopt;
    }
    std::string checked;
    const int check = RunCheck(engine_.check_target_norm, target, &checked);
    if (check < 0) {
      *reason = "its target " + message::Quoted(Decoded(target)) + " cannot be used: " +
                TargetFault(language_, Decoded(target), check, false);
      return std::nullopt;
    }
    return Row{Decoded(source), Decoded(checked), "", kTextRow, kCaseSensitive};
  }

  // A line of source, target, type letter and, for a pronunciation, maybe
  // the typed form.
  std::optional<Row> ReadEntry(const ParsedLine& parsed, std::string* reason) const {
    const int count = parsed.count();
    if (count < 3 || count > 4) {
      *reason = "it has " + FieldCount(count) +
                "; an entry has 3, source, target and type (a or p), or 4 with the typed pronunciation";
      return std::nullopt;
    }
    const std::string type = parsed.field(2);
    const char letter = type.size() == 1 ? type[0] : '\0';
    const bool pron = letter == 'p' || letter == 'P';
    if (!pron && letter != 'a' && letter != 'A') {
      *reason = "its type " + message::Quoted(Decoded(type)) + " is neither a (replacement text) nor p (pronunciation)";
      return std::nullopt;
    }
    const std::string source = parsed.field(0);
    const int source_check = engine_.check_source(source.c_str());
    if (source_check <= 0) {
      *reason = "its source " + message::Quoted(Decoded(source)) + " cannot be used: " +
                SourceFault(language_, Decoded(source), source_check);
      return std::nullopt;
    }
    const std::string target = parsed.field(1);
    std::string checked;
    const int check = RunCheck(pron ? engine_.check_target_phon : engine_.check_target_norm, target, &checked);
    if (check < 0) {
      *reason = "its target " + message::Quoted(Decoded(target)) + " cannot be used: " +
                TargetFault(language_, Decoded(target), check, pron);
      return std::nullopt;
    }
    Row row;
    // The engine trims the source; the table keeps it as the line has it,
    // so that the saved line is the same.
    row.source = Decoded(source);
    row.target = Decoded(checked);
    row.pron = pron && count == 4 ? Decoded(parsed.field(3)) : std::string();
    row.type = pron ? kPronRow : kTextRow;
    row.cs = check == kCheckCutCaseMarker ? kCaseInsensitive : kCaseSensitive;
    return row;
  }

  const EditorLanguage& language_;
  const LinkedEngine& engine_;
  const DictionaryLimits& limits_;
  CsvParser* parser_;
};

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int RunCheck(int (*check)(char*), std::string_view bytes, std::string* checked) {
  std::string buffer(bytes);
  buffer.push_back('\0');
  const int result = check(buffer.data());
  *checked = buffer.c_str();
  return result;
}

std::string TargetFault(const EditorLanguage& language, std::string_view target, int code, bool pron) {
  const CheckWords& words = *language.check_words;
  int (*check)(char*) = pron ? language.engine.check_target_phon : language.engine.check_target_norm;
  return ExplainRefusal(pron ? words.pron : words.target, words, code, target, WindowCheck(language, check));
}

std::string SourceFault(const EditorLanguage& language, std::string_view source, int code) {
  const CheckWords& words = *language.check_words;
  const Check check = [&language](std::string_view text) {
    const std::optional<std::string> bytes = EncodeText(text, language.encoding);
    return bytes ? language.engine.check_source(bytes->c_str()) : 0;
  };
  return ExplainRefusal(words.source, words, code, source, check);
}

DictionaryText ReadDictionary(const EditorLanguage& language, const DictionaryLimits& limits,
                              std::string_view bytes) {
  DictionaryText text;
  // A leading byte-order mark is no part of the first line; a UTF-8 file is
  // read line by line in the language's encoding.
  const bool byte_order_mark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (byte_order_mark) bytes.remove_prefix(kByteOrderMark.size());
  const bool utf8 = ReadsAsUtf8(bytes, byte_order_mark, language.encoding);
  const LinkedEngine& engine = language.engine;
  std::unique_ptr<CsvParser, void (*)(CsvParser*)> parser(engine.csv_init(), engine.csv_exit);
  const Reader reader(language, limits, parser.get());
  size_t position = 0;
  int line_number = 1;
  bool first = true;
  while (position < bytes.size()) {
    size_t end = position;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    std::string line(bytes.substr(position, end - position));
    const int this_line = line_number;
    // The line end: CR LF counts as one.
    if (end < bytes.size()) {
      if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
      if (bytes[end] != '\0') ++line_number;
      ++end;
    }
    position = end;
    if (line.empty()) continue;
    if (utf8) {
      std::optional<std::string> in_encoding = EncodeText(line, language.encoding);
      if (!in_encoding) {
        text.skipped.push_back({this_line, "it holds " + CharWithoutForm(line, language.encoding).value_or("") +
                                               ", which " + std::string(EncodingName(language.encoding)) +
                                               " has no form for"});
        first = false;
        continue;
      }
      line = std::move(*in_encoding);
    }
    // A first line that names the columns is kept aside and written back.
    if (first && reader.IsHeader(line)) {
      text.header = line;
      first = false;
      continue;
    }
    first = false;
    std::string reason;
    if (std::optional<Row> row = reader.Read(line, &reason)) {
      text.rows.push_back(std::move(*row));
    } else {
      text.skipped.push_back({this_line, std::move(reason)});
    }
  }
  return text;
}

bool WriteDictionary(const EditorLanguage& language, const std::vector<Row>& rows, const std::string& header,
                     std::string* bytes, std::string* reason) {
  const LinkedEngine& engine = language.engine;
  std::string out = header.empty() ? std::string() : header + "\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    std::vector<std::string> fields;
    fields.push_back(row.source);
    if (language.text_only) {
      fields.push_back(row.target);
    } else {
      const bool pron = row.type != kTextRow;
      fields.push_back(row.target + (row.cs == kCaseInsensitive ? std::string(kCaseMarker) : std::string()));
      fields.push_back(pron ? "p" : "a");
      // A pronunciation without its typed form is written as the engines
      // read it, in three fields.
      if (pron && !row.pron.empty()) fields.push_back(row.pron);
    }
    std::vector<std::string> encoded;
    size_t size = 16;
    for (const std::string& field : fields) {
      std::optional<std::string> in_encoding = EncodeText(field, language.encoding);
      if (!in_encoding) {
        *reason = "the entry " + message::Quoted(row.source) + " holds " +
                  CharWithoutForm(field, language.encoding).value_or("") + ", which " +
                  std::string(EncodingName(language.encoding)) + " has no form for";
        return false;
      }
      size += 2 * in_encoding->size() + 3;
      encoded.push_back(std::move(*in_encoding));
    }
    std::vector<char*> pointers;
    for (std::string& field : encoded) pointers.push_back(field.data());
    std::vector<char> line(size);
    if (engine.csv_make_csv(pointers.data(), static_cast<int>(pointers.size()), line.data(),
                            static_cast<int>(line.size())) != 1) {
      *reason = "the entry " + message::Quoted(row.source) + " has an empty field";
      return false;
    }
    out += line.data();
    out += '\n';
  }
  *bytes = std::move(out);
  return true;
}

}  // namespace qx::editor
