#include "core/api/call_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "api/installed_voice.h"
#include "core/api/front_end_hooks.h"
#include "core/runtime/memory.h"
#include "core/select/selection_records.h"
#include "core/wave/sync_info.h"
#include "support/test_language.h"

namespace qx::test::call_record_test {
namespace {

// The per-call preprocessor record of the language doubles: it logs what
// the call record hands it.
struct FakeSentence {
  void* dictionary = nullptr;
  int32_t parenthesis = -100;
  int32_t reading_rule = -100;
  bool marked_loaded = false;
  std::string order;  // one letter per hook, in calling order
};

std::atomic<int> g_sentences_alive{0};
bool g_refuse_sentence = false;

void* CreateSentence() {
  if (g_refuse_sentence) return nullptr;
  ++g_sentences_alive;
  return new FakeSentence;
}
void FreeSentence(void* sentence) {
  --g_sentences_alive;
  delete static_cast<FakeSentence*>(sentence);
}
void AttachDict(void* sentence, void* dictionary) {
  auto* s = static_cast<FakeSentence*>(sentence);
  s->dictionary = dictionary;
  s->order += 'A';
}
void SetParenthesis(void* sentence, int32_t number) {
  auto* s = static_cast<FakeSentence*>(sentence);
  s->parenthesis = number;
  s->order += 'P';
}
void SetReadingRule(void* sentence, int32_t rule) {
  auto* s = static_cast<FakeSentence*>(sentence);
  s->reading_rule = rule;
  s->order += 'R';
}
void SetLoadUserDic(void* sentence) {
  auto* s = static_cast<FakeSentence*>(sentence);
  s->marked_loaded = true;
  s->order += 'L';
  if (s->dictionary != nullptr) ++static_cast<FakeUserDict*>(s->dictionary)->load_marks;
}

constexpr FrontEndHooks kPreprocessor{
    .create_tpp_sent = CreateSentence,
    .free_tpp_sent = FreeSentence,
    .attach_user_dict = AttachDict,
    .set_parenthesis_char_number = SetParenthesis,
    .set_english_reading_rule = SetReadingRule,
    .set_load_user_dic = SetLoadUserDic,
};

LanguageTable WithPreprocessor() {
  LanguageTable table = BuiltInLanguage();
  table.front_end_hooks = &kPreprocessor;
  return table;
}

class CallRecordTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (VariableTIB* call : calls_) DestroyVariableTIB(call);
  }

  VariableTIB* Start(int32_t dict_slot = 0, int32_t speaker = 0) {
    uint16_t success = 7;
    VariableTIB* call = CreateVariableTIB(&success, dict_slot, speaker);
    EXPECT_EQ(success, call != nullptr ? 1 : 0);
    if (call != nullptr) calls_.push_back(call);
    return call;
  }

  void Finish(VariableTIB* call) {
    calls_.erase(std::remove(calls_.begin(), calls_.end(), call), calls_.end());
    EXPECT_EQ(DestroyVariableTIB(call), 1);
  }

  InstalledCommon common_;
  InstalledVoice voice0_{0, &common_.common()};
  InstalledVoice voice2_{2, &common_.common()};
  std::vector<VariableTIB*> calls_;
};

TEST_F(CallRecordTest, NewRecordStartsWithItsDefaultsInItsSlot) {
  VariableTIB* call = Start(0, 2);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->speaker, 2);
  EXPECT_EQ(call->channel, 0u);
  EXPECT_EQ(TIB_Mvariable[2][0], call);
  EXPECT_EQ(call->cursor.text, nullptr);
  EXPECT_EQ(call->run_mode, 4);
  EXPECT_EQ(call->report_mode, 0);
  EXPECT_EQ(call->wave.lip_sync_log, nullptr);
  EXPECT_EQ(call->cursor.end_of_text, 0);
  EXPECT_EQ(call->emphasis_state, 0);
  EXPECT_EQ(call->cursor.first_sentence, 1);
  EXPECT_EQ(call->wave.unit_info_mode, 0);
  EXPECT_EQ(call->call_pause, -1);
  EXPECT_EQ(call->cursor.final_pause, -1);
  EXPECT_EQ(call->wave.last_mark, -1);
  EXPECT_EQ(call->wave.output_samples, 0);
  for (uint8_t flag : call->markup.open_container) EXPECT_EQ(flag, 0);

  // The two output nodes point at each other, numbered 0 and 1, with a
  // whole chunk of buffer each: node 1's made on its first use, then kept.
  OutputQueueNode* node0 = call->output_nodes[0];
  OutputQueueNode* node1 = call->output_nodes[1];
  ASSERT_NE(node0, nullptr);
  ASSERT_NE(node1, nullptr);
  EXPECT_EQ(node0->number, 0u);
  EXPECT_EQ(node1->number, 1u);
  EXPECT_EQ(node0->next, node1);
  EXPECT_EQ(node1->next, node0);
  ASSERT_NE(node0->buffer, nullptr);
  EXPECT_EQ(node1->buffer, nullptr);
  const std::span<uint8_t> scratch = qx::OutputScratch(*call);
  ASSERT_EQ(scratch.size(), static_cast<size_t>(kOutputBufferSize));
  EXPECT_EQ(scratch.data(), node1->buffer);
  EXPECT_EQ(qx::OutputScratch(*call).data(), scratch.data());
  node0->buffer[kOutputBufferSize - 1] = 1;
  scratch.back() = 1;
}

TEST_F(CallRecordTest, TheLanguagesSentenceRecordComesWithEveryCall) {
  VariableTIB* without = Start();
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(without->language_sentence, nullptr) << "a language that keeps none gets none";

  LanguageTable table = BuiltInLanguage();
  table.sentence_record_size = 3000;
  ScopedLanguage scoped(table);
  VariableTIB* call = Start();
  ASSERT_NE(call, nullptr);
  ASSERT_NE(call->language_sentence, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(call->language_sentence);
  EXPECT_TRUE(std::all_of(bytes, bytes + 3000, [](uint8_t b) { return b == 0; })) << "cleared";
  Finish(call);  // the sanitizer build sees a record not freed with its call
}

// What a text leaves in a record and its parts is gone when the record of
// the ended call serves the voice's next call: it starts as a new one.
TEST_F(CallRecordTest, AnEndedCallsRecordServesTheVoicesNextCallAsANewOne) {
  VariableTIB* first = Start(0, 2);
  ASSERT_NE(first, nullptr);
  first->cursor.end_of_text = 1;
  first->cursor.first_sentence = 0;
  first->emphasis_state = 5;
  first->call_pause = 300;
  first->word_prosody.pitch[4] = 130;
  first->wave.held_samples = static_cast<int16_t*>(ExternMalloc(4 * sizeof(int16_t)));
  first->wave.held_capacity = 4;
  int16_t* const held = first->wave.held_samples;
  first->wave.tail_length = 3;
  first->sentence->word_count = 4;
  first->sentence->words[3].phone_count = 2;
  first->sentence->current_phrase = 1;
  qx::ReserveSentenceSyllables(first->sentence, 300);
  first->sentence->syllables[299].stress = 1;
  const SynthWord* const words = first->sentence->words;
  const SynthSyllable* const syllables = first->sentence->syllables;
  first->selection = ReserveTargets(nullptr, 40, first->sentence);
  first->selection->target_count = 12;
  first->selection->best_path[5] = 3;
  first->selection->candidate_sets[39].unit_count = 8;
  first->wave.sync_info->write_index = 9;
  qx::WritableSyncPhones(*first->wave.sync_info, 2)[1].samples = 77;
  SyncInfo* const sync = first->wave.sync_info;
  OutputQueueNode* const node0 = first->output_nodes[0];
  OutputQueueNode* const node1 = first->output_nodes[1];
  Finish(first);
  EXPECT_EQ(g_spare_call_count[2], 1);

  VariableTIB* next = Start(0, 2);
  ASSERT_EQ(next, first) << "the kept record";
  EXPECT_EQ(g_spare_call_count[2], 0);
  EXPECT_EQ(TIB_Mvariable[2][0], next);
  EXPECT_EQ(next->cursor.end_of_text, 0);
  EXPECT_EQ(next->cursor.first_sentence, 1);
  EXPECT_EQ(next->emphasis_state, 0);
  EXPECT_EQ(next->call_pause, -1);
  EXPECT_EQ(next->run_mode, 4);
  EXPECT_EQ(next->word_prosody.pitch[4], 0);
  EXPECT_EQ(next->wave.held_samples, held) << "the held unit samples' room is kept";
  EXPECT_EQ(next->wave.held_capacity, 4);
  EXPECT_EQ(next->wave.tail_length, 0);

  // The sentence is cleared up to the per-word arrays, which it points at;
  // it keeps its word and syllable blocks, cleared.
  const SynthSentence& sentence = *next->sentence;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&sentence);
  const auto zero = [](const void* from, size_t size) {
    const auto* start = static_cast<const uint8_t*>(from);
    return std::all_of(start, start + size, [](uint8_t b) { return b == 0; });
  };
  EXPECT_TRUE(zero(bytes, offsetof(SynthSentence, words)));
  const size_t after_blocks = offsetof(SynthSentence, syllable_capacity) + sizeof sentence.syllable_capacity;
  EXPECT_TRUE(zero(bytes + after_blocks, offsetof(SynthSentence, pause) - after_blocks));
  EXPECT_EQ(sentence.words, words);
  EXPECT_EQ(sentence.syllables, syllables);
  ASSERT_GE(sentence.word_capacity, 4);
  ASSERT_GE(sentence.syllable_capacity, 300);
  EXPECT_TRUE(zero(sentence.words, sentence.word_capacity * sizeof(SynthWord)));
  EXPECT_TRUE(zero(sentence.syllables, sentence.syllable_capacity * sizeof(SynthSyllable)));
  EXPECT_EQ(sentence.pause, next->word_prosody.pause);
  EXPECT_EQ(sentence.emotion, next->word_prosody.emotion);

  // The unit-selection work keeps its room, cleared.
  ASSERT_NE(next->selection, nullptr);
  EXPECT_EQ(next->selection->target_capacity, 40);
  EXPECT_EQ(next->selection->sentence, next->sentence);
  EXPECT_EQ(next->selection->target_count, 0);
  EXPECT_EQ(next->selection->best_path[5], 0);
  EXPECT_EQ(next->selection->candidate_sets[39].unit_count, 0);

  // The timing ring and the output buffers are the same, the ring cleared.
  EXPECT_EQ(next->wave.sync_info, sync);
  EXPECT_EQ(sync->write_index, 0);
  EXPECT_EQ(sync->words[2].phones[1].samples, 0u);
  EXPECT_EQ(next->output_nodes[0], node0);
  EXPECT_EQ(next->output_nodes[1], node1);
  EXPECT_EQ(node0->next, node1);
  EXPECT_EQ(node1->next, node0);
}

// A voice keeps at most kSpareCallRecords records; the others are freed with
// their calls, and the kept ones go when the voice does.
TEST_F(CallRecordTest, AVoiceKeepsAFewRecordsOnly) {
  std::vector<VariableTIB*> held;
  for (int32_t i = 0; i < kSpareCallRecords + 5; ++i) held.push_back(Start());
  for (VariableTIB* call : held) Finish(call);
  EXPECT_EQ(g_spare_call_count[0], kSpareCallRecords);
  EXPECT_EQ(g_spare_call_count[2], 0) << "each voice its own";
  // The kept records serve the next calls, the most recent first.
  EXPECT_EQ(Start(), held[kSpareCallRecords - 1]);
  DropSpareCalls(0);
  EXPECT_EQ(g_spare_call_count[0], 0);
  EXPECT_NE(Start(), nullptr);
}

// The language's sentence record of a kept record has the size of the
// language in force when the record serves a call.
TEST_F(CallRecordTest, AKeptRecordTakesTheSentenceRecordOfTheLanguageInForce) {
  Finish(Start());
  LanguageTable table = BuiltInLanguage();
  table.sentence_record_size = 3000;
  {
    ScopedLanguage scoped(table);
    VariableTIB* call = Start();
    ASSERT_NE(call, nullptr);
    ASSERT_NE(call->language_sentence, nullptr);
    EXPECT_EQ(call->language_sentence_size, 3000u);
    static_cast<uint8_t*>(call->language_sentence)[2999] = 1;
    Finish(call);
    call = Start();
    ASSERT_NE(call->language_sentence, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(call->language_sentence)[2999], 0) << "cleared";
    Finish(call);
  }
  VariableTIB* call = Start();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->language_sentence, nullptr);
  EXPECT_EQ(call->language_sentence_size, 0u);
}

TEST_F(CallRecordTest, DestroyFreesTheSlotForTheNextCall) {
  VariableTIB* first = Start();
  VariableTIB* second = Start();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->channel, 1u);
  Finish(first);
  EXPECT_EQ(TIB_Mvariable[0][0], nullptr);
  EXPECT_EQ(TIB_Mvariable[0][1], second);
  VariableTIB* third = Start();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->channel, 0u);  // the first free slot
  EXPECT_EQ(DestroyVariableTIB(nullptr), 0);
}

TEST_F(CallRecordTest, SlotsRunOutAtTheChannelLimitOfTheVoiceOnly) {
  for (int32_t i = 0; i < kChannelLimit; ++i) ASSERT_NE(Start(), nullptr) << i;
  EXPECT_EQ(Start(), nullptr);           // the 1025th call of voice 0
  EXPECT_NE(Start(0, 2), nullptr);       // voice 2 still starts calls
  Finish(calls_[100]);
  VariableTIB* again = Start();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->channel, 100u);

  // A lower channel limit leaves the slots above it unused.
  voice2_.voice().channel_limit = 1;
  EXPECT_EQ(Start(0, 2), nullptr);
}

TEST_F(CallRecordTest, NoCallStartsOnAVoiceThatIsNotLoaded) {
  EXPECT_EQ(Start(0, 1), nullptr);
  EXPECT_EQ(Start(0, -1), nullptr);
  EXPECT_EQ(Start(0, kMaxSpeakerCount), nullptr);
  // A voice that is being unloaded (its load flag already cleared) takes no
  // new call either.
  DBLoadFlag_Mfixed[0] = 0;
  EXPECT_EQ(Start(0, 0), nullptr);
  DBLoadFlag_Mfixed[0] = 1;
}

TEST_F(CallRecordTest, AttachesTheNamedDictionaryOrFallsBackToSlotZero) {
  FakeUserDict default_dict;
  FakeUserDict named;
  UserDict[0] = &default_dict;
  UserDict[5] = &named;
  UserDict[6] = kUserDictLoading;

  struct Case {
    int32_t slot;
    void* expected;
  };
  const Case cases[] = {
      {5, &named},                 // the named slot
      {0, &default_dict},          // slot 0 itself
      {7, &default_dict},          // an empty slot
      {6, &default_dict},          // a slot still loading holds no dictionary
      {-1, &default_dict},         // out of range
      {kUserDictSlotCount, &default_dict},
  };
  for (const Case& c : cases) {
    VariableTIB* call = Start(c.slot);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->user_dict, c.expected) << "slot " << c.slot;
  }

  UserDict[0] = nullptr;
  VariableTIB* call = Start(7);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->user_dict, nullptr);
  UserDict[0] = kUserDictLoading;
  call = Start(7);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->user_dict, nullptr);
}

TEST_F(CallRecordTest, PreprocessorRecordGetsDictionaryAndTextOptions) {
  const LanguageTable table = WithPreprocessor();
  ScopedLanguage language(table);
  FakeUserDict dict;
  UserDict[3] = &dict;
  common_.common().parenthesis_char_number = 9;
  common_.common().english_reading_rule = 4;

  VariableTIB* call = Start(3);
  ASSERT_NE(call, nullptr);
  ASSERT_NE(call->preprocessor, nullptr);
  const auto* sentence = static_cast<FakeSentence*>(call->preprocessor);
  EXPECT_EQ(sentence->dictionary, &dict);
  EXPECT_EQ(sentence->parenthesis, 9);
  EXPECT_EQ(sentence->reading_rule, 4);
  EXPECT_TRUE(sentence->marked_loaded);
  EXPECT_EQ(sentence->order, "APRL");  // the dictionary is attached before it is marked loaded
  EXPECT_EQ(dict.load_marks, 1);

  // Without a dictionary the record is still handed null and marked.
  VariableTIB* bare = Start(8);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(static_cast<FakeSentence*>(bare->preprocessor)->dictionary, nullptr);
  EXPECT_EQ(static_cast<FakeSentence*>(bare->preprocessor)->order, "APRL");

  EXPECT_EQ(g_sentences_alive, 2);
  Finish(call);
  Finish(bare);
  EXPECT_EQ(g_sentences_alive, 0);
}

// A kept record serves only its own voice, and takes the dictionary and the
// preprocessor record of the call it serves: nothing of the call before.
TEST_F(CallRecordTest, AKeptRecordTakesTheDictionaryOfItsNewCallOnItsOwnVoice) {
  const LanguageTable table = WithPreprocessor();
  ScopedLanguage language(table);
  FakeUserDict dict;
  UserDict[3] = &dict;
  VariableTIB* first = Start(3);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->user_dict, &dict);
  Finish(first);
  EXPECT_EQ(g_sentences_alive, 0) << "the preprocessor record goes with its text";

  VariableTIB* other_voice = Start(8, 2);
  ASSERT_NE(other_voice, nullptr);
  EXPECT_NE(other_voice, first) << "voice 0's record";
  EXPECT_EQ(g_spare_call_count[0], 1);

  VariableTIB* next = Start(8);
  ASSERT_EQ(next, first) << "the kept record";
  EXPECT_EQ(next->user_dict, nullptr);
  ASSERT_NE(next->preprocessor, nullptr);
  const auto* sentence = static_cast<FakeSentence*>(next->preprocessor);
  EXPECT_EQ(sentence->dictionary, nullptr);
  EXPECT_EQ(sentence->order, "APRL");
  EXPECT_EQ(dict.load_marks, 1) << "marked by the first call only";
  Finish(next);
  Finish(other_voice);
  EXPECT_EQ(g_sentences_alive, 0);
  UserDict[3] = nullptr;
}

TEST_F(CallRecordTest, RefusedPreprocessorRecordFailsTheCallAndFreesItsSlot) {
  const LanguageTable table = WithPreprocessor();
  ScopedLanguage language(table);
  g_refuse_sentence = true;
  EXPECT_EQ(Start(), nullptr);
  g_refuse_sentence = false;
  EXPECT_EQ(TIB_Mvariable[0][0], nullptr);
  VariableTIB* call = Start();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->channel, 0u);
  Finish(call);
}

TEST_F(CallRecordTest, LanguageWithoutPreprocessorRecordKeepsNone) {
  VariableTIB* call = Start();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->preprocessor, nullptr);
}

// Several client threads start and end calls on one voice at once: every
// live call holds a slot of its own, and every slot is free at the end.
TEST_F(CallRecordTest, EightThreadsReserveDistinctSlots) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  constexpr int kHeld = 16;
  std::mutex seen_mutex;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        std::vector<VariableTIB*> held;
        for (int i = 0; i < kHeld; ++i) {
          uint16_t success = 0;
          VariableTIB* call = CreateVariableTIB(&success, 0, 0);
          if (call == nullptr || success != 1) {
            ++failures;
            continue;
          }
          held.push_back(call);
        }
        {
          // Each record sits in the slot it names.
          std::lock_guard<std::mutex> guard(seen_mutex);
          for (VariableTIB* call : held) {
            if (TIB_Mvariable[0][call->channel] != call) ++failures;
          }
        }
        for (VariableTIB* call : held) DestroyVariableTIB(call);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(std::all_of(std::begin(TIB_Mvariable[0]), std::end(TIB_Mvariable[0]),
                          [](const VariableTIB* call) { return call == nullptr; }));
}

// Eight threads together take every slot of the voice: each slot goes to
// exactly one call, and the calls past the limit fail.
TEST_F(CallRecordTest, EightThreadsShareTheSlotsOfOneVoiceWithoutOverlap) {
  constexpr int kThreads = 8;
  constexpr int kAttempts = kChannelLimit / kThreads + 4;  // 32 calls too many in all
  std::vector<std::vector<VariableTIB*>> taken(kThreads);
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kAttempts; ++i) {
        uint16_t success = 0;
        VariableTIB* call = CreateVariableTIB(&success, 0, 0);
        if (call != nullptr) {
          taken[t].push_back(call);
        } else {
          ++refused;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<uint32_t> channels;
  for (const auto& calls : taken) {
    for (VariableTIB* call : calls) {
      EXPECT_TRUE(channels.insert(call->channel).second) << "slot " << call->channel << " twice";
      calls_.push_back(call);
    }
  }
  EXPECT_EQ(channels.size(), static_cast<size_t>(kChannelLimit));
  EXPECT_EQ(refused, kThreads * kAttempts - kChannelLimit);
}

}  // namespace
}  // namespace qx::test::call_record_test
