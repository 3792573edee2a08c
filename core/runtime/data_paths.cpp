/*
 * Builds the data directory's folder paths by joining text, without touching the file system. A
 * root is first brought to forward slashes and a closing '/' by NormalizeRootPath; the folder
 * builders then append to it with no separator, so a root lacking that slash would run into the
 * folder name. They share pcMainDBPath, which is read here but not set, and rely on JoinPath to
 * refuse a result that would not fit rather than shorten it.
 */
#include "core/runtime/data_paths.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "core/runtime/language.h"
#include "core/runtime/shared_state.h"

char pcMainDBPath[kDBPathSize];
char PathKey[kPathKeySize];

namespace {

constexpr std::string_view kCommonFolder = "data-common/";
constexpr std::string_view kVoiceFolderPrefix = "data-";
constexpr std::string_view kDefaultRoot = "../";

// The longest text a path field holds (one byte stays for the NUL).
constexpr size_t kLongestPath = kDBPathSize - 1;

// Writes the pieces one after another into a path field; false (and an empty
// field) when they would not fit.
bool JoinPath(char* destination, std::initializer_list<std::string_view> pieces) {
  // The total is checked before anything is copied, so a refused path is never left half written:
  // 511 bytes pass, 512 do not. No piece may lie inside the destination, since memcpy forbids
  // overlap.
  size_t length = 0;
  for (std::string_view piece : pieces) length += piece.size();
  if (length > kLongestPath) {
    destination[0] = '\0';
    return false;
  }
  char* out = destination;
  for (std::string_view piece : pieces) {
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  }
  *out = '\0';
  return true;
}

// A text read no further than a path field's length; a longer one does not fit.
std::string_view BoundedText(const char* text) {
  // An overlong text yields a view of 512 bytes, one more than JoinPath accepts, so it is refused
  // and not silently cut.
  return {text, strnlen(text, kDBPathSize)};
}

}  // namespace

int normalize_path(char* path) {
  const auto length = static_cast<int>(std::strlen(path));
  for (int i = 0; i < length; ++i) {
    if (path[i] == '\\') path[i] = '/';
  }
  // Appending needs two bytes, the slash and the NUL: at length 510 they land on indexes 510 and
  // 511, the last of the field.
  if ((length == 0 || path[length - 1] != '/') && length <= kDBPathSize - 2) {
    path[length] = '/';
    path[length + 1] = '\0';
    return length + 1;
  }
  return length - 1;
}

void get_MainDBPath(char* path) {
  std::memcpy(path, kDefaultRoot.data(), kDefaultRoot.size());
  path[kDefaultRoot.size()] = '\0';
}

int get_CommonDBPath(char* destination, const char* root) {
  const std::string_view base = BoundedText(root != nullptr ? root : pcMainDBPath);
  if (!JoinPath(destination, {base, kCommonFolder})) return -1;
  // For the root "../" this is 3 + 12 = 15.
  return static_cast<int>(base.size() + kCommonFolder.size());
}

int get_DBPath(VoicePaths* voice, int32_t speaker) {
  if (voice == nullptr) return -1;
  voice->speaker = speaker;
  char* const paths[] = {voice->dist_table_path, voice->tree_path,       voice->unit_index_path,
                         voice->unit_audio_path, voice->pitch_mark_path, voice->voice_path};
  // Emptied before the row is checked, so a rejected speaker cannot leave the previous voice's
  // folders behind.
  for (char* path : paths) path[0] = '\0';

  const qx::LanguageTable& language = qx::CurrentLanguage();
  if (speaker < 0 || speaker >= language.speaker_count) return -1;
  const char* key = language.speakers[speaker].key;
  if (key == nullptr) return -1;

  const std::string_view root = BoundedText(pcMainDBPath);
  const std::string_view voice_key = BoundedText(key);
  const auto fill = [&](char* path, std::string_view below_voice) {
    return JoinPath(path, {root, kVoiceFolderPrefix, voice_key, "/", below_voice});
  };
  // The chain stops at the first folder that does not fit; those filled before it are emptied
  // again below.
  const bool filled = fill(voice->dist_table_path, "M16/ttsdata/") &&
                      fill(voice->tree_path, "M16/ttsdata/tree3/") &&
                      fill(voice->unit_index_path, "M16/mc_idx_tbl/") &&
                      fill(voice->unit_audio_path, "M16/dat/") &&
                      fill(voice->pitch_mark_path, "M16/dat/") &&
                      fill(voice->voice_path, "M16/");
  if (!filled) {
    for (char* path : paths) path[0] = '\0';
    return -1;
  }
  return 1;
}

namespace qx {

int NormalizeRootPath(const char* root, std::span<char, kDBPathSize> out) {
  if (root == nullptr || root[0] == '\0') {
    get_MainDBPath(out.data());
    return static_cast<int>(kDefaultRoot.size());
  }
  const size_t length = strnlen(root, kLongestPath);
  std::memcpy(out.data(), root, length);
  out[length] = '\0';
  normalize_path(out.data());
  // Measured afresh because normalize_path returns the length only when it appended a slash: "a/"
  // gives 1 there, but 2 here.
  return static_cast<int>(std::strlen(out.data()));
}

}  // namespace qx

char* GetPathKey(int speaker) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  // An index outside the voice table has no row to read.
  if (speaker < 0 || speaker >= language.speaker_count) return nullptr;
  const char* name = language.speakers[speaker].name;
  if (name == nullptr || name[0] == '\0') return nullptr;
  // Each successful call overwrites the same buffer, so an earlier result changes with it;
  // snprintf cuts a text that exceeds PathKey.
  std::snprintf(PathKey, sizeof PathKey, "SOFTWARE\\ZR\\QX\\%s\\M%s", name, "16");
  return PathKey;
}
