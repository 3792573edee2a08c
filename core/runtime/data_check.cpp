#include "core/runtime/data_check.h"

#include <algorithm>

#include "core/runtime/memory.h"

namespace qx {

namespace {

// The check value of content in a scope, with the seed of a file's name
// (bound to the voice's seal, when one is given).
uint32_t CheckOf(const TtsFile& file, std::span<const uint8_t> content, uint64_t voice_seal) {
  return DataCheckWithSeed(DataFileSeed(file.name_seed, voice_seal), content, file.size,
                           static_cast<CheckScope>(file.check_scope));
}

// The piece of a file a content check reads at a time: large enough that
// the calls cost little, small enough to stay in the processor's cache.
constexpr uint32_t kCheckPieceBytes = 64 * 1024;

}  // namespace

bool VerifyDataFile(const TtsFile* file, CheckScope least, uint64_t voice_seal) {
  if (file == nullptr || file->check_scope > static_cast<uint8_t>(least)) return false;
  if (file->check_scope == static_cast<uint8_t>(CheckScope::kNameAndLength) || file->size == 0) {
    return CheckOf(*file, {}, voice_seal) == file->check;
  }
  // The content once, read a piece at a time into one buffer. Read rather
  // than mapped: a mapping's pages cost the process a fault and a page table
  // entry each (dear on a virtual machine) and most of them are never
  // touched again, since a loader that uses the file in place reads only
  // the parts it looks up, and one that copies it reads it anyway.
  const uint32_t piece = std::min(file->size, kCheckPieceBytes);
  EngineMemory<uint8_t[]> block = AllocateBytes<uint8_t>(static_cast<int32_t>(piece));
  if (block == nullptr) return false;
  Xxh64Stream stream(DataFileSeed(file->name_seed, voice_seal));
  for (uint32_t offset = 0; offset < file->size;) {
    const uint32_t count = std::min(piece, file->size - offset);
    if (TTS_fread_at(file, offset, block.get(), 1, count) != static_cast<int32_t>(count)) return false;
    stream.Add(std::span(block.get(), count));
    offset += count;
  }
  return DataCheckOfStream(stream) == file->check;
}

EngineFile OpenDataFile(const char* path, CheckScope least, uint64_t voice_seal) {
  EngineFile file = OpenPositionedFile(path, "rb");
  if (file != nullptr && !VerifyDataFile(file.get(), least, voice_seal)) file.reset();
  return file;
}

bool SealDataFile(const char* path, CheckScope scope, uint64_t voice_seal) {
  if (path == nullptr) return false;
  EngineMemory<uint8_t[]> content;
  uint32_t size = 0;
  {
    const EngineFile file = OpenPlainFile(path, "rb");
    if (file == nullptr || file->check_scope != kNoCheckTrailer) return false;
    size = file->size;
    content = AllocateBytes<uint8_t>(static_cast<int32_t>(size));
    if (size > 0 && TTS_Lread(content.get(), 1, size, file.get()) != static_cast<int32_t>(size)) return false;
  }
  const auto trailer = DataCheckTrailer(path, std::span<const uint8_t>(content.get(), size), scope, voice_seal);
  EngineFile file = OpenPlainFile(path, "ab");
  if (file == nullptr) return false;
  TTS_Lwrite(trailer.data(), 1, static_cast<uint32_t>(trailer.size()), file.get());
  return TTS_CloseWritten(file.release()) == 0;
}

}  // namespace qx
