// The tagger over the fixture dictionary: sentences to morpheme and tag
// paths, compound and surname cuts, the limits that fall back to the error
// analysis, and the records' state after a failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "kor/kor_fixture.h"
#include "lang/kor/analysis/hangul_code.h"

namespace qx::test::kor::tagger_test {
namespace {

using TaggerTest = TaggerSuite;

TEST_F(TaggerTest, SentencesGiveMorphemesAndTags) {
  struct Case {
    const char* name;
    const char* sentence;
    const char* expected;
  };
  // In the expected text '+' joins the morphemes of one word, '/' comes before a tag and " | "
  // separates the words. Stems appear in their dictionary form, not as the sentence spells them.
  const Case cases[] = {
      {"a one-syllable noun", "집", "집/nc"},
      {"a vowel-final noun with ga", "학교가", "학교/nc+가/ps"},
      {"a consonant-final noun with i", "사람이", "사람/nc+이/ps"},
      {"a dropped l before n: the regular stem", "만든", "만들/vb+ㄴ/ed"},
      {"a d-irregular stem before e", "들어", "듣/vb+어/ec"},
      {"ha with a contracted e", "해", "하/vb+어/ec"},
      {"a linking vowel joins the stem to the ending", "먹으면", "먹/vb+면/ec"},
      {"a pre-analysed entry", "나는", "나/np+는/pt"},
      {"two eojeols", "사람이 만든 나라", "사람/nc+이/ps | 만들/vb+ㄴ/ed | 나라/nc"},
      {"a number between words", "학교 123 나라", "학교/nc | 123/nb | 나라/nc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TagSentence(c.sentence), c.expected) << c.name;
  }
}

TEST_F(TaggerTest, ConsonantFinalNounRefusesGa) {
  const std::string out = TagSentence("사람가");
  EXPECT_EQ(out.find("/ps"), std::string::npos) << out;
  // No '+' means the word stayed one morpheme. Which tag it gets is left open.
  EXPECT_EQ(out.find('+'), std::string::npos) << out;
}

// A stem of an irregular class changes before a vowel (듣 → 들어): written
// as it stands there it is not that stem; before a consonant it is.
TEST_F(TaggerTest, IrregularStemAsWrittenBeforeAVowel) {
  // Only the reading as this verb is excluded; what the misspelt word becomes instead is not
  // fixed.
  const std::string before_vowel = TagSentence("듣어");
  EXPECT_EQ(before_vowel.find("듣/vb"), std::string::npos) << before_vowel;
  EXPECT_EQ(TagSentence("듣다"), "듣/vb+다/ef");
}

TEST_F(TaggerTest, UnknownNounBeforeAParticle) {
  const std::string out = TagSentence("부산에");
  const std::string noun = "부산/";
  // Has to stop the test on failure, because the substr below throws if the text is shorter than
  // the noun.
  ASSERT_EQ(out.substr(0, noun.size()), noun) << out;
  const std::string tag = out.substr(noun.size(), 2);
  // The noun is not in the dictionary, so several noun classes are acceptable, but the particle
  // after it has to be exact.
  EXPECT_TRUE(tag == "na" || tag == "ns" || tag == "nc" || tag == "nr") << out;
  EXPECT_EQ(out.substr(noun.size() + 2), "+에/pa") << out;
}

// An unknown two-syllable word before "l_L" after a vowel is a candidate of
// each noun class, linked to the particle.
TEST_F(TaggerTest, UnknownWordCandidates) {
  KorTaggerStruct& r = *records_.tagger;
  // Set by hand because PreMorphAn is called directly here and not through MAT_TAG.
  r.reading_top = -1;
  ASSERT_EQ(PreMorphAn("ceLsul_L", &r), 1);
  std::string classes;
  for (int32_t c = 0; c < r.cand_count; ++c) {
    const MorphCand& cand = r.cands[c];
    if (std::strcmp(cand.text, "ceLsu") != 0 || cand.start != 0) continue;
    // right holds indices into cands and ends with a negative one. This check comes first because
    // the value is used as an index next.
    ASSERT_GE(cand.right[0], 0);
    EXPECT_STREQ(r.cands[cand.right[0]].text, "l_L");
    // An unknown word has no dictionary frequency, so its candidates carry a neutral 0.
    EXPECT_EQ(cand.prob, 0.0);
    classes += std::string(posTags[static_cast<size_t>(TagIndex(cand.tag))]) + " ";
  }
  // The noun classes first; others as their ending syllables allow.
  EXPECT_EQ(classes.substr(0, 12), "na ns nc nr ");
}

TEST_F(TaggerTest, BoundaryStrings) {
  struct Case {
    const char* name;
    const char* sentence;
    std::string classes;  // empty: derived
    const char* boundary;
  };
  // A boundary string has one character for each byte of the word, and a '1' on the last byte
  // before a cut. A two-syllable surname takes bytes 0 to 3, so its mark is at index 3; a
  // one-syllable surname has it at index 1. The classes also go by bytes, hence six 'M' for three
  // syllables.
  const Case cases[] = {
      {"two two-syllable nouns are cut", "대학병원", "", "00010000"},
      {"a noun and a particle are not", "학교가", "", "000000"},
      {"a two-syllable surname", "남궁민", "MMMMMM", "000100"},
      {"a one-syllable surname", "김민수", "MMMMMM", "010000"},
      {"digits: one mark a byte", "123", "", "000"},
  };
  for (const Case& c : cases) {
    const std::string johab = Johab(c.sentence);
    const std::string classes = c.classes.empty() ? ClassesOf(johab) : c.classes;
    // The order is fixed: MAT_TAG builds the lattice in the tagger record, and GetTextAnalysis
    // reads the best path from there into the result.
    ASSERT_EQ(MAT_TAG(johab.c_str(), classes.c_str(), records_.tagger.get()), 1) << c.name;
    ASSERT_EQ(GetTextAnalysis(records_.tagger.get(), records_.result.get()), 1) << c.name;
    ASSERT_EQ(records_.result->count, 1) << c.name;
    EXPECT_STREQ(records_.result->analysis[0].boundary, c.boundary) << c.name;
  }
}

// Every analysis of a following word can be reached from the word before
// it, not only the one whose candidate was made last.
TEST_F(TaggerTest, EveryFirstMorphemeOfAWordIsReached) {
  const std::string johab = Johab("학교가 사람가");
  ASSERT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), 1);
  const KorTaggerStruct& r = *records_.tagger;
  int second_word = 0;
  // Leaves out the first and the last node.
  for (int32_t n = 1; n + 1 < r.node_count; ++n) {
    // The first word is three syllables, 6 bytes, and the space is one more, so the second word
    // starts at byte 7.
    if (r.nodes[n].run_start == 7) {
      ++second_word;
      EXPECT_TRUE(r.nodes[n].reached) << n << " " << r.nodes[n].text;
    }
  }
  // With a single analysis of the second word, the loop could not tell whether the others are
  // reached.
  EXPECT_GT(second_word, 1);
}

TEST_F(TaggerTest, LimitsFallBackToTheErrorAnalysis) {
  std::string eojeols_101;
  for (int i = 0; i < 101; ++i) eojeols_101.append(i > 0 ? " " : "").append("나라");
  std::string readings_41;
  for (int i = 0; i < 41; ++i) readings_41.append(i > 0 ? " " : "").append("국물");
  // Drops the last word with its space; strlen counts the UTF-8 bytes, which is the encoding of
  // this string.
  std::string readings_40 = readings_41.substr(0, readings_41.size() - std::strlen(" 국물"));
  // Filled until one more word would reach 700 bytes in Johab. A word and its space take 3 bytes
  // there, so this ends at 698, and the word added in the case below makes 701.
  std::string bytes_700;
  while (Johab(bytes_700 + " 집").size() < 700) bytes_700 += bytes_700.empty() ? "집" : " 집";
  std::string run_61;  // 31 syllables in one run: 62 bytes
  for (int i = 0; i < 31; ++i) run_61 += "가";
  struct Case {
    const char* name;
    std::string sentence;
    bool tags;
    bool reads_out;
    int32_t error_eojeols;
  };
  // The limits strike at different stages. With 101 words the tagging succeeds and only the
  // read-out fails; with 41 readings, too many bytes or too long a run the tagging fails and the
  // read-out has to fail after it. The error analysis stops at 100 words, so the text of 701
  // bytes, which has 234, gives 100 as well.
  const Case cases[] = {
      {"101 eojeols", eojeols_101, true, false, 100},
      {"41 readings", readings_41, false, false, 41},
      {"40 readings", readings_40, true, true, 40},
      {"700 bytes", bytes_700 + " 집", false, false, 100},
      {"a run over 60 bytes", run_61, false, false, 1},
  };
  for (const Case& c : cases) {
    const std::string johab = Johab(c.sentence);
    EXPECT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), c.tags ? 1 : -1) << c.name;
    EXPECT_EQ(GetTextAnalysis(records_.tagger.get(), records_.result.get()), c.reads_out ? 1 : -1) << c.name;
    // Only a failed read-out goes on to the error analysis, so error_eojeols is not looked at for
    // a case that reads out.
    if (c.reads_out) continue;
    ASSERT_EQ(GetErrorTa(records_.tagger.get(), records_.result.get(), johab.c_str()), 1) << c.name;
    ASSERT_EQ(records_.result->count, c.error_eojeols) << c.name;
    for (int32_t e = 0; e < records_.result->count; ++e) {
      const EojeolAnalysis& analysis = records_.result->analysis[e];
      // In the error analysis each word is one morpheme with the tag "nr" and has no cut, so its
      // boundary is as many '0' as the morpheme has bytes.
      ASSERT_EQ(analysis.count, 1) << c.name;
      EXPECT_EQ(analysis.tags[0], Tag("nr")) << c.name;
      EXPECT_EQ(std::string(analysis.boundary), std::string(std::strlen(analysis.morphs[0]), '0')) << c.name;
    }
  }
}

TEST_F(TaggerTest, ErrorAnalysisOfThreeWords) {
  const std::string johab = Johab("사람 학교 나라");
  ASSERT_EQ(GetErrorTa(records_.tagger.get(), records_.result.get(), johab.c_str()), 1);
  EXPECT_EQ(ReadOut(*records_.result), "사람/nr | 학교/nr | 나라/nr");
  EXPECT_STREQ(records_.result->analysis[1].boundary, "0000");
  // The written word is kept beside its analysis, in Johab.
  EXPECT_EQ(FromJohab(records_.result->eojeol[2]), "나라");
}

// A word longer than a morpheme slot is cut at a character's end.
TEST_F(TaggerTest, ErrorAnalysisBoundsLongWords) {
  std::string word;
  for (int i = 0; i < 35; ++i) word += "가";
  const std::string johab = Johab(word) + " 1";
  ASSERT_EQ(GetErrorTa(records_.tagger.get(), records_.result.get(), johab.c_str()), 1);
  ASSERT_EQ(records_.result->count, 2);
  // 35 syllables are 70 bytes, and 60 of them fit, which is 30 whole syllables.
  EXPECT_EQ(std::strlen(records_.result->analysis[0].morphs[0]), 60u);
  EXPECT_EQ(std::strlen(records_.result->analysis[0].boundary), 60u);
  // The 10 bytes that were cut off are skipped and do not become a word of their own.
  EXPECT_STREQ(records_.result->analysis[1].morphs[0], "1");
}

// A read-out needs a tagging that succeeded: neither a fresh record nor one
// whose last tagging failed gives the stale lattice.
TEST_F(TaggerTest, ReadOutNeedsASuccessfulTagging) {
  TaggerRecords fresh;
  EXPECT_EQ(GetTextAnalysis(fresh.tagger.get(), fresh.result.get()), -1);
  const std::string good = Johab("학교가");
  ASSERT_EQ(MAT_TAG(good.c_str(), ClassesOf(good).c_str(), records_.tagger.get()), 1);
  std::string long_text(700, 'a');
  // Fails on its length alone: the classes match the text byte for byte. The lattice of the good
  // sentence before it must then no longer be readable.
  EXPECT_EQ(MAT_TAG(long_text.c_str(), std::string(700, 'E').c_str(), records_.tagger.get()), -1);
  EXPECT_EQ(GetTextAnalysis(records_.tagger.get(), records_.result.get()), -1);
  // A read-out cuts the text: a second one without a new tagging fails too.
  ASSERT_EQ(MAT_TAG(good.c_str(), ClassesOf(good).c_str(), records_.tagger.get()), 1);
  EXPECT_EQ(GetTextAnalysis(records_.tagger.get(), records_.result.get()), 1);
  EXPECT_EQ(GetTextAnalysis(records_.tagger.get(), records_.result.get()), -1);
}

TEST_F(TaggerTest, MorphemeCandidates) {
  KorTaggerStruct& r = *records_.tagger;
  r.reading_top = -1;
  // A one-syllable dictionary noun: the end, the noun and the start candidate.
  ASSERT_EQ(PreMorphAn("jiB", &r), 1);
  ASSERT_EQ(r.cand_count, 3);
  // Candidates are made from the end of the word to its start, so the end is at index 0 and the
  // start is last.
  EXPECT_EQ(r.cands[0].tag, Tag("FIN"));
  EXPECT_STREQ(r.cands[1].text, "jiB");
  EXPECT_EQ(r.cands[2].tag, Tag("INI"));
  EXPECT_EQ(r.cands[2].reach, r.end_position);
  // After a consonant-final noun "ga" gets no candidate joined to the noun;
  // "i" does.
  const auto noun_joined_to = [&r](const char* particle) {
    // Works on whatever PreMorphAn left in the record, so it speaks of the latest call only. It
    // follows the right links of each candidate "salaM" up to the negative end mark.
    for (int32_t c = 0; c < r.cand_count; ++c) {
      if (std::strcmp(r.cands[c].text, "salaM") != 0) continue;
      for (int32_t k = 0; r.cands[c].right[k] >= 0; ++k) {
        if (std::strcmp(r.cands[r.cands[c].right[k]].text, particle) == 0) return true;
      }
    }
    return false;
  };
  ASSERT_EQ(PreMorphAn("salaMga", &r), 1);
  EXPECT_FALSE(noun_joined_to("ga"));
  ASSERT_EQ(PreMorphAn("salaMi", &r), 1);
  EXPECT_TRUE(noun_joined_to("i"));
}

TEST_F(TaggerTest, IrregularStems) {
  struct Case {
    const char* kimmo;
    const char* stem;
    char irr;
  };
  // The surface form, the stem it must be traced back to and the class that stem carries. "d_Le"
  // has 'L' where the dictionary has 'D', and this is the one of the three with a class other than
  // '0'.
  const Case cases[] = {{"maNd_N", "maNd_L", '0'}, {"d_Le", "d_D", 'd'}, {"h8", "ha", '0'}};
  KorTaggerStruct& r = *records_.tagger;
  for (const Case& c : cases) {
    r.reading_top = -1;
    ASSERT_EQ(PreMorphAn(c.kimmo, &r), 1) << c.kimmo;
    bool found = false;
    // The start candidate is the last one made, so its right links lead to the first morphemes of
    // the word. One match is enough, as other analyses may stand beside it.
    for (int32_t k = 0; r.cands[r.cand_count - 1].right[k] >= 0; ++k) {
      const MorphCand& first = r.cands[r.cands[r.cand_count - 1].right[k]];
      if (std::strcmp(first.text, c.stem) == 0 && first.tag == Tag("vb") && first.irr == c.irr) found = true;
    }
    EXPECT_TRUE(found) << c.kimmo;
  }
}

TEST_F(TaggerTest, ReadingsArePushed) {
  const std::string johab = Johab("국물");
  // The readings are collected while tagging, so this call has to come before FindRead.
  ASSERT_EQ(MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records_.tagger.get()), 1);
  char reading[62];
  ASSERT_EQ(FindRead("guGmuL", reading, records_.tagger.get()), 1);
  char triples[kHanTextSize];
  ASSERT_GT(jh2syllable(Johab("궁물").c_str(), triples, sizeof triples), 0);
  EXPECT_STREQ(reading, triples);
  // This word has no reading, which FindRead reports as -1.
  EXPECT_EQ(FindRead("salaM", reading, records_.tagger.get()), -1);
}

TEST_F(TaggerTest, ClassesOfTheTextAlone) {
  struct Case {
    const char* text;
    const char* classes;
  };
  // A comma or point between digits counts as part of the number. Letters after a number are '@'
  // only if all of them together are a unit: "kg" is one, while "kgs" is not and falls back to
  // plain 'E' for each letter.
  const Case cases[] = {
      {"1,000", "NNNNN"}, {"3.5", "NNN"}, {"5kg", "N@@"}, {"5kgs", "NEEE"}, {"...", "***"}, {"a (b)", "ESOEC"},
  };
  KorTaggerStruct& r = *records_.tagger;
  for (const Case& c : cases) {
    ASSERT_EQ(MAT(c.text, &r), 1) << c.text;
    // Takes as many classes as the text has bytes, one for each.
    EXPECT_EQ(std::string(r.classes, std::strlen(c.text)), c.classes) << c.text;
  }
}

using TaggerConcurrencyTest = TaggerSuite;

// Channels tag at once, each with its own records, over the one dictionary.
TEST_F(TaggerConcurrencyTest, ChannelsShareTheDictionary) {
  const char* sentences[] = {"사람이 만든 나라", "들어 해 먹으면", "부산에 대학병원", "국물 나는"};
  std::vector<std::string> expected;
  // The expected texts come from the same sentences tagged one at a time, before a thread starts.
  for (const char* sentence : sentences) expected.push_back(TagSentence(sentence));
  std::vector<std::thread> threads;
  // One counter for each thread, so no two threads write the same element, and the comparison is
  // made on the main thread.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop goes on changing it. The rest is shared by reference
    // and only read, apart from each thread's own counter.
    threads.emplace_back([&, t] {
      TaggerRecords records;
      for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < expected.size(); ++i) {
          const std::string johab = Johab(sentences[i]);
          // The order of the conditions matters: the read-out runs only after a tagging that
          // succeeded, and the text is compared only after a read-out that did.
          if (MAT_TAG(johab.c_str(), ClassesOf(johab).c_str(), records.tagger.get()) != 1 ||
              GetTextAnalysis(records.tagger.get(), records.result.get()) != 1 ||
              ReadOut(*records.result) != expected[i]) {
            ++mismatches[static_cast<size_t>(t)];
          }
        }
      }
    });
  }
  // The threads use variables of this function, so they must end before it does and before the
  // counters are read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace qx::test::kor::tagger_test
