/*
 * Turns the description of a voice's units into the bytes of its index files and puts them on
 * disk. A part is checked in full before its first byte is laid out, because counts and lengths
 * are then cast to narrower fields without another test. Writing goes in a fixed order: the part
 * list, then part by part the encoded index, whose check value is collected. The voice's seal is
 * computed from these values, so it is known only after the last part file is written. The first
 * failure stops the run, and files written before it stay.
 */
#include "lib/unit_index_writer.h"

#include <filesystem>
#include <fstream>

#include "core/runtime/data_check.h"
#include "lib/tool_files.h"

namespace qx {
namespace {

// AudioPlace writes 4 + 2 + 2 + 2 + 4 + 1 + 1 = 16 bytes and the three edge values make 19. A
// field added to the record must be counted here too, or the padding comes out wrong.
constexpr size_t kNewRecordFieldBytes = 19;
constexpr size_t kMaxRecordSize = 200;

// Appends to a vector it does not own, which must outlive the sink. Multi-byte values go through
// U8 low byte first, so the result does not depend on the host's byte order: U16(0x1234) appends
// 34 12.
class ByteSink {
 public:
  explicit ByteSink(std::vector<uint8_t>* out) : out_(out) {}
  void U8(uint8_t v) { out_->push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void Bytes(std::span<const uint8_t> bytes) {
    out_->insert(out_->end(), bytes.begin(), bytes.end());
  }
  void Text(const std::string& text) { out_->insert(out_->end(), text.begin(), text.end()); }
  void Zeros(size_t n) { out_->insert(out_->end(), n, 0); }

 private:
  std::vector<uint8_t>* out_;
};

// Returns false so that a caller can report and leave in one statement. A null error drops the
// message.
bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

// Where the unit's audio and pitch marks lie, and their halves: the same
// fields in the same order in both layouts.
void AudioPlace(ByteSink& sink, const UnitIndexEntry& u) {
  sink.U32(u.audio_offset);
  sink.U16(u.left_samples);
  sink.U16(u.right_samples);
  sink.U16(u.compressed_length);
  sink.U32(u.pitch_mark_offset);
  sink.U8(u.left_marks);
  sink.U8(u.right_marks);  // the old layout's value C too
}

// The record size must be at least 19: the subtraction is unsigned and would wrap to a huge
// padding. EncodeUnitIndexFile checks this before it gets here. A size of 24 gives 5 zero bytes
// after the fields.
void NewRecord(ByteSink& sink, const UnitIndexEntry& u, uint16_t record_size) {
  AudioPlace(sink, u);
  for (uint8_t v : u.edge_values) sink.U8(v);
  sink.Zeros(record_size - kNewRecordFieldBytes);
}

// A record of 40 bytes: 9 up to the audio fields, 16 for those, then three groups of 5, a zero
// byte and the 4 bytes of one edge. The separate C and edge values are not written, so they must
// already equal the bytes that stand for them.
void OldRecord(ByteSink& sink, const UnitIndexEntry& u) {
  sink.Bytes(u.feature_key);
  sink.U8(u.data_file);
  sink.U8(0);
  AudioPlace(sink, u);
  sink.U8(0);
  for (int k = 0; k < 3; ++k) {
    // The zero byte before the first group is already written above the loop.
    if (k > 0) sink.U8(0);
    sink.U16(u.edge_codes[k]);  // low byte also the edge value
    sink.U8(u.a_values[k]);
    sink.U8(u.b_values[k]);
  }
}

}  // namespace

std::string EncodeDbList(std::span<const UnitIndexPart> parts) {
  std::string text = std::to_string(parts.size()) + "\n";
  for (const UnitIndexPart& part : parts) text += part.name + " " + part.kind + "\n";
  return text;
}

bool EncodeUnitIndexFile(const UnitIndexPart& part, const UnitIndexOptions& options,
                         std::vector<uint8_t>* out, std::string* error) {
  // Cleared before the checks, so a failed call leaves an empty vector and not the bytes of an
  // earlier part.
  out->clear();
  const bool new_layout = options.layout == UnitIndexLayout::kNew;
  // The old layout has neither a record size nor a version text, so both options are ignored
  // there.
  if (new_layout &&
      (options.record_size < kNewRecordFieldBytes || options.record_size > kMaxRecordSize)) {
    return Fail(error,
                "record size " + std::to_string(options.record_size) + " is outside 19..200");
  }
  if (new_layout && options.version.size() > 255)
    return Fail(error, "version text longer than 255 bytes");
  if (part.data_files.size() > 0xFFFF)
    return Fail(error, "more than 65535 data files in part " + part.name);
  for (const UnitIndexDataFile& file : part.data_files) {
    if (file.name.size() > 0xFFFF) return Fail(error, "data-file name longer than 65535 bytes");
  }
  for (size_t i = 0; i < part.units.size(); ++i) {
    const UnitIndexEntry& u = part.units[i];
    // A part with units therefore needs at least one data file.
    if (u.data_file >= part.data_files.size()) {
      return Fail(error, "unit " + std::to_string(i) + " of part " + part.name +
                             " names data file " + std::to_string(u.data_file) + " of " +
                             std::to_string(part.data_files.size()));
    }
    // Values the old layout would lose are refused instead of dropped. An edge code of 0x4123, for
    // example, needs the edge value 0x23.
    if (!new_layout) {
      bool stored = u.c_value == u.right_marks;
      for (int k = 0; k < 3; ++k)
        stored = stored && u.edge_values[k] == static_cast<uint8_t>(u.edge_codes[k]);
      if (!stored) {
        return Fail(
            error, "unit " + std::to_string(i) +
                       ": the old layout stores C as the right-half mark count and the edge values "
                       "as the edge codes' low bytes");
      }
    }
  }
  if (part.units.size() > 0xFFFFFFFFu) return Fail(error, "too many units");

  // Nothing below can be refused any more: each narrowing cast relies on a check above.
  ByteSink sink(out);
  if (new_layout) {
    sink.U8(static_cast<uint8_t>(options.version.size()));
    sink.Text(options.version);
  }
  sink.U16(static_cast<uint16_t>(part.data_files.size()));
  for (const UnitIndexDataFile& file : part.data_files) {
    sink.U16(static_cast<uint16_t>(file.name.size()));
    sink.Text(file.name);
    sink.U8(file.flag);
  }
  sink.U32(static_cast<uint32_t>(part.units.size()));
  if (!new_layout) {
    for (const UnitIndexEntry& u : part.units) OldRecord(sink, u);
    return true;
  }
  sink.U16(options.record_size);
  for (const UnitIndexEntry& u : part.units) NewRecord(sink, u, options.record_size);
  // From here the fields lie in columns, one field for all units before the next. Unit i is entry
  // i of every column, so the loops must keep the same unit order as the records.
  for (const UnitIndexEntry& u : part.units) sink.U8(u.data_file);
  for (const UnitIndexEntry& u : part.units) sink.Bytes(u.feature_key);
  for (const UnitIndexEntry& u : part.units) sink.U8(u.c_value);
  // Grouped by edge: codes, a values and b values of the first edge, then the same three columns
  // for the next.
  for (int k = 0; k < 3; ++k) {
    for (const UnitIndexEntry& u : part.units) sink.U16(u.edge_codes[k]);
    for (const UnitIndexEntry& u : part.units) sink.U8(u.a_values[k]);
    for (const UnitIndexEntry& u : part.units) sink.U8(u.b_values[k]);
  }
  return true;
}

// A key's position is the unit's number across the voice: with parts of 4 and 3 units, the second
// part's first key is at index 4.
std::vector<std::array<uint8_t, 7>> VoiceFeatureKeys(std::span<const UnitIndexPart> parts) {
  std::vector<std::array<uint8_t, 7>> keys;
  for (const UnitIndexPart& part : parts) {
    for (const UnitIndexEntry& u : part.units) {
      // Works on a copy, so the key stored in the part's index file stays without the added bit.
      std::array<uint8_t, 7> key = u.feature_key;
      if (part.kind == "EXP") key[6] |= 0x20;
      keys.push_back(key);
    }
  }
  return keys;
}

std::vector<uint8_t> EncodeUnitsHistory(std::span<const std::array<uint32_t, 2>> counters) {
  std::vector<uint8_t> out;
  ByteSink sink(&out);
  // Four bytes of count and eight a unit, so two units take 20 bytes.
  sink.U32(static_cast<uint32_t>(counters.size()));
  for (const auto& pair : counters) {
    sink.U32(pair[0]);
    sink.U32(pair[1]);
  }
  return out;
}

bool WriteDataFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error, Seal seal,
                   uint64_t voice_seal) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A failure here is not reported on its own: without the folder the stream below cannot open,
  // and the write returns false.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  const auto write = [&](const std::string& temporary) {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (seal != Seal::kNone) {
      // Made from the final path, not the temporary name the bytes are first written under, since
      // the name is part of what is checked.
      const auto trailer = DataCheckTrailer(
          path, bytes, seal == Seal::kNameAndLength ? CheckScope::kNameAndLength : CheckScope::kContent, voice_seal);
      file.write(reinterpret_cast<const char*>(trailer.data()), static_cast<std::streamsize>(trailer.size()));
    }
    // Closing flushes what is still buffered and sets the fail state if that goes wrong, so the
    // stream is tested only afterwards.
    file.close();
    return static_cast<bool>(file);
  };
  // ReplaceFile gets a string of its own because the caller's error may be null.
  std::string failure;
  return tools::ReplaceFile(path, write, &failure) || Fail(error, failure);
}

bool WriteUnitIndexFiles(const std::string& voice_folder, const std::string& index_folder,
                         std::span<const UnitIndexPart> parts, const UnitIndexOptions& options,
                         std::string* error, uint64_t* voice_seal) {
  const std::string list = EncodeDbList(parts);
  if (!WriteDataFile(voice_folder + "dblist.idx",
                     std::span(reinterpret_cast<const uint8_t*>(list.data()), list.size()),
                     error)) {
    return false;
  }
  std::vector<uint32_t> checks;
  for (const UnitIndexPart& part : parts) {
    std::vector<uint8_t> bytes;
    if (!EncodeUnitIndexFile(part, options, &bytes, error)) return false;
    // An ending already in the name is cut so that it is not doubled: "part0" and "part0.idx" both
    // give "part0.idx". The part list keeps the name as given.
    std::string name = part.name;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".idx") == 0)
      name.resize(name.size() - 4);
    const std::string path = index_folder + name + ".idx";
    // Written without a voice seal, which does not exist yet: it is derived from these very files.
    if (!WriteDataFile(path, bytes, error)) return false;
    // Collected in part order, with the same path, bytes and scope as the trailer just written.
    checks.push_back(DataCheckValue(path, bytes, CheckScope::kContent));
  }
  if (voice_seal != nullptr) *voice_seal = VoiceSealOf(checks);
  return true;
}

}  // namespace qx
