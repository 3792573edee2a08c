// Opening and closing the hashed dictionary databases. Their files are data
// from outside the engine: opening verifies each file's check value and checks
// what a look-up indexes by slot (the parameter tables against the parameter
// file's size, the index and key-check files against the key count, the
// longest-record length against 200). A database that fails any check is
// refused as a missing one is; one that passes keeps its bytes for the
// look-ups, which check each record where they read it, so that the load
// never walks the records.
#include "core/dict/hash_db.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/data_check.h"

HashDB gHashDB[kHashDBInstanceCount];

namespace {

// Parameter file layout after the optional "NLP" prefix: the type byte and
// seven uint32 fields, the scramble values, the tab count and the tab values.
constexpr uint32_t kParamsFixedSize = 29;
constexpr uint32_t kParamsPrefixSize = 3;
// Bucket counts from this size up combine through the scramble table.
constexpr uint32_t kScrambledBucketCount = 4096;
// Offsets and sizes of data files stay below 2^31.
constexpr uint32_t kMaxFileOffset = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
// Key counts up to this bound keep the opening check's tables allocatable.
constexpr uint32_t kMaxCheckedKeys = 1u << 27;

// A block of `bytes` bytes from the memory hooks.
qx::EngineMemory<uint8_t[]> Block(uint64_t bytes) { return qx::AllocateBytes<uint8_t>(static_cast<int32_t>(bytes)); }

// A data file opened for reading, refused (as a missing one) unless its
// check value holds.
qx::EngineFile OpenForReading(const char* path) { return qx::OpenDataFile(path); }

constexpr size_t kPathCapacity = 1024;

// folder + '/' + name (no separator added when the folder already ends in one).
// False when the folder or the name is missing or the path does not fit.
bool JoinPath(const char* folder, const char* name, char (&path)[kPathCapacity]) {
  if (folder == nullptr || name == nullptr) return false;
  const size_t folder_length = std::strlen(folder);
  const bool has_separator =
      folder_length == 0 || folder[folder_length - 1] == '/' || folder[folder_length - 1] == '\\';
  const int written =
      std::snprintf(path, kPathCapacity, "%s%s%s", folder, has_separator ? "" : "/", name);
  return written > 0 && static_cast<size_t>(written) < kPathCapacity;
}

const qx::HashDbFileNames* FileNamesOf(uint8_t instance) {
  if (instance >= kHashDBInstanceCount) return nullptr;
  return &qx::CurrentLanguage().hash_dbs[instance];
}

// A little-endian uint32 field of the parameter file, through the engine's
// byte-order conversion.
uint32_t ParamField(const uint8_t* bytes) {
  uint32_t raw;
  std::memcpy(&raw, bytes, sizeof raw);
  uint32_t field;
  swapdata(&field, &raw, 4, 1);
  return field;
}

// True when every look-up's table reads stay inside the parameter tables:
// the bucket index `b` is below the b-size, so the b-size must fit in the
// tab, and where tab values pick scramble values they must be below the
// scramble count.
bool ParamTablesFit(const HashDB& db) {
  const bool uses_checksum = db.iHashFunc_Type == kHashTypeChecksum;
  // The hash gives values below its range: a range below the key count
  // leaves keys that no look-up can reach.
  if (db.iHashRange < db.nkeys) return false;
  if (!uses_checksum && db.iHashRange < 2) return true;  // every key hashes to 0
  if (db.iHashBLen == 0 || db.iHashBLen > db.ntab) return false;
  if (uses_checksum || db.iHashBLen >= kScrambledBucketCount) {
    for (uint32_t b = 0; b < db.iHashBLen; ++b) {
      if (db.tab[b] >= db.nscramble) return false;
    }
  }
  return true;
}

// Reads the parameter file into a block, placed so that the scramble values
// start at a multiple of 4 bytes: they are used where they lie, in host
// order (converted in place on a big-endian host). Sets the fields of `db`
// from it. False when the file is missing or its tables do not fit its size.
bool ReadParams(const char* path, HashDB& db) {
  const qx::EngineFile file = OpenForReading(path);
  if (file == nullptr) return false;
  const uint32_t size = file.get()->size;
  if (2ull * size + 3 > kMaxFileOffset) return false;
  char prefix[kParamsPrefixSize] = {};
  if (size >= kParamsPrefixSize &&
      TTS_fseek_fread(file.get(), 0, SEEK_SET, prefix, 1, kParamsPrefixSize) != static_cast<int32_t>(kParamsPrefixSize)) {
    return false;
  }
  const uint32_t position =
      size >= kParamsPrefixSize && prefix[0] == 'N' && prefix[1] == 'L' && prefix[2] == 'P' ? kParamsPrefixSize : 0;
  const uint32_t scramble_offset = position + kParamsFixedSize;
  const uint32_t shift = (4 - scramble_offset % 4) % 4;
  qx::EngineMemory<uint8_t[]> block = Block(static_cast<uint64_t>(size) + shift);
  uint8_t* const bytes = block.get() + shift;
  if (size > 0 &&
      TTS_fseek_fread(file.get(), 0, SEEK_SET, bytes, 1, size) != static_cast<int32_t>(size)) {
    return false;
  }

  if (static_cast<uint64_t>(position) + kParamsFixedSize + 4 > size) return false;
  const uint8_t* const fields = bytes + position;
  db.iHashFunc_Type = fields[0];
  db.iHashSalt = ParamField(fields + 1);
  db.iHashALen = ParamField(fields + 5);
  db.iHashLALen = ParamField(fields + 9);
  db.iHashBLen = ParamField(fields + 13);
  db.iHashRange = ParamField(fields + 17);
  db.nkeys = ParamField(fields + 21);
  db.nscramble = ParamField(fields + 25);

  const uint64_t tab_count_start = uint64_t{scramble_offset} + 4ull * db.nscramble;
  if (tab_count_start + 4 > size) return false;
  db.ntab = ParamField(bytes + tab_count_start);
  if (tab_count_start + 4 + db.ntab > size) return false;

  auto* const scramble = reinterpret_cast<uint32_t*>(bytes + scramble_offset);
  swapdata(scramble, scramble, 4, static_cast<int32_t>(db.nscramble));
  db.scramble = scramble;
  db.tab = bytes + tab_count_start + 4;
  if (!ParamTablesFit(db)) return false;
  db.Tdata_hashparams = block.release();
  return true;
}

// Reads `bytes` bytes from the start of a file into a new block; null when
// they cannot be read.
qx::EngineMemory<uint8_t[]> ReadHead(TtsFile* file, uint32_t bytes) {
  qx::EngineMemory<uint8_t[]> block = Block(bytes);
  if (bytes > 0 && TTS_fseek_fread(file, 0, SEEK_SET, block.get(), 1, bytes) != static_cast<int32_t>(bytes)) {
    return nullptr;
  }
  return block;
}

// Reads the key checks, the record offsets and the records into memory and
// keeps them in `db` when the index and key-check files hold an entry for
// every slot below the key count and the records file has room for as many
// records. The files' check values bind them as the builder wrote them; a
// slot's record is checked where a look-up reads it
// (its offset inside the records, its key and value ending within the
// longest-record length, the key matching the slot's key-check bytes), so
// that a record a crafted file gets wrong is not found, and the other
// records are never read at the load.
bool ReadRecords(HashDB& db) {
  const uint32_t keys = db.nkeys;
  if (db.hashidxfptr->size < 4 + 4ull * keys || db.hashcontfptr->size < 2ull * keys) return false;
  if (keys > kMaxCheckedKeys) return false;
  const uint32_t file_size = std::min(db.dbfptr->size, kMaxFileOffset);
  // Every record takes two bytes at least (its key's NUL and its value's).
  if (file_size < 2ull * keys) return false;

  // The files are mapped where their bytes serve as they are (a
  // little-endian host); else, or when a file cannot be mapped, read.
  std::array<qx::FileMap, 3> maps;
  if (G_isbigendian == 0 && keys > 0 && file_size == db.dbfptr->size) {
    maps = {qx::FileMap(db.dbfptr), qx::FileMap(db.hashidxfptr), qx::FileMap(db.hashcontfptr)};
  }
  const bool mapped = maps[0].get() != nullptr && maps[1].get() != nullptr && maps[2].get() != nullptr;
  qx::EngineMemory<uint8_t[]> checks_block;
  qx::EngineMemory<uint8_t[]> offsets_block;
  qx::EngineMemory<uint8_t[]> records_block;
  if (!mapped) {
    checks_block = ReadHead(db.hashcontfptr, 2 * keys);
    offsets_block = Block(4ull * keys);
    if (checks_block == nullptr || (keys > 0 && TTS_fseek_fread(db.hashidxfptr, 4, SEEK_SET, offsets_block.get(), 4,
                                                                keys) != static_cast<int32_t>(keys))) {
      return false;
    }
    records_block = ReadHead(db.dbfptr, keys == 0 ? 0 : file_size);
    if (records_block == nullptr) return false;
  }
  uint8_t* const checks = mapped ? maps[2].get() : checks_block.get();
  uint8_t* const records = mapped ? maps[0].get() : records_block.get();
  auto* const offsets = reinterpret_cast<uint32_t*>(mapped ? maps[1].get() + 4 : offsets_block.get());

  db.records = records;
  db.records_size = keys == 0 ? 0 : file_size;
  db.record_offsets = offsets;
  db.key_checks = checks;
  for (size_t i = 0; i < maps.size(); ++i) {
    db.mapped_size[i] = mapped ? maps[i].size() : 0;
    db.mapped[i] = mapped ? maps[i].release() : nullptr;
  }
  checks_block.release();
  offsets_block.release();
  records_block.release();
  return true;
}

// The fields of an open instance that its parameters do not set.
void KeepDataFields(const HashDB& from, HashDB& to) {
  to.dbfptr = from.dbfptr;
  to.hashidxfptr = from.hashidxfptr;
  to.hashcontfptr = from.hashcontfptr;
  to.nMaxDictLen = from.nMaxDictLen;
  to.records = from.records;
  to.records_size = from.records_size;
  to.record_offsets = from.record_offsets;
  to.key_checks = from.key_checks;
  for (size_t i = 0; i < std::size(from.mapped); ++i) {
    to.mapped[i] = from.mapped[i];
    to.mapped_size[i] = from.mapped_size[i];
  }
}

// Opens the three data files of an instance and reads the longest-record
// length. False when a file is missing or the length is above 200.
bool OpenDataFiles(const char* folder, const qx::HashDbFileNames& names, HashDB& db) {
  char path[kPathCapacity];
  if (!JoinPath(folder, names.dictionary, path)) return false;
  qx::EngineFile dictionary = OpenForReading(path);
  if (!JoinPath(folder, names.index, path)) return false;
  qx::EngineFile index = OpenForReading(path);
  if (!JoinPath(folder, names.key_check, path)) return false;
  qx::EngineFile key_check = OpenForReading(path);
  if (dictionary == nullptr || index == nullptr || key_check == nullptr) {
    return false;
  }
  uint32_t longest = 0;
  if (TTS_fseek_fread(index.get(), 0, SEEK_SET, &longest, 4, 1) != 1) return false;
  if (longest > kMaxDictRecordLength) return false;
  db.nMaxDictLen = longest;
  db.dbfptr = dictionary.get();
  db.hashidxfptr = index.get();
  db.hashcontfptr = key_check.get();
  if (!ReadRecords(db)) {
    db.dbfptr = db.hashidxfptr = db.hashcontfptr = nullptr;  // closed by their owners here
    return false;
  }
  dictionary.release();
  index.release();
  key_check.release();
  return true;
}

}  // namespace

int32_t loadparams(const char* folder, uint8_t instance) {
  const qx::HashDbFileNames* const names = FileNamesOf(instance);
  char path[kPathCapacity];
  if (names == nullptr || !JoinPath(folder, names->parameters, path)) return -1;
  freeparams(instance);
  HashDB loaded{};
  if (!ReadParams(path, loaded)) return -1;
  HashDB& db = gHashDB[instance];
  KeepDataFields(db, loaded);
  db = loaded;
  return 1;
}

void freeparams(uint8_t instance) {
  if (instance >= kHashDBInstanceCount) return;
  HashDB& db = gHashDB[instance];
  ExternFree(db.Tdata_hashparams);
  HashDB files_only{};
  KeepDataFields(db, files_only);
  db = files_only;
}

int32_t db_open(const char* folder, uint8_t instance) {
  const qx::HashDbFileNames* const names = FileNamesOf(instance);
  if (names == nullptr) return -1;
  // A second open of an instance replaces the first.
  db_close(instance);
  if (loadparams(folder, instance) != 1) return -1;
  if (!OpenDataFiles(folder, *names, gHashDB[instance])) {
    db_close(instance);
    return -1;
  }
  return 1;
}

void db_close(uint8_t instance) {
  if (instance >= kHashDBInstanceCount) return;
  HashDB& db = gHashDB[instance];
  for (TtsFile* file : {db.dbfptr, db.hashidxfptr, db.hashcontfptr}) {
    if (file != nullptr) TTS_fclose(file);
  }
  ExternFree(db.Tdata_hashparams);
  if (db.mapped[0] != nullptr) {
    for (size_t i = 0; i < std::size(db.mapped); ++i) TTS_unmap(db.mapped[i], db.mapped_size[i]);
  } else {
    ExternFree(db.records);
    ExternFree(db.record_offsets);
    ExternFree(db.key_checks);
  }
  db = HashDB{};
}
