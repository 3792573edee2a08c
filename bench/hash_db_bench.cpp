// Hashed dictionaries: how long a 100,000-key build takes, and how many
// look-ups per second the reader answers for stored and for absent keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dict/hash_db.h"
#include "core/runtime/language.h"
#include "lib/hash_db_builder.h"

namespace {

// Times the building of a hashed dictionary in memory and look-ups in one opened from disk. Both
// work from the same generated entries, which are made once and shared. The look-up benchmarks
// call EnsureOpen before their loops, since db_fetch reads instance 0, and cycle through keys
// prepared in advance so that key generation is not timed.
constexpr uint32_t kKeyCount = 100'000;

// Stored keys carry even numbers and absent ones odd, so an absent key never matches a stored one
// yet has the same shape. For i = 30 the stored key is e60eeeeeeee and the absent one e61eeeeeeee.
std::string KeyText(uint32_t i, bool stored) {
  std::string key;
  key.push_back(static_cast<char>('a' + i % 26));
  key += std::to_string(2 * i + (stored ? 0 : 1));
  key.append(i % 11, 'e');
  return key;
}

const std::vector<qx::HashDbEntry>& Entries() {
  static const std::vector<qx::HashDbEntry> entries = [] {
    std::vector<qx::HashDbEntry> all;
    for (uint32_t i = 0; i < kKeyCount; ++i) {
      all.push_back({KeyText(i, true), "G " + std::to_string(i) + " F noun"});
    }
    return all;
  }();
  return entries;
}

DictString Key(const std::string& text) {
  DictString key{};
  std::memcpy(key.text, text.data(), text.size());
  // The length counts the terminating zero, which the zero-initialised key already holds: "a0"
  // gets length 3. The copy above is unchecked, so the text must leave room for that zero; keys
  // here have at most 17 characters.
  key.length = static_cast<int32_t>(text.size() + 1);
  return key;
}

// A dictionary of 100,000 keys written to a temporary folder and opened as
// instance 0 for the look-up benchmarks.
class OpenDictionary {
 public:
  // The process id in the folder name keeps simultaneous runs apart. Any failure aborts, as the
  // look-ups would have nothing to read.
  OpenDictionary()
      : folder_(std::filesystem::temp_directory_path() /
                ("qx_hash_db_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    qx::HashDbImage image;
    std::string error;
    if (!qx::BuildHashDb(Entries(), {}, image, error) ||
        !qx::WriteHashDb(image, folder_.string(), qx::CurrentLanguage().hash_dbs[0], error)) {
      std::fprintf(stderr, "hash_db_bench: %s\n", error.c_str());
      std::abort();
    }
    G_isbigendian = 0;
    if (db_open(folder_.string().c_str(), 0) != 1) std::abort();
  }
  ~OpenDictionary() {
    db_close(0);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

// The static opens the dictionary on the first call and closes it at exit; a run of the build
// benchmark alone never creates it.
void EnsureOpen() { static OpenDictionary dictionary; }

void BM_Build100kKeys(benchmark::State& state) {
  qx::HashDbBuildOptions options;
  options.kind = state.range(0) == 0 ? qx::HashDbHashKind::kLookup : qx::HashDbHashKind::kChecksum;
  // Generates the shared entries now, so the first timed build does not include that work.
  Entries();
  for (auto _ : state) {
    qx::HashDbImage image;
    std::string error;
    if (!qx::BuildHashDb(Entries(), options, image, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image.parameters.data());
  }
  state.SetLabel(state.range(0) == 0 ? "lookup" : "checksum");
}
BENCHMARK(BM_Build100kKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Look-ups of stored (range 0 = 1) or absent keys, without a cache or
// through one whose 12 entries never hold the next key.
void BM_Fetch(benchmark::State& state) {
  EnsureOpen();
  const bool stored = state.range(0) != 0;
  const bool cached = state.range(1) != 0;
  std::vector<DictString> keys;
  // The step of 24 spreads 4096 distinct keys over the dictionary; the largest index is 98280, so
  // the modulo does not wrap. A key comes round again only after 4095 others.
  for (uint32_t i = 0; i < 4096; ++i) keys.push_back(Key(KeyText(i * 24 % kKeyCount, stored)));
  BCache cache;
  init_bcache_node(&cache);
  DictString value;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db_fetch(&keys[next], &value, cached ? &cache : nullptr, 0));
    next = (next + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(stored ? "hits" : "misses") + (cached ? ", cache missed" : ""));
}
BENCHMARK(BM_Fetch)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1});

// Look-ups answered from the cache: a run of 12 repeating keys.
void BM_FetchFromCache(benchmark::State& state) {
  EnsureOpen();
  std::vector<DictString> keys;
  // One key per cache node, so after the first round the whole set can stay cached. Indexes must
  // remain below kKeyCount for the keys to be stored ones; with 12 nodes the largest is 10967.
  for (uint32_t i = 0; i < kBCacheNodeCount; ++i) keys.push_back(Key(KeyText(i * 997, true)));
  BCache cache;
  init_bcache_node(&cache);
  DictString value;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db_fetch(&keys[next], &value, &cache, 0));
    next = (next + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchFromCache);

}  // namespace

BENCHMARK_MAIN();
