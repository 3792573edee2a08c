// Test support of unit selection: sentences built from phone names, small
// voices written with the tools' writers and loaded as the voice loader does,
// and a call's work areas.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/sentence_record.h"
#include "support/byte_order.h"
#include "core/dict/sort.h"
#include "core/prosody/break_index.h"
#include "core/prosody/synth_sentence.h"
#include "core/runtime/file_layer.h"
#include "core/select/selection_hooks.h"
#include "core/select/selection_records.h"
#include "core/unitdb/phone_class.h"
#include "core/unitdb/unit_index.h"
#include "lang/common/phone_set.h"
#include "lib/phone_class_writer.h"
#include "lib/unit_index_writer.h"
#include "support/temp_dir.h"

namespace qx::test {

// The classes a class search should keep, found the plain way: every class's
// distance (`distance(c)`), all of them sorted by the engine's sort, the
// nearest taken while there are at most `max_classes` of them and until their
// units (`member_counts`) pass `max_units`.
template <typename Distance>
std::vector<int32_t> RankedByWholeSort(int32_t max_classes, int32_t max_units, const std::vector<int32_t>& classes,
                                       const uint32_t* member_counts, Distance distance) {
  int64_t units = 0;
  for (const int32_t c : classes) units += member_counts[c];
  if (static_cast<int32_t>(classes.size()) <= max_classes && units <= max_units) return classes;
  std::vector<UnitCandidate> records(classes.size());
  std::vector<UnitCandidate*> pointers;
  for (size_t i = 0; i < classes.size(); ++i) {
    records[i].unit = classes[i];
    records[i].sort_key = distance(classes[i]);
    pointers.push_back(&records[i]);
  }
  combosort_MC(static_cast<int32_t>(pointers.size()), reinterpret_cast<void**>(pointers.data()));
  std::vector<int32_t> kept;
  units = 0;
  for (const UnitCandidate* record : pointers) {
    if (static_cast<int32_t>(kept.size()) == max_classes) break;
    kept.push_back(record->unit);
    units += member_counts[record->unit];
    if (units > max_units) break;
  }
  return kept;
}

// Code of a phone or allophone name.
inline uint8_t Ph(std::string_view name) {
  constexpr std::pair<std::string_view, uint8_t> kAllophones[] = {
      {"KV", eng::kPhoneKV}, {"PV", eng::kPhonePV}, {"TV", eng::kPhoneTV}, {"DN", eng::kPhoneDN},
      {"TN", eng::kPhoneTN}, {"TQ", eng::kPhoneTQ}, {"T1", eng::kPhoneT1}, {"TD", eng::kPhoneTD},
      {"DV", eng::kPhoneDV}, {"DJ", eng::kPhoneDJ}, {"TC", eng::kPhoneTC},
  };
  if (const uint8_t code = eng::PhoneCodeOf(name); code != 0) return code;
  for (const auto& [allophone, code] : kAllophones) {
    if (allophone == name) return code;
  }
  ADD_FAILURE() << "unknown phone " << name;
  return 0;
}

// One word of a test sentence.
struct TestWord {
  std::vector<std::string_view> phones;
  uint8_t symbol = ']';      // boundary symbol after the word
  uint16_t duration = 1000;  // every phone's predicted duration
  uint8_t emotion = 0;       // kWordEmotionMark or 0
  uint8_t break_flag = 0;    // bound closely to the next word
  std::string links;         // link mark after each phone; '0' when shorter
  uint16_t pitch = 100;      // every pitch point of the word's syllable

  TestWord& Emotion() {
    emotion = kWordEmotionMark;
    return *this;
  }
  TestWord& Bound() {
    break_flag = 1;
    return *this;
  }
  TestWord& Links(std::string marks) {
    links = std::move(marks);
    return *this;
  }
  TestWord& Duration(uint16_t d) {
    duration = d;
    return *this;
  }
  TestWord& Pitch(uint16_t p) {
    pitch = p;
    return *this;
  }
};

// A word of the given phones followed by `symbol`.
inline TestWord W(std::vector<std::string_view> phones, uint8_t symbol) {
  TestWord w;
  w.phones = std::move(phones);
  w.symbol = symbol;
  return w;
}

// A sentence of the given words, one syllable a word, with its phrases built
// from the boundary symbols.
inline qx::test::SentencePtr MakeSentence(const std::vector<TestWord>& words, uint8_t type = 5) {
  auto sentence = qx::test::NewSentence();
  sentence->word_count = static_cast<uint16_t>(words.size());
  sentence->type = type;
  int syllables = 0;
  for (size_t w = 0; w < words.size(); ++w) {
    const TestWord& spec = words[w];
    SynthWord& word = sentence->words[w];
    word.phone_count = static_cast<uint8_t>(spec.phones.size());
    for (size_t k = 0; k < spec.phones.size(); ++k) {
      word.phones[k] = Ph(spec.phones[k]);
      word.durations[k] = spec.duration;
      word.link_marks[k] = k < spec.links.size() ? static_cast<uint8_t>(spec.links[k]) : kLinkNone;
    }
    word.symbol = spec.symbol;
    word.emotion_mark = spec.emotion;
    word.break_flag = spec.break_flag;
    word.syllables = sentence->syllables + syllables;
    word.syllable_count = 1;
    SynthSyllable& syllable = sentence->syllables[syllables++];
    syllable.first_phone = 0;
    syllable.phone_count = word.phone_count;
    for (uint16_t& point : syllable.pitch_points) point = spec.pitch;
  }
  sentence->syllable_count = static_cast<uint16_t>(syllables);
  Build_PhraseStructure(sentence.get());
  return sentence;
}

// A call's work areas for a sentence.
inline std::unique_ptr<UnitSelectionWork> MakeWork(SynthSentence* sentence) {
  auto work = std::make_unique<UnitSelectionWork>();
  std::memset(work.get(), 0, sizeof(UnitSelectionWork));
  InitUnitSelectionWork(work.get(), sentence);
  return work;
}

// One database unit. The record fields identify the unit: its audio offset
// is 100 x its id in the voice (set by TestVoice).
struct TestUnit {
  PhoneContextEntry key{};
  uint8_t c = 20;                           // duration code
  std::array<uint8_t, 3> b{100, 100, 100};  // pitch at the edges and middle
  std::array<uint8_t, 3> a{50, 50, 50};
  std::array<uint16_t, 3> edge{0, 0, 0};  // cepstral row | class << 14
  bool successor = false;                 // followed by the next unit
};

// The key a unit of an exact context carries.
inline TestUnit UnitFor(const PhoneContextEntry& key) { return TestUnit{.key = key}; }

struct TestPart {
  std::string kind = "GEN";
  std::vector<TestUnit> units;
};

// Rows of the cepstral table: value (i, j) = i - j for i >= j.
inline constexpr uint16_t kCepstralRows = 64;

// A voice written to a temporary folder and loaded: unit list, classes
// built from the units, half-phone orders and both distance tables.
class TestVoice {
 public:
  explicit TestVoice(const std::vector<TestPart>& parts) {
    SettleByteOrder();
    std::vector<UnitIndexPart> index_parts;
    uint32_t id = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
      UnitIndexPart part{
          "part" + std::to_string(p), parts[p].kind, {{"data" + std::to_string(p), 0}}, {}};
      for (const TestUnit& spec : parts[p].units) {
        UnitIndexEntry u;
        u.feature_key = {
            spec.key.LL,
            spec.key.L,
            spec.key.C,
            spec.key.R,
            spec.key.RR,
            spec.key.position,
            static_cast<uint8_t>(spec.key.flags | (spec.successor ? kUnitSuccessionFlag : 0))};
        u.audio_offset = 100 * id++;
        u.left_samples = 200;
        u.right_samples = 200;
        u.compressed_length = 100;
        u.pitch_mark_offset = 10;
        u.left_marks = 2;
        u.right_marks = 2;
        u.edge_values = {80, 80, 80};
        u.edge_codes = spec.edge;
        u.a_values = spec.a;
        u.b_values = spec.b;
        u.c_value = spec.c;
        part.units.push_back(u);
      }
      index_parts.push_back(std::move(part));
    }
    std::string error;
    const std::string folder = dir_.path() + "/voice/";
    EXPECT_TRUE(
        WriteUnitIndexFiles(folder, folder + "idx/", index_parts, UnitIndexOptions{}, &error))
        << error;
    std::vector<float> values;
    for (int i = 0; i < kCepstralRows; ++i) {
      for (int j = 0; j <= i; ++j) values.push_back(static_cast<float>(i - j));
    }
    std::vector<uint8_t> table;
    EXPECT_TRUE(EncodeDistTable(kCepstralRows, values, &table, &error)) << error;
    EXPECT_TRUE(WriteDataFile(folder + "cepdist.tbl", table, &error)) << error;

    EXPECT_EQ(Read_Dist_Table(&db_.cepstral_table, (folder + "cepdist.tbl").c_str()), 1);
    EXPECT_EQ(
        Read_Total_Unit_List(&db_, (folder + "dblist.idx").c_str(), (folder + "idx/").c_str()), 1);
    EXPECT_EQ(Make_PhoneClass(&db_, (folder + "no-class.idx").c_str()), 1);
    EXPECT_EQ(Make_HalfPhoneClass(&db_, (folder + "no-classhp.idx").c_str()), 1);
    EXPECT_EQ(Make_Dist_Table(&db_), 1);
  }
  ~TestVoice() {
    Close_UnitIndex(&db_);
    Close_Dist_Table(&db_.cepstral_table);
    Close_Dist_Table(&db_.computed_table);
  }
  TestVoice(const TestVoice&) = delete;
  TestVoice& operator=(const TestVoice&) = delete;

  const UnitDatabase* get() const { return &db_; }
  UnitDatabase* mutable_db() { return &db_; }
  // The id of a unit by its audio offset.
  static int32_t IdOf(const UnitInfo& info) {
    return static_cast<int32_t>(info.audio_offset / 100);
  }
  int32_t ClassOf(int32_t unit) const { return static_cast<int32_t>(db_.units.class_index[unit]); }

 private:
  TempDir dir_;
  UnitDatabase db_{};
};

// The context of phone k of word w.
inline PhoneContextEntry Context(const SynthSentence& sentence, int w, int k) {
  return sentence.words[w].context[k];
}

// `count` copies of a unit.
inline std::vector<TestUnit> Copies(const TestUnit& unit, int count) {
  return std::vector<TestUnit>(count, unit);
}

// The units ids a target kept.
inline std::vector<int32_t> KeptUnits(const UnitSelectionWork& work, int32_t t) {
  const CandidateSet& set = work.candidate_sets[t];
  return {set.units, set.units + set.unit_count};
}

}  // namespace qx::test
