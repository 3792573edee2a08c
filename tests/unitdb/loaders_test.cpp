// The common and voice loaders on data built at test time: step order,
// progress points, error codes, and that a failed load leaves nothing behind
// (no open descriptor here; no block, which AddressSanitizer's leak check
// reports at exit).
#include "core/api/loaders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/api/api_hooks.h"
#include "core/api/front_end_hooks.h"
#include "core/dict/regex.h"
#include "core/markup/markup_parser.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/unitdb/unit_history.h"
#include "core/unitdb/unit_index.h"
#include "lib/fixture_voice.h"
#include "support/data_file.h"
#include "support/voice_seal.h"
#include "support/temp_dir.h"
#include "support/test_language.h"

namespace loaders_test {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Doubles of the front end's loaders, recording their calls.

struct FrontEnd {
  // One entry per call, with the arguments that matter, in the order the loader made them. Tests
  // compare the whole list, so an extra or missing call fails as well as a wrong order.
  std::vector<std::string> calls;
  // What the doubles return, 1 for success. A test sets another value before the load to make that
  // step fail.
  int32_t tagger_result = 1;
  int32_t tpp_result = 1;
  bool user_dict_loads = true;
  int32_t tagger_open = 0;  // loads minus closes
  int32_t tpp_open = 0;
};

// The hooks are plain function pointers without a context argument, so the doubles reach the
// running test's record through this global. SetUp points it at the fixture's member and TearDown
// clears it.
FrontEnd* g_front_end = nullptr;
std::vector<int32_t> g_progress;

int32_t TaggerInit(const char* folder) {
  g_front_end->calls.push_back(std::string("tagger_init ") + folder);
  // Counted before the result is known, so a failed init also counts as open. The loader therefore
  // has to call tagger_close after a failed init too, or the tests find 1 here instead of 0.
  ++g_front_end->tagger_open;
  return g_front_end->tagger_result;
}
int32_t TaggerClose() {
  g_front_end->calls.push_back("tagger_close");
  --g_front_end->tagger_open;
  return 1;
}
int32_t LoadTppDict(const char* folder) {
  g_front_end->calls.push_back(std::string("load_tpp_dict ") + folder);
  // As with the tagger, a failed load still has to be followed by its unload to bring the count
  // back to 0.
  ++g_front_end->tpp_open;
  return g_front_end->tpp_result;
}
void UnloadTppDict() {
  g_front_end->calls.push_back("unload_tpp_dict");
  --g_front_end->tpp_open;
}
void* LoadUserDict(const char* path, const char* buffer, int32_t size) {
  g_front_end->calls.push_back(std::string("load_user_dict ") + path + (buffer == nullptr ? " file " : " buffer ") +
                               std::to_string(size));
  // The int stands for a dictionary: the tests recognise it by its value 7, and being a heap block
  // it shows up in the leak check if the loader forgets to unload it.
  return g_front_end->user_dict_loads ? new int(7) : nullptr;
}
void UnloadUserDict(void* dictionary) {
  g_front_end->calls.push_back("unload_user_dict");
  // Accepts just what LoadUserDict returned. A test that puts some other pointer in the slot must
  // take it out before an unload can reach this line.
  delete static_cast<int*>(dictionary);
}

constexpr qx::FrontEndHooks kFrontEnd{
    .tagger_init = TaggerInit,
    .tagger_close = TaggerClose,
    .load_tpp_dict = LoadTppDict,
    .unload_tpp_dict = UnloadTppDict,
    .load_user_dict = LoadUserDict,
    .unload_user_dict = UnloadUserDict,
};

void RecordProgress(uint32_t host, int32_t percent) {
  // The tests pass 77 as the host to each load, so a loader that drops or replaces the argument is
  // noticed at its first progress point.
  EXPECT_EQ(host, 77u) << "the host argument reaches the progress hook";
  g_progress.push_back(percent);
}

// Open descriptors of the process.
int OpenDescriptors() {
  int count = 0;
  // The iterator holds a descriptor of its own while it counts. That adds the same one to each
  // result, so differences between two calls are exact but a single count is not.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// 207 units. Part 0 has units 0 to 103 and part 1 units 104 to 206. At 40 units per data file they
// need 40 + 40 + 24 and 40 + 40 + 23, hence three files for each part.
constexpr int32_t kUnitCount = 3 * 69;

// A data directory with the common data and voice 0 ("data-alpha"): two
// parts of three data files each.
class LoaderTest : public ::testing::Test {
 public:
  // The data directory is built once and copied for every test.
  static void SetUpTestSuite() {
    template_dir_ = new qx::test::TempDir();
    template_root_ = template_dir_->path() + "/";
    std::string error;
    // The && stops at the first failure, so `error` still holds the message of the step that
    // failed.
    template_ok_ = qx::tools::WriteFixtureCommon(template_root_, "dict-eng", &error) &&
                   qx::tools::WriteFixtureVoice(template_root_, "alpha",
                                                qx::tools::MakeSyntheticUnits(kUnitCount, 1), Options(),
                                                &template_files_, &error);
    // A failure here does not stop the tests from running; template_ok_ makes CopyTemplate fail in
    // each of them instead of copying a half-built folder.
    if (!template_ok_) ADD_FAILURE() << error;
  }
  static void TearDownTestSuite() {
    delete template_dir_;
    template_dir_ = nullptr;
  }
  // Static because SetUpTestSuite needs it before there is a fixture object. options_ holds the
  // same values for tests that compare against them.
  static qx::tools::FixtureVoiceOptions Options() {
    qx::tools::FixtureVoiceOptions options;
    options.part_count = 2;
    options.units_per_data_file = 40;
    options.usage_history = true;
    return options;
  }
  // These paths point into the shared template. SetUp copies and rebases them, and tests that
  // change files must use files_.
  static const qx::tools::FixtureVoiceFiles& TemplateFiles() { return template_files_; }

  // Replaces the test's data directory by a fresh copy of the template.
  void CopyTemplate() {
    ASSERT_TRUE(template_ok_);
    // Empties the folder but keeps the folder itself, so root_ and the paths derived from it stay
    // valid. Clearing it first also removes whatever a previous case put there, such as a FIFO,
    // which copying over it would not do reliably.
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    fs::copy(template_root_, dir_.path(), fs::copy_options::recursive);
  }

  void SetUp() override {
    G_isbigendian = 0;  // as the load call settles it
    language_ = qx::BuiltInLanguage();
    language_.front_end_hooks = &kFrontEnd;
    scoped_ = std::make_unique<qx::test::ScopedLanguage>(language_);
    g_front_end = &front_end_;
    g_progress.clear();
    qx::SetLoadProgressObserverForTesting(RecordProgress);

    root_ = dir_.path() + "/";
    CopyTemplate();
    files_ = TemplateFiles();
    // Moves each path from the template to this test's copy by exchanging the root at its start. A
    // path field missing from this list would still point at the template, and damage done through
    // it would spoil the tests that follow.
    for (std::string* path : {&files_.voice_folder, &files_.unit_index_folder, &files_.data_folder,
                              &files_.tree_folder, &files_.dist_table}) {
      path->replace(0, template_root_.size(), root_);
    }
    ASSERT_EQ(files_.data_file_names.size(), 6u);

    // std::string::copy writes no terminator. The strict comparison leaves room for the zero byte
    // added two lines below.
    ASSERT_LT(root_.size(), sizeof pcMainDBPath);
    root_.copy(pcMainDBPath, root_.size());
    pcMainDBPath[root_.size()] = '\0';
    common_ = std::make_unique<CommonTIB>();
    // Neither path call is passed root_, so pcMainDBPath has to hold it before they run.
    ASSERT_GT(get_CommonDBPath(common_->common_path, nullptr), 0);
    voice_ = std::make_unique<FixedTIB>();
    ASSERT_EQ(get_DBPath(&voice_->db.paths, 0), 1);
    // Taken last, so that whatever the setup itself keeps open is part of the baseline the tests
    // compare with.
    descriptors_ = OpenDescriptors();
  }

  // Puts the globals back for the next test but releases nothing: a test that loaded something has
  // to unload it itself. The pointers are cleared here because the objects behind them go away
  // with the fixture.
  void TearDown() override {
    G_cUnitSelectHistoryMode = 0;
    TIB_Mfixed[0] = nullptr;
    UserDict[0] = nullptr;
    pcMainDBPath[0] = '\0';
    qx::SetLoadProgressObserverForTesting(nullptr);
    g_front_end = nullptr;
  }

  // Without a slash at the end, since the expected calls compare the exact text the hooks receive.
  std::string DictFolder() const { return root_ + "data-common/dict-eng"; }

  // Loads voice 0 and unloads it through its voice table entry.
  int32_t LoadVoice(uint16_t* error) { return load_FixedDB(voice_.get(), error, 0, 77); }
  void UnloadVoice() {
    // load_FixedDB takes the record but unload_FixedDB takes an index into TIB_Mfixed, so the
    // entry is filled just for this call. voice_ still owns the record, which lets a test look at
    // its fields after the unload.
    TIB_Mfixed[0] = voice_.get();
    EXPECT_EQ(unload_FixedDB(nullptr, 0), 1);
    TIB_Mfixed[0] = nullptr;
  }

  static inline qx::test::TempDir* template_dir_ = nullptr;
  static inline std::string template_root_;
  static inline qx::tools::FixtureVoiceFiles template_files_;
  static inline bool template_ok_ = false;

  qx::test::TempDir dir_;
  std::string root_;
  qx::LanguageTable language_{};
  // Declared after language_, so it is destroyed first and the language table outlives the scope
  // that uses it.
  std::unique_ptr<qx::test::ScopedLanguage> scoped_;
  FrontEnd front_end_;
  qx::tools::FixtureVoiceOptions options_ = Options();
  qx::tools::FixtureVoiceFiles files_;
  std::unique_ptr<CommonTIB> common_;
  std::unique_ptr<FixedTIB> voice_;
  int descriptors_ = 0;
};

// ---------------------------------------------------------------------------
// Common data.

TEST_F(LoaderTest, CommonLoadRunsItsStepsInOrderAndUnloadReleasesThem) {
  uint16_t error = 0;
  ASSERT_EQ(load_CommonDB(common_.get(), &error, 77), 1);
  EXPECT_EQ(error, 0);
  const std::vector<std::string> loads = {
      "tagger_init " + DictFolder(),
      "load_tpp_dict " + DictFolder(),
      "load_user_dict " + root_ + "data-common/userdict/userdict_eng.csv file -1",
  };
  EXPECT_EQ(front_end_.calls, loads);
  EXPECT_EQ(g_progress, (std::vector<int32_t>{0, 10, 20, 30, 35, 40}));
  EXPECT_GT(common_->bi_tree.node_count, 0);
  // Known G.711 points: the mu-law byte 0 decodes to the most negative sample, -32124, and a
  // sample of 0 encodes to 0xFF in mu-law and 0xD5 in A-law.
  EXPECT_EQ(common_->g711.ulaw_to_linear[0], -32124);
  EXPECT_EQ(common_->g711.linear_to_ulaw[qx::G711Index(0)], 0xFF);
  EXPECT_EQ(common_->g711.linear_to_alaw[qx::G711Index(0)], 0xD5);
  ASSERT_NE(common_->attribute_patterns, nullptr);
  EXPECT_EQ(common_->attribute_patterns->count, kQxmlPatternCount);
  for (int32_t i = 0; i < kQxmlPatternCount; ++i) EXPECT_NE(common_->attribute_patterns->programs[i], nullptr) << i;
  ASSERT_NE(UserDict[0], nullptr);
  EXPECT_EQ(*static_cast<int*>(UserDict[0]), 7);
  EXPECT_EQ(gDbSizeCommon, gDbSizeLocal);
  EXPECT_GT(gDbSizeCommon, 0u) << "the break-index tree's bytes are counted";

  // Cleared so that the next comparison sees the unload's calls alone.
  front_end_.calls.clear();
  EXPECT_EQ(unload_CommonDB(common_.get()), 1);
  // A full unload releases in the order of loading, not in reverse.
  EXPECT_EQ(front_end_.calls, (std::vector<std::string>{"tagger_close", "unload_tpp_dict", "unload_user_dict"}));
  EXPECT_EQ(common_->bi_tree.nodes, nullptr);
  EXPECT_EQ(common_->attribute_patterns, nullptr);
  EXPECT_EQ(UserDict[0], nullptr);
  EXPECT_EQ(front_end_.tagger_open, 0);
  EXPECT_EQ(front_end_.tpp_open, 0);
  EXPECT_EQ(OpenDescriptors(), descriptors_);
}

TEST_F(LoaderTest, CommonLoadFailuresReportTheirStepAndReleaseTheStepsBefore) {
  struct Case {
    const char* name;
    // Runs after the data directory is fresh again, and may change either the files or the results
    // of the doubles.
    std::function<void(LoaderTest&)> damage;
    uint16_t code;
    std::vector<int32_t> progress;
  };
  // The first cases all stop after progress point 0, so the code alone tells them apart: 3 for the
  // tagger, 4 for the break-index tree. The damaged tree is given with its length because it holds
  // a zero byte, which would end a C string after one character.
  const std::vector<Case> cases = {
      {"tagger dictionaries", [](LoaderTest& t) { t.front_end_.tagger_result = -1; }, 3, {0}},
      {"break-index tree missing",
       [](LoaderTest& t) { fs::remove(t.root_ + "data-common/dict-eng/engbi.tree3"); }, 4, {0}},
      {"break-index tree damaged",
       [](LoaderTest& t) { t.dir_.Write("data-common/dict-eng/engbi.tree3", std::string("\x05\x00\x01", 3)); }, 4,
       {0}},
      {"preprocessing dictionary", [](LoaderTest& t) { t.front_end_.tpp_result = 0; }, 5, {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so g_front_end stays valid. It has to come before the damage, which may
    // set a result in the new record.
    front_end_ = FrontEnd{};
    g_progress.clear();
    CopyTemplate();
    c.damage(*this);
    common_ = std::make_unique<CommonTIB>();
    ASSERT_GT(get_CommonDBPath(common_->common_path, nullptr), 0);

    uint16_t error = 0;
    EXPECT_EQ(load_CommonDB(common_.get(), &error, 77), -1);
    EXPECT_EQ(error, c.code);
    EXPECT_EQ(g_progress, c.progress);
    EXPECT_EQ(front_end_.tagger_open, 0) << "the tagger dictionaries were released";
    EXPECT_EQ(front_end_.tpp_open, 0) << "the preprocessing dictionary was released";
    EXPECT_EQ(common_->bi_tree.nodes, nullptr);
    EXPECT_EQ(UserDict[0], nullptr);
    EXPECT_EQ(OpenDescriptors(), descriptors_);
  }
  // A missing break-index tree fails after the tagger dictionaries loaded.
  front_end_ = FrontEnd{};
  // The last case damaged no file, so the tree is still there to be removed. The load also reuses
  // the record of that failed load, and the call list shows that the preprocessing dictionary is
  // never reached.
  fs::remove(root_ + "data-common/dict-eng/engbi.tree3");
  uint16_t error = 0;
  EXPECT_EQ(load_CommonDB(common_.get(), &error, 77), -1);
  EXPECT_EQ(front_end_.calls, (std::vector<std::string>{"tagger_init " + DictFolder(), "tagger_close"}));
}

// A language's own common data: recorded with the front end's steps.
int32_t g_language_data_result = 1;
int32_t LoadLanguageData(CommonTIB*, uint16_t* error) {
  g_front_end->calls.push_back("load_language_data");
  // The language's loader chooses its own error code, and the test expects load_CommonDB to hand
  // on this 11 unchanged. The front end's doubles get no error argument, so their codes come from
  // the loader.
  if (g_language_data_result != 1 && error != nullptr) *error = 11;
  return g_language_data_result;
}
int32_t UnloadLanguageData(CommonTIB*) {
  g_front_end->calls.push_back("unload_language_data");
  return 1;
}

TEST_F(LoaderTest, LanguageDataLoadsAfterTheBreakIndexTreeAndIsReleasedWithTheRest) {
  qx::ApiHooks api;
  api.load_language_data = &LoadLanguageData;
  api.unload_language_data = &UnloadLanguageData;
  language_.api_hooks = &api;
  const std::string tagger = "tagger_init " + DictFolder();
  const std::string tpp = "load_tpp_dict " + DictFolder();
  struct Case {
    const char* name;
    int32_t language_result;
    int32_t tpp_result;
    int32_t result;
    uint16_t code;
    std::vector<std::string> calls;
    std::vector<int32_t> progress;
  };
  // A failed language step is not followed by its own unload, unlike the tagger and the
  // preprocessing dictionary, which are released even when their own load failed. When a later
  // step fails, the releases run in reverse order of loading. The progress lists show that point
  // 10 comes after the language data: the second case stops at 0, the third at 10.
  const std::vector<Case> cases = {
      {"loaded", 1, 1, 1, 0, {tagger, "load_language_data", tpp}, {0, 10, 20, 30, 35, 40}},
      {"language data fails", -1, 1, -1, 11, {tagger, "load_language_data", "tagger_close"}, {0}},
      {"a later step fails",
       1,
       0,
       -1,
       5,
       {tagger, "load_language_data", tpp, "unload_tpp_dict", "unload_language_data", "tagger_close"},
       {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    front_end_ = FrontEnd{};
    front_end_.tpp_result = c.tpp_result;
    g_language_data_result = c.language_result;
    g_progress.clear();
    uint16_t error = 0;
    EXPECT_EQ(load_CommonDB(common_.get(), &error, 77), c.result);
    EXPECT_EQ(error, c.code);
    EXPECT_EQ(g_progress, c.progress);
    std::vector<std::string> loads = front_end_.calls;
    if (c.result == 1) {
      // The case lists leave this entry out, and a failed load never gets as far as making it, so
      // it is removed in the successful case alone.
      loads.pop_back();  // the default user dictionary
      EXPECT_EQ(loads, c.calls);
      front_end_.calls.clear();
      EXPECT_EQ(unload_CommonDB(common_.get()), 1);
      EXPECT_EQ(front_end_.calls, (std::vector<std::string>{"tagger_close", "unload_language_data",
                                                            "unload_tpp_dict", "unload_user_dict"}));
    } else {
      EXPECT_EQ(loads, c.calls);
      EXPECT_EQ(common_->bi_tree.nodes, nullptr);
    }
  }
  // TearDown does not reset this global, so a failing value would carry over into later tests.
  g_language_data_result = 1;
}

TEST_F(LoaderTest, DefaultUserDictionaryMayFailWithoutFailingTheLoad) {
  front_end_.user_dict_loads = false;
  uint16_t error = 0;
  ASSERT_EQ(load_CommonDB(common_.get(), &error, 77), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(UserDict[0], nullptr);
  // Tells an empty slot, -1, from a dictionary that was unloaded, 1.
  EXPECT_EQ(unload_user_dict(), -1) << "an empty slot";
  EXPECT_EQ(unload_CommonDB(common_.get()), 1);
  EXPECT_EQ(front_end_.calls.back(), "unload_tpp_dict") << "no dictionary to unload";
}

TEST_F(LoaderTest, UserDictionaryStepKeepsAFilledSlot) {
  int existing = 3;
  // The address of a local variable stands for a dictionary already loaded. It must not reach the
  // unload hook, which would delete it.
  UserDict[0] = &existing;
  EXPECT_EQ(load_user_dict(common_.get()), 1);
  EXPECT_EQ(UserDict[0], &existing);
  EXPECT_TRUE(front_end_.calls.empty());
  UserDict[0] = kUserDictLoading;
  EXPECT_EQ(unload_user_dict(), -1) << "a slot being loaded holds no dictionary";
  // Cleared by hand because the marker is no dictionary to unload. With the slot empty, the same
  // load call now has to fill it.
  UserDict[0] = nullptr;
  EXPECT_EQ(load_user_dict(common_.get()), 1);
  EXPECT_EQ(unload_user_dict(), 1);
  EXPECT_EQ(UserDict[0], nullptr);
}

TEST_F(LoaderTest, LanguageWithoutFrontEndLoadersLoadsTheCommonData) {
  qx::LanguageTable bare = qx::BuiltInLanguage();
  // Lies over the fixture's language until the end of the test. The fixture's doubles stay
  // connected, so an empty call list at the end shows that the loader consulted the bare table.
  qx::test::ScopedLanguage scoped(bare);
  uint16_t error = 0;
  ASSERT_EQ(load_CommonDB(common_.get(), &error, 77), 1);
  EXPECT_EQ(UserDict[0], nullptr);
  EXPECT_EQ(unload_CommonDB(common_.get()), 1);
  EXPECT_TRUE(front_end_.calls.empty());
}

// ---------------------------------------------------------------------------
// Voice data.

TEST_F(LoaderTest, FixtureVoiceLoadsAndUnloads) {
  // Arbitrary figures set beforehand, for the common data and for another voice, so that the
  // checks below can tell untouched from rewritten.
  gDbSizeCommon = 12345;
  gDbSizeSpeaker[1] = 999;
  uint16_t error = 0;
  ASSERT_EQ(LoadVoice(&error), 1);
  EXPECT_EQ(error, 0);
  // Continues the scale of the common load, which ends at 40.
  EXPECT_EQ(g_progress, (std::vector<int32_t>{50, 60, 70, 80, 100}));
  const VoiceDatabase& db = voice_->db;
  EXPECT_EQ(db.units.unit_count, kUnitCount);
  EXPECT_EQ(db.units.part_count, 2);
  EXPECT_EQ(db.units.data_file_count, 6);
  EXPECT_GT(db.units.classes.class_count, 0u);
  EXPECT_EQ(db.units.cepstral_table.n, options_.codebook_size);
  EXPECT_EQ(db.units.computed_table.n, 256);
  EXPECT_EQ(db.trees.qbf.leaf_width, kPitchPointCount);
  ASSERT_NE(db.unit_audio_files, nullptr);
  ASSERT_NE(db.pitch_mark_files, nullptr);
  for (int32_t f = 0; f < 6; ++f) {
    ASSERT_NE(db.unit_audio_files[f], nullptr);
    ASSERT_NE(db.pitch_mark_files[f], nullptr);
  }
  EXPECT_EQ(db.units.units.usage_first, nullptr) << "no counters outside usage-history mode";
  // 6 ".dat", 6 ".upm" and 2 part files stay open.
  EXPECT_EQ(OpenDescriptors(), descriptors_ + 14);
  EXPECT_GT(gDbSizeSpeaker[0], 0u);
  EXPECT_EQ(gDbSizeSpeaker[0], gDbSizeLocal);
  EXPECT_EQ(gDbSizeSpeaker[1], 999u) << "only this voice's size figure changes";
  EXPECT_EQ(gDbSizeCommon, 12345u) << "the common data's size figure is left alone";

  UnloadVoice();
  // The record itself is still alive here; the unload has to null its pointers as well as free
  // what they pointed to.
  EXPECT_EQ(voice_->db.unit_audio_files, nullptr);
  EXPECT_EQ(voice_->db.units.parts, nullptr);
  EXPECT_EQ(voice_->db.trees.nbt.nodes, nullptr);
  EXPECT_EQ(OpenDescriptors(), descriptors_);
  // TearDown does not reset this figure.
  gDbSizeSpeaker[1] = 0;
}

TEST_F(LoaderTest, VoiceLoadFailuresGiveTheirCodeAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::function<void(LoaderTest&)> damage;
    uint16_t code;
    std::vector<int32_t> progress;
  };
  // This helper and those below return a function that runs later in the loop, so the path is
  // captured by value: the parameter is gone by then. Paths are relative to the voice folder.
  const auto remove = [](std::string path) {
    return [path](LoaderTest& t) { fs::remove(t.files_.voice_folder + path); };
  };
  const auto truncate = [](std::string path, uintmax_t size) {
    return [path, size](LoaderTest& t) { fs::resize_file(t.files_.voice_folder + path, size); };
  };
  // The same length of zeros, as a disk fault or a failed copy leaves.
  const auto zero_fill = [](std::string path) {
    return [path](LoaderTest& t) {
      const std::string name = t.files_.voice_folder + path;
      // TempDir::Write takes a path relative to its folder, hence the cut at the length of root_.
      // The size is read while the content is being prepared, before the file is overwritten.
      t.dir_.Write(name.substr(t.root_.size()), std::string(fs::file_size(name), '\0'));
    };
  };
  // Two files of the voice in each other's place.
  const auto swap = [](std::string first, std::string second) {
    return [first, second](LoaderTest& t) {
      const std::string a = t.files_.voice_folder + first;
      const std::string b = t.files_.voice_folder + second;
      // The first file's bytes are kept in memory, because the next write replaces them.
      const std::string bytes = qx::test::TempDir::Read(a);
      t.dir_.Write(a.substr(t.root_.size()), qx::test::TempDir::Read(b));
      t.dir_.Write(b.substr(t.root_.size()), bytes);
    };
  };
  // The seal the voice's unit index gives its other files.
  const auto seal_of = [](LoaderTest& t) {
    // Read from the files as they are at the time of the call, so after part 0 is rewritten it
    // gives the new seal.
    return qx::ReadVoiceSeal((t.files_.voice_folder + "dblist.idx").c_str(), t.files_.unit_index_folder.c_str());
  };
  // Cut to `size` bytes and sealed again with a check value of its own (a
  // file its writer made short): the load finds the fault in the records
  // that point past it, not in the check value.
  const auto sealed_cut = [&](std::string path, size_t size) {
    return [path, size, &seal_of](LoaderTest& t) {
      // The cut applies to the content without its check trailer; WriteSealedFile then adds a
      // trailer that fits the shorter file.
      const std::string content = qx::test::DataFileContent(t.files_.voice_folder + path);
      const std::string folder = t.files_.voice_folder.substr(t.root_.size());
      // The check value of a ".dat" covers its name and length, that of the other files their
      // content, so a resealed file has to use the scope of its kind.
      qx::test::WriteSealedFile(t.dir_, folder + path, content.substr(0, size),
                                path.ends_with(".dat") ? qx::CheckScope::kNameAndLength : qx::CheckScope::kContent,
                                seal_of(t));
    };
  };
  // Part 0 written again with a check value of its own, and every other file
  // of the voice bound to the seal it gives, as its writer would have made
  // them: the load finds the fault in the part's bytes.
  const auto rewrite_part0 = [&](LoaderTest& t, const std::string& bytes) {
    const std::string part = t.files_.unit_index_folder + "part0.idx";
    qx::test::WriteSealedFile(t.dir_, part.substr(t.root_.size()), bytes);
    // Has to follow the write of part 0, since the seal comes from the index files. The loop then
    // leaves out dblist.idx and the part files, which the seal is read from, and binds the others
    // to it.
    const uint64_t seal = seal_of(t);
    for (const auto& entry : fs::recursive_directory_iterator(t.files_.voice_folder)) {
      const std::string path = entry.path().string();
      if (entry.is_regular_file() && entry.path().filename() != "dblist.idx" &&
          entry.path().parent_path().filename() != "mc_idx_tbl") {
        t.dir_.Write(path.substr(t.root_.size()), qx::test::BoundToSeal(path, qx::test::TempDir::Read(path), seal));
      }
    }
  };
  // A FIFO in place of a data file: reading it would wait for a writer.
  const auto fifo = [](std::string path) {
    return [path](LoaderTest& t) {
      // mkfifo fails when the path exists, so the regular file goes first.
      fs::remove(t.files_.voice_folder + path);
      ASSERT_EQ(mkfifo((t.files_.voice_folder + path).c_str(), 0644), 0);
    };
  };
  // Part 0: version head, three data files of 9-character names, unit count
  // and record size, then 19-byte records; byte 14 of unit 5's.
  const auto no_left_marks = [&](LoaderTest& t) {
    std::string bytes = qx::test::DataFileContent(t.files_.unit_index_folder + "part0.idx");
    // The head is 9 + 2 + 36 + 4 + 2 = 53 bytes. Unit 5's record starts at 53 + 95 = 148, so the
    // byte set to 0 is at 162. Other name lengths or another record size would move it.
    const size_t header = 9 + 2 + 3 * (2 + 9 + 1) + 4 + 2;
    bytes[header + 5 * 19 + 14] = 0;
    rewrite_part0(t, bytes);
  };
  // Code 7 stands for faults found at three different stages, and the progress list tells them
  // apart: {50} while the index files are checked, up to 70 when a part's version is read, up to
  // 80 when a unit's record is examined. Trees give 8 and cepdist.tbl 6, while 9 and 10 separate
  // the ".dat" from the ".upm" files at the same progress point.
  const std::vector<Case> cases = {
      {"a duration tree missing", remove("ttsdata/tree3/duration/capp.tree3"), 8, {50}},
      {"a duration tree a FIFO", fifo("ttsdata/tree3/duration/capp.tree3"), 8, {50}},
      {"cepdist.tbl a FIFO", fifo("ttsdata/dist_tbl/cepdist.tbl"), 6, {50, 60}},
      // A unit index that cannot give the seal of the voice fails before the trees.
      {"dblist.idx a FIFO", fifo("dblist.idx"), 7, {50}},
      {"a .upm a FIFO", fifo("dat/part0_002.upm"), 10, {50, 60, 70, 80}},
      {"a pitch tree missing", remove("ttsdata/tree3/pitch/nbt.tree3"), 8, {50}},
      {"a vector pitch tree damaged", truncate("ttsdata/tree3/pitch/qbf.tree3", 20), 8, {50}},
      {"cepdist.tbl missing", remove("ttsdata/dist_tbl/cepdist.tbl"), 6, {50, 60}},
      {"cepdist.tbl short", truncate("ttsdata/dist_tbl/cepdist.tbl", 100), 6, {50, 60}},
      {"dblist.idx missing", remove("dblist.idx"), 7, {50}},
      {"a part file missing", remove("mc_idx_tbl/part1.idx"), 7, {50}},
      {"a part file cut inside its columns", truncate("mc_idx_tbl/part1.idx", 3000), 7, {50}},
      {"a part file of another version",
       [&](LoaderTest& t) {
         std::string bytes = qx::test::DataFileContent(t.files_.unit_index_folder + "part0.idx");
         // The version text starts at byte 1 of the 9-byte head. The replacement is also 8
         // characters long, so the fields behind it keep their places and the version is the one
         // thing wrong.
         bytes.replace(1, 8, "ver.2014");
         rewrite_part0(t, bytes);
       },
       7,
       {50, 60, 70}},
      {"the first .dat missing", remove("dat/part0_000.dat"), 9, {50, 60, 70, 80}},
      {"the last .dat missing", remove("dat/part1_002.dat"), 9, {50, 60, 70, 80}},
      {"the third .upm missing", remove("dat/part0_002.upm"), 10, {50, 60, 70, 80}},
      {"the first .upm and the last .dat missing: every .dat is opened first",
       [](LoaderTest& t) {
         // The missing ".upm" belongs to the first data file and the missing ".dat" to the last.
         // Opening the files pair by pair would report 10 here instead of 9.
         fs::remove(t.files_.data_folder + "part0_000.upm");
         fs::remove(t.files_.data_folder + "part1_002.dat");
       },
       9,
       {50, 60, 70, 80}},
      {"a .dat cut inside a unit's audio", truncate("dat/part1_001.dat", 10), 9, {50, 60, 70, 80}},
      {"a .upm cut inside a unit's marks", truncate("dat/part0_001.upm", 3), 10, {50, 60, 70, 80}},
      {"a unit record without left-half marks", no_left_marks, 7, {50, 60, 70, 80}},
      // Files whose check value does not hold: zero-filled, or in another's place.
      {"a duration tree zero-filled", zero_fill("ttsdata/tree3/duration/capp.tree3"), 8, {50}},
      {"two pitch trees swapped", swap("ttsdata/tree3/pitch/nbt.tree3", "ttsdata/tree3/pitch/bt.tree3"), 8, {50}},
      {"cepdist.tbl zero-filled", zero_fill("ttsdata/dist_tbl/cepdist.tbl"), 6, {50, 60}},
      {"dblist.idx zero-filled", zero_fill("dblist.idx"), 7, {50}},
      {"a part file zero-filled", zero_fill("mc_idx_tbl/part0.idx"), 7, {50}},
      {"two part files swapped", swap("mc_idx_tbl/part0.idx", "mc_idx_tbl/part1.idx"), 7, {50}},
      {"a .dat zero-filled", zero_fill("dat/part0_001.dat"), 9, {50, 60, 70, 80}},
      {"two .dat files swapped", swap("dat/part0_000.dat", "dat/part0_001.dat"), 9, {50, 60, 70, 80}},
      {"a .dat and its .upm swapped", swap("dat/part0_001.dat", "dat/part0_001.upm"), 9, {50, 60, 70, 80}},
      {"a .upm zero-filled", zero_fill("dat/part0_002.upm"), 10, {50, 60, 70, 80}},
      // Faults of several kinds: the error names a record's own fault first,
      // then its audio, then its pitch marks, wherever the units lie.
      {"a .upm cut and a unit record without left-half marks",
       [&](LoaderTest& t) {
         // The cut comes first: rewriting part 0 changes the seal and binds the shortened ".upm"
         // to the new one along with the other files.
         sealed_cut("dat/part0_000.upm", 3)(t);
         no_left_marks(t);
       },
       7,
       {50, 60, 70, 80}},
      {"a .upm and a .dat cut",
       [&](LoaderTest& t) {
         // The cut marks belong to part 0 and the cut audio to part 1, so a check that went unit
         // by unit would meet the marks first and report 10.
         sealed_cut("dat/part0_000.upm", 3)(t);
         sealed_cut("dat/part1_001.dat", 10)(t);
       },
       9,
       {50, 60, 70, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyTemplate();
    c.damage(*this);
    g_progress.clear();
    // A new record for each case, so nulls found after the load cannot come from an earlier one.
    // Its paths have to be filled in again.
    voice_ = std::make_unique<FixedTIB>();
    ASSERT_EQ(get_DBPath(&voice_->db.paths, 0), 1);

    uint16_t error = 0;
    EXPECT_EQ(LoadVoice(&error), -1);
    EXPECT_EQ(error, c.code);
    EXPECT_EQ(g_progress, c.progress);
    EXPECT_EQ(OpenDescriptors(), descriptors_) << "every file opened by the load is closed";
    const VoiceDatabase& db = voice_->db;
    EXPECT_EQ(db.unit_audio_files, nullptr);
    EXPECT_EQ(db.pitch_mark_files, nullptr);
    EXPECT_EQ(db.units.parts, nullptr);
    EXPECT_EQ(db.units.cepstral_table.values, nullptr);
    EXPECT_EQ(db.trees.duration[kDurationVShort].nodes, nullptr);
  }
}

TEST_F(LoaderTest, MissingClassFilesAreBuiltFromTheUnits) {
  uint16_t error = 0;
  ASSERT_EQ(LoadVoice(&error), 1);
  // Kept in a variable because the record it comes from is unloaded and replaced before the
  // comparison.
  const uint32_t classes = voice_->db.units.classes.class_count;
  UnloadVoice();

  fs::remove(files_.voice_folder + "class.idx");
  fs::remove(files_.voice_folder + "classhp.idx");
  voice_ = std::make_unique<FixedTIB>();
  ASSERT_EQ(get_DBPath(&voice_->db.paths, 0), 1);
  ASSERT_EQ(LoadVoice(&error), 1);
  EXPECT_EQ(voice_->db.units.classes.class_count, classes);
  // The rebuilt half classes have to agree with the rebuilt classes, not just exist.
  EXPECT_EQ(voice_->db.units.half_classes.count[0], static_cast<int32_t>(classes));
  UnloadVoice();
}

TEST_F(LoaderTest, UsageHistoryIsReadAtLoadAndWrittenBackAtUnload) {
  // Set before the load, which decides then whether to read the counters. TearDown switches the
  // mode off again.
  G_cUnitSelectHistoryMode = 1;
  uint16_t error = 0;
  ASSERT_EQ(LoadVoice(&error), 1);
  const UnitData& units = voice_->db.units.units;
  ASSERT_NE(units.usage_first, nullptr);
  EXPECT_EQ(units.usage_first[150], 150u) << "unit ids continue across the parts";
  EXPECT_EQ(units.usage_second[150], 300u);
  // Raises unit 150's second counter from 300 to 301 in memory; the file is looked at after the
  // unload has written it back.
  qx::CountUnitUse(units.usage_second, 150);
  UnloadVoice();

  const std::string his = qx::test::TempDir::Read(files_.unit_index_folder + "part1.his");
  // Unit 150 is number 46 in part 1, counted from 0, so the file must hold at least 47 pairs of
  // 4-byte counters after its 4-byte head.
  ASSERT_GE(his.size(), 4u + 8u * 47);
  uint32_t second = 0;
  // Skips the 4-byte head and the first counter of the pair, then 46 pairs of 8 bytes: offset 8 +
  // 368 = 376.
  std::memcpy(&second, his.data() + 8 + 8 * (150 - 104), 4);  // part 1 starts at unit 104
  EXPECT_EQ(second, 301u);
}

TEST_F(LoaderTest, UsageHistoryFilesDecideTheLoadOnlyInHistoryMode) {
  // A short ".his" file fails a load in usage-history mode with code 7.
  fs::resize_file(files_.unit_index_folder + "part1.his", 4 + 8 * 10);
  G_cUnitSelectHistoryMode = 1;
  uint16_t error = 0;
  // The file was cut to 84 bytes, which is the head and ten pairs, while part 1 has 103 units.
  EXPECT_EQ(LoadVoice(&error), -1);
  EXPECT_EQ(error, 7);
  EXPECT_EQ(g_progress, (std::vector<int32_t>{50, 60, 70}));
  EXPECT_EQ(OpenDescriptors(), descriptors_);

  // Without the mode the ".his" files are neither read nor written.
  G_cUnitSelectHistoryMode = 0;
  // Now one history file is missing and the other is still too short, and the load has to succeed
  // all the same.
  fs::remove(files_.unit_index_folder + "part0.his");
  voice_ = std::make_unique<FixedTIB>();
  ASSERT_EQ(get_DBPath(&voice_->db.paths, 0), 1);
  ASSERT_EQ(LoadVoice(&error), 1);
  UnloadVoice();
  EXPECT_FALSE(fs::exists(files_.unit_index_folder + "part0.his"));
  // The unload must not have filled the short file up either.
  EXPECT_EQ(fs::file_size(files_.unit_index_folder + "part1.his"), 4u + 8 * 10);

  // A missing ".his" file starts its part's counters at 0.
  G_cUnitSelectHistoryMode = 1;
  fs::remove(files_.unit_index_folder + "part1.his");
  voice_ = std::make_unique<FixedTIB>();
  ASSERT_EQ(get_DBPath(&voice_->db.paths, 0), 1);
  ASSERT_EQ(LoadVoice(&error), 1);
  // Unit 150 lies in part 1, whose file was just removed. With the file present the counter was
  // 150, so 0 shows a fresh start.
  EXPECT_EQ(voice_->db.units.units.usage_first[150], 0u);
  UnloadVoice();
  EXPECT_TRUE(fs::exists(files_.unit_index_folder + "part0.his")) << "written back at unload";
}

TEST_F(LoaderTest, UnloadOfAVoiceWithoutRecordRefuses) {
  // An empty entry inside the table, then an index on each side of it: kMaxSpeakerCount is one
  // past the last entry. All three must be refused with -1.
  TIB_Mfixed[2] = nullptr;
  EXPECT_EQ(unload_FixedDB(nullptr, 2), -1);
  EXPECT_EQ(unload_FixedDB(nullptr, -1), -1);
  EXPECT_EQ(unload_FixedDB(nullptr, kMaxSpeakerCount), -1);
}

}  // namespace
}  // namespace loaders_test
