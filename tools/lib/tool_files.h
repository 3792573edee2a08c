// Small file helpers the tools share.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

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

// Writes the bytes as the whole file; false, with "cannot write PATH" in
// `error`, when they are not all written.
inline bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  *error = "cannot write " + path;
  return false;
}

// A folder path that ends in '/', so file names can be appended.
inline std::string Folder(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace qx::tools
