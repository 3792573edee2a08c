// libFuzzer target: text data in memory through the container reader and the
// word and line splitters. The input is a data file's bytes (container or
// plain text); its unwrapped text is cut into words and, in a second copy,
// into lines. Words and lines must lie inside the text, and wrapping the text
// again in a container must give it back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/runtime/ascii_db.h"
#include "core/runtime/memory.h"

namespace {

void Split(char* text, int32_t length, bool lines) {
  char* const end = text + length;
  char* cursor = text;
  for (int32_t pieces = 0; pieces <= length + 1; ++pieces) {
    char* piece = lines ? MakeWordString_LineEnd(&cursor, end) : MakeWordString(&cursor, end);
    if (piece == nullptr) return;
    // After a piece that ends at the text's NUL the cursor stands one past it.
    if (piece < text || piece >= end || cursor <= piece || cursor > end + 1) std::abort();
    if (std::strlen(piece) == 0) std::abort();  // no empty word or line
  }
  std::abort();  // more pieces than the text has bytes: the splitter does not advance
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr) return 0;
  const auto* bytes = reinterpret_cast<const char*>(data);
  const auto length = static_cast<uint32_t>(size);
  int32_t text_length = -1;
  char* text = GetAsciiDBBufferFromBuffer(bytes, length, &text_length, 1);
  if (text == nullptr) std::abort();
  if (text_length < 0 || static_cast<uint32_t>(text_length) > length) std::abort();
  text[text_length] = '\0';
  const std::string payload(text, static_cast<size_t>(text_length));

  // The text wrapped again: tag, shifted payload, key byte, tag.
  const uint8_t key = size == 0 ? 1 : data[0];
  std::string container = "tts";
  for (char c : payload) container += static_cast<char>(static_cast<uint8_t>(c) + key);
  container += static_cast<char>(key);
  container += "tts";
  int32_t again_length = -1;
  char* again = GetAsciiDBBufferFromBuffer(container.data(), static_cast<uint32_t>(container.size()),
                                           &again_length, 0);
  if (again == nullptr || again_length != text_length ||
      std::memcmp(again, payload.data(), payload.size()) != 0) {
    std::abort();
  }
  ExternFree(again);

  Split(text, text_length, false);
  std::memcpy(text, payload.data(), payload.size());
  Split(text, text_length, true);
  ExternFree(text);
  return 0;
}
