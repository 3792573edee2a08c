// Shared helpers of the timing tests: a SyncInfo owned for one test and a
// writer of ring entries as the synthesis fills them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "core/wave/sync_info.h"

inline bool operator==(const SyncCursor& a, const SyncCursor& b) {
  return a.sample == b.sample && a.word == b.word && a.word_offset == b.word_offset && a.phone == b.phone &&
         a.phone_offset == b.phone_offset;
}

inline std::ostream& operator<<(std::ostream& out, const SyncCursor& c) {
  return out << "{sample " << c.sample << ", word " << c.word << ", word offset " << c.word_offset << ", phone "
             << c.phone << ", phone offset " << c.phone_offset << "}";
}

namespace qx::test {

struct SyncInfoDeleter {
  void operator()(SyncInfo* sync) const { FreeSyncInfo(sync); }
};
using SyncInfoPtr = std::unique_ptr<SyncInfo, SyncInfoDeleter>;

inline SyncInfoPtr NewSyncInfo() {
  SyncInfoPtr sync(AllocSyncInfo());
  EXPECT_NE(sync, nullptr);
  return sync;
}

// One phone of a word: its samples and its sync code.
struct TestPhone {
  uint32_t samples;
  uint16_t code;
};

// Fills ring entry `index` with the phones, their samples summed into the
// word's, and the word's span in the client's text.
inline void SetWord(SyncInfo& sync, int32_t index, std::initializer_list<TestPhone> phones, int32_t text_start = 0,
                    int32_t text_end = 0) {
  SyncWordEntry& word = sync.words[index];
  SyncPhoneEntry* const list = qx::WritableSyncPhones(sync, index);
  word.phone_count = 0;
  word.samples = 0;
  for (const TestPhone& phone : phones) {
    list[word.phone_count++] = {phone.samples, phone.code};
    word.samples += phone.samples;
  }
  word.text_start = text_start;
  word.text_end = text_end;
}

// The same with phones given by their samples alone (sync code 0).
inline void SetWordSamples(SyncInfo& sync, int32_t index, std::initializer_list<uint32_t> samples,
                           int32_t text_start = 0, int32_t text_end = 0) {
  SyncWordEntry& word = sync.words[index];
  SyncPhoneEntry* const list = qx::WritableSyncPhones(sync, index);
  word.phone_count = 0;
  word.samples = 0;
  for (const uint32_t s : samples) {
    list[word.phone_count++] = {s, 0};
    word.samples += s;
  }
  word.text_start = text_start;
  word.text_end = text_end;
}

}  // namespace qx::test
