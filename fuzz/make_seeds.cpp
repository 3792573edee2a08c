// Writes the seed corpora of the data-file fuzz targets below the folder given
// (fuzz/corpus): small valid trees, CSV lines, text files, a hashed dictionary of each
// hash kind and every file of a small voice, through the tools' writers.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/dict/cart_tree.h"
#include "fuzz/data_fixtures.h"
#include "lib/tree_writer.h"

namespace {

bool Put(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

qx::tools::TreeRecord SmallTree(uint8_t leaf_width) {
  qx::tools::TreeRecord tree;
  tree.leaf_width = leaf_width;
  tree.nodes.push_back({0, qx::tools::kThresholdQuestion, 3, {}, 1, -1});
  tree.nodes.push_back({2, kCartSetQuestion, 0, {1, 5, 9}, 2, -2});
  tree.nodes.push_back({3, qx::tools::kThresholdQuestion, -7, {}, -3, -4});
  for (uint16_t i = 0; i < 4 * leaf_width; ++i) tree.leaves.push_back(static_cast<uint16_t>(i * 1000 + 7));
  return tree;
}

std::string Prefixed(uint8_t feature_count, uint8_t leaf_width, const std::string& bytes) {
  return std::string{static_cast<char>(feature_count), static_cast<char>(leaf_width)} + bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  bool ok = true;

  // Trees: feature count and leaf width bytes, then the tree bytes.
  const std::string scalar = qx::tools::EncodeTree(SmallTree(1));
  const std::string vector = qx::tools::EncodeTree(SmallTree(3));
  ok &= Put(root / "tree", "scalar", Prefixed(4, 0, scalar));
  ok &= Put(root / "tree", "scalar_width_1", Prefixed(4, 1, scalar));
  ok &= Put(root / "tree", "vector", Prefixed(5, 3, vector));
  ok &= Put(root / "tree", "two_trees", Prefixed(4, 0, scalar + vector));

  // CSV lines as the user dictionaries hold them.
  const char* const lines[] = {
      "word,\"W ER1 D\",NOUN",
      "  \"quoted, with comma\" , plain field ,\"\"\"q\"\"\"",
      "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z",
      "\xb0\xa1\"\",\"\xb0\"\"\xa1\"\t,\r\n,second line",
      "\"unterminated,field",
  };
  for (size_t i = 0; i < std::size(lines); ++i) ok &= Put(root / "csv", "line_" + std::to_string(i), lines[i]);

  // Text data files: plain text and the same lines in a container.
  const std::string text = "first line\n  second\tline  \r\n\n\x0b\x0c last\xb0\xa1";
  std::string container = "tts";
  for (char c : text) container += static_cast<char>(static_cast<uint8_t>(c) + 0x35);
  container += static_cast<char>(0x35);
  container += "tts";
  ok &= Put(root / "ascii_db", "plain", text);
  ok &= Put(root / "ascii_db", "container", container);

  // User dictionaries: a mode byte (bit 0 the text container, bit 1 a file)
  // and a key byte before the CSV text.
  const std::string dictionary =
      "source,target,type\nASAP,ay ess ay pee,A\nNew York,N UW1 # Y AO1 R K [CI],P\n"
      "\"a, b\",<ab>,A\num,[SKIP],A\nNice,N AY1 S,P\nnice,N IY1 S [CI],P\nbad,ah0,P\n";
  ok &= Put(root / "user_dict", "buffer", std::string("\x00\x00", 2) + dictionary);
  ok &= Put(root / "user_dict", "container_file", std::string("\x03\x35", 2) + dictionary);
  ok &= Put(root / "user_dict", "pronunciation", std::string("\x00\x00", 2) + "h@'loU # HH AH0 L OW1 104;601;712;");
  std::string phones = "B";
  for (int i = 1; i < 66; ++i) phones += " B";
  ok &= Put(root / "user_dict", "long_lines",
            std::string("\x00\x00", 2) + std::string(49, 'x') + ",B,P\n" + std::string(50, 'y') + ",B,P\n" +
                "z," + phones + ",P\n");

  // Hashed dictionaries of both hash kinds, one with the "NLP" parameter prefix.
  const std::vector<qx::HashDbEntry> entries = qx::fuzz::DictionaryEntries();
  for (const auto& [name, kind, nlp] :
       {std::tuple{"lookup", qx::HashDbHashKind::kLookup, false},
        std::tuple{"checksum_nlp", qx::HashDbHashKind::kChecksum, true}}) {
    qx::HashDbBuildOptions options;
    options.kind = kind;
    options.nlp_prefix = nlp;
    qx::HashDbImage image;
    std::string error;
    if (!qx::BuildHashDb(entries, options, image, error)) {
      std::fprintf(stderr, "make_seeds: %s\n", error.c_str());
      return 1;
    }
    ok &= Put(root / "hash_db", name, qx::fuzz::JoinHashDbParts(image));
  }

  // Every voice file of both layouts, after its selector byte.
  for (int layout = 0; layout < 2; ++layout) {
    const std::vector<std::string> files =
        qx::fuzz::VoiceFileBytes(layout == 0 ? qx::UnitIndexLayout::kOld : qx::UnitIndexLayout::kNew);
    if (files.empty()) {
      std::fprintf(stderr, "make_seeds: the voice files could not be built\n");
      return 1;
    }
    for (int file = 0; file < qx::fuzz::kVoiceFileCount; ++file) {
      if (layout == 0 && (file == 0 || file >= 3)) continue;  // the same in both layouts
      const auto selector = static_cast<char>(file | layout << 7);
      const std::string name = std::filesystem::path(qx::fuzz::kVoiceFiles[file]).filename().string();
      ok &= Put(root / "unit_index", (layout == 0 ? "old_" : "new_") + name,
                selector + files[static_cast<size_t>(file)]);
    }
  }
  if (!ok) {
    std::fprintf(stderr, "make_seeds: a seed could not be written\n");
    return 1;
  }
  return 0;
}
