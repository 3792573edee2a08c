// The lip-sync log names the phones spoken, in every library: the phones of
// its word blocks, pauses aside, are the phones of the unit dump of the same
// text (each phone once for its two halves), named without stress digit and
// allophones by their phone, as the log's sync codes name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "qx/qx_bre.h"
#include "qx/qx_cfr.h"
#include "qx/qx_eng.h"
#include "qx/qx_kor.h"
#include "support/real_libraries.h"
#include "support/temp_dir.h"

namespace lip_sync_test {
namespace {

using qx::test::TempDir;
namespace real = qx::test::real;

struct Case {
  const char* library;
  const char* text_utf8;
  int (*make_info)(const char*, const char*, int, int, int, int, int, int, int);
  // Allophones and the phone the log names for each.
  std::map<std::string, std::string> allophones;
};

const Case kCases[] = {
    {"eng",
     "The quick brown fox jumps over the lazy dog, and the butter is better.",
     QXDTTS_MakeInfo_ENG,
     {{"KV", "K"}, {"PV", "P"}, {"TV", "T"}, {"TN", "T"}, {"TQ", "T"}, {"TD", "T"}, {"TC", "T"},
      {"DN", "D"}, {"DV", "D"}, {"DJ", "D"}, {"OH", "AO"}}},
    {"bre",
     "The quick brown fox jumps over the lazy dog, and the butter is better.",
     QXDTTS_MakeInfo_BRE,
     {{"KV", "K"}, {"PV", "P"}, {"TQ", "T"}, {"TV", "T"}, {"DN", "D"}}},
    {"kor", "부산까지 가는 기차는 아침 일곱 시에 출발합니다.", QXDTTS_MakeInfo_KOR, {}},
    {"cfr",
     "Le train pour Montréal part à huit heures, avec un arrêt à Québec.",
     QXDTTS_MakeInfo_CFR,
     {{"TX", "T"}, {"TD", "T"}, {"DN", "D"}, {"kv", "k"}, {"pv", "p"}, {"tv", "t"}, {"tn", "t"}, {"tq", "t"},
      {"td", "t"}, {"tc", "t"}, {"dn", "d"}, {"dv", "d"}, {"dj", "d"}}},
};

// The phone names of the log's word blocks ("%2d (%3s) : %d" lines), the
// silences left out.
std::vector<std::string> LoggedPhones(const std::string& log) {
  std::vector<std::string> phones;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const size_t open = line.find(" (");
    const size_t close = line.find(") : ");
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::string name = line.substr(open + 2, close - open - 2);
    name.erase(0, name.find_first_not_of(' '));
    if (name != "sil") phones.push_back(name);
  }
  return phones;
}

// The phones of the dump's database units: a left half and the right half
// after it are one phone. Each named as the log names it.
std::vector<std::string> DumpedPhones(const std::string& dump, const Case& c) {
  std::vector<std::string> phones;
  std::istringstream in(dump);
  std::string line;
  std::string name;
  int kind = 0;
  int previous_half = 0;
  while (std::getline(in, line)) {
    const size_t colon = line.find(" : ");
    if (colon == std::string::npos) continue;
    const std::string field = line.substr(0, colon);
    const std::string value = line.substr(colon + 3);
    if (field == "TypeFlag") kind = std::stoi(value);
    if (field == "PhoneString") name = value;
    if (field != "Phone Mode" || kind != 2) continue;
    const int half = std::stoi(value);
    if (!(half == 2 && previous_half == 1)) {
      std::string logged = name;
      if (!logged.empty() && logged[0] == '~') logged.erase(0, 1);  // an expanded Korean code
      if (const auto a = c.allophones.find(logged); a != c.allophones.end()) logged = a->second;
      while (!logged.empty() && logged.back() >= '0' && logged.back() <= '9') logged.pop_back();
      phones.push_back(logged);
    }
    previous_half = half;
  }
  return phones;
}

TEST(LipSyncLog, NamesThePhonesOfTheUnitDumpInEveryLibrary) {
  TempDir dir;
  int checked = 0;
  for (const Case& c : kCases) {
    const auto library = std::find_if(real::Libraries().begin(), real::Libraries().end(),
                                      [&](const real::Library& l) { return std::string(l.code) == c.library; });
    ASSERT_NE(library, real::Libraries().end());
    const std::vector<real::BuiltVoice> voices = real::BuiltVoices(QX_DATA_ROOT, *library);
    if (voices.empty()) continue;
    const real::BuiltVoice& voice = voices.front();
    const std::string text = real::Encode(c.text_utf8, library->encoding);
    ASSERT_EQ(library->load(0, voice.number, QX_DATA_ROOT, 0, -1, 0, 0, -1), 0) << voice.key;
    const std::string log = dir.File(std::string(c.library) + ".log");
    const std::string base = dir.File(c.library);
    ASSERT_EQ(library->lip_sync(text.c_str(), log.c_str(), voice.number, -1, -1, -1, -1, 0, 0), 1) << voice.key;
    ASSERT_EQ(c.make_info(text.c_str(), base.c_str(), voice.number, -1, -1, -1, -1, 0, 0), 1) << voice.key;
    library->unload(voice.number);
    const std::vector<std::string> logged = LoggedPhones(TempDir::Read(log));
    const std::vector<std::string> dumped = DumpedPhones(TempDir::Read(base + ".asc.dtt"), c);
    EXPECT_GT(dumped.size(), 20u) << voice.key;
    EXPECT_EQ(logged, dumped) << voice.key << ": " << c.text_utf8;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no voice is built (scripts/setup.sh builds them)";
}

}  // namespace
}  // namespace lip_sync_test
