// Writer of hashed dictionary databases: from key/record pairs it chooses the
// hash parameters, fills the tables so that every key gets its own slot below
// the key count (a minimal perfect hash), and lays out the four files the
// engine's reader opens: records, index, key check and parameters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/runtime/language.h"

namespace qx {

// The hash the parameters select: the lookup2 hash or the 8-word checksum.
enum class HashDbHashKind { kLookup, kChecksum };

struct HashDbEntry {
  std::string key;
  std::string record;  // the value text returned for the key
};

struct HashDbBuildOptions {
  HashDbHashKind kind = HashDbHashKind::kLookup;
  bool nlp_prefix = false;  // start the parameter file with "NLP"
  uint32_t first_salt = 0;  // the first hash salt tried
};

// The bytes of the four files.
struct HashDbImage {
  std::string dictionary;
  std::string index;
  std::string key_check;
  std::string parameters;
};

// The parameters a build chose (for reports and tests).
struct HashDbShape {
  HashDbHashKind kind = HashDbHashKind::kLookup;
  uint32_t salt = 0;
  uint32_t a_size = 0;
  uint32_t a_shift = 0;
  uint32_t b_size = 0;
  uint32_t range = 0;
  uint32_t scramble_count = 0;
  uint32_t longest_record = 0;
};

// Builds the files of a database holding `entries`. Keys must be distinct,
// non-empty and free of NUL bytes, records free of NUL bytes, and each
// key + NUL + record + NUL at most 200 bytes. Returns false with a message
// in `error` otherwise.
bool BuildHashDb(std::span<const HashDbEntry> entries, const HashDbBuildOptions& options,
                 HashDbImage& image, std::string& error, HashDbShape* shape = nullptr);

// Writes the four files into `folder` under `names`.
bool WriteHashDb(const HashDbImage& image, const std::string& folder, const HashDbFileNames& names,
                 std::string& error);

// Reads "key<TAB>record" lines (the record is everything after the first TAB;
// a final CR is dropped; empty lines are skipped). Returns false with a
// message naming the line when a line has no TAB or an empty key.
bool ParseHashDbEntries(const std::string& text, std::vector<HashDbEntry>& entries,
                        std::string& error);

}  // namespace qx
