#include "editor/platform/files.h"

#include <unistd.h>

#include <cstdio>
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

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t block[16384];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    bytes.insert(bytes.end(), block, block + got);
    if (got < sizeof block) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

void RemoveFile(const std::string& path) {
  if (!path.empty()) std::remove(path.c_str());
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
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
    if (name.rfind("data-", 0) != 0 || !it->is_directory(error)) continue;
    const fs::path link = fs::path(root) / name;
    std::error_code link_error;
    if (fs::exists(fs::symlink_status(link, link_error))) continue;
    fs::create_directory_symlink(it->path(), link, link_error);
  }
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / std::string(prefix)).string();
  if (error) pattern = "/tmp/" + std::string(prefix);
  pattern += "-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace qx::editor
