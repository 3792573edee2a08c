#include "core/runtime/data_paths.h"

#include <cstdio>

#include "core/api/interface.h"
#include "core/runtime/language.h"

namespace {
char PathKey[512];
}  // namespace

char* QX_GetPathKey(int speaker) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  // An index outside the voice table has no row to read.
  if (speaker < 0 || speaker >= language.speaker_count) return nullptr;
  const char* name = language.speakers[speaker].name;
  if (name == nullptr || name[0] == '\0') return nullptr;
  std::snprintf(PathKey, sizeof PathKey, "SOFTWARE\\ZR\\QX\\%s\\M%s", name, "16");
  return PathKey;
}
