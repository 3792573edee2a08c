// The unit list read back from files the writers produce, in both layouts:
// part numbering, data-file numbers, columns and on-demand records; and the
// files the loader must refuse.
#include "core/unitdb/unit_index.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "lib/unit_index_writer.h"
#include "unitdb/unit_db_fixture.h"

namespace unit_index_test {
namespace {

using qx::UnitDbFailure;
using qx::UnitIndexEntry;
using qx::UnitIndexLayout;
using qx::UnitIndexOptions;
using qx::UnitIndexPart;
using qx::test::LoadedKey;
using qx::test::MakePart;
using qx::test::NewVoice;
using qx::test::OpenDescriptorCount;
using qx::test::VoiceFolder;

// The list names the first part "gen.idx" and the second plain "dom"; both must come out without
// the ending. Kinds are stored as words and turned into codes by GetFileFlag.
TEST(UnitIndexList, PartNamesLoseTheIdxEndingAndKindsMapToCodes) {
  VoiceFolder folder;
  const std::vector<UnitIndexPart> parts = {MakePart("gen", "GEN", 1, 2, 1),
                                            MakePart("dom", "DOMAIN", 1, 2, 9)};
  // WriteParts goes first because the hand-spaced list below replaces the one it leaves in the
  // folder. In the other order the load would see ordinary spacing.
  folder.WriteParts(parts, {});
  // The list file separates its words by any kind of blank.
  qx::test::WriteSealedFile(folder.dir(), "M16/dblist.idx", "2\n gen.idx\tGEN\r\n\vdom \fDOMAIN");
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  ASSERT_EQ(voice->part_count, 2);
  EXPECT_STREQ(voice->part_names[0], "gen");
  EXPECT_STREQ(voice->part_names[1], "dom");
  EXPECT_EQ(GetFileFlag(voice->part_kinds[0]), 0);
  EXPECT_EQ(GetFileFlag(voice->part_kinds[1]), 1);
}

// Kind words match whole and in exact case: "gen" and "EXPRESS" get 100, the code for an unknown
// word, as does the empty word. "NUM" (3) and "NUM_SPLIT" (8) share a beginning but stay distinct.
TEST(UnitIndexList, KindWordCodes) {
  const std::pair<const char*, uint8_t> cases[] = {
      {"GEN", 0},  {"DOMAIN", 1}, {"ABC", 2},    {"NUM", 3}, {"SYL", 7},       {"NUM_SPLIT", 8},
      {"EXP", 12}, {"gen", 100},  {"NAME", 100}, {"", 100},  {"EXPRESS", 100},
  };
  for (const auto& [word, code] : cases) EXPECT_EQ(GetFileFlag(word), code) << word;
}

// One writer setup for the round-trip tests. The name becomes the ending of the test name, so it
// must be unique and made of letters, digits or underscores.
struct LayoutCase {
  const char* name;
  UnitIndexOptions options;
};

// Holds no state of its own: a test writes its own folder and loads its own voice, once per
// LayoutCase.
class UnitIndexRoundTrip : public ::testing::TestWithParam<LayoutCase> {};

// Three parts of 100, 50 and 5 units with 3, 2 and 1 data files.
std::vector<UnitIndexPart> ThreeParts() {
  // Loaded in this order, the parts take unit ids 0-99, 100-149 and 150-154, and data files 0-2,
  // 3-4 and 5. The second name carries the .idx ending, which its data-file names keep
  // ("dom.idx_0").
  return {MakePart("gen", "GEN", 3, 100, 1000), MakePart("dom.idx", "DOMAIN", 2, 50, 2000),
          MakePart("exp", "EXP", 1, 5, 3000)};
}

// Walks the written entries in list order with one running id, and compares each with both sources
// of the loaded voice: the columns in memory and the record fetched by GetUnitData_FileAccess.
TEST_P(UnitIndexRoundTrip, ColumnsAndRecordsAreTheOnesWritten) {
  VoiceFolder folder;
  const std::vector<UnitIndexPart> parts = ThreeParts();
  folder.WriteParts(parts, GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);

  const bool new_layout = GetParam().options.layout == UnitIndexLayout::kNew;
  EXPECT_EQ(voice->new_layout, new_layout ? 1 : 0);
  // An old-layout record takes 40 bytes whatever the options say; the "Old" case passes 19 and
  // still expects 40.
  EXPECT_EQ(voice->record_size, new_layout ? GetParam().options.record_size : 40);
  EXPECT_EQ(voice->old_offset1, new_layout ? 0 : 8);
  EXPECT_EQ(voice->old_offset2, new_layout ? 0 : 4);
  ASSERT_EQ(voice->unit_count, 155);
  ASSERT_EQ(voice->data_file_count, 6);
  const char* names[] = {"gen_0", "gen_1", "gen_2", "dom.idx_0", "dom.idx_1", "exp_0"};
  const uint8_t kinds[] = {0, 0, 0, 1, 1, 12};
  for (int f = 0; f < 6; ++f) {
    EXPECT_STREQ(voice->data_file_names[f], names[f]);
    EXPECT_EQ(voice->data_file_kinds[f], kinds[f]);
  }
  EXPECT_STREQ(voice->parts[1].data_file_names[1], "dom.idx_1");
  // First numbers are running totals of the parts before: 3 data files and 100 units ahead of the
  // second part, 100 + 50 = 150 units ahead of the third.
  EXPECT_EQ(voice->parts[1].first_data_file, 3);
  EXPECT_EQ(voice->parts[1].first_unit_id, 100);
  EXPECT_EQ(voice->parts[2].first_unit_id, 150);

  // Sized for the largest record, so the same buffer serves the 19-, 40- and 200-byte cases.
  std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
  // Declared outside the part loop because unit ids do not restart with a part.
  int32_t id = 0;
  for (size_t p = 0; p < parts.size(); ++p) {
    const int32_t first_data_file = voice->parts[p].first_data_file;
    for (const UnitIndexEntry& u : parts[p].units) {
      SCOPED_TRACE("unit " + std::to_string(id));
      std::array<uint8_t, 7> key = u.feature_key;
      // Loading sets bit 0x20 in the last key byte of units from an EXP part. The writer's entry
      // lacks it, so the expected key gets it here.
      if (parts[p].kind == "EXP") key[6] |= 0x20;
      EXPECT_EQ(LoadedKey(*voice, id), key);
      // The file stores an index within its own part; the column holds the voice-wide number.
      // Index 1 in the second part becomes 1 + 3 = 4. The record read below must give the same
      // number.
      EXPECT_EQ(voice->units.data_file[id], u.data_file + first_data_file);
      EXPECT_EQ(voice->units.c_value[id], u.c_value);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(voice->units.edge_code[k][id], u.edge_codes[k]);
        EXPECT_EQ(voice->units.a_value[k][id], u.a_values[k]);
        EXPECT_EQ(voice->units.b_value[k][id], u.b_values[k]);
      }
      UnitInfo info{};
      ASSERT_EQ(GetUnitData_FileAccess(&info, id, record, voice.get()), 1);
      EXPECT_EQ(info.audio_offset, u.audio_offset);
      EXPECT_EQ(info.pitch_mark_offset, u.pitch_mark_offset);
      EXPECT_EQ(info.left_samples, u.left_samples);
      EXPECT_EQ(info.right_samples, u.right_samples);
      EXPECT_EQ(info.compressed_length, u.compressed_length);
      EXPECT_EQ(info.left_marks, u.left_marks);
      EXPECT_EQ(info.right_marks, u.right_marks);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(info.edge_value[k], u.edge_values[k]);
      EXPECT_EQ(info.data_file, u.data_file + first_data_file);
      ++id;
    }
  }
}

TEST_P(UnitIndexRoundTrip, UnitIdsAndDataFileNumbersContinueAcrossParts) {
  VoiceFolder folder;
  std::vector<UnitIndexPart> parts = ThreeParts();
  parts[1].units[20].audio_offset = 0xABCDEF;  // record 20 of the second part
  parts[1].units[20].data_file = 1;
  folder.WriteParts(parts, GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
  UnitInfo info{};
  // Id 120 is record 20 of the second part, after the 100 units of the first. A lookup that missed
  // the part's first id would read another record and not find the offset set above.
  ASSERT_EQ(GetUnitData_FileAccess(&info, 120, record, voice.get()), 1);
  EXPECT_EQ(info.audio_offset, 0xABCDEFu);
  // Data-file index 1 of the second part after the first part's three files.
  EXPECT_EQ(info.data_file, 4);
}

// The same unit goes into a GEN and an EXP part, so the part's kind is the sole cause of a
// difference. The flag is added to the byte, not stored over it: 0x80 | 0x20 = 0xA0.
TEST_P(UnitIndexRoundTrip, ExpressiveDataFilesFlagTheirUnits) {
  VoiceFolder folder;
  UnitIndexEntry unit = qx::test::MakeUnit(7, 0);
  unit.feature_key[6] = 0x80;  // the succession flag stays
  UnitIndexPart general{"gen", "GEN", {{"g", 0}}, {unit}};
  UnitIndexPart expressive{"exp", "EXP", {{"e", 0}}, {unit}};
  folder.WriteParts({general, expressive}, GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  EXPECT_EQ(LoadedKey(*voice, 0)[6], 0x80);
  EXPECT_EQ(LoadedKey(*voice, 1)[6], 0xA0);
}

TEST_P(UnitIndexRoundTrip, PartsWithoutUnitsLoad) {
  VoiceFolder folder;
  const std::vector<UnitIndexPart> parts = {MakePart("empty", "GEN", 2, 0, 1),
                                            MakePart("full", "GEN", 1, 3, 5),
                                            MakePart("none", "NUM", 1, 0, 9)};
  folder.WriteParts(parts, GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  EXPECT_EQ(voice->unit_count, 3);
  EXPECT_EQ(voice->parts[0].unit_count, 0);
  // An empty part takes up no ids, so the first two parts both start at 0, and the last one starts
  // at 3, one past the last valid id. A lookup by first id must settle on the part that holds
  // units.
  EXPECT_EQ(voice->parts[1].first_unit_id, 0);
  EXPECT_EQ(voice->parts[2].first_unit_id, 3);
  // The empty first part still counts its two data files, so index 0 of the second part is file 2
  // of the voice.
  EXPECT_EQ(voice->units.data_file[0], 2);
  std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
  UnitInfo info{};
  EXPECT_EQ(GetUnitData_FileAccess(&info, 2, record, voice.get()), 1);
  EXPECT_EQ(info.audio_offset, parts[1].units[2].audio_offset);
}

// A voice of no unit (a zero-filled part file reads as one) has nothing to
// speak with: it is refused; a part of no unit beside one with units loads.
TEST_P(UnitIndexRoundTrip, AVoiceWithoutUnitsIsRefused) {
  VoiceFolder folder;
  folder.WriteParts({MakePart("a", "GEN", 1, 0, 1), MakePart("b", "GEN", 1, 0, 1)},
                    GetParam().options);
  auto voice = NewVoice();
  EXPECT_EQ(folder.Load(voice.get()), 0);
  EXPECT_EQ(voice->failure, qx::UnitDbFailure::kUnitCount);
  EXPECT_EQ(voice->unit_count, 0);

  VoiceFolder one_empty;
  one_empty.WriteParts({MakePart("a", "GEN", 1, 0, 1), MakePart("b", "GEN", 1, 2, 1)}, GetParam().options);
  auto loaded = NewVoice();
  ASSERT_EQ(one_empty.Load(loaded.get()), 1) << qx::UnitDbFailureText(loaded->failure);
  EXPECT_EQ(loaded->unit_count, 2);
}

// The records kept in memory answer every unit id as the part files do; parts
// that do not number the units in one run keep them on file.
TEST_P(UnitIndexRoundTrip, KeptRecordsAnswerAsThePartFiles) {
  VoiceFolder folder;
  folder.WriteParts(ThreeParts(), GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
  // Puts the compared fields in a tuple so that one check covers them. The edge values go in one
  // by one: make_tuple would turn the array into a pointer, and the comparison would then look at
  // addresses.
  const auto fields = [](const UnitInfo& i) {
    return std::make_tuple(i.audio_offset, i.pitch_mark_offset, i.edge_value[0], i.edge_value[1], i.edge_value[2],
                           i.left_samples, i.right_samples, i.compressed_length, i.left_marks, i.right_marks,
                           i.data_file);
  };
  // These answers must be collected before KeepUnitRecords runs on this voice, as they are the
  // file-read side of the comparison.
  std::vector<UnitInfo> on_file(static_cast<size_t>(voice->unit_count));
  for (int32_t id = 0; id < voice->unit_count; ++id) {
    ASSERT_EQ(GetUnitData_FileAccess(&on_file[static_cast<size_t>(id)], id, record, voice.get()), 1);
  }

  auto gapped = NewVoice();
  ASSERT_EQ(folder.Load(gapped.get()), 1);
  // Moves the third part's first id from 150 to 151, so no part covers id 150. KeepUnitRecords
  // must then return 0 and leave the records pointer null.
  gapped->parts[2].first_unit_id += 1;
  EXPECT_EQ(qx::KeepUnitRecords(gapped.get()), 0);
  EXPECT_EQ(gapped->records, nullptr);

  ASSERT_EQ(qx::KeepUnitRecords(voice.get()), 1);
  ASSERT_NE(voice->records, nullptr);
  // A second call returns 0 although the records are there, so 0 does not by itself mean that the
  // voice has none in memory.
  EXPECT_EQ(qx::KeepUnitRecords(voice.get()), 0) << "kept once";
  for (int32_t id = 0; id < voice->unit_count; ++id) {
    UnitInfo info{};
    ASSERT_EQ(GetUnitData_FileAccess(&info, id, record, voice.get()), 1);
    EXPECT_EQ(fields(info), fields(on_file[static_cast<size_t>(id)])) << id;
  }
  UnitInfo info{};
  // The id range is checked for kept records too, where a bad id would otherwise index outside the
  // memory block.
  for (int32_t id : {-1, voice->unit_count, INT32_MAX}) {
    EXPECT_EQ(GetUnitData_FileAccess(&info, id, record, voice.get()), 0) << id;
  }
}

TEST_P(UnitIndexRoundTrip, UnitIdsOutsideTheVoiceReadNothing) {
  VoiceFolder folder;
  folder.WriteParts(ThreeParts(), GetParam().options);
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1);
  std::array<uint8_t, qx::kMaxUnitRecordSize> record{};
  UnitInfo info{};
  // With 155 units the last valid id is 154, so 155 is the first one refused. The extremes check
  // that the test does not overflow or take a negative id for a valid one.
  for (int32_t id : {-1, 155, 156, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(GetUnitData_FileAccess(&info, id, record, voice.get()), 0) << id;
  }
  // A voice that was never loaded has no units, so even id 0 is out of range.
  auto empty = NewVoice();
  EXPECT_EQ(GetUnitData_FileAccess(&info, 0, record, empty.get()), 0);
}

TEST_P(UnitIndexRoundTrip, UnloadClosesEveryPartFile) {
  const int before = OpenDescriptorCount();
  {
    VoiceFolder folder;
    folder.WriteParts(ThreeParts(), GetParam().options);
    auto voice = NewVoice();
    ASSERT_EQ(folder.Load(voice.get()), 1);
    // A loaded voice holds one open file per part for the on-demand records: three parts, three
    // descriptors.
    EXPECT_EQ(OpenDescriptorCount(), before + 3);
  }
  // Leaving the block destroys the voice, which must give back its three descriptors without an
  // explicit unload call.
  EXPECT_EQ(OpenDescriptorCount(), before);
}

// For the new layout, 19 and 200 are the two ends of the accepted record sizes: the refusal table
// below has 18 and 201 turned down. The lambda makes the case name the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UnitIndexRoundTrip,
    ::testing::Values(LayoutCase{"Old", {UnitIndexLayout::kOld, 19, "ver.2013"}},
                      LayoutCase{"New", {UnitIndexLayout::kNew, 19, "ver.2013"}},
                      LayoutCase{"NewWideRecords", {UnitIndexLayout::kNew, 200, "ver.2013"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Byte positions of a part file written by the writer.
struct PartOffsets {
  size_t unit_count;   // uint32 U
  size_t record_size;  // uint16 R (new layout)
  size_t records;      // first record
  size_t columns;      // first column (new layout)
  // Bytes from one record to the next: 40 in the old layout, options.record_size in the new.
  size_t record_bytes;
};

// Adds up the fields in front of each position. For part "a" of the refusal tests in the new
// layout: 9 head bytes, 2 for the data-file count and 3 entries of 3 + 3 bytes put the unit count
// at 29, the record size at 33 and the records at 35. The old layout has neither head nor record
// size, so there the unit count is at 20 and the records at 24.
PartOffsets OffsetsOf(const UnitIndexPart& part, const UnitIndexOptions& options) {
  const bool new_layout = options.layout == UnitIndexLayout::kNew;
  // The head is one length byte and the version text, 1 + 8 = 9 bytes for "ver.2013".
  size_t at = new_layout ? 1 + options.version.size() : 0;
  at += 2;
  for (const auto& file : part.data_files) at += 3 + file.name.size();
  PartOffsets o{};
  o.unit_count = at;
  o.record_size = at + 4;
  o.records = at + 4 + (new_layout ? 2 : 0);
  o.record_bytes = new_layout ? options.record_size : 40;
  // In the old layout this is merely the end of the records, as no columns follow them.
  o.columns = o.records + part.units.size() * o.record_bytes;
  return o;
}

// Overwrites four bytes in place, lowest byte first, whatever the byte order of the machine. The
// caller must make sure that at + 3 lies inside the vector, since nothing is checked here.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t v) {
  bytes[at] = static_cast<uint8_t>(v);
  bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The files of a two-part voice, changed by one mutation before they are
// written.
struct VoiceBytes {
  std::string dblist;
  std::vector<std::vector<uint8_t>> parts;  // "a.idx", "b.idx"
  // Taken from the file before the mutation, in step with parts. Once a mutation inserts or erases
  // bytes, the positions behind that point no longer hold.
  std::vector<PartOffsets> offsets;
  bool write_dblist = true;
  bool write_second_part = true;
};

// One way to damage the files and the failure it must produce. The damage is done to encoded
// bytes, so the writer's own checks do not see it. Letters and digits of the text form the test
// name and must differ from row to row.
struct Mutation {
  const char* what;
  UnitIndexLayout layout;
  std::function<void(VoiceBytes&)> apply;
  UnitDbFailure expected;
};

constexpr auto kOld = UnitIndexLayout::kOld;
constexpr auto kNew = UnitIndexLayout::kNew;

// Rows sit close to the limits. The voice has data files 0-4, so the first bad index is 5 in part
// a and 2 in part b (3 + 2). Index 255 in part b makes 258, which would pass as 2 if cut to eight
// bits. Old files carry no record size, so it follows from the file length: 3 × 161 extra bytes
// over three units make 40 + 161 = 201 bytes per record, one over the limit.
std::vector<Mutation> Mutations() {
  // Part a: 3 data files, 4 units; part b: 2 data files, 3 units.
  return {
      {"no list file", kNew, [](VoiceBytes& v) { v.write_dblist = false; },
       UnitDbFailure::kListMissing},
      {"31 parts", kNew, [](VoiceBytes& v) { v.dblist = "31 a GEN b GEN"; },
       UnitDbFailure::kListWord},
      {"no part", kNew, [](VoiceBytes& v) { v.dblist = "0"; }, UnitDbFailure::kListWord},
      {"empty list", kNew, [](VoiceBytes& v) { v.dblist = " \n"; }, UnitDbFailure::kListWord},
      {"kind word missing", kNew, [](VoiceBytes& v) { v.dblist = "2 a GEN b"; },
       UnitDbFailure::kListWord},
      {"part file missing", kNew, [](VoiceBytes& v) { v.write_second_part = false; },
       UnitDbFailure::kPartMissing},
      {"version ver.2014", kNew, [](VoiceBytes& v) { v.parts[0][8] = '4'; },
       UnitDbFailure::kVersion},
      {"version text shorter", kNew, [](VoiceBytes& v) { v.parts[1][0] = 5; },
       UnitDbFailure::kVersion},
      {"second part in the old layout", kNew,
       [](VoiceBytes& v) {
         // Nine bytes are the length byte and "ver.2013". What remains begins with the data-file
         // count, as an old-layout file does, while part a still has its head.
         v.parts[1].erase(v.parts[1].begin(), v.parts[1].begin() + 9);  // drop the head
       },
       UnitDbFailure::kLayoutMismatch},
      {"empty part file", kNew, [](VoiceBytes& v) { v.parts[0].clear(); },
       UnitDbFailure::kTruncated},
      {"cut inside the head", kNew, [](VoiceBytes& v) { v.parts[0].resize(6); },
       UnitDbFailure::kVersion},
      {"cut inside the data-file list", kNew, [](VoiceBytes& v) { v.parts[0].resize(14); },
       UnitDbFailure::kTruncated},
      {"cut inside the unit count", kNew,
       [](VoiceBytes& v) { v.parts[0].resize(v.offsets[0].unit_count + 2); },
       UnitDbFailure::kTruncated},
      {"cut inside the record size", kNew,
       [](VoiceBytes& v) { v.parts[0].resize(v.offsets[0].record_size + 1); },
       UnitDbFailure::kTruncated},
      {"cut inside the records", kNew,
       [](VoiceBytes& v) { v.parts[0].resize(v.offsets[0].records + 30); },
       UnitDbFailure::kUnitCount},
      {"one column byte short", kNew, [](VoiceBytes& v) { v.parts[1].pop_back(); },
       UnitDbFailure::kUnitCount},
      {"unit count one too high", kNew,
       [](VoiceBytes& v) { Put32(v.parts[0], v.offsets[0].unit_count, 5); },
       UnitDbFailure::kUnitCount},
      {"huge unit count", kNew,
       [](VoiceBytes& v) { Put32(v.parts[1], v.offsets[1].unit_count, 0xFFFFFFFF); },
       UnitDbFailure::kUnitCount},
      {"record size 201", kNew,
       [](VoiceBytes& v) { Put16(v.parts[0], v.offsets[0].record_size, 201); },
       UnitDbFailure::kRecordSize},
      {"record size below its fields", kNew,
       [](VoiceBytes& v) { Put16(v.parts[1], v.offsets[1].record_size, 18); },
       UnitDbFailure::kRecordSize},
      {"record size 0", kNew, [](VoiceBytes& v) { Put16(v.parts[0], v.offsets[0].record_size, 0); },
       UnitDbFailure::kRecordSize},
      {"huge data-file count", kNew,
       [](VoiceBytes& v) {
         // The count follows the nine-byte head. 0x7FFF is the largest signed 16-bit value and
         // passes as a count, so the load goes on to the entries and fails at the file end. The
         // next row's 0x8000 is refused as a count.
         Put16(v.parts[0], 9, 0x7FFF);
         // The first entry takes bytes 11 to 16, so a file of 16 bytes lacks its last one.
         v.parts[0].resize(16);  // inside the first entry
       },
       UnitDbFailure::kTruncated},
      {"data-file count past 16 bits signed", kNew,
       [](VoiceBytes& v) { Put16(v.parts[0], 9, 0x8000); }, UnitDbFailure::kDataFileList},
      {"huge data-file name length", kNew, [](VoiceBytes& v) { Put16(v.parts[0], 11, 0xFFFF); },
       UnitDbFailure::kTruncated},
      {"NUL inside a data-file name", kNew, [](VoiceBytes& v) { v.parts[0][14] = 0; },
       UnitDbFailure::kDataFileList},
      {"data-file index past the voice's files", kNew,
       [](VoiceBytes& v) { v.parts[0][v.offsets[0].columns + 2] = 5; },
       UnitDbFailure::kDataFileNumber},
      {"last part's data-file index past its files", kNew,
       [](VoiceBytes& v) { v.parts[1][v.offsets[1].columns] = 2; }, UnitDbFailure::kDataFileNumber},
      {"data-file index 255", kNew,
       [](VoiceBytes& v) { v.parts[1][v.offsets[1].columns + 1] = 255; },
       UnitDbFailure::kDataFileNumber},
      {"cepstral row past the table", kNew,
       [](VoiceBytes& v) {
         // Edge code 2 of unit 3 of part a: after the keys, C, and block 1.
         const size_t at = v.offsets[0].columns + 4 + 28 + 4 + (8 + 4 + 4) + 2 * 3;
         // For four units the sum skips 4 bytes of data-file indexes, 28 of keys, 4 of C and 16 of
         // block 1, then three 2-byte codes: 58 bytes into the columns. Rows count from 0, so the
         // row count itself is the first row past the table.
         Put16(v.parts[0], at, qx::test::kFixtureCepstralRows);
       },
       UnitDbFailure::kCepstralRow},
      {"old: cut inside a record", kOld, [](VoiceBytes& v) { v.parts[0].pop_back(); },
       UnitDbFailure::kUnitCount},
      {"old: unit count one too high", kOld,
       [](VoiceBytes& v) { Put32(v.parts[1], v.offsets[1].unit_count, 4); },
       UnitDbFailure::kUnitCount},
      {"old: huge unit count", kOld,
       [](VoiceBytes& v) { Put32(v.parts[0], v.offsets[0].unit_count, 0x80000000); },
       UnitDbFailure::kUnitCount},
      {"old: records longer than 200 bytes", kOld,
       [](VoiceBytes& v) { v.parts[1].resize(v.parts[1].size() + 3 * 161); },
       UnitDbFailure::kRecordSize},
      {"old: data-file index past the voice's files", kOld,
       [](VoiceBytes& v) { v.parts[1][v.offsets[1].records + 40 + 7] = 2; },
       UnitDbFailure::kDataFileNumber},
      {"old: cepstral row past the table", kOld,
       [](VoiceBytes& v) { Put16(v.parts[0], v.offsets[0].records + 26, 0x3FFF); },
       UnitDbFailure::kCepstralRow},
      {"old: a file that starts like a version head", kOld,
       [](VoiceBytes& v) {
         // The array has no closing NUL, so sizeof gives exactly the nine bytes of a head. The
         // file is then taken for one with a head of an unknown version, and that is reported
         // rather than a layout mismatch.
         const char head[] = {8, 'v', 'e', 'r', '.', '2', '0', '1', '9'};
         v.parts[0].insert(v.parts[0].begin(), head, head + sizeof(head));
       },
       UnitDbFailure::kVersion},
  };
}

class UnitIndexRefusal : public ::testing::TestWithParam<Mutation> {};

// Encodes two good parts, applies the mutation to the bytes, writes the files and loads them.
// Besides the reason, it checks that a failed load leaves the voice with null pointers, zero
// counts and no open file, even when the fault lies in the second part and the first was already
// read.
TEST_P(UnitIndexRefusal, FailsWithItsReasonAndKeepsNothing) {
  const Mutation& m = GetParam();
  UnitIndexOptions options;
  options.layout = m.layout;
  const std::vector<UnitIndexPart> parts = {MakePart("a", "GEN", 3, 4, 100),
                                            MakePart("b", "EXP", 2, 3, 200)};
  VoiceBytes bytes;
  bytes.dblist = "2 a GEN b.idx EXP";
  for (const UnitIndexPart& part : parts) {
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(qx::EncodeUnitIndexFile(part, options, &file, &error)) << error;
    bytes.parts.push_back(file);
    // Must come before the mutation: the mutations use these positions to find their target.
    bytes.offsets.push_back(OffsetsOf(part, options));
  }
  m.apply(bytes);

  VoiceFolder folder;
  if (bytes.write_dblist) qx::test::WriteSealedFile(folder.dir(), "M16/dblist.idx", bytes.dblist);
  qx::test::WriteSealedFile(folder.dir(), "M16/mc_idx_tbl/a.idx", qx::test::AsText(bytes.parts[0]));
  if (bytes.write_second_part)
    qx::test::WriteSealedFile(folder.dir(), "M16/mc_idx_tbl/b.idx", qx::test::AsText(bytes.parts[1]));
  std::string error;
  // The cepstral table is written whole for each row, so a refusal comes from the index files and
  // not from the table.
  ASSERT_TRUE(qx::WriteDataFile(folder.cepstral(), qx::test::FixtureCepstralTable(), &error));

  auto voice = NewVoice();
  // Counted after the files are written and just before the load, so a difference afterwards can
  // come from the load alone.
  const int before = OpenDescriptorCount();
  EXPECT_EQ(folder.Load(voice.get()), 0);
  EXPECT_EQ(voice->failure, m.expected) << qx::UnitDbFailureText(voice->failure);
  // The reasons in the table share one error code, 7; the precise one is found in voice->failure.
  EXPECT_EQ(qx::UnitDbLoadErrorCode(voice->failure), 7);
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_EQ(voice->parts, nullptr);
  EXPECT_EQ(voice->part_count, 0);
  EXPECT_EQ(voice->unit_count, 0);
  EXPECT_EQ(voice->data_file_names, nullptr);
  EXPECT_EQ(voice->units.feature_key, nullptr);
  EXPECT_EQ(voice->units.class_index, nullptr);
}

INSTANTIATE_TEST_SUITE_P(CorruptFiles, UnitIndexRefusal, ::testing::ValuesIn(Mutations()),
                         [](const auto& param_info) {
                           std::string name;
                           for (const char* c = param_info.param.what; *c != '\0'; ++c) {
                             // Test names may not contain blanks or punctuation, so "version
                             // ver.2014" becomes "versionver2014". The cast is needed because
                             // isalnum is undefined for negative char values.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(UnitIndexRefusal, ValidVoiceOfTheMutationTableLoads) {
  // The base of the mutations loads in both layouts, so each refusal above is
  // the mutation's doing.
  for (UnitIndexLayout layout : {kOld, kNew}) {
    VoiceFolder folder;
    UnitIndexOptions options;
    options.layout = layout;
    folder.WriteParts({MakePart("a", "GEN", 3, 4, 100), MakePart("b.idx", "EXP", 2, 3, 200)},
                      options);
    auto voice = NewVoice();
    EXPECT_EQ(folder.Load(voice.get()), 1) << qx::UnitDbFailureText(voice->failure);
  }
}

// Shows that CheckVersion reports layout and head length even when it refuses the version. The
// length is 1 plus the first byte, so a text cut short by the file end still gives 9. Without a
// head the file passes as old layout with length 0, and so does an empty one, which the full load
// refuses later as truncated.
TEST(UnitIndexVersion, HeadsAndLayouts) {
  struct Case {
    const char* what;
    std::string head;
    int result;
    int new_layout;
    int head_length;
  };
  // The explicit lengths keep the NUL bytes in the strings. The literal with "abc" is split
  // because a, b and c are hex digits and would otherwise be read as part of the \x00 escape.
  const Case cases[] = {
      {"ver.2013", std::string("\x08ver.2013", 9), 1, 1, 9},
      {"other version", std::string("\x08ver.2012", 9), 0, 1, 9},
      {"longer text", std::string("\x09ver.20130", 10), 0, 1, 10},
      {"text cut by the file end", std::string("\x08ver.201", 8), 0, 1, 9},
      {"no head: data-file count first",
       std::string("\x01\x00\x03\x00"
                   "abc",
                   7),
       1, 0, 0},
      {"empty file", std::string(), 1, 0, 0},
  };
  qx::test::SettleByteOrder();
  qx::test::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("part.idx", c.head);
    TtsFile* file = TTS_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    UnitIndexFile part{};
    EXPECT_EQ(CheckVersion(file, &part), c.result) << c.what;
    EXPECT_EQ(part.new_layout, c.new_layout) << c.what;
    EXPECT_EQ(part.version_head_length, c.head_length) << c.what;
    TTS_fclose(file);
  }
}

TEST(UnitFileReaderTest, ElementsNeverStraddleARefillAndTheEndStopsLoading) {
  qx::test::SettleByteOrder();
  qx::test::TempDir dir;
  const std::string path = dir.Write("data", "abcdefghijk");  // 11 bytes
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  UnitFileReader reader{};
  // Starts at offset 1 with a buffer of 4 bytes. A 3-byte element leaves one byte over, too little
  // for the next, so the next refill starts again at that byte.
  ASSERT_EQ(InitUnitFileReader(&reader, file, 1, 4), 1);
  // Zero-filled, so the nine bytes loaded below end in a NUL for the string comparison.
  char out[16] = {};
  EXPECT_EQ(BufferLoad(out, &reader, 3, 3), 9);  // bcd | efg | hij, one refill each
  EXPECT_STREQ(out, "bcdefghij");
  EXPECT_EQ(reader.offset, 10);
  // A failed load must not use up the byte that is left: the next call still gets "k".
  EXPECT_EQ(BufferLoad(out, &reader, 2, 1), 0);  // only "k" is left
  EXPECT_EQ(BufferLoad(out, &reader, 1, 1), 1);
  EXPECT_EQ(out[0], 'k');
  EXPECT_EQ(BufferLoad(out, &reader, 1, 1), 0);
  // Back at the start there is plenty of data, so the two zeros that follow come from the element
  // size and the count, not from the file end.
  reader.offset = 0;
  EXPECT_EQ(BufferLoad(out, &reader, 5, 1), 0);  // larger than the buffer
  EXPECT_EQ(BufferLoad(out, &reader, 1, 0), 0);
  CloseUnitFileReader(&reader);
  // The file is still usable after CloseUnitFileReader, which does not close it; that is left to
  // the caller. Offset 12 lies past the 11 bytes.
  EXPECT_EQ(InitUnitFileReader(&reader, file, 12, 4), 0);  // start past the end
  TTS_fclose(file);
}

// Fixed records checked against the synthesis limits and the data files.
TEST(UnitRecordCheck, RefusesRecordsOutsideTheLimits) {
  struct Case {
    const char* what;
    std::function<void(UnitIndexEntry&)> change;
    bool accepted;
  };
  // The marks of a unit number left + right - 1: 128 + 128 - 1 = 255 is the most accepted, and one
  // more is refused. A range may end exactly at the file size, 10000 for audio and 500 for marks,
  // but not one byte later. With the offset near 2^32, a 32-bit sum of offset and length could
  // wrap to a small number and look valid.
  const Case cases[] = {
      {"valid", [](UnitIndexEntry&) {}, true},
      {"no left mark", [](UnitIndexEntry& u) { u.left_marks = 0; }, false},
      {"no right mark", [](UnitIndexEntry& u) { u.right_marks = 0; }, false},
      {"255 marks in all", [](UnitIndexEntry& u) { u.left_marks = 128, u.right_marks = 128; },
       true},
      {"256 marks in all", [](UnitIndexEntry& u) { u.left_marks = 128, u.right_marks = 129; },
       false},
      {"no compressed audio", [](UnitIndexEntry& u) { u.compressed_length = 0; }, false},
      {"audio ending at the file end",
       [](UnitIndexEntry& u) { u.audio_offset = 10000 - u.compressed_length; }, true},
      {"audio past the file end",
       [](UnitIndexEntry& u) { u.audio_offset = 10001 - u.compressed_length; }, false},
      {"audio offset near 2^32", [](UnitIndexEntry& u) { u.audio_offset = 0xFFFFFFF0; }, false},
      {"marks ending at the file end",
       [](UnitIndexEntry& u) { u.pitch_mark_offset = 500 - (u.left_marks + u.right_marks - 1); },
       true},
      {"marks past the file end",
       [](UnitIndexEntry& u) { u.pitch_mark_offset = 501 - (u.left_marks + u.right_marks - 1); },
       false},
  };
  // One size per data file, in voice-wide order; the part below has two files.
  const uint32_t audio_sizes[] = {10000, 10000};
  const uint32_t mark_sizes[] = {500, 500};
  for (UnitIndexLayout layout : {kOld, kNew}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      UnitIndexPart part = MakePart("a", "GEN", 2, 6, 40);
      // Spreads the units well inside the sizes: the last starts at 2500 in the audio and at 100
      // in the marks. This leaves unit 4, changed below, as the one that decides the result.
      for (size_t i = 0; i < part.units.size(); ++i) {
        part.units[i].audio_offset = static_cast<uint32_t>(i * 500);
        part.units[i].pitch_mark_offset = static_cast<uint32_t>(i * 20);
      }
      c.change(part.units[4]);
      // Set after the change, so that c_value stays equal to right_marks in the cases that alter
      // the mark counts.
      part.units[4].c_value = part.units[4].right_marks;
      VoiceFolder folder;
      UnitIndexOptions options;
      options.layout = layout;
      folder.WriteParts({part}, options);
      auto voice = NewVoice();
      // The load succeeds even for the bad records, as it does not apply these limits. Callers
      // have to run CheckUnitRecords after it.
      ASSERT_EQ(folder.Load(voice.get()), 1);
      qx::UnitRecordLimits limits;
      limits.audio_file_sizes = audio_sizes;
      limits.pitch_mark_file_sizes = mark_sizes;
      EXPECT_EQ(qx::CheckUnitRecords(voice.get(), limits), c.accepted ? 1 : 0);
      if (!c.accepted) {
        EXPECT_EQ(voice->failure, UnitDbFailure::kUnitRecord);
      }
    }
  }
}

TEST(UnitRecordCheck, DataFilesWithoutASizeAndCompressedLengthLimit) {
  VoiceFolder folder;
  UnitIndexPart part = MakePart("a", "GEN", 2, 3, 40);
  part.units[1].data_file = 1;
  part.units[1].compressed_length = 300;
  folder.WriteParts({part}, {});
  auto voice = NewVoice();
  ASSERT_EQ(folder.Load(voice.get()), 1);
  qx::UnitRecordLimits limits;
  EXPECT_EQ(qx::CheckUnitRecords(voice.get(), limits), 1);  // no file sizes: offsets unchecked
  // Once sizes are given, a data file without one counts as a fault: unit 1 lies in file 1, which
  // the single entry does not cover, however large that entry is.
  const uint32_t one_file[] = {1000000};
  limits.audio_file_sizes = one_file;  // data file 1 has no size
  EXPECT_EQ(qx::CheckUnitRecords(voice.get(), limits), 0);
  // Clears the sizes so that the next refusal can come from the length limit alone: 300 against
  // 299.
  limits.audio_file_sizes = {};
  limits.max_compressed_length = 299;
  EXPECT_EQ(qx::CheckUnitRecords(voice.get(), limits), 0);
}

}  // namespace
}  // namespace unit_index_test
