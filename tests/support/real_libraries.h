// The four language libraries side by side on the data directory that
// scripts/setup.sh builds in build/data: each library's interface as a table
// of its suffixed entries, the voices the set-up builds for it, a paragraph of
// real text in the library's own encoding and the files of its common data.
// Used by the programs that run every library on the real data (the stress
// program, the damaged-data test, the long-text benchmark).
#pragma once

#include <dirent.h>
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qx/qx_bre.h"
#include "qx/qx_cfr.h"
#include "qx/qx_eng.h"
#include "qx/qx_kor.h"

namespace qx::test::real {

// A voice the set-up builds: its number in the library's voice table and its
// folder key ("data-" + key).
struct BuiltVoice {
  int number;
  const char* key;
};

// One library's interface, its voices and its text.
struct Library {
  const char* code;      // "eng", "bre", "kor", "cfr"
  const char* encoding;  // what the library reads, for iconv
  std::vector<BuiltVoice> voices;
  std::string_view paragraph_utf8;
  // Folders and files of its common data below the root.
  std::vector<std::string> common_paths;
  int parenthesis_default;  // the process-wide parenthesis option after a first load

  int (*load)(unsigned int, int, const char*, int, int, int, int, int);
  int (*unload)(int);
  int (*text_to_file)(int, const char*, const char*, int, int, int, int, int, int, int);
  int (*text_to_buffer)(int, const char*, void*, int*, int, int, int, int, int, int, int, int, int);
  int (*text_to_buffer_ex)(int, const char*, void*, int*, int, int, int, SyncInfo**, MarkArray**, int, int, int,
                           int, int, int);
  int (*report)(const char*, const char*, int, int, int, int, int, int, int, int);
  int (*lip_sync)(const char*, const char*, int, int, int, int, int, int, int);
  int (*verify)(const char*, int, int, int);
  int (*load_user_dict)(int, const char*, const char*, int);
  int (*unload_user_dict)(int);
  void (*set_pitch_speed_volume_pause)(int, int, int, int, int);
  int (*get_pitch_speed_volume_pause)(int*, int*, int*, int*, int);
  void (*set_comma_pause)(int, int);
  int (*get_comma_pause)(int*, int);
  void (*set_emphasis)(int, int);
  void (*set_parenthesis)(int);
  void (*set_highlight)(int);

  // The paragraph in the library's encoding.
  std::string Paragraph() const;
};

#define QX_REAL_LIBRARY_ENTRIES(SUFFIX)                                                                        \
  &QX_LOADTTS_EXT_##SUFFIX, &QX_UNLOADTTS_EXT_##SUFFIX, &QX_TextToFile_##SUFFIX, &QX_TextToBuffer_##SUFFIX,  \
      &QX_TextToBufferEX_##SUFFIX, &QX_TextToPreprocessInfoFile_##SUFFIX, &QX_TextToLipSyncLog_##SUFFIX,     \
      &QX_VerifyTTS_##SUFFIX, &QX_LOAD_UserDict_EXT_##SUFFIX, &QX_UNLOAD_UserDict_EXT_##SUFFIX,              \
      &QX_SetPitchSpeedVolumePause_##SUFFIX, &QX_GetPitchSpeedVolumePause_##SUFFIX, &QX_SetCommaPause_##SUFFIX, \
      &QX_GetCommaPause_##SUFFIX, &QX_SetEmphasisFactor_##SUFFIX,                                             \
      &QX_SetParenthesisCharNumber_##SUFFIX, &QX_SetTextTypeForHighlight_##SUFFIX

// Text in UTF-8 converted to `encoding`; characters it lacks are left out.
inline std::string Encode(std::string_view utf8, const char* encoding) {
  const std::string target = std::string(encoding) + "//IGNORE";
  iconv_t convert = iconv_open(target.c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string in(utf8);
  std::string out(in.size() * 2 + 16, '\0');
  char* from = in.data();
  size_t from_left = in.size();
  char* to = out.data();
  size_t to_left = out.size();
  iconv(convert, &from, &from_left, &to, &to_left);
  iconv_close(convert);
  out.resize(out.size() - to_left);
  return out;
}

inline std::string Library::Paragraph() const { return Encode(paragraph_utf8, encoding); }

inline constexpr std::string_view kEnglishParagraph =
    "On March 3, 2024, Dr. Smith paid $1,250.75 for 12 tickets at 7:30 p.m. "
    "The train left from 42nd St. at 9:15 and reached Boston about 3 hours later. "
    "Call (555) 123-4567 or write to info@example.com before Friday! "
    "Is it true that 45% of the 1,200 people read www.example.org every day? "
    "The old harbour town wakes up slowly on a winter morning; the fishing boats come back through the "
    "narrow channel, their engines low and steady, gulls circling above the decks.";

inline constexpr std::string_view kKoreanParagraph =
    "안녕하세요. 오늘은 2024년 3월 5일 화요일입니다. 서울의 기온은 영하 3도이고, 오후에는 눈이 올 것 "
    "같습니다. 사과 3개와 우유 2병을 샀어요. 전화번호는 02-123-4567입니다. 회의는 오후 2시 30분에 "
    "시작합니다. 주말에 가족과 함께 바다에 갔어요. 大韓民國의 수도는 서울입니다. 가격은 12,500원이고 "
    "할인율은 15%입니다.";

inline constexpr std::string_view kFrenchParagraph =
    "Le 3 mars 2024, M. Tremblay a payé 1 250,75 $ pour 12 billets à 19 h 30. "
    "Le train est parti de Montréal à 9 h 15 et il est arrivé à Québec environ 3 heures plus tard. "
    "Appelez le 514-555-1234 ou écrivez à info@exemple.ca avant vendredi! "
    "Est-ce vrai que 45 % des 1 200 personnes lisent www.exemple.ca chaque jour? "
    "Ta sœur habite dans une petite maison au bord de la mer; les enfants jouent dans le jardin "
    "pendant que leurs parents préparent le repas.";

// The files of the common data below `dict`, each language's own folder and
// default user dictionary.
inline std::vector<std::string> CommonPaths(const char* dict, const char* user_dict) {
  return {"db_build.date", std::string("data-common/") + dict, std::string("data-common/userdict/") + user_dict};
}

inline const std::vector<Library>& Libraries() {
  static const std::vector<Library> libraries = {
      {"eng", "ASCII", {{1, "brian"}, {4, "emily"}}, kEnglishParagraph, CommonPaths("dict-eng", "userdict_eng.csv"), 1,
       QX_REAL_LIBRARY_ENTRIES(ENG)},
      {"bre", "WINDOWS-1252", {{0, "harriet"}, {1, "oliver"}}, kEnglishParagraph,
       CommonPaths("dict-bre", "userdict_bre.csv"), 1, QX_REAL_LIBRARY_ENTRIES(BRE)},
      {"kor", "CP949", {{13, "minho"}, {10, "yujin"}}, kKoreanParagraph, CommonPaths("dict-kor", "userdict_kor.csv"), 0,
       QX_REAL_LIBRARY_ENTRIES(KOR)},
      {"cfr", "WINDOWS-1252", {{0, "chantal"}, {1, "genevieve"}}, kFrenchParagraph, CommonPaths("dict-cfr", "userdict_cfr.csv"), 1,
       QX_REAL_LIBRARY_ENTRIES(CFR)},
  };
  return libraries;
}

// True when the voice of the library is built below `root`.
inline bool VoiceBuilt(const std::string& root, const BuiltVoice& voice) {
  return std::filesystem::exists(root + "data-" + voice.key + "/M16/dblist.idx");
}

// The voices of the library built below `root`.
inline std::vector<BuiltVoice> BuiltVoices(const std::string& root, const Library& library) {
  std::vector<BuiltVoice> built;
  for (const BuiltVoice& voice : library.voices) {
    if (VoiceBuilt(root, voice)) built.push_back(voice);
  }
  return built;
}

// Loads the first voice of the library built below `root` into *voice; false,
// with a line on standard output saying why, when none is built or it does
// not load (the programs that time every library skip the library then).
inline bool LoadFirstBuiltVoice(const std::string& root, const Library& library, BuiltVoice* voice) {
  const std::vector<BuiltVoice> voices = BuiltVoices(root, library);
  if (voices.empty()) {
    std::printf("%-4s skipped: no voice in %s (scripts/setup.sh builds them)\n", library.code, root.c_str());
    return false;
  }
  *voice = voices.front();
  if (const int code = library.load(0, voice->number, root.c_str(), 0, -1, 0, 0, -1); code != 0) {
    std::printf("%-4s skipped: the voice does not load (%d)\n", library.code, code);
    return false;
  }
  return true;
}

// The process's open file descriptors (with the one that reads the folder),
// to check that loads and unloads leave none behind.
inline int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

}  // namespace qx::test::real
