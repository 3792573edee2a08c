// Each library loads its real data damaged one file at a time: every file of
// the language's common data and of its first built voice (in build/data,
// which scripts/setup.sh builds), made empty, zero-filled (the same length of
// zeros), cut to half its length, swapped with the next file of its folder,
// replaced by the file of the same name of the language's other voice, and
// bit-flipped at a few places chosen with a fixed seed. Every file the data
// builders write carries a check value (a voice's files bound to their
// voice), so a load refuses an empty, zero-filled, cut or swapped file or one
// of another voice, or one such damage leaves the speech as
// it was: a damaged file that loads and then speaks differently with a
// success code fails the test. (A bit flip inside the unit audio, which is
// checked unit by unit only for its length, may speak other samples; bit
// flips need a documented answer only.) A load either answers an error code,
// or succeeds and then speaks (or refuses) a sentence; it never crashes,
// every descriptor it opened is closed again once the voice is unloaded, and
// (under AddressSanitizer) no memory is left. Without the data the tests
// skip.
//
// The damaged root mirrors build/data with symbolic links, the file under
// test replaced by its damaged copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/real_libraries.h"
#include "support/temp_dir.h"

namespace qx::test::real::damaged_data_test {
namespace {

namespace fs = std::filesystem;

const std::string kRoot = QX_DATA_ROOT;

std::string ReadFile(const fs::path& path) { return TempDir::Read(std::string(path)); }

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The default user dictionary is a file a person edits, without a check
// value: one that cannot be read is no error, and the library speaks without
// its entries.
bool IsDefaultUserDictionary(const fs::path& path) { return path.extension() == ".csv"; }

// The files (relative to the root) a load of `voice` reads.
std::vector<fs::path> FilesOf(const Library& library, const BuiltVoice& voice) {
  std::vector<fs::path> files;
  std::vector<std::string> paths = library.common_paths;
  paths.push_back(std::string("data-") + voice.key);
  for (const std::string& relative : paths) {
    const fs::path path = fs::path(kRoot) / relative;
    if (fs::is_regular_file(path)) {
      files.push_back(relative);
    } else if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), kRoot));
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// build/data mirrored below a temporary folder, file by file as links.
class MirrorRoot {
 public:
  explicit MirrorRoot(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
      fs::create_directories((root_ / file).parent_path());
      Restore(file);
    }
  }
  void Restore(const fs::path& file) {
    fs::remove(root_ / file);
    fs::create_symlink(fs::path(kRoot) / file, root_ / file);
  }
  void Damage(const fs::path& file, const std::string& bytes) { WriteFile(root_ / file, bytes); }
  std::string root() const { return root_.string() + "/"; }

 private:
  TempDir dir_;
  fs::path root_ = fs::path(dir_.path()) / "root";
};

struct Damage {
  std::string name;
  // The damaged files and their bytes.
  std::vector<std::pair<fs::path, std::string>> files;
  // A damage the load must refuse, or that must leave the speech as it was;
  // a bit flip needs a documented answer only.
  bool strict;
};

// The same file of another voice: `file` below "data-<voice>" moved below
// "data-<other>"; empty for a file of the common data.
fs::path SameFileOf(const fs::path& file, const std::string& voice, const std::string& other) {
  auto part = file.begin();
  if (part == file.end() || *part != "data-" + voice) return {};
  fs::path moved = "data-" + other;
  for (++part; part != file.end(); ++part) moved /= *part;
  return moved;
}

// The damages of the i-th file, made when their loads come (all of them at
// once would hold several copies of the whole data). `theirs` is the same
// file of another voice of the language, if there is one.
std::vector<Damage> DamagesOf(const std::vector<fs::path>& files, size_t i, const fs::path& theirs,
                              std::mt19937& random) {
  // The contents move into the damages rather than being copied: the voice
  // files run to megabytes, and copies under AddressSanitizer are slow.
  std::vector<Damage> damages;
  const fs::path& file = files[i];
  std::string bytes = ReadFile(fs::path(kRoot) / file);
  const auto add = [&](std::string name, std::string damaged, bool strict) {
    if (damaged == bytes) return;
    damages.push_back({std::move(name) + " " + file.string(), {{file, std::move(damaged)}}, strict});
  };
  add("empty", "", true);
  add("zeros of", std::string(bytes.size(), '\0'), true);
  add("half of", bytes.substr(0, bytes.size() / 2), true);
  if (!theirs.empty() && fs::is_regular_file(fs::path(kRoot) / theirs)) {
    add("another voice's", ReadFile(fs::path(kRoot) / theirs), true);
  }
  if (!bytes.empty()) {
    // One flip in the first bytes, where the headers are, and three
    // anywhere.
    std::string flipped = bytes;
    const size_t head = std::min<size_t>(bytes.size(), 64);
    flipped[random() % head] ^= static_cast<char>(1u << (random() % 8));
    for (int f = 0; f < 3; ++f) flipped[random() % bytes.size()] ^= static_cast<char>(1u << (random() % 8));
    add("bits of", std::move(flipped), false);
  }
  // Swapped with the next file of the same folder.
  if (i + 1 < files.size() && files[i + 1].parent_path() == file.parent_path()) {
    std::string next = ReadFile(fs::path(kRoot) / files[i + 1]);
    if (next != bytes) {
      Damage& swapped = damages.emplace_back();
      swapped.name = "swapped " + file.string() + " and " + files[i + 1].filename().string();
      swapped.files.emplace_back(file, std::move(next));
      swapped.files.emplace_back(files[i + 1], std::move(bytes));
      swapped.strict = true;
    }
  }
  return damages;
}

class DamagedData : public ::testing::TestWithParam<size_t> {};

TEST_P(DamagedData, EveryFileOfTheCommonDataAndOneVoice) {
  const Library& library = Libraries()[GetParam()];
  const std::vector<BuiltVoice> voices = BuiltVoices(kRoot, library);
  if (voices.empty()) GTEST_SKIP() << "no voice of " << library.code << " in " << kRoot;
  const BuiltVoice voice = voices.front();
  const std::string other = voices.size() > 1 ? voices[1].key : "";
  const std::vector<fs::path> files = FilesOf(library, voice);
  ASSERT_GT(files.size(), 3u);
  MirrorRoot mirror(files);
  const std::string root = mirror.root();
  const std::string text = library.Paragraph().substr(0, 60);
  TempDir out;
  const std::string raw = out.File("out.raw");
  const auto speak = [&] {
    return library.text_to_file(0, text.c_str(), raw.c_str(), voice.number, -1, -1, -1, -1, 0, 0);
  };

  // A first load and call, so that whatever the library keeps for the whole
  // process exists before descriptors are counted; its audio is what every
  // damage that loads must still speak.
  ASSERT_EQ(library.load(0, voice.number, root.c_str(), 0, -1, 0, 0, -1), 0);
  ASSERT_EQ(speak(), 1);
  const std::string sound = ReadFile(raw);
  library.unload(voice.number);
  const int descriptors = OpenDescriptors();

  std::mt19937 random(48);
  int refused = 0;
  int failed_calls = 0;
  std::vector<std::string> spoke_otherwise;
  size_t damaged_loads = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path theirs = other.empty() ? fs::path() : SameFileOf(files[i], voice.key, other);
    for (const Damage& damage : DamagesOf(files, i, theirs, random)) {
      ++damaged_loads;
      SCOPED_TRACE(damage.name);
      for (const auto& [file, bytes] : damage.files) mirror.Damage(file, bytes);
      const int code = library.load(0, voice.number, root.c_str(), 0, -1, 0, 0, -1);
      if (code == 0) {
        std::remove(raw.c_str());
        const int spoken = speak();
        // Speech that comes back short of its data is refused (-9).
        EXPECT_TRUE(spoken == 1 || spoken == -3 || spoken == -4 || spoken == -9) << spoken;
        failed_calls += spoken != 1;
        const bool tolerated = IsDefaultUserDictionary(damage.files.front().first);
        if (damage.strict && !tolerated && spoken == 1 && ReadFile(raw) != sound) {
          spoke_otherwise.push_back(damage.name);
        }
      } else {
        EXPECT_GT(code, 0);
        ++refused;
      }
      // A failed load keeps the common data it loaded until the client's
      // unload, as after a voice of its own.
      library.unload(voice.number);
      EXPECT_EQ(OpenDescriptors(), descriptors);
      for (const auto& [file, bytes] : damage.files) mirror.Restore(file);
    }
  }
  std::printf("%s: %zu files, %zu damaged loads, %d refused, %d calls refused after the load\n", library.code,
              files.size(), damaged_loads, refused, failed_calls);
  std::string listed;
  for (const std::string& name : spoke_otherwise) listed += "\n  " + name;
  EXPECT_TRUE(spoke_otherwise.empty()) << "loaded and spoke otherwise with a success code:" << listed;
  // The untouched data loads again.
  ASSERT_EQ(library.load(0, voice.number, root.c_str(), 0, -1, 0, 0, -1), 0);
  library.unload(voice.number);
}

INSTANTIATE_TEST_SUITE_P(Libraries, DamagedData, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           return std::string(Libraries()[param.param].code);
                         });

}  // namespace
}  // namespace qx::test::real::damaged_data_test
