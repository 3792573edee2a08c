// Small file helpers the tools share.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace qx::tools {

// The whole file as bytes; false when it cannot be opened.
inline bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

// The number of the next temporary file this process makes: with the
// process id it keeps the names apart among threads and processes.
inline std::atomic<unsigned> next_temporary_file{0};

// Replaces the file at the path with one that `write(temporary_path)` makes
// whole: the new file is written beside the old one (same folder, so that
// the rename stays on one file system) and renamed over it only once
// `write` succeeds. A process that has the old file open or mapped (a voice
// or dictionary a running engine has loaded) goes on reading the old bytes
// until it opens the file again; it never sees a file cut short or half
// rewritten. On failure the old file is left as it was and the temporary
// file is removed. False, with "cannot write PATH" in `error`, on failure.
template <typename Write>
bool ReplaceFile(const std::string& path, Write&& write, std::string* error) {
  const std::string temporary = path + ".partial-" + std::to_string(::getpid()) + "-" +
                                std::to_string(next_temporary_file.fetch_add(1, std::memory_order_relaxed));
  if (std::forward<Write>(write)(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  *error = "cannot write " + path;
  return false;
}

// Writes the bytes as the whole file, replacing any file at the path as
// ReplaceFile does; false, with "cannot write PATH" in `error`, when they
// are not all written.
inline bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  return ReplaceFile(
      path,
      [bytes](const std::string& temporary) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return static_cast<bool>(out);
      },
      error);
}

// Copies the file `from` over the file `to`, replacing it as ReplaceFile
// does; false, with the reason in `error`, when `from` cannot be read or
// `to` cannot be written.
inline bool ReplaceWithCopy(const std::string& from, const std::string& to, std::string* error) {
  std::string bytes;
  if (!ReadFile(from, &bytes)) {
    *error = "cannot read " + from;
    return false;
  }
  return WriteWholeFile(to, bytes, error);
}

// A folder path that ends in '/', so file names can be appended.
inline std::string Folder(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace qx::tools
