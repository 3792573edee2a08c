// qx_engdata: builds the US English common data from the open sources (see
// lib/eng_data_build.h); scripts/build_data.sh runs its steps.
//
//   qx_engdata lexicon FOLDER     pronunciation and exception dictionaries,
//                                 consonant clusters, function words,
//                                 homograph tree
//   qx_engdata lts FOLDER         letter-to-sound trees, with their accuracy
//                                 on held-out words
//   qx_engdata preprocess FOLDER  preprocessing dictionary, street, city,
//                                 abbreviation and word-class lists,
//                                 sentence-boundary and break-index trees
//   qx_engdata root ROOT          the default user dictionary and
//                                 "db_build.date" of an engine root
//   qx_engdata headwords FILE     the CMU dictionary's headwords, one a
//                                 line (what espeak-ng transcribes for the
//                                 British data)
//   qx_engdata carriers FILE      "word<TAB>tag<TAB>phrase" carrier phrases
//                                 of Festival's tagged homographs (--festival)
//
// With --language bre the steps build the British common data
// ("<root>data-common/dict-bre", "userdict_bre.csv") from the espeak-ng
// transcriptions given by --espeak (lines "word<TAB>transcription"), with
// the British word list of --british-words (one word a line: the words the
// CMU dictionary's stresses are not taken for).
//
// FOLDER is the dictionary folder ("<root>data-common/dict-eng"). Options:
//   --cmu FILE --festival FILE --poslex FILE --streets FILE --cities FILE
//   --hand FOLDER (tools/data/eng) --threads N --date TEXT
//   --language eng|bre --espeak FILE --espeak-homographs FILE --british-words FILE
//   --min-leaf N --set-min N --em-rounds N (letter-to-sound training)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "lib/eng_data_build.h"

namespace {

constexpr char kUsage[] =
    "usage: qx_engdata lexicon|lts|preprocess FOLDER [options]\n"
    "       qx_engdata root ROOT [options]\n"
    "       qx_engdata headwords FILE --cmu FILE\n"
    "       qx_engdata carriers FILE --festival FILE\n"
    "options: --cmu FILE --festival FILE --poslex FILE --streets FILE --cities FILE\n"
    "         --hand FOLDER --threads N --date TEXT --min-leaf N --set-min N --em-rounds N\n"
    "         --language eng|bre --espeak FILE --espeak-homographs FILE --british-words FILE";

int Usage() {
  std::fprintf(stderr, "%s\n", kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view step = argv[1];
  const std::string folder = argv[2];
  qx::tools::EngDataSources sources;
  qx::tools::EngLtsBuildOptions lts;
  std::string date = "US English common data";
  for (int i = 3; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[i + 1];
    if (option == "--cmu") {
      sources.cmu = value;
    } else if (option == "--festival") {
      sources.festival = value;
    } else if (option == "--poslex") {
      sources.poslex = value;
    } else if (option == "--streets") {
      sources.street_types = value;
    } else if (option == "--cities") {
      sources.cities = value;
    } else if (option == "--hand") {
      sources.hand = value;
    } else if (option == "--threads") {
      lts.threads = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--min-leaf") {
      lts.min_leaf = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--set-min") {
      lts.set_min_examples = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--em-rounds") {
      lts.em_rounds = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--espeak-homographs") {
      sources.espeak_homographs = value;
    } else if (option == "--espeak") {
      sources.espeak = value;
    } else if (option == "--british-words") {
      sources.british_words = value;
    } else if (option == "--language") {
      if (value == "bre") {
        sources.scheme = &qx::tools::BritishPhoneScheme();
      } else if (value != "eng") {
        return Usage();
      }
    } else if (option == "--date") {
      date = value;
    } else {
      return Usage();
    }
  }
  std::string error;
  if (step == "headwords" || step == "carriers") {
    const bool ok = step == "headwords" ? qx::tools::WriteHeadwords(sources, folder, &error)
                                        : qx::tools::WriteHomographCarriers(sources, folder, &error);
    if (!ok) {
      std::fprintf(stderr, "qx_engdata: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    std::fprintf(stderr, "qx_engdata: cannot make %s: %s\n", folder.c_str(), code.message().c_str());
    return 1;
  }
  const qx::tools::EngDataLog log = [](const std::string& line) {
    std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
  };
  bool ok = false;
  if (step == "lexicon") {
    ok = qx::tools::BuildEngLexiconFiles(sources, folder, log, &error);
  } else if (step == "lts") {
    ok = qx::tools::BuildEngLetterToSoundFiles(sources, folder, lts, log, &error);
  } else if (step == "preprocess") {
    ok = qx::tools::BuildEngPreprocessFiles(sources, folder, log, &error);
  } else if (step == "root") {
    const std::string root = folder.ends_with('/') ? folder : folder + "/";
    ok = qx::tools::BuildEngRootFiles(sources, root, root + "data-common", date, &error);
  } else {
    return Usage();
  }
  if (!ok) {
    std::fprintf(stderr, "qx_engdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
