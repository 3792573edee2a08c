#include "lib/hangul_table_writer.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace qx::tools {

namespace {

// One CP949 character converted to Johab by iconv; 0 when it does not convert
// to a single two-byte code.
class Cp949ToJohab {
 public:
  Cp949ToJohab() : cd_(iconv_open("JOHAB", "CP949")) {}
  ~Cp949ToJohab() {
    if (ok()) iconv_close(cd_);
  }
  Cp949ToJohab(const Cp949ToJohab&) = delete;
  Cp949ToJohab& operator=(const Cp949ToJohab&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  uint16_t operator()(uint8_t lead, uint8_t trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char out[8] = {};
    char* in_at = in;
    char* out_at = out;
    size_t in_left = sizeof in;
    size_t out_left = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) return 0;
    if (in_left != 0 || out_at - out != 2) return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
  }

 private:
  iconv_t cd_;
};

// A Johab syllable: bit 15, initial 2-20, medial one of the 21 vowels, final
// 1-29 but not 18.
bool IsJohabSyllable(uint16_t code) {
  const int initial = code >> 10 & 31;
  const int medial = code >> 5 & 31;
  const int final = code & 31;
  const bool medial_ok = medial >= 3 && medial <= 29 && medial != 8 && medial != 9 && medial != 16 &&
                         medial != 17 && medial != 24 && medial != 25;
  return (code & 0x8000) != 0 && initial >= 2 && initial <= 20 && medial_ok && final >= 1 &&
         final <= 29 && final != 18;
}

void AppendTable(std::string& source, const char* declaration, const std::vector<uint32_t>& values,
                 int per_line) {
  source += declaration;
  source += " = {{\n";
  char cell[16];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i % static_cast<size_t>(per_line) == 0) source += "   ";
    std::snprintf(cell, sizeof cell, " 0x%04X,", static_cast<unsigned>(values[i]));
    source += cell;
    if (i % static_cast<size_t>(per_line) == static_cast<size_t>(per_line - 1) || i + 1 == values.size()) {
      source += '\n';
    }
  }
  source += "}};\n";
}

// The compatibility jamo ㅇ is kept as a lone final (initial 0, medial 0,
// final 23), so that it reaches the romanised form as "*".
constexpr uint8_t kJamoIeungTrail = 0xB7;
constexpr uint32_t kJamoIeungCode = 0x8017;

}  // namespace

bool WriteHangulCodeTables(std::string& source, std::string& error) {
  Cp949ToJohab convert;
  if (!convert.ok()) {
    error = "the C library has no CP949 to JOHAB converter";
    return false;
  }
  std::vector<uint32_t> ks;
  for (int lead = 0xB0; lead <= 0xC8; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const uint16_t code = convert(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (!IsJohabSyllable(code) || (!ks.empty() && code <= ks.back())) {
        error = "KS X 1001 code " + std::to_string(lead << 8 | trail) + " gives no ascending syllable";
        return false;
      }
      ks.push_back(code);
    }
  }
  std::vector<uint32_t> jamo;
  for (int trail = 0xA1; trail <= 0xD3; ++trail) {
    uint32_t code = convert(0xA4, static_cast<uint8_t>(trail));
    if (code == 0 || (code & 0x8000) == 0) {
      error = "compatibility jamo " + std::to_string(0xA400 | trail) + " does not convert";
      return false;
    }
    if (trail == kJamoIeungTrail) code = kJamoIeungCode;
    jamo.push_back(code);
  }
  // The further syllables: leads 0x81-0xC6, trails 0x41-0x5A, 0x61-0x7A and
  // 0x81-0xFE (below 0xA1 from lead 0xA1 on), in code order.
  std::vector<uint32_t> extended;
  for (int lead = 0x81; lead <= 0xC6; ++lead) {
    for (int trail = 0x41; trail <= 0xFE; ++trail) {
      const bool in_range = (trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A) ||
                            (trail >= 0x81 && (lead < 0xA1 || trail < 0xA1));
      if (!in_range) continue;
      const uint16_t code = convert(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (code == 0 && lead == 0xC6) break;  // the area ends inside row 0xC6
      if (!IsJohabSyllable(code) || (!extended.empty() && code <= extended.back())) {
        error = "CP949 code " + std::to_string(lead << 8 | trail) + " gives no ascending syllable";
        return false;
      }
      extended.push_back(code);
    }
  }
  if (ks.size() != 2350 || jamo.size() != 51 || extended.size() != 8822) {
    error = "unexpected table sizes";
    return false;
  }

  source =
      "// Johab codes of the Hangul of KS X 1001 and CP949. Written by qx_hangultables\n"
      "// from the C library's CP949 and Johab codecs; the Korean tests write them\n"
      "// again and compare. Do not edit.\n"
      "#include \"lang/kor/analysis/hangul_code.h\"\n"
      "\n"
      "namespace qx::kor {\n"
      "\n"
      "// The syllables of rows 0xB0-0xC8, columns 0xA1-0xFE, in KS order.\n";
  AppendTable(source, "constinit const std::array<uint16_t, kKStblCount> KStbl", ks, 10);
  source +=
      "\n// The compatibility jamo 0xA4A1-0xA4D3 (ㅇ kept as a lone final).\n";
  AppendTable(source, "constinit const std::array<uint32_t, kSingleCount> Single", jamo, 8);
  source +=
      "\n// The syllables outside KS X 1001, in CP949 code order (leads 0x81-0xC6).\n";
  AppendTable(source, "constinit const std::array<uint16_t, kCp949ExtCount> kCp949ExtJohab", extended, 10);
  source += "\n}  // namespace qx::kor\n";
  return true;
}

}  // namespace qx::tools
