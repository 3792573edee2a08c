// Writing a dictionary file whole or not at all: a replaced file keeps its
// permissions and its links, and a write that fails leaves the file as it
// was, nothing beside it, and the system's reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/platform/files.h"
#include "support/temp_dir.h"

namespace qx::editor::files_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteWholeFile, ReplacesTheFileKeepingItsPermissionsAndLinks) {
  qx::test::TempDir dir;
  const std::string path = dir.Write("dict.csv", "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = dir.File("link.csv");
  fs::create_symlink(path, link);
  std::string reason;
  ASSERT_TRUE(WriteWholeFile(link, "\"cat\",\"kitty\",\"a\"\n", &reason)) << reason;
  EXPECT_EQ(qx::test::TempDir::Read(path), "\"cat\",\"kitty\",\"a\"\n");
  EXPECT_TRUE(fs::is_symlink(link));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"dict.csv", "link.csv"}));
}

// The disk fills up half-way (a file-size limit stands for it): the old
// bytes stay.
TEST(WriteWholeFile, WriteThatFailsHalfWayLeavesTheFileAsItWas) {
  qx::test::TempDir dir;
  const std::string path = dir.Write("dict.csv", "old\n");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  void (*saved_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string reason;
  const bool written = WriteWholeFile(path, std::string(100, 'x'), &reason);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, saved_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(qx::test::TempDir::Read(path), "old\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"dict.csv"});
}

// A file the user may not write stays as it is, although its folder lets
// anyone make and rename files there. Root, who may write any file, tries as
// another user.
TEST(WriteWholeFile, AFileTheUserMayNotWriteIsNotReplaced) {
  qx::test::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.Write("dict.csv", "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto attempt = [&path] {
    std::string reason;
    return WriteWholeFile(path, "new\n", &reason) ? std::string("written") : reason;
  };
  std::string result;
  if (::geteuid() != 0) {
    result = attempt();
  } else {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ends[0]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const std::string answer = attempt();
      const bool sent = ::write(ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
      ::_exit(sent ? 0 : 3);
    }
    ::close(ends[1]);
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(result, "Permission denied");
  EXPECT_EQ(qx::test::TempDir::Read(path), "old\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"dict.csv"});
}

TEST(WriteWholeFile, MissingFolderGivesTheSystemsReason) {
  qx::test::TempDir dir;
  std::string reason;
  EXPECT_FALSE(WriteWholeFile(dir.File("none/dict.csv"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_TRUE(Names(dir.path()).empty());
}

}  // namespace
}  // namespace qx::editor::files_test
