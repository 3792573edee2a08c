/*
 * Tags each opened file with its family, so that CloseIn can pick the matching close routine for
 * owner and caller alike.
 */
#include "core/runtime/owners.h"

pthread_mutex_t g_load_lock = PTHREAD_MUTEX_INITIALIZER;

namespace qx {

namespace {

int CloseIn(FileFamily family, TtsFile* file) {
  switch (family) {
    case FileFamily::kPlain:
      return TTS_Lclose(file);
    case FileFamily::kText:
      return ASCII_fclose(file);
    case FileFamily::kPositioned:
      break;
  }
  return TTS_fclose(file);
}

}  // namespace

// The close result is dropped here; a writer that needs it calls CloseFile first.
void FileCloser::operator()(TtsFile* file) const { CloseIn(family, file); }

EngineFile OpenPositionedFile(const char* path, const char* mode) {
  return AdoptFile(TTS_fopen(path, mode), FileFamily::kPositioned);
}

EngineFile OpenPlainFile(const char* path, const char* mode) {
  return AdoptFile(TTS_Lopen(path, mode), FileFamily::kPlain);
}

EngineFile OpenTextFile(const char* path, const char* mode) {
  return AdoptFile(ASCII_fopen(path, mode), FileFamily::kText);
}

int CloseFile(EngineFile& file) {
  if (file == nullptr) return -1;
  const FileFamily family = file.get_deleter().family;
  // release() empties the owner before the close, so its destructor cannot close the handle again.
  return CloseIn(family, file.release());
}

}  // namespace qx
