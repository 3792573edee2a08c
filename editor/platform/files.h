// Files as the editors use them: read whole, written whole or not at all,
// removed, and a private scratch folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

bool FileExists(const std::string& path);
// The whole file, or nothing when it cannot be opened or read (with the
// system's reason in `reason` when given: "No such file or directory").
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::string* reason = nullptr);
// Creates or replaces the file at `path` with `bytes`, whole or not at all:
// the bytes go to a new file beside it, which replaces it once every byte is
// on the disk; a file that is replaced keeps its permissions, and a link is
// followed to its file. Something that is not a plain file (a device, a
// pipe) is written as it stands, and a file the user may not write is left
// as it is. False when not every byte was written, with
// the system's reason in `reason` when given; the file is then as it was and
// nothing is left beside it.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
void RemoveFile(const std::string& path);
// Whether two paths name the same file: the same path, or both existing and
// one file (links followed).
bool SameFile(const std::string& a, const std::string& b);
// The folder part of a path ("" for a bare name).
std::string FolderOf(const std::string& path);

// The name of the file in an engine root of the build tree that names the
// data folder the root's data folders come from.
inline constexpr std::string_view kEditorRootFile = "editor-root.txt";
// Links into `root` every "data-*" folder of the data folder that the root's
// editor-root.txt names and the root lacks (voices built after the root was
// made). Nothing happens without that file.
void LinkNewDataFolders(const std::string& root);

// A folder of its own below the system's temporary folder, removed with its
// files when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace qx::editor
