// Test support of the Korean analyser: Korean text converted with the C
// library's codecs (the tests write Korean as UTF-8), the fixture tagger
// dictionary written into a temporary folder and loaded for a suite, and the
// tagger's read-out as "morpheme/tag" text.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger.h"
#include "lang/kor/analysis/tagger_dict.h"
#include "lib/kor_dict_writer.h"
#include "support/byte_order.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace qx::test::kor {

using namespace qx::kor;
// The tag-set function by name: the core's markup tag struct (qx::Tag) is
// visible as well where a markup header was included before this one.
using qx::kor::Tag;

// Text converted between two codes by iconv; empty when it does not convert.
inline std::string Convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in(text);
  std::string out(in.size() * 4 + 8, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  size_t in_left = in.size();
  size_t out_left = out.size();
  const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - out_left);
  return out;
}
inline std::string Johab(std::string_view utf8) { return Convert(utf8, "JOHAB", "UTF-8"); }
inline std::string Cp949(std::string_view utf8) { return Convert(utf8, "CP949", "UTF-8"); }
inline std::string FromJohab(std::string_view johab) { return Convert(johab, "UTF-8", "JOHAB"); }

// The class string the Korean preprocessor gives a Johab sentence: 'H' both
// bytes of a Hangul character, 'S' a blank, 'N' digits, 'E' letters, '.' and
// ',' punctuation, '*' anything else.
inline std::string ClassesOf(std::string_view johab) {
  std::string classes;
  for (size_t i = 0; i < johab.size(); ++i) {
    const auto byte = static_cast<uint8_t>(johab[i]);
    if ((byte & 0x80) != 0 && i + 1 < johab.size()) {
      classes += "HH";
      ++i;
    } else if (byte == ' ') {
      classes += 'S';
    } else if (byte >= '0' && byte <= '9') {
      classes += 'N';
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
      classes += 'E';
    } else if (byte == '.' || byte == '?') {
      classes += '.';
    } else if (byte == ',') {
      classes += ',';
    } else {
      classes += '*';
    }
  }
  return classes;
}

// The Korean dictionary's file names in an otherwise unchanged table.
inline const LanguageTable& KoreanTestLanguage() {
  static const LanguageTable table = [] {
    LanguageTable korean = CurrentLanguage();
    korean.code = "kor";
    korean.hash_dbs[0] = tools::kKorTaggerDictFiles;
    return korean;
  }();
  return table;
}

// Records of one channel.
struct TaggerRecords {
  std::unique_ptr<KorTaggerStruct, void (*)(KorTaggerStruct*)> tagger{CreateTaggerStruct(), FreeTaggerStruct};
  std::unique_ptr<KorTaggerResult, void (*)(KorTaggerResult*)> result{CreateTaggerResult(), FreeTaggerResult};
};

// The read-out: eojeols separated by " | ", morphemes "text/tag" joined by
// '+', text in UTF-8.
inline std::string ReadOut(const KorTaggerResult& result) {
  std::string out;
  for (int32_t e = 0; e < result.count; ++e) {
    if (e > 0) out += " | ";
    const EojeolAnalysis& analysis = result.analysis[e];
    for (int32_t m = 0; m < analysis.count; ++m) {
      if (m > 0) out += '+';
      out += FromJohab(analysis.morphs[m]);
      out += '/';
      const int index = TagIndex(analysis.tags[m]);
      out += index >= 0 ? std::string(posTags[static_cast<size_t>(index)]) : std::string("?");
    }
  }
  return out;
}

// A fixture dictionary written and loaded once for a suite, with the Korean
// file names in force: the tagger's (FixtureKorDictText) unless the suite
// names another.
template <const std::string& (*DictText)() = tools::FixtureKorDictText>
class DictionarySuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SettleByteOrder();
    language_ = new ScopedLanguage(KoreanTestLanguage());
    dir_ = new TempDir;
    std::string error;
    ASSERT_TRUE(tools::WriteKorDict(DictText(), dir_->path(), error)) << error;
    ASSERT_EQ(Kor_Tagger_Init(dir_->path().c_str()), 1);
  }
  static void TearDownTestSuite() {
    Kor_Tagger_Close();
    delete dir_;
    dir_ = nullptr;
    delete language_;
    language_ = nullptr;
  }

  // Tags a UTF-8 sentence (classes derived unless given) and reads it out;
  // on a failure the text is "failed".
  std::string TagSentence(std::string_view utf8, std::string classes = {}) {
    const std::string johab = Johab(utf8);
    if (classes.empty()) classes = ClassesOf(johab);
    if (MAT_TAG(johab.c_str(), classes.c_str(), records_.tagger.get()) != 1) return "failed";
    if (GetTextAnalysis(records_.tagger.get(), records_.result.get()) != 1) return "failed";
    return ReadOut(*records_.result);
  }

  TaggerRecords records_;
  static inline TempDir* dir_ = nullptr;
  static inline ScopedLanguage* language_ = nullptr;
};

using TaggerSuite = DictionarySuite<>;

}  // namespace qx::test::kor
