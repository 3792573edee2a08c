/*
 * Tests a read-only dictionary stored as four files (records, index, key check and hash
 * parameters) and looked up through a perfect hash, with an optional per-caller cache. Generated
 * entries go through Build and WriteImage into a temporary folder, db_open loads them into one of
 * two global instances, and Fetch wraps db_fetch. An instance must be opened before look-ups can
 * succeed and is closed again by the fixtures; a cache must be set up with init_bcache_node before
 * use. The later part damages one file at a time and checks that either the open is refused or
 * only the affected records disappear.
 */
#include "core/dict/hash_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/dict/lookup_hash.h"
#include "core/runtime/language.h"
#include "lib/hash_db_builder.h"
#include "support/temp_dir.h"

namespace hash_db_test {
namespace {

using qx::HashDbEntry;
using qx::HashDbHashKind;
using qx::HashDbImage;
using qx::test::TempDir;

// ---------------------------------------------------------------- helpers

std::string Base36(uint32_t n) {
  // Digits are put in front, lowest first, and the do-while form makes 0 come out as "0" rather
  // than as an empty string.
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    n /= 36;
  } while (n != 0);
  return digits;
}

// Key number i of a family: stored keys use even numbers, absent keys odd
// ones, so an absent key usually shares its length and first byte with a
// stored key and is only told apart by the full comparison. Lengths run past
// the 12- and 32-byte blocks of the hashes; some keys carry bytes above 0x80.
std::string GeneratedKey(uint32_t i, bool stored) {
  std::string key(1, static_cast<char>('a' + i % 26));
  // The number doubled, plus 1 for an absent key. For i = 5 the stored key is "fa._____" and the
  // absent one "fb._____". Powers of 36 are even, so 2i and 2i + 1 have the same number of digits
  // and the pair has equal length.
  key += Base36(2 * i + (stored ? 0 : 1));
  key += '.';
  // Between 0 and 36 underscores, to vary the key length.
  key.append(i % 37, '_');
  if (i % 7 == 0) key += "\x81\xfe";
  return key;
}

// Differs for each key, so an answer taken from the wrong slot is noticed. It starts with 'G',
// which the cache tests tell apart from '#'.
std::string GeneratedRecord(uint32_t i) { return "G " + std::to_string(i) + " F value"; }

std::vector<HashDbEntry> GeneratedEntries(uint32_t count) {
  std::vector<HashDbEntry> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    entries.push_back({GeneratedKey(i, true), GeneratedRecord(i)});
  return entries;
}

// Builds the key as db_fetch expects it, with the length counting the final NUL: "cat" has length
// 4.
DictString Key(const std::string& text) {
  DictString key{};
  // Copies no more than the array holds, while the length below still reports the full text.
  std::memcpy(key.text, text.data(), std::min<size_t>(text.size(), sizeof key.text));
  key.length = static_cast<int32_t>(text.size() + 1);
  return key;
}

// What a look-up returned: result is 1 for found and -1 for not found, and length excludes the
// NUL.
struct Answer {
  int32_t result;
  std::string value;
  int32_t length;
};

// Without further arguments this asks instance 0 directly, with no cache between.
Answer Fetch(const std::string& key_text, BCache* cache = nullptr, uint8_t instance = 0) {
  const DictString key = Key(key_text);
  DictString value;
  // Fills the output with non-zero bytes first, so a look-up that fails to write the empty string
  // or the length is caught.
  std::memset(&value, 'z', sizeof value);
  const int32_t result = db_fetch(&key, &value, cache, instance);
  // The bounded length keeps the read inside the array should no NUL have been written.
  return {result, std::string(value.text, strnlen(value.text, sizeof value.text)), value.length};
}

// Builds the four files in memory. A shape pointer, when given, receives the sizes the builder
// chose, for comparison with what the reader loads.
HashDbImage Build(const std::vector<HashDbEntry>& entries, HashDbHashKind kind,
                  bool nlp_prefix = false, qx::HashDbShape* shape = nullptr) {
  HashDbImage image;
  std::string error;
  qx::HashDbBuildOptions options;
  options.kind = kind;
  options.nlp_prefix = nlp_prefix;
  EXPECT_TRUE(qx::BuildHashDb(entries, options, image, error, shape)) << error;
  return image;
}

// The instance number selects the file names, so one folder can hold the files of both instances.
// A failed ASSERT here ends only this helper, and the following db_open then fails in the test.
void WriteImage(const TempDir& dir, const HashDbImage& image, uint8_t instance) {
  std::string error;
  ASSERT_TRUE(qx::WriteHashDb(image, dir.path(), qx::CurrentLanguage().hash_dbs[instance], error))
      << error;
}

// An instance counts as closed only when the three file handles and the hash parameters are all
// gone.
bool InstanceIsClosed(uint8_t instance) {
  const HashDB& db = gHashDB[instance];
  return db.dbfptr == nullptr && db.hashidxfptr == nullptr && db.hashcontfptr == nullptr &&
         db.Tdata_hashparams == nullptr;
}

// The keys in the ring from the head up to the first unused node, after
// checking that the ring's links agree.
std::vector<std::string> RingKeys(const BCache& cache) {
  std::vector<std::string> keys;
  const BCacheNode* node = cache.head;
  // The ring has no end, so the node count limits the walk once all nodes are in use.
  for (int i = 0; i < kBCacheNodeCount; ++i, node = node->next) {
    EXPECT_EQ(node->next->prev, node);
    // A hash of -1 marks an unused node. Used nodes come first from the head, so the walk can stop
    // here.
    if (node->hash == -1) break;
    keys.emplace_back(node->key);
  }
  return keys;
}

// Data files are read after a load call has settled the host's byte order.
class HashDbTest : public ::testing::Test {
 protected:
  void SetUp() override { G_isbigendian = 0; }
  void TearDown() override {
    // Closes both instances whether or not the test opened them; they are global and would
    // otherwise carry over to the next test.
    db_close(0);
    db_close(1);
  }
};

// ---------------------------------------------------------------- hashes

TEST(LookupHash, MatchesPublishedVectors) {
  struct Vector {
    const char* key;
    uint32_t lookup_level0;
    uint32_t lookup_level_other;
    uint32_t checksum0;
    uint32_t checksum1;
  };
  // The keys have 0, 1, 3, 11, 12 and 43 bytes: empty, short, just under and exactly one 12-byte
  // block, and longer than a 32-byte block.
  const Vector vectors[] = {
      {"", 0xbd49d10d, 0x3df641a9, 0x1367df5a, 0x95d90059},
      {"a", 0x29eec818, 0xdf462a3e, 0xabcaed2a, 0xc9ba2b8d},
      {"abc", 0x251e4793, 0x4648dcca, 0x317155d9, 0x4d1391e6},
      {"hello world", 0x1aa919e6, 0xd5ae89b1, 0x319e49a0, 0xf6cde299},
      {"0123456789ab", 0x92f31ad0, 0xea4d8321, 0xc64f3c1f, 0x193067ed},
      {"the quick brown fox jumps over the lazy dog", 0xa67b69ba, 0x4dd41fbf, 0x9bac7031,
       0x98017ccb},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.key);
    const auto* bytes = reinterpret_cast<const uint8_t*>(v.key);
    const auto length = static_cast<uint32_t>(std::strlen(v.key));
    EXPECT_EQ(lookup(bytes, length, 0), v.lookup_level0);
    // A second starting level, since the level takes part in the result and must not be ignored.
    EXPECT_EQ(lookup(bytes, length, 0x12345678), v.lookup_level_other);
    uint32_t state[8];
    // The state is both input and output: the caller seeds all eight words, the checksum mixes the
    // key into them, and the first two are compared.
    std::fill(std::begin(state), std::end(state), 0x9e3779b9u);
    checksum(bytes, length, state);
    EXPECT_EQ(state[0], v.checksum0);
    EXPECT_EQ(state[1], v.checksum1);
  }
}

// ---------------------------------------------------------------- a large dictionary

constexpr uint32_t kLargeKeyCount = 100'000;

// One dictionary of 100,000 keys, built and opened once for the suite.
class LargeHashDb : public ::testing::Test {
 protected:
  // Writes the files once for the suite, as building 100,000 keys is the costly part. Opening is
  // left to SetUp, so each test starts with a freshly loaded instance.
  static void SetUpTestSuite() {
    G_isbigendian = 0;
    dir_ = new TempDir;
    qx::HashDbShape shape;
    WriteImage(*dir_,
               Build(GeneratedEntries(kLargeKeyCount), HashDbHashKind::kLookup, false, &shape), 0);
    // Kept for the check that this dictionary is large enough for the scrambled form.
    b_size_ = shape.b_size;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Depends on the folder from SetUpTestSuite and is paired with db_close in TearDown.
  void SetUp() override {
    G_isbigendian = 0;
    ASSERT_EQ(db_open(dir_->path().c_str(), 0), 1);
  }
  void TearDown() override { db_close(0); }

  static TempDir* dir_;
  static uint32_t b_size_;
};
TempDir* LargeHashDb::dir_ = nullptr;
uint32_t LargeHashDb::b_size_ = 0;

TEST_F(LargeHashDb, AnswersEveryKeyAndRefusesAbsentOnes) {
  EXPECT_GE(b_size_, 4096u);  // the scrambled form of the lookup hash
  for (uint32_t i = 0; i < kLargeKeyCount; ++i) {
    const Answer hit = Fetch(GeneratedKey(i, true));
    // ASSERT rather than EXPECT, so that a broken reader stops at the first key instead of
    // reporting up to 100,000 failures.
    ASSERT_EQ(hit.result, 1) << i;
    ASSERT_EQ(hit.value, GeneratedRecord(i));
    ASSERT_EQ(hit.length, static_cast<int32_t>(hit.value.size()));
    // The odd-numbered partner of the same key: same first letter, same length, different text.
    const Answer miss = Fetch(GeneratedKey(i, false));
    ASSERT_EQ(miss.result, -1) << i;
    ASSERT_EQ(miss.value, "");
    ASSERT_EQ(miss.length, 0);
  }
}

TEST_F(LargeHashDb, EightThreadsFetchAtOnceEachThroughItsOwnCache) {
  constexpr int kThreads = 8;
  constexpr uint32_t kPerThread = 4000;
  std::vector<int> failures(kThreads, 0);
  // One counter per thread. Threads write to separate elements, so no lock is needed, and the
  // assertions wait until after the join.
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      // A look-up reorders the cache it is given, so a cache belongs to one thread; only the open
      // dictionary is shared.
      auto cache = std::make_unique<BCache>();
      init_bcache_node(cache.get());
      for (uint32_t n = 0; n < kPerThread; ++n) {
        // Half the threads go through their cache; keys repeat so that hits
        // and misses of the cache both occur.
        const uint32_t i = (t * 7919u + n % 500 * 131u + n / 500) % kLargeKeyCount;
        // Threads with an even number use their cache, the others pass null. Thread t starts 7919
        // * t keys into the dictionary: thread 1 asks for key 7919 first and for 7919 + 131 = 8050
        // next.
        BCache* through = t % 2 == 0 ? cache.get() : nullptr;
        const Answer hit = Fetch(GeneratedKey(i, true), through);
        const Answer miss = Fetch(GeneratedKey(i, false), through);
        if (hit.result != 1 || hit.value != GeneratedRecord(i) || miss.result != -1) ++failures[t];
      }
    });
  }
  // The counters may be read only once the threads that write them have finished.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

// ---------------------------------------------------------------- every form of the hash

struct FormCase {
  // Also the suffix of the test name, so it has to be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  HashDbHashKind kind;
  uint32_t key_count;
  bool nlp_prefix;
  uint8_t instance;
  bool scrambled;  // whether tab values pick scramble values
};

// Found by googletest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FormCase& form, std::ostream* os) { *os << form.name; }

// Combines the closing of instances from HashDbTest with the parameter interface.
class HashDbForms : public HashDbTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(HashDbForms, AnswersEveryKeyAndRefusesAbsentOnes) {
  const FormCase& form = GetParam();
  TempDir dir;
  qx::HashDbShape shape;
  // Files are written under the names of the form's instance, and that same number must be used
  // for opening and fetching.
  WriteImage(dir, Build(GeneratedEntries(form.key_count), form.kind, form.nlp_prefix, &shape),
             form.instance);
  ASSERT_EQ(db_open(dir.path().c_str(), form.instance), 1);

  // The parameter block as read (the prefix skipped when present).
  const HashDB& db = gHashDB[form.instance];
  // Compares two yes-or-no answers: the loaded type is the checksum exactly when the builder was
  // asked for one.
  EXPECT_EQ(db.iHashFunc_Type == kHashTypeChecksum, form.kind == HashDbHashKind::kChecksum);
  EXPECT_EQ(db.iHashSalt, shape.salt);
  EXPECT_EQ(db.iHashBLen, shape.b_size);
  EXPECT_EQ(db.nkeys, form.key_count);
  EXPECT_EQ(db.nMaxDictLen, shape.longest_record);
  EXPECT_EQ(db.nscramble != 0, form.scrambled);
  // For the lookup hash, 4096 buckets are the point from which scramble values are used. The
  // checksum rows are left out because they use them at a small size too, even with one key.
  if (form.kind == HashDbHashKind::kLookup && form.key_count >= 2) {
    EXPECT_EQ(db.iHashBLen >= 4096, form.scrambled);
  }

  BCache cache;
  init_bcache_node(&cache);
  for (uint32_t i = 0; i < form.key_count; ++i) {
    // First straight from the dictionary, then through the cache; both ways must agree on the
    // stored key and on its absent partner.
    for (BCache* through : {static_cast<BCache*>(nullptr), &cache}) {
      const Answer hit = Fetch(GeneratedKey(i, true), through, form.instance);
      ASSERT_EQ(hit.result, 1) << i;
      ASSERT_EQ(hit.value, GeneratedRecord(i));
      ASSERT_EQ(Fetch(GeneratedKey(i, false), through, form.instance).result, -1) << i;
    }
  }
  // A key outside the generated family, which need not share length or first letter with anything
  // stored.
  EXPECT_EQ(Fetch("not a key", nullptr, form.instance).result, -1);
}

// The rows cross the two hash kinds with small, larger and single-key dictionaries. The rows with
// the prefix use instance 1, so that reading past the prefix and the second set of file names are
// covered together.
INSTANTIATE_TEST_SUITE_P(
    AllForms, HashDbForms,
    ::testing::Values(FormCase{"LookupDirectTab", HashDbHashKind::kLookup, 200, false, 0, false},
                      FormCase{"LookupScrambled", HashDbHashKind::kLookup, 3000, false, 0, true},
                      FormCase{"LookupSingleKey", HashDbHashKind::kLookup, 1, false, 0, false},
                      FormCase{"Checksum", HashDbHashKind::kChecksum, 3000, false, 0, true},
                      FormCase{"ChecksumSingleKey", HashDbHashKind::kChecksum, 1, false, 0, true},
                      FormCase{"NlpPrefixPreprocessing", HashDbHashKind::kLookup, 500, true, 1,
                               true},
                      FormCase{"NlpPrefixChecksum", HashDbHashKind::kChecksum, 100, true, 1, true}),
    [](const ::testing::TestParamInfo<FormCase>& param_info) { return param_info.param.name; });

TEST_F(HashDbTest, RangeBelowTwoHashesEveryKeyToZero) {
  TempDir dir;
  WriteImage(dir, Build({{"only", "one"}}, HashDbHashKind::kLookup), 0);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  // Confirms that one key really gives a range below 2, the special case this test is about.
  ASSERT_LT(gHashDB[0].iHashRange, 2u);
  // phash takes the length without the NUL. The four keys differ in length and content, and the
  // empty one is included; with this range they share slot 0.
  for (const char* key : {"", "only", "other", "a much longer key than the others"}) {
    EXPECT_EQ(phash(key, static_cast<uint32_t>(std::strlen(key)), 0), 0u) << key;
  }
  EXPECT_EQ(Fetch("only").value, "one");
  EXPECT_EQ(Fetch("onlx").result, -1);  // same slot, length and first byte
}

// "cat" is stored in both with different values, and the two use different hash kinds, so a mix-up
// of instances or of their parameters shows in the answers.
TEST_F(HashDbTest, TwoInstancesAnswerIndependently) {
  TempDir dir;
  WriteImage(dir, Build({{"cat", "pron"}, {"dog", "pron2"}}, HashDbHashKind::kLookup), 0);
  WriteImage(dir, Build({{"cat", "G 1"}, {"mouse", "G 2"}}, HashDbHashKind::kChecksum), 1);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  ASSERT_EQ(db_open(dir.path().c_str(), 1), 1);
  EXPECT_EQ(Fetch("cat", nullptr, 0).value, "pron");
  EXPECT_EQ(Fetch("cat", nullptr, 1).value, "G 1");
  EXPECT_EQ(Fetch("dog", nullptr, 1).result, -1);
  EXPECT_EQ(Fetch("mouse", nullptr, 0).result, -1);
  // Closing one instance must not disturb the other, which still answers below.
  db_close(1);
  EXPECT_TRUE(InstanceIsClosed(1));
  EXPECT_EQ(Fetch("cat", nullptr, 1).result, -1);
  EXPECT_EQ(Fetch("dog", nullptr, 0).value, "pron2");
}

TEST_F(HashDbTest, FolderWithOrWithoutFinalSlashAndUnknownInstance) {
  TempDir dir;
  WriteImage(dir, Build({{"cat", "pron"}}, HashDbHashKind::kLookup), 0);
  EXPECT_EQ(db_open((dir.path() + "/").c_str(), 0), 1);
  EXPECT_EQ(Fetch("cat").value, "pron");
  EXPECT_EQ(db_open(dir.path().c_str(), 0), 1);  // opening again replaces the open instance
  EXPECT_EQ(Fetch("cat").value, "pron");
  // Only instances 0 and 1 exist; opening, loading parameters and fetching refuse 2 with -1.
  EXPECT_EQ(db_open(dir.path().c_str(), 2), -1);
  EXPECT_EQ(loadparams(dir.path().c_str(), 2), -1);
  EXPECT_EQ(Fetch("cat", nullptr, 2).result, -1);
  // Instance 0 is open at this point. A failed open does not keep the previous dictionary but
  // leaves the instance closed.
  EXPECT_EQ(db_open(nullptr, 0), -1);
  EXPECT_TRUE(InstanceIsClosed(0));
}

// ---------------------------------------------------------------- keys and values at the edges

TEST_F(HashDbTest, KeysOfInvalidLengthAreNotFound) {
  TempDir dir;
  WriteImage(dir, Build(GeneratedEntries(50), HashDbHashKind::kLookup), 0);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  BCache cache;
  init_bcache_node(&cache);
  // Lengths count the NUL, so 1 already means a key of no characters. The others are zero,
  // negative, one beyond the text array, and far beyond it.
  for (int32_t length : {1, 0, -1, -1000, kDictStringSize + 1, 1 << 30}) {
    SCOPED_TRACE(length);
    DictString key = Key("");
    // Only the length changes while the text stays empty, so using the length before checking it
    // would read outside the array.
    key.length = length;
    for (BCache* through : {static_cast<BCache*>(nullptr), &cache}) {
      DictString value;
      std::memset(&value, 'z', sizeof value);
      EXPECT_EQ(db_fetch(&key, &value, through, 0), -1);
      EXPECT_EQ(value.text[0], '\0');
      EXPECT_EQ(value.length, 0);
    }
  }
  // A key of 199 characters is well-formed and simply absent.
  EXPECT_EQ(Fetch(std::string(199, 'k'), &cache).result, -1);
  // A null key and a null output are refused together, without the cache being needed.
  EXPECT_EQ(db_fetch(nullptr, nullptr, &cache, 0), -1);
}

// With a cache, an empty value counts as "not found", on the first look-up as well as on the
// repeated one. A caller who has to tell an empty entry from an absent one must pass no cache.
TEST_F(HashDbTest, EmptyValueIsFoundWithoutCacheAndNotFoundThroughIt) {
  TempDir dir;
  WriteImage(dir, Build({{"silent", ""}, {"loud", "x"}}, HashDbHashKind::kLookup), 0);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  const Answer direct = Fetch("silent");
  EXPECT_EQ(direct.result, 1);
  EXPECT_EQ(direct.length, 0);
  BCache cache;
  init_bcache_node(&cache);
  EXPECT_EQ(Fetch("silent", &cache).result, -1);
  EXPECT_EQ(Fetch("silent", &cache).result, -1);  // now from the cache
}

TEST_F(HashDbTest, LongestRecordsRoundTrip) {
  TempDir dir;
  const std::string key(40, 'k');
  // Key, value and their two NULs fill the 200-byte record limit exactly: 40 + 158 + 2.
  const std::string value(200 - 40 - 2, 'v');
  WriteImage(dir,
             Build({{key, value}, {"k", ""}, {"kk", value.substr(1)}}, HashDbHashKind::kLookup), 0);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  // The longest length comes from the largest of the three records; the others take 3 and 161
  // bytes.
  EXPECT_EQ(gHashDB[0].nMaxDictLen, 200u);
  BCache cache;
  init_bcache_node(&cache);
  for (BCache* through : {static_cast<BCache*>(nullptr), &cache}) {
    const Answer answer = Fetch(key, through);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.value, value);
    EXPECT_EQ(answer.length, 158);
  }
}

// ---------------------------------------------------------------- the cache

class HashDbCache : public HashDbTest {
 protected:
  // The base SetUp runs first because it settles the byte order that db_open relies on. The
  // inherited TearDown closes the instance.
  void SetUp() override {
    HashDbTest::SetUp();
    WriteImage(dir_, Build(GeneratedEntries(400), HashDbHashKind::kLookup), 0);
    ASSERT_EQ(db_open(dir_.path().c_str(), 0), 1);
    init_bcache_node(&cache_);
  }

  // Overwrites the first letter of every stored value in the bytes the open
  // instance keeps: a look-up served by the cache still answers the old
  // value, one that goes to the dictionary answers '#' first.
  static void RewriteStoredValues() {
    // Works on the loaded copy in memory, so the files stay intact and the next test opens the
    // original values.
    HashDB& db = gHashDB[0];
    for (uint32_t slot = 0; slot < db.nkeys; ++slot) {
      uint8_t* const record = db.records + db.record_offsets[slot];
      // A record is the key, a NUL, the value and another NUL, so the value begins one byte after
      // the key's end.
      uint8_t* const value = record + std::strlen(reinterpret_cast<const char*>(record)) + 1;
      // An empty value is skipped: writing there would destroy its NUL and join it to the bytes
      // that follow.
      if (*value != 0) *value = '#';
    }
  }

  TempDir dir_;
  BCache cache_;
};

TEST_F(HashDbCache, StartsAsAnEmptyRingWithNodeZeroAtTheHead) {
  EXPECT_EQ(cache_.head, &cache_.nodes[0]);
  for (int i = 0; i < kBCacheNodeCount; ++i) {
    EXPECT_EQ(cache_.nodes[i].hash, -1);
    // Nodes point into the cache's own arrays. A plain copy of a BCache would therefore still
    // refer to the original, so it has to be initialised where it will be used.
    EXPECT_EQ(cache_.nodes[i].key, cache_.keys[i]);
    EXPECT_EQ(cache_.nodes[i].value, cache_.values[i]);
    // The remainder links the last node back to node 0 and closes the ring.
    EXPECT_EQ(cache_.nodes[i].next, &cache_.nodes[(i + 1) % kBCacheNodeCount]);
  }
  EXPECT_TRUE(RingKeys(cache_).empty());
}

// The empty key has length 1 with its NUL and is refused on the cached path as well, with an empty
// value and length 0.
TEST_F(HashDbCache, KeyOfNoCharactersIsNotFound) {
  const Answer answer = Fetch("", &cache_);
  EXPECT_EQ(answer.result, -1);
  EXPECT_EQ(answer.value, "");
  EXPECT_EQ(answer.length, 0);
}

TEST_F(HashDbCache, ThirteenthKeyEvictsTheFirst) {
  // Keys in falling slot order, two slots apart.
  std::vector<std::pair<uint32_t, std::string>> by_slot;
  // Pairs each stored key with its slot, the number phash gives for the text without its NUL.
  for (uint32_t i = 0; i < 400; ++i) {
    const std::string key = GeneratedKey(i, true);
    by_slot.emplace_back(phash(key.data(), static_cast<uint32_t>(key.size()), 0), key);
  }
  // Sorting through reverse iterators puts the highest slot first.
  std::sort(by_slot.rbegin(), by_slot.rend());
  std::vector<std::string> keys;
  // Takes entries 0, 3, 6 and so on up to 36: thirteen keys for a ring of twelve nodes.
  for (size_t i = 0; keys.size() < 13; i += 3) keys.push_back(by_slot[i].second);

  for (const std::string& key : keys) ASSERT_EQ(Fetch(key, &cache_).result, 1);
  std::vector<std::string> ring = RingKeys(cache_);
  ASSERT_EQ(ring.size(), 12u);
  EXPECT_EQ(ring.front(), keys[12]);
  // The first key fetched is the least recently used and has to be the one that went.
  EXPECT_EQ(std::find(ring.begin(), ring.end(), keys[0]), ring.end());

  // From here the first letter tells where an answer came from: 'G' from the cache, '#' from the
  // dictionary.
  RewriteStoredValues();
  EXPECT_NE(Fetch(keys[12], &cache_).value.front(), '#');
  // The evicted key is read from the dictionary again and takes the head, pushing out the then
  // oldest key.
  EXPECT_EQ(Fetch(keys[0], &cache_).value.front(), '#');
  EXPECT_EQ(RingKeys(cache_).front(), keys[0]);
}

TEST_F(HashDbCache, HitBehindTheHeadBecomesTheHead) {
  const std::string a = GeneratedKey(1, true), b = GeneratedKey(2, true), c = GeneratedKey(3, true);
  // Fetched in the order a, b, c, so the newest, c, is at the head.
  for (const std::string& key : {a, b, c}) Fetch(key, &cache_);
  EXPECT_EQ(RingKeys(cache_), (std::vector<std::string>{c, b, a}));
  RewriteStoredValues();
  // A hit on the last of the three: a moves to the front and c and b keep their order. The
  // unchanged value shows that the cache answered.
  EXPECT_EQ(Fetch(a, &cache_).value, GeneratedRecord(1));
  EXPECT_EQ(RingKeys(cache_), (std::vector<std::string>{a, c, b}));
  // Now the hit lies between two used nodes, which exercises relinking in the middle of the run.
  EXPECT_EQ(Fetch(c, &cache_).value, GeneratedRecord(3));
  EXPECT_EQ(RingKeys(cache_), (std::vector<std::string>{c, a, b}));
}

// A miss occupies a node too, so repeated questions for an unknown word need not go to the
// dictionary again.
TEST_F(HashDbCache, AbsentKeysAreCachedToo) {
  const std::string absent = GeneratedKey(5, false);
  EXPECT_EQ(Fetch(absent, &cache_).result, -1);
  EXPECT_EQ(Fetch(absent, &cache_).result, -1);
  // Answered by its node: a second look-up in the dictionary would take a
  // second node.
  EXPECT_EQ(RingKeys(cache_), std::vector<std::string>{absent});
}

TEST_F(HashDbCache, FollowsMostRecentlyUsedOrderOverAMixedRun) {
  // A pool of 20 keys (some absent) fetched in a scrambled order: the ring
  // always lists the 12 most recently used keys, newest first, and every
  // answer equals the answer without a cache.
  std::vector<std::string> pool;
  // Numbers 0, 4, 8, 12 and 16 of the pool are absent keys, the other 15 stored. The highest index
  // is 19 * 17 = 323, inside the 400 generated entries. Twenty keys over twelve nodes force
  // evictions.
  for (uint32_t i = 0; i < 20; ++i) pool.push_back(GeneratedKey(i * 17, i % 4 != 0));
  std::vector<std::string> model;
  // A fixed seed, so a failing step can be reproduced.
  uint32_t state = 12345;
  for (int step = 0; step < 2000; ++step) {
    // A linear congruential step with unsigned wrap-around. The index is taken from the upper bits
    // because the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    const std::string& key = pool[(state >> 16) % pool.size()];
    const Answer cached = Fetch(key, &cache_);
    // Passes no cache, so this reference look-up does not alter the order being tested.
    const Answer direct = Fetch(key);
    ASSERT_EQ(cached.result, direct.result) << key;
    ASSERT_EQ(cached.value, direct.value) << key;
    // The model is a plain list: take the key out if present, put it in front, cut to 12. Removing
    // first is what keeps a repeated key from being listed twice.
    model.erase(std::remove(model.begin(), model.end(), key), model.end());
    model.insert(model.begin(), key);
    if (model.size() > 12) model.pop_back();
    ASSERT_EQ(RingKeys(cache_), model) << "step " << step;
  }
}

// ---------------------------------------------------------------- damaged files

enum class File { kDictionary, kIndex, kKeyCheck, kParameters };

// Changes the bytes of one file; the intact files are at hand for sizes.
using Mutation = std::function<void(std::string& bytes, const HashDbImage& image)>;

// A parameter file taken apart, so that a field can be changed and the file
// put back together.
struct Params {
  // Whether the file starts with the three prefix bytes, which shift the remaining fields.
  bool prefix = false;
  uint8_t type = 0;
  uint32_t salt = 0, a_size = 0, a_shift = 0, b_size = 0, range = 0, keys = 0;
  // The two tables carry no separate counts here; Encode writes the counts from their sizes.
  std::vector<uint32_t> scramble;
  std::vector<uint8_t> tab;
};

// Little-endian, independent of the host. Access through at() throws if a test uses an offset
// outside the file, instead of reading stray memory.
uint32_t Word(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}
// Overwrites four existing bytes and does not extend the file; AddWord is the one that appends.
void PutWord(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>(value >> (8 * i));
}
void AddWord(std::string& bytes, uint32_t value) {
  bytes.resize(bytes.size() + 4);
  PutWord(bytes, bytes.size() - 4, value);
}

// Expects an intact file. After the optional prefix come a type byte and seven words, 29 bytes in
// all, the last word being the number of scramble values; then those values, the tab count and one
// byte per tab entry.
Params Parse(const std::string& bytes) {
  Params p;
  size_t at = 0;
  if (bytes.compare(0, 3, "NLP") == 0) {
    p.prefix = true;
    at = 3;
  }
  p.type = static_cast<uint8_t>(bytes.at(at));
  p.salt = Word(bytes, at + 1);
  p.a_size = Word(bytes, at + 5);
  p.a_shift = Word(bytes, at + 9);
  p.b_size = Word(bytes, at + 13);
  p.range = Word(bytes, at + 17);
  p.keys = Word(bytes, at + 21);
  // The scramble count at offset 25, which fixes where the tab count is found.
  const uint32_t m = Word(bytes, at + 25);
  at += 29;
  for (uint32_t i = 0; i < m; ++i, at += 4) p.scramble.push_back(Word(bytes, at));
  const uint32_t t = Word(bytes, at);
  at += 4;
  for (uint32_t i = 0; i < t; ++i) p.tab.push_back(static_cast<uint8_t>(bytes.at(at + i)));
  return p;
}

// The exact inverse of Parse; a change to the field order has to be made in both.
std::string Encode(const Params& p) {
  std::string bytes = p.prefix ? "NLP" : "";
  bytes.push_back(static_cast<char>(p.type));
  for (uint32_t field : {p.salt, p.a_size, p.a_shift, p.b_size, p.range, p.keys,
                         static_cast<uint32_t>(p.scramble.size())}) {
    AddWord(bytes, field);
  }
  for (uint32_t value : p.scramble) AddWord(bytes, value);
  AddWord(bytes, static_cast<uint32_t>(p.tab.size()));
  for (uint8_t value : p.tab) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// Changes fields by meaning instead of by offset. Since the table counts are written anew from the
// table sizes, a count that contradicts its table cannot be made this way; those cases use
// SetWord.
Mutation EditParams(std::function<void(Params&)> edit) {
  // Captured by value, because the mutation is stored in the test table and runs long after this
  // function has returned.
  return [edit](std::string& bytes, const HashDbImage&) {
    Params p = Parse(bytes);
    edit(p);
    bytes = Encode(p);
  };
}

Mutation Truncate(size_t drop) {
  return [drop](std::string& bytes, const HashDbImage&) {
    // Dropping more than there is leaves an empty file, which is how the cases with 1 << 30 work.
    bytes.resize(bytes.size() > drop ? bytes.size() - drop : 0);
  };
}

Mutation SetWord(size_t at, uint32_t value) {
  return [at, value](std::string& bytes, const HashDbImage&) { PutWord(bytes, at, value); };
}

Mutation SetByte(size_t at, uint8_t value) {
  return [at, value](std::string& bytes, const HashDbImage&) {
    bytes.at(at) = static_cast<char>(value);
  };
}

// One case of damage: the hash kind to build with, the file to alter and the change itself.
struct Damage {
  const char* name;
  HashDbHashKind kind;
  File file;
  Mutation mutate;  // null: the file is removed
};

void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// The suite for damage that db_open must detect; the HashDbRecordDamage suite holds what only
// shows in a look-up.
class HashDbDamage : public HashDbTest, public ::testing::WithParamInterface<Damage> {};

// Writes the entries' database with the damage into `dir` (its files sealed
// with check values, as a crafted database would be).
void WriteDamaged(const TempDir& dir, const std::vector<HashDbEntry>& entries, const Damage& damage) {
  HashDbImage image = Build(entries, damage.kind);
  // A reference into image, so that changing bytes changes what is written below.
  std::string& bytes = damage.file == File::kDictionary ? image.dictionary
                       : damage.file == File::kIndex    ? image.index
                       : damage.file == File::kKeyCheck ? image.key_check
                                                        : image.parameters;
  // Copied before the change, so a mutation can still ask for the intact sizes while it edits.
  const HashDbImage original = image;
  // With a null mutation the files are written whole and the caller removes one afterwards.
  if (damage.mutate) damage.mutate(bytes, original);
  WriteImage(dir, image, 0);
}

TEST_P(HashDbDamage, IsRefusedWhenOpened) {
  const Damage& damage = GetParam();
  const std::vector<HashDbEntry> entries = GeneratedEntries(300);
  TempDir dir;
  WriteDamaged(dir, entries, damage);
  // Covers the missing-file cases: the name is looked up in the same table WriteImage used, and
  // the removal must succeed or the test would prove nothing.
  if (!damage.mutate) {
    const qx::HashDbFileNames& names = qx::CurrentLanguage().hash_dbs[0];
    const char* name = damage.file == File::kDictionary ? names.dictionary
                       : damage.file == File::kIndex    ? names.index
                       : damage.file == File::kKeyCheck ? names.key_check
                                                        : names.parameters;
    ASSERT_EQ(std::remove(dir.File(name).c_str()), 0);
  }
  EXPECT_EQ(db_open(dir.path().c_str(), 0), -1);
  // A refused open must release what it had already opened or loaded.
  EXPECT_TRUE(InstanceIsClosed(0));
  BCache cache;
  init_bcache_node(&cache);
  // Looks up keys that the undamaged dictionary does hold, once through a cache and once directly;
  // neither may find anything in a closed instance.
  EXPECT_EQ(Fetch(entries[0].key, &cache).result, -1);
  EXPECT_EQ(Fetch(entries[1].key).result, -1);
}

const HashDbHashKind kLookupKind = HashDbHashKind::kLookup;
const HashDbHashKind kChecksumKind = HashDbHashKind::kChecksum;

// Offsets follow the parameter layout. The scramble count is at 25 and the values start at 29;
// with 256 of them the tab count is at 29 + 4 * 256 = 1053. Resizing to 1055 thus cuts that count
// in half. A scramble count of 257 claims one word more than the table has, so the tab count would
// be read four bytes too late.
INSTANTIATE_TEST_SUITE_P(
    AllDamages, HashDbDamage,
    ::testing::Values(
        // Missing and empty files.
        Damage{"MissingDictionary", kLookupKind, File::kDictionary, nullptr},
        Damage{"MissingIndex", kLookupKind, File::kIndex, nullptr},
        Damage{"MissingKeyCheck", kLookupKind, File::kKeyCheck, nullptr},
        Damage{"MissingParameters", kLookupKind, File::kParameters, nullptr},
        Damage{"EmptyDictionary", kLookupKind, File::kDictionary, Truncate(1 << 30)},
        Damage{"EmptyIndex", kLookupKind, File::kIndex, Truncate(1 << 30)},
        Damage{"EmptyKeyCheck", kLookupKind, File::kKeyCheck, Truncate(1 << 30)},
        Damage{"EmptyParameters", kLookupKind, File::kParameters, Truncate(1 << 30)},
        // Parameter file: cut short, or tables that leave the file.
        Damage{"ParametersCutInFixedFields", kLookupKind, File::kParameters,
               [](std::string& b, const HashDbImage&) { b.resize(20); }},
        Damage{"ParametersCutBeforeTabCount", kLookupKind, File::kParameters,
               [](std::string& b, const HashDbImage&) { b.resize(29 + 4 * 256 + 2); }},
        Damage{"ParametersCutInTab", kLookupKind, File::kParameters, Truncate(1)},
        Damage{"PrefixedParametersCutInTab", kLookupKind, File::kParameters,
               [](std::string& b, const HashDbImage&) { b = "NLP" + b.substr(0, b.size() - 1); }},
        Damage{"ScrambleCountHuge", kLookupKind, File::kParameters, SetWord(25, 0xFFFFFFFF)},
        Damage{"ScrambleCountPastTab", kLookupKind, File::kParameters, SetWord(25, 257)},
        Damage{"TabCountHuge", kLookupKind, File::kParameters, SetWord(29 + 4 * 256, 0xFFFFFFF0)},
        Damage{"BucketCountZero", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.b_size = 0; })},
        Damage{"BucketCountBeyondTab", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.b_size *= 2; })},
        Damage{"TabShorterThanBuckets", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.tab.resize(p.tab.size() / 2); })},
        Damage{"TabValueBeyondScramble", kLookupKind, File::kParameters, EditParams([](Params& p) {
                 // With a single scramble value only index 0 exists, so tab entries of 1 point
                 // just past the table.
                 p.scramble.resize(1);
                 p.tab.assign(p.tab.size(), 1);
               })},
        Damage{"NoScrambleTable", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.scramble.clear(); })},
        Damage{"ChecksumBucketCountZero", kChecksumKind, File::kParameters,
               EditParams([](Params& p) { p.b_size = 0; })},
        Damage{"ChecksumTabValueBeyondScramble", kChecksumKind, File::kParameters,
               EditParams([](Params& p) {
                 // Two values allow the indexes 0 and 1; one tab entry of 200 among valid ones has
                 // to be enough for refusal.
                 p.scramble.resize(2);
                 p.tab[0] = 200;
               })},
        Damage{"ChecksumEmptyTab", kChecksumKind, File::kParameters,
               EditParams([](Params& p) { p.tab.clear(); })},
        // A hash range below the key count leaves keys no look-up reaches
        // (a range below 2 hashes every key to 0).
        Damage{"RangeBelowTheKeyCount", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.range = p.keys - 1; })},
        Damage{"RangeZeroWithKeys", kLookupKind, File::kParameters, EditParams([](Params& p) { p.range = 0; })},
        Damage{"ChecksumRangeBelowTheKeyCount", kChecksumKind, File::kParameters,
               EditParams([](Params& p) { p.range = p.keys / 2; })},
        Damage{"KeyCountPastTheFiles", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.keys += 1; })},
        Damage{"KeyCountHuge", kLookupKind, File::kParameters,
               EditParams([](Params& p) { p.keys = 0xFFFFFFFF; })},
        // Index file.
        Damage{"IndexShorterThanItsLength", kLookupKind, File::kIndex,
               [](std::string& b, const HashDbImage&) { b.resize(3); }},
        Damage{"LongestRecordAbove200", kLookupKind, File::kIndex, SetWord(0, 201)},
        Damage{"LongestRecordHuge", kLookupKind, File::kIndex, SetWord(0, 0xFFFFFFFF)},
        Damage{"IndexMissesLastOffset", kLookupKind, File::kIndex, Truncate(4)},
        // Key-check file.
        Damage{"KeyCheckMissesLastSlot", kLookupKind, File::kKeyCheck, Truncate(1)}),
    [](const ::testing::TestParamInfo<Damage>& param_info) { return param_info.param.name; });

// A record a crafted database gets wrong behind valid check values (an offset
// outside the records or inside a record, key checks that do not match, a
// record cut or without its NULs, a longest-record length too short for the
// records): the database opens, the look-ups that reach such a record find
// nothing, and no look-up answers another key's value.
class HashDbRecordDamage : public HashDbTest, public ::testing::WithParamInterface<Damage> {};

// Asks for all 300 stored keys. A key may be lost to the damage, but an answer that is given must
// be the key's own record.
TEST_P(HashDbRecordDamage, IsNotFoundAndNothingElseChanges) {
  const Damage& damage = GetParam();
  const std::vector<HashDbEntry> entries = GeneratedEntries(300);
  TempDir dir;
  WriteDamaged(dir, entries, damage);
  ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
  int not_found = 0;
  for (const HashDbEntry& entry : entries) {
    const Answer answer = Fetch(entry.key);
    if (answer.result == -1) {
      ++not_found;
    } else {
      EXPECT_EQ(answer.value, entry.record) << entry.key;
    }
  }
  // At least one miss proves that the damage reached a record; without it a mutation that hit
  // nothing would pass.
  EXPECT_GE(not_found, 1);
  db_close(0);
}

// The index starts with the longest record length, followed by one offset word per slot, so slot
// 17's offset is at 4 + 4 * 17 = 72. The key check has two bytes per slot, length and first key
// byte, which puts slot 7 at 14 and 15. A longest length of 8 is too small for all records, as the
// shortest value, "G 0 F value", has 11 characters.
INSTANTIATE_TEST_SUITE_P(
    RecordDamages, HashDbRecordDamage,
    ::testing::Values(
        Damage{"LongestRecordZero", kLookupKind, File::kIndex, SetWord(0, 0)},
        Damage{"LongestRecordTooShortForARecord", kLookupKind, File::kIndex, SetWord(0, 8)},
        Damage{"OffsetAtDictionaryEnd", kLookupKind, File::kIndex,
               [](std::string& b, const HashDbImage& image) {
                 // The first offset outside the dictionary: valid offsets run up to its size minus
                 // 1.
                 PutWord(b, 4 + 4 * 17, static_cast<uint32_t>(image.dictionary.size()));
               }},
        Damage{"OffsetAtLastByte", kLookupKind, File::kIndex,
               [](std::string& b, const HashDbImage& image) {
                 // Inside the file, but only the final NUL is left there, not a key and a value.
                 PutWord(b, 4 + 4 * 17, static_cast<uint32_t>(image.dictionary.size() - 1));
               }},
        Damage{"OffsetPastTwoGigabytes", kLookupKind, File::kIndex, SetWord(4 + 4 * 5, 0x80000000)},
        Damage{"OffsetHuge", kLookupKind, File::kIndex, SetWord(4 + 4 * 5, 0xFFFFFFFF)},
        Damage{"OffsetInsideARecord", kLookupKind, File::kIndex,
               [](std::string& b, const HashDbImage&) {
                 // One byte into the record the stored key lacks its first letter, so the full
                 // comparison has to reject it.
                 PutWord(b, 4 + 4 * 9, Word(b, 4 + 4 * 9) + 1);
               }},
        Damage{"KeyCheckLengthWrong", kLookupKind, File::kKeyCheck,
               [](std::string& b, const HashDbImage&) {
                 // Alters the length byte only; the first key byte beside it still matches.
                 b.at(2 * 7) = static_cast<char>(b.at(2 * 7) + 1);
               }},
        Damage{"KeyCheckFirstByteWrong", kLookupKind, File::kKeyCheck, SetByte(2 * 7 + 1, '#')},
        Damage{"DictionaryCutInLastRecord", kLookupKind, File::kDictionary, Truncate(1)},
        Damage{"LastRecordWithoutFinalNul", kChecksumKind, File::kDictionary,
               [](std::string& b, const HashDbImage&) { b.back() = 'x'; }},
        Damage{"RecordKeyWithoutNul", kLookupKind, File::kDictionary,
               [](std::string& b, const HashDbImage&) { b.at(b.find('\0')) = 'x'; }},
        Damage{"RecordLongerThanLongest", kLookupKind, File::kIndex,
               [](std::string& b, const HashDbImage&) { PutWord(b, 0, Word(b, 0) - 1); }}),
    [](const ::testing::TestParamInfo<Damage>& param_info) { return param_info.param.name; });

// Records whose two NULs end around the 32nd byte, among shorter ones (and
// possibly as the dictionary's last bytes): they are found when the index's
// longest length takes them whole and not found when that length is one
// short, the value's NUL then lying past it.
TEST_F(HashDbTest, RecordsEndingAroundTheThirtySecondByteAreReadWhole) {
  struct Case {
    // Key and value lengths without their NULs.
    size_t key;
    size_t value;
  };
  // With the two NULs these records take 31, 32, 32, 32, 33 and 34 bytes. The 32-byte ones place
  // the key's NUL at different points, the last of them directly before the value's.
  for (const Case& c : {Case{3, 26}, Case{5, 25}, Case{29, 1}, Case{30, 0}, Case{14, 17}, Case{1, 31}}) {
    const uint32_t length = static_cast<uint32_t>(c.key + c.value + 2);
    for (const uint32_t longest : {length, length - 1}) {
      SCOPED_TRACE(testing::Message() << "key " << c.key << " value " << c.value << " longest " << longest);
      std::vector<HashDbEntry> entries;
      // Filler records of at most 6 bytes, so the records under test remain the longest.
      for (int i = 0; i < 40; ++i) entries.push_back({"f" + std::to_string(i), "v"});
      // Three keys of the same length, so the result does not rest on one slot or on one place in
      // the dictionary.
      for (const char letter : {'p', 'q', 'r'}) entries.push_back({std::string(c.key, letter), std::string(c.value, 'w')});
      HashDbImage image = Build(entries, HashDbHashKind::kLookup);
      // Makes sure the tested records set the longest length; otherwise lowering it by one would
      // not cut into them.
      ASSERT_EQ(Word(image.index, 0), length);
      PutWord(image.index, 0, longest);
      TempDir dir;
      WriteImage(dir, image, 0);
      ASSERT_EQ(db_open(dir.path().c_str(), 0), 1);
      for (const char letter : {'p', 'q', 'r'}) {
        // Fetched without a cache, so that the case with the empty value can count as found.
        EXPECT_EQ(Fetch(std::string(c.key, letter)).result, longest == length ? 1 : -1) << letter;
      }
      // A short record fits under either limit, so lowering the longest length affects only the
      // records that exceed it.
      EXPECT_EQ(Fetch("f0").result, 1);
      db_close(0);
    }
  }
}

}  // namespace
}  // namespace hash_db_test
