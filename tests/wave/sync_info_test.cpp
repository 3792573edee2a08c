// The life of a call's timing record: allocation, clearing, copying, freeing.
#include "core/wave/sync_info.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/test_language.h"
#include "wave/sync_test_util.h"

namespace qx::test::sync_info_test {
namespace {

// Exercises the timing ring by filling entries through SetWord, then clearing, copying or looking
// up neighbours and comparing fields. ExpectCleared is the shared measure of an empty record, and
// kBeforeStart is the value both cursors must have in one. Records come from AllocSyncInfo or
// AllocCallSyncInfo and are held in a SyncInfoPtr, which frees them through FreeSyncInfo. The
// length of the phone lists follows the language in force at allocation, so a ScopedLanguage has
// to be set up before the record is made.
constexpr SyncCursor kBeforeStart = {-1, 0, -1, 0, -1};

void ExpectCleared(const SyncInfo& sync, int32_t phones_per_word) {
  EXPECT_EQ(sync.word_count, 600);
  EXPECT_EQ(sync.phones_per_word, phones_per_word);
  EXPECT_EQ(sync.write_index, 0);
  EXPECT_EQ(sync.start, kBeforeStart);
  EXPECT_EQ(sync.end, kBeforeStart);
  for (int32_t w = 0; w < sync.word_count; ++w) {
    const SyncWordEntry& word = sync.words[w];
    // A null list ends this helper before the phone loop reads through it; the calling test still
    // carries on.
    ASSERT_NE(word.phones, nullptr) << "word " << w;
    EXPECT_EQ(word.phone_count, 0);
    EXPECT_EQ(word.samples, 0u);
    // The OR is 0 only when all six fields are 0, so a failure does not tell which one was left
    // set.
    EXPECT_EQ(word.text_start | word.text_end | word.sentence_start | word.sentence_end | word.sentence_words |
                  word.word_in_sentence,
              0);
    // Looks at every slot of the list although phone_count is 0, so stale phones beyond the count
    // are found too.
    for (int32_t p = 0; p < phones_per_word; ++p) {
      EXPECT_EQ(word.phones[p].samples, 0u);
      EXPECT_EQ(word.phones[p].sync_code, 0);
    }
  }
}

TEST(SyncInfoTest, AllocationGivesAClearedRingOf600WordsOf65Phones) {
  SyncInfoPtr sync = NewSyncInfo();
  ExpectCleared(*sync, 65);
}

TEST(SyncInfoTest, TheLanguageSetsThePhonesOfAWord) {
  LanguageTable korean_like = CurrentLanguage();
  korean_like.sync_phones_per_word = 42;
  // Must come before the allocation, which takes the list length from the current language.
  ScopedLanguage scoped(korean_like);
  SyncInfoPtr sync = NewSyncInfo();
  ExpectCleared(*sync, 42);
}

TEST(SyncInfoTest, InitialisationClearsAUsedRecord) {
  SyncInfoPtr sync = NewSyncInfo();
  // Words 0 and 599 are the two ends of the ring, so a clear that stops one entry short fails.
  SetWord(*sync, 0, {{1600, 7}, {800, 40}}, 3, 9);
  SetWord(*sync, 599, {{10, 1}}, 100, 120);
  // SetWord leaves the sentence fields alone, so this one is set by hand.
  sync->words[599].sentence_words = 4;
  sync->write_index = 17;
  sync->start = {5, 1, 2, 3, 4};
  sync->end = {6, 7, 8, 9, 10};
  InitSyncInfo(sync.get());
  ExpectCleared(*sync, 65);
  InitSyncInfo(nullptr);  // nothing happens
}

TEST(SyncInfoTest, CopyIsDeepAndComplete) {
  SyncInfoPtr source = NewSyncInfo();
  SetWord(*source, 0, {{1600, 7}, {800, 40}}, 3, 9);
  SetWord(*source, 599, {{10, 1}}, 100, 120);
  source->words[599].sentence_start = 90;
  source->words[599].sentence_end = 130;
  source->words[599].sentence_words = 4;
  source->words[599].word_in_sentence = 2;
  source->write_index = 17;
  source->start = {5, 1, 2, 3, 4};
  source->end = {6, 7, 8, 9, 10};

  SyncInfoPtr copy = NewSyncInfo();
  // Remembered before the copy to tell copied contents from a taken-over pointer.
  SyncPhoneEntry* own_list = copy->words[0].phones;
  CopySyncInfo(copy.get(), source.get());
  EXPECT_EQ(copy->write_index, 17);
  EXPECT_EQ(copy->word_count, 600);
  EXPECT_EQ(copy->phones_per_word, 65);
  EXPECT_EQ(copy->start, source->start);
  EXPECT_EQ(copy->end, source->end);
  EXPECT_EQ(copy->words[0].phones, own_list) << "the destination keeps its own phone lists";
  EXPECT_EQ(copy->words[0].phone_count, 2);
  EXPECT_EQ(copy->words[0].samples, 2400u);
  EXPECT_EQ(copy->words[0].phones[1].samples, 800u);
  EXPECT_EQ(copy->words[0].phones[1].sync_code, 40);
  const SyncWordEntry& last = copy->words[599];
  EXPECT_EQ(last.text_start, 100);
  EXPECT_EQ(last.text_end, 120);
  EXPECT_EQ(last.sentence_start, 90);
  EXPECT_EQ(last.sentence_end, 130);
  EXPECT_EQ(last.sentence_words, 4);
  EXPECT_EQ(last.word_in_sentence, 2);

  // The copy outlives a change of the call's record.
  SetWord(*source, 0, {{1, 2}}, 0, 0);
  // A list shared with the source would read 1 here.
  EXPECT_EQ(copy->words[0].phones[0].samples, 1600u);

  // A null on either side leaves the copy as it was, so word 0 still has its 2 phones.
  CopySyncInfo(nullptr, source.get());
  CopySyncInfo(copy.get(), nullptr);
  EXPECT_EQ(copy->words[0].phone_count, 2);
}

TEST(SyncInfoTest, CopyWritesNoMoreThanTheDestinationHolds) {
  SyncInfoPtr source = NewSyncInfo();
  // Phone p holds p + 1 samples, so slot 41 must read 42 after the copy, which shows that the
  // first 42 phones were kept.
  for (int32_t p = 0; p < 65; ++p) source->words[3].phones[p] = {static_cast<uint32_t>(p + 1), 1};
  source->words[3].phone_count = 65;
  LanguageTable korean_like = CurrentLanguage();
  korean_like.sync_phones_per_word = 42;
  // Declared outside the block so that the record outlives the scoped language; its length of 42
  // stays fixed from allocation.
  SyncInfoPtr small;
  {
    ScopedLanguage scoped(korean_like);
    small = NewSyncInfo();
  }
  CopySyncInfo(small.get(), source.get());  // the sanitizer sees any write past 42 entries
  EXPECT_EQ(small->phones_per_word, 42);
  // The count is cut along with the list; 65 would send readers past the 42 entries.
  EXPECT_EQ(small->words[3].phone_count, 42);
  EXPECT_EQ(small->words[3].phones[41].samples, 42u);
}

// A call's ring reads as a cleared ring of the language's length; a word the
// synthesis writes gets a list of its own, so writing it changes no other word.
TEST(SyncInfoTest, CallRingWritesOnlyTheWrittenWord) {
  for (const int32_t phones_per_word : {65, 42, 200}) {
    SCOPED_TRACE(phones_per_word);
    LanguageTable language = CurrentLanguage();
    language.sync_phones_per_word = phones_per_word;
    ScopedLanguage scoped(language);
    SyncInfoPtr sync(AllocCallSyncInfo());
    ASSERT_NE(sync, nullptr);
    ExpectCleared(*sync, phones_per_word);
    SetWord(*sync, 5, {{1600, 7}, {800, 40}});
    // The last slot is written directly only after SetWord has obtained word 5's own list through
    // WritableSyncPhones.
    sync->words[5].phones[phones_per_word - 1].samples = 9;
    EXPECT_EQ(sync->words[5].phones[1].samples, 800u);
    // Both neighbours of word 5 and both ends of the ring.
    for (const int32_t other : {0, 4, 6, 599}) {
      EXPECT_EQ(sync->words[other].phones[0].samples, 0u) << "word " << other;
      EXPECT_EQ(sync->words[other].phones[phones_per_word - 1].samples, 0u) << "word " << other;
    }
    // Valid words are 0 to 599; an index outside gives null and is not wrapped as WrapSyncWord
    // does.
    EXPECT_EQ(WritableSyncPhones(*sync, 600), nullptr);
    EXPECT_EQ(WritableSyncPhones(*sync, -1), nullptr);
    InitSyncInfo(sync.get());
    ExpectCleared(*sync, phones_per_word);
  }
}

// Copies between a client's record and a call's ring, either way: written
// words arrive whole, a word the source never wrote arrives cleared.
TEST(SyncInfoTest, CopyBetweenClientAndCallRecords) {
  // Client to client is left out because CopyIsDeepAndComplete covers it.
  struct Case {
    const char* name;
    bool source_is_call;
    bool destination_is_call;
  };
  for (const Case& c : {Case{"call to client", true, false}, Case{"client to call", false, true},
                        Case{"call to call", true, true}}) {
    SCOPED_TRACE(c.name);
    SyncInfoPtr source(c.source_is_call ? AllocCallSyncInfo() : AllocSyncInfo());
    SyncInfoPtr destination(c.destination_is_call ? AllocCallSyncInfo() : AllocSyncInfo());
    SetWord(*source, 3, {{1600, 7}, {800, 40}});
    // Word 4 is written in the destination alone, so the copy has to erase it, not just skip it.
    SetWord(*destination, 4, {{5, 5}});
    CopySyncInfo(destination.get(), source.get());
    EXPECT_EQ(destination->words[3].phone_count, 2);
    EXPECT_EQ(destination->words[3].phones[1].samples, 800u);
    EXPECT_EQ(destination->words[3].phones[1].sync_code, 40);
    EXPECT_EQ(destination->words[4].phone_count, 0);
    EXPECT_EQ(destination->words[4].phones[0].samples, 0u);
    EXPECT_EQ(destination->words[5].phones[0].samples, 0u);
    // The copy is the destination's own: the source changes alone.
    SetWord(*source, 3, {{1, 1}});
    EXPECT_EQ(destination->words[3].phones[0].samples, 1600u);
  }
}

// Called directly because a null unique_ptr never runs its deleter.
TEST(SyncInfoTest, FreeAcceptsNull) { FreeSyncInfo(nullptr); }

TEST(SyncInfoTest, RingNeighboursWrapAt600) {
  SyncInfoPtr sync = NewSyncInfo();
  struct Case {
    int32_t word, next, previous, wrapped;
  };
  // The index is wrapped before the step: 600 becomes 0, so its next is 1 and its previous 599,
  // while -1 becomes 599, with 0 and 598.
  for (const Case& c : {Case{0, 1, 599, 0}, Case{599, 0, 598, 599}, Case{600, 1, 599, 0}, Case{-1, 0, 598, 599}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(NextSyncWord(*sync, c.word), c.next);
    EXPECT_EQ(PreviousSyncWord(*sync, c.word), c.previous);
    EXPECT_EQ(WrapSyncWord(*sync, c.word), c.wrapped);
  }
}

TEST(SyncInfoTest, PhoneReadsStayInsideTheEntries) {
  SyncInfoPtr sync = NewSyncInfo();
  SetWordSamples(*sync, 2, {5, 6});
  sync->words[3].phone_count = 1000;  // more than a word holds
  EXPECT_EQ(SyncPhonesHeld(*sync, 2), 2);
  // The held count is the smaller of phone_count and the list length, here 65 out of 1000.
  EXPECT_EQ(SyncPhonesHeld(*sync, 3), 65);
  EXPECT_EQ(SyncPhonesHeld(*sync, 600), 0);
  EXPECT_EQ(SyncPhonesHeld(*sync, -1), 0);
  EXPECT_EQ(SyncPhoneSamples(*sync, 2, 1), 6u);
  EXPECT_EQ(SyncPhoneSamples(*sync, 2, 2), 0u) << "past the phone count";
  // Word 3 claims 1000 phones, so its count would allow index 65; only the list length rules it
  // out.
  EXPECT_EQ(SyncPhoneSamples(*sync, 3, 65), 0u) << "past the phone list";
}

}  // namespace
}  // namespace qx::test::sync_info_test
