// Hashed dictionary databases: four read-only files in the dictionary folder
// that give a key's record. A minimal perfect hash over the lookup2 or
// checksum hash maps a key to its slot; a key-check file and the record's own
// key text reject keys that are not stored.
//
// The engine keeps two instances open, each in its own process-wide record:
// instance 0 the pronunciation dictionary, instance 1 the preprocessing
// dictionary. Opening maps the key checks, the record offsets and the records
// (or reads them into memory where they cannot be mapped) and keeps them; a
// look-up checks the record it reads against them and reads
// only memory, takes no lock and makes no system call. After opening an
// instance is read-only, so any number of channels fetch from it at once,
// each through its own cache.
#pragma once

#include <cstdint>

#include "core/runtime/file_layer.h"
#include "core/runtime/shared_state.h"

// Instance numbers (kHashDBInstanceCount instances).
constexpr uint8_t kPronunciationHashDB = 0;
constexpr uint8_t kPreprocessingHashDB = 1;

// The longest record a dictionary may hold (key, NUL, value, NUL), and the
// text size of a DictString.
constexpr uint32_t kMaxDictRecordLength = 200;
constexpr int kDictStringSize = 200;

// A key going into a look-up (length = characters + 1, counting its NUL) or a
// value coming back (length = characters).
struct DictString {
  char text[kDictStringSize];
  int32_t length;
};

// Hash type 1 selects `checksum`; any other value selects `lookup`.
constexpr uint8_t kHashTypeChecksum = 1;

// One open database with its parameter block (`Tdata_hashparams`), the
// contents of the parameter file.
struct HashDB {
  TtsFile* dbfptr;        // records
  TtsFile* hashidxfptr;   // record offsets
  TtsFile* hashcontfptr;  // key checks
  uint32_t nMaxDictLen;   // longest record, at most 200

  // The checked contents kept for the look-ups: `records_size` bytes of the
  // records file, the nkeys record offsets (host order) and the 2 x nkeys
  // key-check bytes.
  uint8_t* records;
  uint32_t records_size;
  uint32_t* record_offsets;
  uint8_t* key_checks;
  // On a little-endian host they lie in the three files, mapped (records,
  // offsets, key checks): mapped[0] is null when they were read into blocks.
  uint8_t* mapped[3];
  uint32_t mapped_size[3];

  // The parameter block: the parameter file's bytes, the scramble values
  // among them at a multiple of 4 bytes and in host order.
  uint8_t* Tdata_hashparams;
  uint8_t iHashFunc_Type;
  uint32_t iHashSalt;
  uint32_t iHashALen;
  uint32_t iHashLALen;  // the a-shift
  uint32_t iHashBLen;
  uint32_t iHashRange;
  uint32_t nkeys;
  uint32_t nscramble;
  const uint32_t* scramble;  // into the block
  uint32_t ntab;
  const uint8_t* tab;  // into the block
};

// The two process-wide instances, gHashDB, are declared in
// core/runtime/shared_state.h.

// A look-up cache of the 12 most recent keys, kept in the caller's record.
constexpr int kBCacheNodeCount = 12;

struct BCacheNode {
  int32_t hash;  // -1: the node holds no key
  char* key;
  char* value;
  BCacheNode* prev;
  BCacheNode* next;
};

struct BCache {
  char keys[kBCacheNodeCount][kDictStringSize];
  char values[kBCacheNodeCount][kDictStringSize];
  BCacheNode nodes[kBCacheNodeCount];
  BCacheNode* head;  // the most recently used
};

// Opens an instance's four files from the dictionary folder, with the file
// names of the language table. Returns 1, or -1 when a file is missing, fails
// its check value, or its parameters, index or key checks do not describe a
// database of its key count (then nothing stays open). A record that is not
// one is found out by the look-ups that reach it, which then find nothing.
int32_t db_open(const char* folder, uint8_t instance);

// Reads the instance's parameter file into a new block. Returns 1, or -1 when
// the file is missing or its tables do not fit it.
int32_t loadparams(const char* folder, uint8_t instance);
void freeparams(uint8_t instance);

// Closes the instance's files and frees its parameter block.
void db_close(uint8_t instance);

// The slot of a key of `length` characters under the instance's parameters.
uint32_t phash(const char* key, uint32_t length, uint8_t instance);

// Looks a key up, through the cache when one is given. Returns 1 with the
// value and its length, or -1 with an empty value and length 0.
int32_t db_fetch(const DictString* key, DictString* value, BCache* cache, uint8_t instance);

// Makes an empty ring of the 12 nodes, node 0 at its head.
void init_bcache_node(BCache* cache);
