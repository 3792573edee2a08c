// The data directory: the root path and the folders of the common data and
// of each voice. Every path begins with the root text exactly as normalised;
// folder names follow it with no separator in between, and every folder path
// ends in '/'.
#pragma once

#include <cstdint>
#include <span>

// Size of every path field: the root, the common path and the voice folders.
constexpr int kDBPathSize = 512;

// The process-wide root of the data directory, pcMainDBPath, is declared in
// core/runtime/shared_state.h.

// The folders of one voice (part of the voice record). With the voice base
// "<root>data-<voice key>/":
struct VoicePaths {
  int32_t speaker;                    // the voice's row in the voice table
  char dist_table_path[kDBPathSize];  // base + "M16/ttsdata/": "dist_tbl/cepdist.tbl"
  char tree_path[kDBPathSize];        // base + "M16/ttsdata/tree3/": prosody trees
  char unit_index_path[kDBPathSize];  // base + "M16/mc_idx_tbl/": ".idx" and ".his" files
  char unit_audio_path[kDBPathSize];  // base + "M16/dat/": ".dat" files
  char pitch_mark_path[kDBPathSize];  // base + "M16/dat/" (the same folder): ".upm" files
  char voice_path[kDBPathSize];       // base + "M16/": "dblist.idx", "class.idx", "classhp.idx"
};

// Turns every '\' of the path into '/' and appends '/' when the path does not
// end in one and is at most 510 bytes long. Returns the new length, or the
// index of the last byte when nothing was appended.
int normalize_path(char* path);

// Writes the root used when the client names none: "../".
void get_MainDBPath(char* path);

// Writes root + "data-common/" into the destination (kDBPathSize bytes),
// taking pcMainDBPath when the root is null. Returns the length written, or -1
// when the path would not fit (the destination is then left empty).
int get_CommonDBPath(char* destination, const char* root);

// Stores the speaker index and fills the voice's six folders from pcMainDBPath
// and the voice key of that row of the voice table. Returns 1, or -1 when the
// index has no row or a folder path would not fit its field (the folders are
// then left empty).
int get_DBPath(VoicePaths* voice, int32_t speaker);

// The registry-style key text of a voice, "SOFTWARE\ZR\QX\<name>\M16" with
// the display name of its row of the voice table, in a process-wide buffer;
// null for an index without a row or a row without a display name.
char* GetPathKey(int speaker);

namespace qx {

// The root as a load call takes it: "../" when none (null or empty) is given,
// otherwise its first 511 bytes normalised (normalize_path). Returns the
// length. A root too long for the folder paths is not refused here; the path
// routines above refuse it.
int NormalizeRootPath(const char* root, std::span<char, kDBPathSize> out);

}  // namespace qx
