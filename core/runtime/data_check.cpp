#include "core/runtime/data_check.h"

#include "core/runtime/memory.h"

namespace qx {

namespace {

// The check value of content in a scope, with the seed of a file's name
// (bound to the voice's seal, when one is given).
uint32_t CheckOf(const TtsFile& file, std::span<const uint8_t> content, uint64_t voice_seal) {
  return DataCheckWithSeed(DataFileSeed(file.name_seed, voice_seal), content, file.size,
                           static_cast<CheckScope>(file.check_scope));
}

// Files from this size up are checked through a mapping.
constexpr uint32_t kSmallestMappedCheck = 16 * 1024;

}  // namespace

bool VerifyDataFile(const TtsFile* file, CheckScope least, uint64_t voice_seal) {
  if (file == nullptr || file->check_scope > static_cast<uint8_t>(least)) return false;
  if (file->check_scope == static_cast<uint8_t>(CheckScope::kNameAndLength) || file->size == 0) {
    return CheckOf(*file, {}, voice_seal) == file->check;
  }
  // The content once, from the page cache where it can be mapped; the
  // mapping of a file that passes stays on its handle for the loader that
  // uses the file in place. A small file is read: its mapping, its page
  // fault and its share of the mappings' teardown cost more than a read.
  FileMap map = file->size >= kSmallestMappedCheck ? FileMap(file) : FileMap();
  if (map.get() != nullptr) {
    const bool passes = CheckOf(*file, std::span(map.get(), map.size()), voice_seal) == file->check;
    if (passes) TTS_keep_map(file, map.release());
    return passes;
  }
  EngineMemory<uint8_t[]> block = AllocateBytes<uint8_t>(static_cast<int32_t>(file->size));
  if (TTS_fread_at(file, 0, block.get(), 1, file->size) != static_cast<int32_t>(file->size)) return false;
  return CheckOf(*file, std::span(block.get(), file->size), voice_seal) == file->check;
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
