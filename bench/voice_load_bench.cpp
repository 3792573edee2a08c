// Voice load time and memory: load_FixedDB and unload_FixedDB of a voice of
// 20,000 synthetic units built once in a temporary folder. Reports the heap
// bytes the loaded voice holds and the bytes of data files it read.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/api/loaders.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "lib/fixture_voice.h"

namespace {

// Each iteration times one load and one unload of speaker 0's voice, both inside the measured
// loop. The voice files come from a function-local static, so they are written once and stay
// outside the timing. The benchmark first points the engine's global path at that folder and
// resolves the voice's paths, then reuses one voice record for every iteration. The counters keep
// the values of the last successful load.
constexpr int32_t kUnitCount = 20000;

// The data directory, built at the first use and removed at exit.
class VoiceFolder {
 public:
  VoiceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure folder_ stays empty, so the destructor removes
    // nothing and the default error text is reported.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    root_ = folder_ + "/";
    qx::tools::FixtureVoiceOptions options;
    options.part_count = 4;
    options.units_per_data_file = 1000;
    options.codebook_size = 256;
    qx::tools::FixtureVoiceFiles files;
    ok_ = qx::tools::WriteFixtureVoice(root_, qx::CurrentLanguage().speakers[0].key,
                                       qx::tools::MakeSyntheticUnits(kUnitCount, 3, options.codebook_size),
                                       options, &files, &error_);
  }
  ~VoiceFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return ok_; }
  const std::string& root() const { return root_; }
  const std::string& error() const { return error_; }

 private:
  std::string folder_;
  std::string root_;
  std::string error_ = "no temporary folder";
  bool ok_ = false;
};

const VoiceFolder& Folder() {
  static const VoiceFolder folder;
  return folder;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_LoadAndUnloadVoice(benchmark::State& state) {
  const VoiceFolder& folder = Folder();
  if (!folder.ok()) {
    state.SkipWithError(folder.error().c_str());
    return;
  }
  G_isbigendian = 0;
  folder.root().copy(pcMainDBPath, folder.root().size());
  // std::string::copy writes no terminator.
  pcMainDBPath[folder.root().size()] = '\0';
  auto voice = std::make_unique<FixedTIB>();
  if (get_DBPath(&voice->db.paths, 0) != 1) {
    state.SkipWithError("voice path too long");
    return;
  }
  size_t held = 0;
  uint32_t file_bytes = 0;
  for (auto _ : state) {
    // Read after the previous iteration's unload, so the difference below covers this load alone.
    const size_t before = HeapInUse();
    uint16_t error = 0;
    if (load_FixedDB(voice.get(), &error, 0, 0) != 1) {
      state.SkipWithError(("voice load failed with code " + std::to_string(error)).c_str());
      break;
    }
    held = HeapInUse() - before;
    file_bytes = gDbSizeSpeaker[0];
    // The unload is given only the speaker number, so the record must stand in the table first.
    // Clearing the entry afterwards leaves no pointer to a record that unique_ptr frees on return.
    TIB_Mfixed[0] = voice.get();
    unload_FixedDB(nullptr, 0);
    TIB_Mfixed[0] = nullptr;
  }
  state.counters["units"] = kUnitCount;
  state.counters["voice_heap_bytes"] = static_cast<double>(held);
  state.counters["data_file_bytes"] = static_cast<double>(file_bytes);
}
BENCHMARK(BM_LoadAndUnloadVoice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
