// Small file helpers the tools' command lines share.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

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

// A folder path that ends in '/', so file names can be appended.
inline std::string Folder(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace qx::tools
