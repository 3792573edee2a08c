// Check values of the data files. Every file the data builders write for the
// engine to load (dictionaries, trees, word lists, unit index, classes,
// distance table, pitch marks, unit audio) ends in a 16-byte trailer that
// binds the file's content to its name and, for a voice's file, to its voice:
//
//   bytes 0-6    0x00 'q' 'x' 'c' 'h' 'k' 0x1A   (the mark of a trailer)
//   byte 7       what the check covers: 0 the whole content, 1 the name and
//                the length only (unit audio, read unit by unit during
//                synthesis and far too large to read at a load)
//   bytes 8-11   uint32, little-endian: the bytes before the trailer
//   bytes 12-15  uint32, little-endian: the check value
//
// The check value is XXH64 (the 64-bit hash of the xxHash family) of the
// content -- for scope 1 of the four length bytes instead of the content --
// folded to 32 bits (low half XOR high half). Its seed is the file's:
//
//   name seed   XXH64 of the file's name (the part after the last '/'),
//               seed 0
//   voice seal  XXH64, seed 0, of the check values of a voice's part index
//               files ("mc_idx_tbl/<part>.idx"), 4 little-endian bytes each
//               in the order of its "dblist.idx" (a hash of 0 is taken as 1)
//   file seed   common data, "dblist.idx" and the part index files: the
//               name seed; every other file of a voice (trees, distance
//               table, classes, pitch marks, unit audio): XXH64 of the
//               voice seal's 8 little-endian bytes with the name seed as
//               seed
//
// A file cut short or zero-filled loses its trailer; a file put in
// another's place fails its name; a file of another voice fails its voice
// seal (a part index of another voice changes the seal, and then every
// other file fails); a changed byte fails the content.
//
// The file layer takes a trailer off a file it opens for reading (the size
// it reports ends before it, and its reads stop there), so that every reader
// reads the file as before; the loaders demand and verify it through
// OpenDataFile or VerifyDataFile. The format (data_check_value.cpp) compiles
// on its own: a program that only seals files needs nothing else of the
// runtime.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/runtime/owners.h"

namespace qx {

inline constexpr size_t kCheckTrailerSize = 16;

// What a file's check value covers, strongest first.
enum class CheckScope : uint8_t {
  kContent = 0,        // every byte of the file
  kNameAndLength = 1,  // the name and the length only
};

// XXH64 of the bytes with the seed.
uint64_t Xxh64(std::span<const uint8_t> bytes, uint64_t seed);

// XXH64 of bytes given a piece at a time, in order: the value of their
// concatenation whatever the pieces' sizes, so that a file can be hashed
// through a small buffer read again and again.
class Xxh64Stream {
 public:
  explicit Xxh64Stream(uint64_t seed);
  void Add(std::span<const uint8_t> bytes);
  // XXH64 of all the bytes added so far.
  uint64_t Value() const;

 private:
  static constexpr size_t kStripe = 32;
  // Whole stripes from p (size a multiple of kStripe) into the lanes.
  void Stripes(const uint8_t* p, size_t size);

  std::array<uint64_t, 4> lanes_;
  uint64_t seed_;
  uint64_t total_ = 0;
  std::array<uint8_t, kStripe> held_bytes_{};  // the bytes after the last whole stripe
  size_t held_ = 0;
};

// The seal that binds a voice's files together: from the check values of its
// part index files in list order. Never 0.
uint64_t VoiceSealOf(std::span<const uint32_t> part_checks);

// The seed of a file's check value from its name's seed: bound to the voice
// seal, or the name's seed alone for seal 0 (common data, and the files that
// give the seal).
uint64_t DataFileSeed(uint64_t name_seed, uint64_t voice_seal);

// The check value of a file named `name` (a path: its last part counts) with
// the content, in the scope; of a voice's file when `voice_seal` is not 0.
uint32_t DataCheckValue(std::string_view name, std::span<const uint8_t> content, CheckScope scope,
                        uint64_t voice_seal = 0);

// The trailer a writer appends to a file named `name` with the content.
std::array<uint8_t, kCheckTrailerSize> DataCheckTrailer(std::string_view name, std::span<const uint8_t> content,
                                                        CheckScope scope, uint64_t voice_seal = 0);

// The trailer at the end of `bytes` (the whole file as stored), if it is
// one whose length field matches.
struct DataTrailer {
  CheckScope scope;
  uint32_t length;
  uint32_t check;
};
bool ReadDataTrailer(std::span<const uint8_t> bytes, DataTrailer* trailer);
// The same for the last kCheckTrailerSize bytes of a file of `stored_size`
// bytes.
bool ParseDataTrailer(std::span<const uint8_t, kCheckTrailerSize> tail, uint64_t stored_size, DataTrailer* trailer);

// True when the file, opened for reading, carried a trailer of scope
// `least` or stronger whose check value matches its name and content (a
// content check reads the file once), and its voice's seal when `voice_seal`
// is not 0. False for a file without a trailer.
bool VerifyDataFile(const TtsFile* file, CheckScope least = CheckScope::kContent, uint64_t voice_seal = 0);

// XXH64 of the path's last part (seed 0): the seed of a file's check value.
uint64_t DataNameSeed(std::string_view path);

// The check value in the scope of `content` (`length` bytes) with the seed
// of a file's name.
uint32_t DataCheckWithSeed(uint64_t seed, std::span<const uint8_t> content, uint32_t length, CheckScope scope);

// The check value of content hashed into a stream seeded with the file's
// seed (a content check made a piece at a time).
uint32_t DataCheckOfStream(const Xxh64Stream& stream);

// Appends the trailer to the file at the path, which its writer has just
// written whole (the engine's own writers of data files use it, and the
// data builders'); a voice's file with its voice's seal. False when the file
// cannot be read or written.
bool SealDataFile(const char* path, CheckScope scope = CheckScope::kContent, uint64_t voice_seal = 0);

// Opens a data file for reading (positioned family) and verifies it (a
// voice's file against its voice's seal when `voice_seal` is not 0); null
// when it is missing or fails its check, as though it were missing.
EngineFile OpenDataFile(const char* path, CheckScope least = CheckScope::kContent, uint64_t voice_seal = 0);

}  // namespace qx
