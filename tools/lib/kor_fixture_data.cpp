/*
 * Writes the build date below the root, then the tagger dictionary, break tree and preprocessing
 * dictionary into one folder. The first step that fails ends the run with false and its message in
 * `error`; files written before it are not removed here.
 */
#include "lib/kor_fixture_data.h"

#include <filesystem>
#include <span>
#include <vector>

#include "lib/hash_db_builder.h"
#include "lib/kor_dict_writer.h"
#include "lib/kor_tpp_writer.h"
#include "lib/unit_index_writer.h"
#include "lib/tree_writer.h"

namespace qx::tools {

namespace {

// Class 2 after a word whose last tag is an ending ("ec" and after), class 1
// after any other.
constexpr const char* kBreakTree =
    "tree features 12\n"
    "  feature 1 > 42\n"
    "    leaf 2\n"
    "    leaf 1\n";

}  // namespace

bool WriteFixtureKoreanCommon(const std::string& root, std::string* error) {
  const std::string folder = root + "data-common/dict-kor";
  std::error_code ec;
  // Makes missing parents too; with `ec` passed, a filesystem failure does not throw, and a folder
  // already there is no error.
  std::filesystem::create_directories(folder, ec);
  const std::string date = "2026-12-14 Korean fixture data\n";
  if (!WriteDataFile(root + "db_build.date",
                     std::span(reinterpret_cast<const uint8_t*>(date.data()), date.size()), error, Seal::kNone)) {
    return false;
  }
  // Both dictionary writers report through this string, copied to `error` only when one fails.
  std::string message;
  if (!WriteKorDict(FixtureKorPronDictText(), folder, message)) {
    *error = message;
    return false;
  }
  if (!WriteTreeFile(kBreakTree, folder + "/" + kKorBreakTreeFile, error)) return false;
  if (!WriteKorTppDict(FixtureKorTppText(), folder, false, message)) {
    *error = message;
    return false;
  }
  return true;
}

}  // namespace qx::tools
