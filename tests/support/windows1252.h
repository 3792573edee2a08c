// UTF-8 text in Windows-1252, the encoding the English libraries read, for
// the data tests whose tables are written in UTF-8. Empty when the text has
// a character Windows-1252 lacks.
#pragma once

#include <iconv.h>

#include <string>

namespace qx::test {

inline std::string Windows1252(const std::string& utf8) {
  iconv_t convert = iconv_open("WINDOWS-1252", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t left = utf8.size();
  char* at = out.data();
  size_t room = out.size();
  const bool done = iconv(convert, &in, &left, &at, &room) != static_cast<size_t>(-1);
  iconv_close(convert);
  if (!done) return {};
  out.resize(static_cast<size_t>(at - out.data()));
  return out;
}

}  // namespace qx::test
