// Text between UTF-8 and the library's encoding, through iconv.
#include <iconv.h>

#include <string>
#include <string_view>

#include "review_language.h"
#include "say/say_text.h"

namespace qx::review {
namespace {

bool Convert(std::string_view text, const char* from, const char* to, std::string* out) {
  out->clear();
  iconv_t convert = iconv_open(to, from);
  if (convert == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buffer(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t left = text.size();
  char* at = buffer.data();
  size_t room = buffer.size();
  const bool done = iconv(convert, &in, &left, &at, &room) != static_cast<size_t>(-1) &&
                    iconv(convert, nullptr, nullptr, &at, &room) != static_cast<size_t>(-1);
  iconv_close(convert);
  if (!done) return false;
  out->assign(buffer.data(), static_cast<size_t>(at - buffer.data()));
  return true;
}

}  // namespace

std::string LibraryToUtf8(std::string_view text, const char* charset) {
  std::string out;
  if (Convert(text, charset, "UTF-8", &out)) return out;
  // A byte the encoding does not define: shown as '?', never dropped.
  std::string shown;
  for (const char c : text) {
    std::string one;
    shown += Convert(std::string_view(&c, 1), charset, "UTF-8", &one) ? one : "?";
  }
  return shown;
}

bool Utf8ToLibrary(std::string_view text, const char* charset, std::string* out) {
  if (Convert(text, "UTF-8", charset, out)) return true;
  // A character the encoding lacks becomes the nearest it holds or is
  // skipped, as qx_say reads it (named on standard error): the sentence is
  // not lost over one character. Text that is not UTF-8 stays refused.
  const std::string line(text);
  if (SayText_IsUtf8(line.data(), line.size()) == 0) return false;
  SayBuffer converted = {};
  const bool done = SayText_ToCharset(line.c_str(), charset, QX_REVIEW_NAME, "the line", &converted) != 0;
  if (done) out->assign(converted.data != nullptr ? converted.data : "", converted.length);
  SayBuffer_Free(&converted);
  return done;
}

}  // namespace qx::review
