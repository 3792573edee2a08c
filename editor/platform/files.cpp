/*
 * Moves whole files between memory and disk through stdio and POSIX calls, and manages links and
 * scratch folders through std::filesystem with error codes. Failures are reported as the text of
 * errno, so errno is saved before any clean-up call that may overwrite it. A write first settles
 * which file is meant, then either writes in place or fills a temporary file and renames it over
 * the target.
 */
#include "editor/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

namespace qx::editor {

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string* reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (reason != nullptr) *reason = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t block[16384];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    bytes.insert(bytes.end(), block, block + got);
    // A short count means either the end or an error, which ferror tells apart below. A file of
    // exactly 16384 bytes takes a second read that returns 0.
    if (got < sizeof block) break;
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    if (reason != nullptr) *reason = std::strerror(error);
    return std::nullopt;
  }
  return bytes;
}

namespace {

// Writes every byte to the open descriptor; false with errno set when a
// write fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes; the next round sends the rest.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool Failed(std::string* reason, int error) {
  if (reason != nullptr) *reason = std::strerror(error);
  return false;
}

// Writes into what stands at `path` as it is (a device or a pipe).
bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Failed(reason, errno);
  const bool written = WriteAll(fd, bytes);
  const int error = errno;
  // An error from close counts only when the writing succeeded; otherwise the earlier error is the
  // one to report.
  if (::close(fd) != 0 && written) return Failed(reason, errno);
  return written || Failed(reason, error);
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason) {
  if (path.empty()) return Failed(reason, ENOENT);
  // A link is followed: the file it leads to is replaced, the link stays.
  std::string target = path;
  struct stat link_status {};
  // The link is resolved before the folder is taken from the path, so the temporary file lies
  // beside the real file and not beside the link.
  if (::lstat(path.c_str(), &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved != nullptr) {
      target = resolved;
      std::free(resolved);
    }
  }
  struct stat status {};
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return WriteInPlace(target, bytes, reason);
  // A file the user may not write is not replaced either, although its
  // folder would let the rename through.
  if (exists && ::access(target.c_str(), W_OK) != 0) return Failed(reason, errno);

  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Staying in the target's folder keeps the later rename within one file system. "dir/a.txt"
  // gives "dir/.a.txt.XXXXXX" and a bare "a.txt" gives "./.a.txt.XXXXXX"; mkstemp fills in the X's
  // in place.
  std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failed(reason, errno);
  // The new file gets the permissions of the one it replaces, or those of
  // any new file.
  mode_t mode = 0;
  if (exists) {
    mode = status.st_mode & 07777;
  } else {
    // umask tells the old mask only by setting a new one, so it is put back at once. A mask of 022
    // gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp opens the file for its owner alone, hence fchmod. The chain stops at the first
  // failure, leaving its errno for the next line, and fsync comes before the rename so that the
  // target's name never leads to bytes not yet on the disk.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // Reached with ok only after a clean close; the rename swaps the file in one step, so a reader
  // sees the old content or the new.
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Failed(reason, error);
  }
  return true;
}

void RemoveFile(const std::string& path) {
  if (!path.empty()) std::remove(path.c_str());
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a/b" gives "/a", while "/a" keeps its slash and gives "/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

void LinkNewDataFolders(const std::string& root) {
  namespace fs = std::filesystem;
  std::optional<std::vector<uint8_t>> named = ReadWholeFile(root + "/" + std::string(kEditorRootFile));
  if (!named) return;
  std::string data(named->begin(), named->end());
  while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.pop_back();
  std::error_code error;
  for (fs::directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // An error from is_directory skips just this entry: the increment that follows sets `error`
    // anew before the loop tests it.
    if (name.rfind("data-", 0) != 0 || !it->is_directory(error)) continue;
    const fs::path link = fs::path(root) / name;
    std::error_code link_error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is left alone.
    if (fs::exists(fs::symlink_status(link, link_error))) continue;
    fs::create_directory_symlink(it->path(), link, link_error);
  }
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / std::string(prefix)).string();
  if (error) pattern = "/tmp/" + std::string(prefix);
  pattern += "-XXXXXX";
  // path_ is set only on success, so the destructor removes nothing but a folder made here.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace qx::editor
