// Test support: a fresh temporary folder, removed with everything in it.
#pragma once

#include <string>
#include <string_view>

namespace qx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of a file inside the folder.
  std::string File(std::string_view name) const;
  // Writes bytes to a file inside the folder (creating sub-folders) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Reads a whole file.
  static std::string Read(const std::string& path);

 private:
  std::string path_;
};

}  // namespace qx::test
