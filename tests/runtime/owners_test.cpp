#include "core/runtime/owners.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "support/temp_dir.h"

namespace owners_test {
namespace {

using qx::test::TempDir;

// A copy of an owner would close or free what it holds a second time.
static_assert(!std::is_copy_constructible_v<qx::EngineFile> && std::is_move_constructible_v<qx::EngineFile>);
static_assert(!std::is_copy_constructible_v<qx::EngineMemory<int[]>> &&
              std::is_move_constructible_v<qx::EngineMemory<int[]>>);
static_assert(!std::is_copy_constructible_v<qx::EngineLock>);

// Whether another thread could take the engine mutex right now.
bool MutexFreeForOthers() {
  int result = 0;
  std::thread other([&result] {
    result = pthread_mutex_trylock(&_tfb_lock);
    if (result == 0) pthread_mutex_unlock(&_tfb_lock);
  });
  other.join();
  return result == 0;
}

TEST(EngineLock, HoldsTheEngineMutexForItsScope) {
  ASSERT_TRUE(MutexFreeForOthers());
  {
    const qx::EngineLock lock;
    EXPECT_FALSE(MutexFreeForOthers());
  }
  EXPECT_TRUE(MutexFreeForOthers());
}

// Each family's owner closes through that family: a text file's buffered
// lines reach the disk only when its stream is closed.
TEST(EngineFile, ClosesThroughTheFamilyThatOpenedIt) {
  TempDir dir;
  const std::string text_path = dir.File("report.txt");
  {
    const qx::EngineFile text = qx::OpenTextFile(text_path.c_str(), "wt");
    ASSERT_NE(text, nullptr);
    ASCII_fprintf(text.get(), "line %d\n", 1);
  }
  EXPECT_EQ(TempDir::Read(text_path), "line 1\n");

  const std::string raw_path = dir.File("raw.bin");
  EXPECT_NE(qx::OpenPositionedFile(raw_path.c_str(), "wb"), nullptr);
  EXPECT_NE(qx::OpenPlainFile(raw_path.c_str(), "rb"), nullptr);
  EXPECT_EQ(qx::OpenPositionedFile(dir.File("missing").c_str(), "rb"), nullptr);
}

// A moved owner holds nothing: the file is closed once, by the last owner.
TEST(EngineFile, MovesCloseOnceAndCloseFileAnswersTheResult) {
  TempDir dir;
  const std::string path = dir.Write("data.bin", "abc");
  qx::EngineFile first = qx::OpenPositionedFile(path.c_str(), "rb");
  ASSERT_NE(first, nullptr);
  qx::EngineFile second = std::move(first);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second->size, 3u);
  EXPECT_EQ(qx::CloseFile(second), 0);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(qx::CloseFile(second), -1);  // nothing left to close
}

TEST(EngineMemory, AllocatesThroughTheHooks) {
  const qx::EngineMemory<int32_t[]> zeroed = qx::AllocateZeroed<int32_t>(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zeroed[i], 0);
  struct Record {
    int32_t a;
    char b[16];
  };
  const qx::EngineMemory<Record> record = qx::AllocateRecord<Record>();
  EXPECT_EQ(record->a, 0);
  EXPECT_NE(qx::AllocateBytes<char>(0), nullptr);  // 0 bytes still give a block
}

}  // namespace
}  // namespace owners_test
