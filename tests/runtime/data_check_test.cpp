// The check values of the data files: the hash they are made of, the trailer
// the file layer takes off what a reader sees, and the verification that
// refuses a file zero-filled, cut, changed or put in another's place.
#include "core/runtime/data_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/runtime/file_layer.h"
#include "support/temp_dir.h"

namespace data_check_test {
namespace {

using qx::CheckScope;
using qx::test::TempDir;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Sealed(std::string_view name, const std::string& content, CheckScope scope = CheckScope::kContent,
                   uint64_t voice_seal = 0) {
  const auto trailer = qx::DataCheckTrailer(name, Bytes(content), scope, voice_seal);
  return content + std::string(reinterpret_cast<const char*>(trailer.data()), trailer.size());
}

// The published XXH64 values (seeds 0 and 0x12345678), short inputs and one
// past the 32-byte blocks.
TEST(DataCheck, Xxh64GivesThePublishedValues) {
  struct Case {
    const char* key;
    uint64_t seed0;
    uint64_t seed12345678;
  };
  const Case cases[] = {
      {"", 0xef46db3751d8e999ull, 0x30b93d611716104aull},
      {"a", 0xd24ec4f1a98c6e5bull, 0x8e1699d2043ffd2cull},
      {"abc", 0x44bc2cf5ad770999ull, 0x0f7fd1655f1af42bull},
      {"hello world", 0x45ab6734b21e6968ull, 0x011d4c57f9d442beull},
      {"the quick brown fox jumps over the lazy dog", 0xed714233c5a9a792ull, 0xf14e9315a57c077dull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qx::Xxh64(Bytes(c.key), 0), c.seed0) << c.key;
    EXPECT_EQ(qx::Xxh64(Bytes(c.key), 0x12345678), c.seed12345678) << c.key;
  }
}

TEST(DataCheck, TheTrailerBindsContentLengthAndName) {
  const std::string content = "tree bytes";
  qx::DataTrailer trailer{};
  const std::string file = Sealed("data/vshort.tree3", content);
  ASSERT_EQ(file.size(), content.size() + qx::kCheckTrailerSize);
  ASSERT_TRUE(qx::ReadDataTrailer(Bytes(file), &trailer));
  EXPECT_EQ(trailer.scope, CheckScope::kContent);
  EXPECT_EQ(trailer.length, content.size());
  EXPECT_EQ(trailer.check, qx::DataCheckValue("vshort.tree3", Bytes(content), CheckScope::kContent))
      << "only the path's last part counts";
  EXPECT_NE(trailer.check, qx::DataCheckValue("vlong.tree3", Bytes(content), CheckScope::kContent));
  EXPECT_NE(trailer.check, qx::DataCheckValue("vshort.tree3", Bytes("tree bytez"), CheckScope::kContent));
  // Not a trailer: too short, zeros, a length field that names other bytes.
  EXPECT_FALSE(qx::ReadDataTrailer(Bytes(file.substr(1)), nullptr));
  EXPECT_FALSE(qx::ReadDataTrailer(Bytes(std::string(64, '\0')), nullptr));
  EXPECT_FALSE(qx::ReadDataTrailer(Bytes("x" + file), nullptr));
  EXPECT_FALSE(qx::ReadDataTrailer(Bytes(content), nullptr));
}

class DataFiles : public ::testing::Test {
 protected:
  // Opens for reading and verifies; the size the file layer reports.
  bool Verify(const std::string& path, CheckScope least = CheckScope::kContent, uint32_t* size = nullptr,
              uint64_t voice_seal = 0) {
    TtsFile* file = TTS_fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    if (size != nullptr) *size = file->size;
    const bool verified = qx::VerifyDataFile(file, least, voice_seal);
    TTS_fclose(file);
    return verified;
  }

  TempDir dir_;
};

TEST_F(DataFiles, AReaderSeesTheContentAloneAndTheLoaderVerifiesIt) {
  const std::string content(5000, 'k');
  const std::string path = dir_.Write("hashidx", Sealed("hashidx", content));
  uint32_t size = 0;
  EXPECT_TRUE(Verify(path, CheckScope::kContent, &size));
  EXPECT_EQ(size, content.size());
  // Reads stop where the content ends.
  TtsFile* file = TTS_fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char tail[64] = {};
  EXPECT_EQ(TTS_fread_at(file, 4990, tail, 1, sizeof tail), 10);
  EXPECT_EQ(TTS_fseek_fread(file, 4980, SEEK_SET, tail, 1, sizeof tail), 20);
  TTS_fclose(file);
  EXPECT_NE(qx::OpenDataFile(path.c_str()), nullptr);
  // A file opened to be written keeps every byte.
  file = TTS_fopen(path.c_str(), "rb+");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size, content.size() + qx::kCheckTrailerSize);
  TTS_fclose(file);
}

// A check reads the file and leaves no mapping behind; the loader's
// mappings are its own and private.
TEST_F(DataFiles, ACheckMapsNothingAndMappingsArePrivate) {
  std::string content(20000, 'a');
  content[19999] = 'z';
  const std::string path = dir_.Write("atmt.tree3", Sealed("atmt.tree3", content));
  auto mapped_here = [&] {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) count += line.find(path) != std::string::npos ? 1 : 0;
    return count;
  };
  const qx::EngineFile file = qx::OpenDataFile(path.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(mapped_here(), 0);
  uint8_t* first = TTS_map(file.get());
  uint8_t* second = TTS_map(file.get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first), file->size), content);
  first[0] = 'b';  // private: the other mapping and the file keep their bytes
  EXPECT_EQ(second[0], 'a');
  TTS_unmap(first, file->size);
  TTS_unmap(second, file->size);
  EXPECT_EQ(mapped_here(), 0);
  EXPECT_EQ(TempDir::Read(path).substr(0, 2), "aa");
}

// XXH64 given in pieces, of sizes below, at and across its 32-byte stripes,
// is the value of the whole.
TEST(DataCheck, Xxh64InPiecesIsTheValueOfTheWhole) {
  std::string bytes(300, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 + 11);
  for (const size_t length : {0, 5, 31, 32, 33, 100, 300}) {
    const std::string whole = bytes.substr(0, length);
    for (const size_t piece : {1, 3, 8, 31, 32, 33, 64, 299}) {
      qx::Xxh64Stream stream(0x12345678);
      for (size_t at = 0; at < length; at += piece) stream.Add(Bytes(whole.substr(at, piece)));
      EXPECT_EQ(stream.Value(), qx::Xxh64(Bytes(whole), 0x12345678)) << length << " bytes by " << piece;
    }
  }
}

// A file longer than the piece a check reads at a time: every piece counts,
// the last one short.
TEST_F(DataFiles, ALongFileIsCheckedWhole) {
  std::string content(150001, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 >> 3);
  EXPECT_TRUE(Verify(dir_.Write("cepdist.tbl", Sealed("cepdist.tbl", content))));
  for (const size_t at : {size_t{0}, size_t{70000}, content.size() - 1}) {
    std::string sealed = Sealed("cepdist.tbl", content);
    sealed[at] ^= 0x40;
    EXPECT_FALSE(Verify(dir_.Write("cepdist.tbl", sealed))) << "byte " << at << " changed";
  }
}

// Every damage a disk, a copy or a mistake in a data folder makes is refused.
TEST_F(DataFiles, DamagedFilesFailTheirCheck) {
  const std::string content = "0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  const std::string sealed = Sealed("part0.idx", content);
  std::string changed = sealed;
  changed[7] ^= 1;
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;
  };
  const Case cases[] = {
      {"zero-filled", "part0.idx", std::string(sealed.size(), '\0')},
      {"cut to half", "part0.idx", sealed.substr(0, sealed.size() / 2)},
      {"cut by a byte", "part0.idx", sealed.substr(0, sealed.size() - 1)},
      {"empty", "part0.idx", ""},
      {"a byte changed", "part0.idx", changed},
      {"in another's place", "part1.idx", sealed},
      {"without a check value", "part0.idx", content},
      {"sealed for its length only", "part0.idx", Sealed("part0.idx", content, CheckScope::kNameAndLength)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.Write(c.name, c.bytes);
    EXPECT_FALSE(Verify(path));
    EXPECT_EQ(qx::OpenDataFile(path.c_str()), nullptr);
    std::remove(path.c_str());
  }
  EXPECT_TRUE(Verify(dir_.Write("part0.idx", sealed)));
}

// A voice's file verifies only with its own voice's seal, which its part
// index files' check values make in their order; common data has none.
TEST_F(DataFiles, AVoiceFileIsBoundToItsVoice) {
  const uint64_t ours = qx::VoiceSealOf(std::vector<uint32_t>{0x1234, 0x5678});
  const uint64_t theirs = qx::VoiceSealOf(std::vector<uint32_t>{0x1234, 0x5679});
  ASSERT_NE(ours, theirs);
  EXPECT_NE(ours, qx::VoiceSealOf(std::vector<uint32_t>{0x5678, 0x1234})) << "the parts' order counts";
  EXPECT_NE(qx::VoiceSealOf({}), 0u);
  struct Case {
    const char* what;
    CheckScope scope;
    uint64_t sealed_with;
    uint64_t verified_with;
    bool verified;
  };
  const Case cases[] = {
      {"its own voice's", CheckScope::kContent, ours, ours, true},
      {"another voice's", CheckScope::kContent, ours, theirs, false},
      {"a voice's file read as common data", CheckScope::kContent, ours, 0, false},
      {"common data read as a voice's file", CheckScope::kContent, 0, ours, false},
      {"unit audio of its own voice", CheckScope::kNameAndLength, ours, ours, true},
      {"unit audio of another voice", CheckScope::kNameAndLength, ours, theirs, false},
  };
  const std::string content = "distance table bytes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.Write("cepdist.tbl", Sealed("cepdist.tbl", content, c.scope, c.sealed_with));
    EXPECT_EQ(Verify(path, c.scope, nullptr, c.verified_with), c.verified);
    EXPECT_EQ(qx::OpenDataFile(path.c_str(), c.scope, c.verified_with) != nullptr, c.verified);
  }
}

// Unit audio is checked for its name and length: what is read unit by unit
// during synthesis is not read at the load.
TEST_F(DataFiles, UnitAudioIsCheckedForItsNameAndLength) {
  const std::string audio(3000, 'a');
  const std::string path = dir_.Write("part0_000.dat", Sealed("part0_000.dat", audio, CheckScope::kNameAndLength));
  EXPECT_TRUE(Verify(path, CheckScope::kNameAndLength));
  EXPECT_FALSE(Verify(path, CheckScope::kContent)) << "a loader that reads the whole file wants its content checked";
  const std::string other = dir_.Write("part0_001.dat", TempDir::Read(path));
  EXPECT_FALSE(Verify(other, CheckScope::kNameAndLength));
  const std::string cut =
      dir_.Write("part0_002.dat", Sealed("part0_002.dat", audio.substr(1), CheckScope::kNameAndLength));
  EXPECT_TRUE(Verify(cut, CheckScope::kNameAndLength));
  // A content check is stronger and serves too.
  EXPECT_TRUE(Verify(dir_.Write("part0_003.dat", Sealed("part0_003.dat", audio)), CheckScope::kNameAndLength));
}

TEST_F(DataFiles, TheEnginesOwnWritersSealWhatTheyWrite) {
  const std::string path = dir_.Write("list.txt2", "alpha\nbeta\n");
  EXPECT_FALSE(Verify(path));
  ASSERT_TRUE(qx::SealDataFile(path.c_str()));
  EXPECT_TRUE(Verify(path));
  EXPECT_FALSE(qx::SealDataFile(path.c_str())) << "a sealed file is not sealed twice";
  EXPECT_FALSE(qx::SealDataFile(dir_.File("missing").c_str()));
}

}  // namespace
}  // namespace data_check_test
