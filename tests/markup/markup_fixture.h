// A fixture for the markup tests: a call's filter state with the compiled
// attribute patterns, the test language with converter doubles, and readers
// of the results of one filtered text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/runtime/memory.h"
#include "fuzz/markup_harness.h"
#include "support/test_language.h"

namespace qx::test {

// A point of a ProsodyPT list.
using Point = std::pair<int32_t, int32_t>;  // position, value

class MarkupTest : public ::testing::Test {
 protected:
  explicit MarkupTest(const LanguageTable& language = fuzz::WithConverterDoubles(CurrentLanguage()))
      : language_(language), scoped_(language_) {}

  // The filtered text of `text` (empty when there is none).
  std::string Filter(const std::string& text, uint8_t highlight_type = 0) {
    call()->highlight_type = highlight_type;
    char* filtered = InitialTextProcess(call(), text.c_str(), 0, 0);
    filtered_ = filtered != nullptr;
    std::string result = filtered != nullptr ? std::string(filtered) : std::string();
    ExternFree(filtered);
    length_ = static_cast<int32_t>(result.size());
    return result;
  }

  // Runs one filter in both passes over `text` as the first filter of a
  // chain (its input maps are the identity) and returns its output.
  std::string RunFilter(const std::string& text, TextFilter filter) {
    TextFilterMaps* m = call()->maps;
    FreeTextFilterMaps(m);
    const auto n = static_cast<int32_t>(text.size());
    SetIdentityMap(&m->map, n);
    m->source_length = n;
    auto* copy = static_cast<char*>(ExternMalloc(n + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    char* out = do_text_filtering(call(), copy, filter);
    std::string result(out);
    ExternFree(out);
    length_ = static_cast<int32_t>(result.size());
    return result;
  }

  bool filtered() const { return filtered_; }

  std::vector<int32_t> StartMap() const {
    std::vector<int32_t> map;
    for (int32_t i = 0; i < length_; ++i) map.push_back(MapSpanAt(maps()->map, i).start);
    return map;
  }
  std::vector<int32_t> EndMap() const {
    std::vector<int32_t> map;
    for (int32_t i = 0; i < length_; ++i) map.push_back(MapSpanAt(maps()->map, i).end);
    return map;
  }
  std::vector<int32_t> CharacterMap() const {
    std::vector<int32_t> map;
    for (int32_t i = 0; i < maps()->source_length; ++i) map.push_back(CharacterIndex(*maps(), i));
    return map;
  }

  std::vector<Point> Points(int32_t kind) const {
    const ProsodyPT& list = call()->markup->prosody_points[kind];
    std::vector<Point> points;
    for (int32_t i = 0; i < list.count; ++i) points.emplace_back(list.positions[i], list.values[i]);
    return points;
  }

  const MarkArray& Marks() const { return *call()->markup->mark_array; }

  FilterCall* call() const { return const_cast<fuzz::MarkupHarness&>(harness_).call(); }
  const TextFilterMaps* maps() const { return call()->maps; }

  LanguageTable language_;
  ScopedLanguage scoped_;
  fuzz::MarkupHarness harness_;
  bool filtered_ = false;
  int32_t length_ = 0;
};

// The codes as strings, for building expected filtered texts.
inline const std::string kRegion = MarkupRegionStartCode;
inline const std::string kPoint = MarkupPointCode;
inline const std::string kSentenceBreak = MarkupSentenceBreakCode;
inline const std::string kEmotion = MarkupEmotionCode;

// A SayAsTag as the converter doubles write it.
inline std::string SayAs(char kind, const std::string& body) {
  return std::string("<") + SayAsMarker + kind + ">" + body + "</" + SayAsMarker + ">";
}

}  // namespace qx::test
