// The tagger's read-out: the best path split into eojeols with their
// morphemes (Johab), tags and compound-boundary strings, the surname cut of
// names and the compound-noun cuts; and the error analysis.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger.h"

namespace qx::kor {

namespace {

// Surnames in KS X 1001, the two-syllable ones first.
constexpr const char* szLastName[] = {
    "\xb0\xad\xc0\xfc", "\xb3\xb2\xb1\xc3", "\xb5\xb6\xb0\xed", "\xb5\xbf\xb9\xe6", "\xb8\xc1\xc0\xfd", "\xbb\xe7\xb0\xf8", "\xbc\xad\xb9\xae", "\xbc\xb1\xbf\xec",  // 강전 남궁 독고 동방 망절 사공 서문 선우
    "\xbc\xd2\xba\xc0", "\xc0\xe5\xb0\xee", "\xc1\xa6\xb0\xa5", "\xc8\xb2\xba\xb8", "\xb0\xa1", "\xb0\xa3", "\xb0\xa5", "\xb0\xa8",  // 소봉 장곡 제갈 황보 가 간 갈 감
    "\xb0\xad", "\xb0\xb3", "\xb0\xdf", "\xb0\xe6", "\xb0\xe8", "\xb0\xed", "\xb0\xee", "\xb0\xf8",  // 강 개 견 경 계 고 곡 공
    "\xb0\xfb", "\xb1\xb3", "\xb1\xb8", "\xb1\xb9", "\xb1\xba", "\xb1\xc3", "\xb1\xc6", "\xb1\xc7",  // 곽 교 구 국 군 궁 궉 권
    "\xb1\xd9", "\xb1\xdd", "\xb1\xe2", "\xb1\xe6", "\xb1\xe8", "\xb3\xaa", "\xb3\xad", "\xb3\xb2",  // 근 금 기 길 김 나 난 남
    "\xb3\xb6", "\xb3\xbb", "\xb3\xeb", "\xb3\xfa", "\xb4\xa9", "\xb4\xd9", "\xb4\xdc", "\xb4\xe3",  // 낭 내 노 뇌 누 다 단 담
    "\xb4\xe7", "\xb4\xeb", "\xb5\xb5", "\xb5\xb7", "\xb5\xbf", "\xb5\xce", "\xb8\xb6", "\xb8\xb8",  // 당 대 도 돈 동 두 마 만
    "\xb8\xc5", "\xb8\xcd", "\xb8\xed", "\xb8\xf0", "\xb8\xf1", "\xb9\xa6", "\xb9\xac", "\xb9\xae",  // 매 맹 명 모 목 묘 묵 문
    "\xb9\xcc", "\xb9\xce", "\xb9\xda", "\xb9\xdd", "\xb9\xe6", "\xb9\xe8", "\xb9\xe9", "\xb9\xfc",  // 미 민 박 반 방 배 백 범
    "\xba\xaf", "\xba\xb9", "\xba\xc0", "\xba\xce", "\xba\xf1", "\xba\xf3", "\xba\xf9", "\xbb\xe7",  // 변 복 봉 부 비 빈 빙 사
    "\xbb\xef", "\xbb\xf3", "\xbc\xad", "\xbc\xae", "\xbc\xb1", "\xbc\xb3", "\xbc\xb7", "\xbc\xba",  // 삼 상 서 석 선 설 섭 성
    "\xbc\xd2", "\xbc\xd5", "\xbc\xdb", "\xbc\xf6", "\xbc\xf8", "\xbd\xc2", "\xbd\xc3", "\xbd\xc5",  // 소 손 송 수 순 승 시 신
    "\xbd\xc9", "\xbd\xca", "\xbe\xc6", "\xbe\xc8", "\xbe\xd6", "\xbe\xdf", "\xbe\xe7", "\xbe\xee",  // 심 십 아 안 애 야 양 어
    "\xbe\xf6", "\xbf\xa9", "\xbf\xac", "\xbf\xb0", "\xbf\xb5", "\xbf\xb9", "\xbf\xc0", "\xbf\xc1",  // 엄 여 연 염 영 예 오 옥
    "\xbf\xc2", "\xbf\xcb", "\xbf\xd5", "\xbf\xe4", "\xbf\xeb", "\xbf\xec", "\xbf\xee", "\xbf\xf8",  // 온 옹 왕 요 용 우 운 원
    "\xc0\xa7", "\xc0\xaf", "\xc0\xb0", "\xc0\xb1", "\xc0\xba", "\xc0\xbd", "\xc0\xcc", "\xc0\xce",  // 위 유 육 윤 은 음 이 인
    "\xc0\xd3", "\xc0\xda", "\xc0\xe5", "\xc0\xfa", "\xc0\xfc", "\xc1\xa1", "\xc1\xa4", "\xc1\xa6",  // 임 자 장 저 전 점 정 제
    "\xc1\xb6", "\xc1\xbe", "\xc1\xc2", "\xc1\xd6", "\xc1\xd8", "\xc1\xf6", "\xc1\xf8", "\xc2\xf7",  // 조 종 좌 주 준 지 진 차
    "\xc3\xa2", "\xc3\xa4", "\xc3\xb5", "\xc3\xca", "\xc3\xd6", "\xc3\xdf", "\xc3\xe1", "\xc5\xb9",  // 창 채 천 초 최 추 춘 탁
    "\xc5\xba", "\xc5\xc2", "\xc6\xc7", "\xc6\xd8", "\xc6\xed", "\xc6\xf2", "\xc6\xf7", "\xc7\xa5",  // 탄 태 판 팽 편 평 포 표
    "\xc7\xb3", "\xc7\xc7", "\xc7\xca", "\xc7\xcf", "\xc7\xd0", "\xc7\xd1", "\xc7\xd4", "\xc7\xd8",  // 풍 피 필 하 학 한 함 해
    "\xc7\xe3", "\xc7\xf6", "\xc7\xfc", "\xc8\xa3", "\xc8\xab", "\xc8\xad", "\xc8\xaf", "\xc8\xb2",  // 허 현 형 호 홍 화 환 황
    "\xc8\xc4", "\xc8\xef", "\xb6\xf3", "\xb7\xf9", "\xb8\xae",  // 후 흥 라 류 리
};

constexpr size_t kBoundarySize = 64;  // 63 marks and the terminator

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Cuts the record's text into eojeols at white space (a lead byte and its
// follower are one character); their starts into `starts`. The count, or -1
// when there are more than `limit`; with `keep_first` the first `limit` are
// kept instead.
int32_t SplitEojeols(KorTaggerStruct& record, char** starts, int32_t limit, bool keep_first) {
  int32_t count = 0;
  char* p = record.text;
  while (*p != '\0') {
    while (*p != '\0' && IsSpace(*p)) ++p;
    if (*p == '\0') break;
    if (count == limit) {
      if (keep_first) break;
      return -1;
    }
    starts[count++] = p;
    while (*p != '\0' && !IsSpace(*p)) p += (static_cast<uint8_t>(*p) & 0x80) != 0 && p[1] != '\0' ? 2 : 1;
    if (*p != '\0') *p++ = '\0';
  }
  return count;
}

bool IsNounTag(char t) { return t >= Tag("nc") && t <= Tag("ni"); }
bool IsParticleTag(char t) { return t >= Tag("ps") && t <= Tag("pc"); }
bool In(char t, std::initializer_list<char> tags) { return std::find(tags.begin(), tags.end(), t) != tags.end(); }
bool TextIs(const char* text, std::string_view form) { return text == form; }

// One morpheme of an eojeol during the read-out.
struct ReadMorph {
  const LatticeNode* node;
  int32_t boundary_end;  // the boundary position after its last byte
  int32_t run_base;      // the boundary length before its run
  int32_t length;        // in bytes or syllables, as the compound test takes it
};

bool CopiedAsIs(const LatticeNode& node) {
  return node.tag < Tag("nc") || node.run_class == 'M' || node.run_class == 'Z';
}

}  // namespace

bool IsIndependenceWord(const char* n_text, char n_tag, int32_t k, int32_t h_length) {
  if (TextIs(n_text, "nyu")) return n_tag == Tag("nr") || n_tag == Tag("nc");
  if (TextIs(n_text, "boM")) return n_tag == Tag("nc");
  for (const std::string_view any : {"caM", "kuL", "t_G", "mu", "j9", "ceS", "wuS"}) {
    if (TextIs(n_text, any)) return true;
  }
  if (TextIs(n_text, "g_")) return n_tag == Tag("np");
  for (const std::string_view name : {"giM", "baG", "cwi", "yuN"}) {
    if (TextIs(n_text, name)) return n_tag == Tag("nr");
  }
  if (TextIs(n_text, "siN")) {
    if (k > 1) return true;
    if (k == 1) return h_length != 1;
    if (k == 0) return h_length != 2;
  }
  return false;
}

bool IsBoundNB(const char* text, char tag, int32_t flag) {
  if (tag == Tag("nb")) {
    static constexpr uint16_t kUnits[] = {0xAFB3, 0xA482, 0xC0E5, 0xA065, 0xB4E2, 0xB9A1, 0xD081, 0x8977};
    const size_t length = std::strlen(text);
    if (length < 2) return false;
    const char* const at = flag == 1 ? text + length - 2 : text;
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(at[0]) << 8 | static_cast<uint8_t>(at[1]));
    return std::find(std::begin(kUnits), std::end(kUnits), code) != std::end(kUnits);
  }
  if (tag == Tag("nn")) {
    const std::string_view kimmo = text;
    for (const std::string_view start : {"siB", "b8G", "ceN", "maN", "eG", "jo", "gye*", "h8"}) {
      if (kimmo.substr(0, start.size()) == start) return true;
    }
  }
  return false;
}

bool IsCNBoundary(char h, char n, int32_t h_length, int32_t n_length, const char* h_text, const char* n_text,
                  int32_t k, int32_t s, char n_kind) {
  const auto symbol_like = [](char t) { return t < Tag("nc"); };
  // 1
  if ((h_length == 1 && k == 0) || s < 4 || (n_length == 1 && n_kind == 'o')) {
    const bool unless = symbol_like(h) || symbol_like(n) || In(h, {Tag("nb"), Tag("nn")}) ||
                        In(n, {Tag("nb"), Tag("nn"), Tag("dn"), Tag("du")}) ||
                        (s >= 4 && IsIndependenceWord(n_text, n, k, h_length));
    if (!unless) return false;
  }
  // 2
  if (h_length == 1 && n_length == 1 && !symbol_like(h) && !symbol_like(n) &&
      !IsIndependenceWord(n_text, n, k, h_length) &&
      !(In(h, {Tag("nb"), Tag("nu"), Tag("nn")}) && In(n, {Tag("nb"), Tag("nn")}))) {
    const bool go_on = (IsParticleTag(h) && (n == Tag("fw") || IsNounTag(n) || n == Tag("en") || n == Tag("xn"))) ||
                       (h == Tag("ac") && In(n, {Tag("nb"), Tag("nn")}));
    if (!go_on) return false;
  }
  if (IsParticleTag(n)) return false;                                 // 3
  if (IsParticleTag(h) && (IsNounTag(n) || n == Tag("ad"))) return true;  // 4
  // 5
  const bool h_nominal = In(h, {Tag("xn"), Tag("fw"), Tag("ad"), Tag("ac"), Tag("en")}) || IsNounTag(h);
  const bool n_nominal = IsNounTag(n) || In(n, {Tag("xn"), Tag("fw"), Tag("ad"), Tag("ac"), Tag("en")});
  bool to_step8 = false;
  if (h_nominal) {
    if (!n_nominal) {
      to_step8 = true;
    } else {
      if (h_length == 1 && k == 0 && h != Tag("fw")) return false;
      if (n_length == 1 && k == 0 && n != Tag("fw") && !IsIndependenceWord(n_text, n, k, h_length)) return false;
      return !(n == Tag("xn") && n_length <= 2);
    }
  } else if (In(h, {Tag("nb"), Tag("nn")})) {  // 6
    if (In(n, {Tag("nc"), Tag("na"), Tag("nr"), Tag("nu")})) {
      if (h == Tag("nb") && (TextIs(n_text, "weLco") || TextIs(n_text, "jali"))) return false;
      if ((n_length > 1 || k > 0 || h_length > 1) &&
          (In(n, {Tag("nr"), Tag("nc"), Tag("na")}) || IsBoundNB(h_text, h, 1))) {
        return true;
      }
      if (n == Tag("nu") && n_length > 2 && h_length > 1) return true;
      if (h == Tag("nn") && TextIs(h_text, "hana") && n_length > 1) return true;
      if (n == Tag("nu") || n_length == 1) return false;
      to_step8 = true;
    } else if (In(n, {Tag("nb"), Tag("nn")})) {
      if (IsBoundNB(h_text, h, 1) && !IsBoundNB(n_text, n, 0)) return true;
      return h_length > 1 && n_length > 1 && h != Tag("nb") && n != Tag("nb");
    } else {
      to_step8 = true;
    }
  } else if (h == Tag("nu")) {  // 7
    if (In(n, {Tag("nb"), Tag("nc"), Tag("nn")})) return true;
    to_step8 = true;
  } else {
    to_step8 = true;
  }
  (void)to_step8;
  // 8
  if (n >= Tag("vb") && n <= Tag("vx") && n_length > 1 &&
      (h == Tag("nb") || IsParticleTag(h) || h == Tag("ef") || h == Tag("xn") || IsNounTag(h) || h == Tag("fw") ||
       h == Tag("ad"))) {
    return true;
  }
  const bool n_noun_like = IsNounTag(n) || In(n, {Tag("xn"), Tag("fw"), Tag("ad"), Tag("en")});
  if (h == Tag("ed") && n_noun_like && !TextIs(n_text, "geS")) return true;  // 9
  if (((h >= Tag("dn") && h <= Tag("du")) || h == Tag("pd") || h == Tag("ed")) && n_noun_like && h_length > 1 &&  // 10
      n_length > 1) {
    return true;
  }
  // 11
  const auto symbol = [](char t) { return t >= Tag("sd") && t <= Tag("so"); };
  if (!(In(h, {Tag("fw"), Tag("nb")}) || symbol(h)) || n == Tag("nu") || n_length == 1) {
    if ((h == Tag("su") && n == Tag("nu") && h_length != 1 && n_length != 1) || n == Tag("fw")) return true;
    if (!symbol(n) && ((h == Tag("dn") && !TextIs(h_text, "j9")) || !In(n, {Tag("nb"), Tag("nn")}))) {
      if (In(n, {Tag("dn"), Tag("du")}) &&
          (h == Tag("xn") || IsNounTag(h) || In(h, {Tag("fw"), Tag("ad"), Tag("en")}))) {
        return true;
      }
      if (In(h, {Tag("dn"), Tag("du")}) && In(n, {Tag("dn"), Tag("du")}) && h_length > 1 && n_length > 1) return true;
      return h == Tag("ec") && n == Tag("ni");
    }
    return true;
  }
  if (h == Tag("nb")) return !TextIs(n_text, "weLco");
  return true;
}

int32_t GetTextAnalysis(KorTaggerStruct* record, KorTaggerResult* result) {
  if (record == nullptr || result == nullptr) return -1;
  KorTaggerStruct& r = *record;
  result->count = 0;
  if (!r.tagged) return -1;
  int32_t backwards[kMaxPath];
  int32_t length = 0;
  if (GetBestPath(backwards, &length, &r) != 1) return -1;
  r.tagged = false;  // the text is cut into eojeols below
  char* starts[kMaxEojeols];
  const int32_t eojeols = SplitEojeols(r, starts, kMaxEojeols, false);
  if (eojeols < 0) return -1;

  int32_t slot = 0;
  int32_t e = 0;
  int32_t i = length - 1;
  while (i >= 0) {
    if (e >= eojeols) return -1;
    EojeolAnalysis& analysis = result->analysis[e];
    analysis.count = 0;
    analysis.morphs = &r.morphs[slot];
    analysis.tags = &r.tags[slot];
    char* const boundary = analysis.boundary;
    std::memset(boundary, 0, kBoundarySize);
    int32_t written = 0;
    ReadMorph read[kMaxPath];
    int32_t morphs = 0;
    int32_t run_start = -1;
    int32_t run_base = 0;
    while (i >= 0) {
      const LatticeNode& node = r.nodes[backwards[i--]];
      if (node.run_start != run_start) {
        run_start = node.run_start;
        run_base = written;
      }
      char* const out = r.morphs[slot];
      if (CopiedAsIs(node)) {
        const size_t bytes = std::strlen(node.text);
        std::memcpy(out, node.text, bytes + 1);
        if (written + static_cast<int32_t>(bytes) >= static_cast<int32_t>(kBoundarySize)) return -1;
        std::memset(boundary + written, '0', bytes);
        written += static_cast<int32_t>(bytes);
        if (node.run_class == 'M' && bytes < 11) {
          char ks_text[kHanTextSize];
          if (ks(node.text, ks_text, sizeof ks_text, 0) == 1) {
            for (const char* surname : szLastName) {
              const size_t n = std::strlen(surname);
              if (std::strncmp(ks_text, surname, n) == 0) {
                boundary[run_base + static_cast<int32_t>(n) - 1] = '1';
                break;
              }
            }
          }
        }
        read[morphs++] = {&node, written, run_base,
                          node.tag == Tag("nb") || node.run_class == 'M' || node.run_class == 'Z'
                              ? static_cast<int32_t>(bytes)
                              : node.last_syllable - node.first_syllable + 1};
      } else {
        char johab[kHanTextSize];
        if (OutputConvert(node.text, johab, sizeof johab) == 0 || std::strlen(johab) >= kMorphSlotSize) return -1;
        std::memcpy(out, johab, std::strlen(johab) + 1);
        if (node.first_syllable > 0 && node.last_syllable >= node.first_syllable) {
          const int32_t from = run_base + (node.first_syllable - 1) * 2;
          const int32_t to = run_base + node.last_syllable * 2;
          if (to >= static_cast<int32_t>(kBoundarySize)) return -1;
          for (int32_t b = written; b < to; ++b) boundary[b] = '0';
          const size_t compound = std::min(std::strlen(node.compound), static_cast<size_t>(to - from));
          std::memcpy(boundary + from, node.compound, compound);
          for (int32_t b = from + static_cast<int32_t>(compound); b < to; ++b) boundary[b] = '0';
          written = std::max(written, to);
          read[morphs++] = {&node, to, run_base, node.last_syllable - node.first_syllable + 1};
        }
      }
      char tag = node.tag;
      if (tag == Tag("se") && TextIs(node.text, "?")) tag = Tag("sq");
      r.tags[slot] = tag;
      ++slot;
      ++analysis.count;
      if (node.kind == 'o') break;
    }
    // Compound cuts between the morphemes of the eojeol.
    int32_t k = 0;
    for (int32_t m = 0; m + 1 < morphs; ++m) {
      const LatticeNode& h = *read[m].node;
      const LatticeNode& n = *read[m + 1].node;
      const LatticeNode* const after = m + 2 < morphs ? read[m + 2].node : nullptr;
      const int32_t s = (h.run_end - h.run_start) / 2 + read[m].run_base / 2 +
                        (n.run_class == 'M' || n.run_class == 'Z' ? static_cast<int32_t>(std::strlen(n.text)) : 0);
      char n_kind = n.kind;
      if (after != nullptr && after->kind == 'o' && (after->tag == Tag("sc") || after->tag == Tag("se"))) n_kind = 'o';
      const bool cut = IsCNBoundary(h.tag, n.tag, read[m].length, read[m + 1].length, h.text, n.text, k, s, n_kind) ||
                       (TextIs(n.text, "j9") && after != nullptr && after->tag == Tag("nb"));
      if (cut) {
        if (read[m].boundary_end > 0) boundary[read[m].boundary_end - 1] = '1';
        k = 0;
      } else if (n.last_syllable != h.first_syllable) {
        ++k;
      }
    }
    result->eojeol[e] = starts[e];
    ++e;
  }
  if (e != eojeols) return -1;
  result->count = eojeols;
  return 1;
}

int32_t GetErrorTa(KorTaggerStruct* record, KorTaggerResult* result, const char* text) {
  if (record == nullptr || result == nullptr) return -1;
  KorTaggerStruct& r = *record;
  r.tagged = false;
  const size_t length = text == nullptr ? 0 : strnlen(text, kMaxSentenceBytes - 1);
  std::memcpy(r.text, text == nullptr ? "" : text, length);
  r.text[length] = '\0';
  char* starts[kMaxEojeols];
  const int32_t eojeols = SplitEojeols(r, starts, kMaxEojeols, true);
  for (int32_t e = 0; e < eojeols; ++e) {
    // The slot holds 60 bytes: a longer eojeol is cut at a character's end.
    const char* const word = starts[e];
    size_t kept = 0;
    while (word[kept] != '\0') {
      const size_t step = (static_cast<uint8_t>(word[kept]) & 0x80) != 0 && word[kept + 1] != '\0' ? 2 : 1;
      if (kept + step > static_cast<size_t>(kMorphSlotSize - 1)) break;
      kept += step;
    }
    std::memcpy(r.morphs[e], word, kept);
    r.morphs[e][kept] = '\0';
    r.tags[e] = Tag("nr");
    EojeolAnalysis& analysis = result->analysis[e];
    analysis.count = 1;
    analysis.morphs = &r.morphs[e];
    analysis.tags = &r.tags[e];
    std::memset(analysis.boundary, 0, sizeof analysis.boundary);
    std::memset(analysis.boundary, '0', kept);
    result->eojeol[e] = starts[e];
  }
  result->count = eojeols;
  return 1;
}

}  // namespace qx::kor
