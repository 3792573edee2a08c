// The transcription's entries: the jamo layout of an eojeol, the owners,
// tags and readings of its positions (ReadTran), and the pronunciations of
// the read-out and of the error analysis.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "lang/kor/analysis/hangul_code.h"
#include "lang/kor/analysis/tagger.h"
#include "lang/kor/analysis/tran_internal.h"

namespace qx::kor {

namespace {

using namespace jamo;
using namespace detail;

// Morphemes that keep their spelled pronunciation, with the tag they must
// carry ('*' any), sorted by text.
struct ExPron {
  std::string_view kimmo;
  char tag;
};
constexpr std::array<ExPron, 9> s_szExPron = {{
    {"Ls9", Tag("ef")},
    {"d_Li", Tag("vb")},
    {"g_Mba*", Tag("ad")},
    {"giLga", Tag("vb")},
    {"iL", Tag("vb")},
    {"iNyo*", Tag("na")},
    {"sau", '*'},
    {"suMgiL", Tag("vb")},
    {"syo", Tag("ef")},
}};
// Eojeol-final morphemes that keep their spelling.
constexpr std::array<std::string_view, 5> kExPronFinal = {"aNgwa", "ba*saseNwa", "buiNgwa", "siNgye*gwa",
                                                          "soGse*gwa"};
// Joined morpheme texts never looked up for a reading.
constexpr std::array<std::string_view, 20> kNoJoinedReading = {
    "buLja", "buLsaL", "d_LgeS", "do*jeM", "do*jijeM", "geLsiN", "guLji", "iLgeli", "iLju*", "igweN", "ijeM",
    "maGiL", "maNiL", "oja", "ojeM", "saMgweN", "suMgiL", "uLji", "uLsi", "yeyi",
};

static_assert(std::is_sorted(s_szExPron.begin(), s_szExPron.end(),
                             [](const ExPron& a, const ExPron& b) { return a.kimmo < b.kimmo; }));
static_assert(std::is_sorted(kExPronFinal.begin(), kExPronFinal.end()));
static_assert(std::is_sorted(kNoJoinedReading.begin(), kNoJoinedReading.end()));

bool Listed(std::string_view text, const auto& list) {
  return std::binary_search(list.begin(), list.end(), text);
}

// Kimmo letters of a jamo, in sixths of a letter.
int16_t LetterLength(const KimmoCell& cell) {
  return static_cast<int16_t>(6 * std::strlen(cell.data()));
}

bool IsJohabSyllable(uint16_t code) {
  return (code & 0x8000) != 0 && IsInitial(code >> 10 & 31) && IsMedial(code >> 5 & 31) && IsFinal(code & 31);
}

uint16_t CodeAt(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]));
}

// The Kimmo offsets of the positions: a syllable adds its letters, any other
// byte starts again from 0.
void SetOffsets(EojeolTran* t) {
  int16_t at = 0;
  for (int32_t p = 0; p < t->length; ++p) {
    if (t->cls[p] != 'H' || t->slot[p] == 3) {
      t->offset[p] = 0;
      at = 0;
      continue;
    }
    t->offset[p] = at;
    const auto index = static_cast<uint8_t>(t->jamo[p]);
    if (t->slot[p] == 0) {
      at = static_cast<int16_t>(at + LetterLength(Chos[index]));
    } else if (t->slot[p] == 1) {
      at = static_cast<int16_t>(at + LetterLength(Jungs[index]));
    } else {
      at = static_cast<int16_t>(at + LetterLength(Jongs[index]));
    }
  }
}

// One morpheme of the eojeol being read.
struct Morpheme {
  const LatticeNode* node;
  bool copied;        // laid out byte for byte (symbols, numbers, names)
  int32_t first = 0;  // its positions [first, end)
  int32_t end = 0;
};

bool CopiedAsIs(const LatticeNode& node) {
  return node.tag < Tag("nc") || node.run_class == 'M' || node.run_class == 'Z';
}

void Own(EojeolTran* t, int32_t p, uint8_t owner, const LatticeNode& node) {
  t->owner[p] = owner;
  t->tag[p] = node.tag;
  t->run_class[p] = node.run_class;
}

// The position a reading's first syllable goes to for a morpheme starting at
// `start`: a morpheme starting at a vowel whose silent initial lies before
// it takes that initial too.
int32_t ReadingStart(const EojeolTran* t, int32_t start, const char* reading) {
  if (start > 0 && t->slot[start] == 1 && static_cast<uint8_t>(reading[0]) == NG) return start - 1;
  return start;
}

// Writes a reading (syllable triples) over the positions [start, limit) that
// begin at a syllable; a final fill at the reading's end keeps the spelled
// final. Only what the positions hold is written. With `consonants_only` the
// spelled vowels stay, but a spelled ㅢ read ㅣ becomes ㅣ. The positions
// written take the class `cls`.
void WriteReading(EojeolTran* t, int32_t start, int32_t limit, const char* reading, bool consonants_only,
                  char cls = 'U') {
  const size_t length = std::strlen(reading);
  limit = std::min(limit, t->length);
  for (size_t r = 0; r + 3 <= length; r += 3) {
    const int32_t p = start + static_cast<int32_t>(r);
    if (p + 3 > limit || t->slot[p] != 0 || !IsSyllable(t, p)) return;
    const auto initial = static_cast<uint8_t>(reading[r]);
    const auto medial = static_cast<uint8_t>(reading[r + 1]);
    const auto final = static_cast<uint8_t>(reading[r + 2]);
    if (!IsInitial(initial) || !IsMedial(medial) || !IsFinal(final)) return;
    t->jamo[p] = static_cast<char>(initial);
    if (!consonants_only) {
      t->jamo[p + 1] = static_cast<char>(medial);
    } else if (JamoAt(t, p + 1) == UI && medial == I) {
      t->jamo[p + 1] = static_cast<char>(I);
    }
    const bool last = r + 3 >= length;
    if (!(last && final == kNoFinal)) t->jamo[p + 2] = static_cast<char>(final);
    t->cls[p] = t->cls[p + 1] = t->cls[p + 2] = cls;
  }
}

// The reading of a morpheme found by the analysis, written over its own
// positions. A linking syllable 으 that opens the morpheme stays spelled
// when the reading does not begin with a vowel. The dictionary's readings
// of morphemes respell the word as it is said (결정 결쩡, 솜이불's cut is
// a mark of its own), so the rules go on over them as over a spelling
// (결쩡을 [결쩡을], 발쩐이 [발쩌니]); the readings of morpheme sequences
// are final.
void ApplyMorphemeReading(EojeolTran* t, const Morpheme& m, const char* reading) {
  int32_t start = ReadingStart(t, m.first, reading);
  if (static_cast<uint8_t>(reading[0]) != NG && t->slot[start] == 0 && JamoAt(t, start) == NG && JamoAt(t, start + 1) == EU &&
      JamoAt(t, start + 2) == kNoFinal && start + 3 < m.end) {
    t->cls[start] = t->cls[start + 1] = t->cls[start + 2] = 'U';
    start += 3;
  }
  WriteReading(t, start, m.end, reading, false, 'H');
}

// Readings of morpheme sequences looked up in the dictionary.
void JoinedReadings(EojeolTran* t, const Morpheme* morphs, int32_t count) {
  static constexpr char kNoJoin[] = {Tag("fw"), Tag("vj"), Tag("vx"), Tag("ps"), Tag("pa"), Tag("pp"), Tag("px"),
                                     Tag("pc")};
  const auto excluded = [](char tag) { return std::find(std::begin(kNoJoin), std::end(kNoJoin), tag) != std::end(kNoJoin); };
  for (int32_t m = 0; m + 1 < count; ++m) {
    const LatticeNode& node = *morphs[m].node;
    if (morphs[m].copied || excluded(node.tag) || ExistExPron(node.text, node.tag, node.kind) != 0) continue;
    if (node.tag == Tag("vb")) {
      // A restored irregular stem: its text no longer spells its positions.
      char johab[kHanTextSize];
      if (kimmo2jh(node.text, johab, sizeof johab) == 0 || SizeofStr(johab) != morphs[m].end - morphs[m].first) {
        continue;
      }
    }
    char joined[kHanTextSize] = {};
    std::strncpy(joined, node.text, sizeof joined - 1);
    int32_t owned_end = morphs[m].end;
    for (int32_t k = m + 1; k < count; ++k) {
      const LatticeNode& next = *morphs[k].node;
      if (ExistExPron(next.text, next.tag, next.kind) != 0) continue;
      if (morphs[k].copied || excluded(next.tag)) break;
      if (std::strlen(joined) + std::strlen(next.text) >= sizeof joined) break;
      std::strcat(joined, next.text);
      owned_end = std::max(owned_end, morphs[k].end);
      char johab[kHanTextSize];
      if (kimmo2jh(joined, johab, sizeof johab) == 0) break;
      const int32_t start = morphs[m].first;
      if (SizeofStr(johab) >= owned_end - start + 3) break;
      if (Listed(joined, kNoJoinedReading)) continue;
      char reading[kHanTextSize];
      if (LookupReading(joined, reading, sizeof reading) != 1 || reading[0] == '\0') continue;
      const int32_t from = ReadingStart(t, start, reading);
      if (t->cls[from] == 'U') continue;
      WriteReading(t, from, owned_end, reading, true);
    }
  }
}

// ㄴ before 육 at a morpheme joint after a final, and at the start of an
// eojeol after a number's place word with a final (십 육 [심 뉵]), read as
// one word with it.
void NBeforeYuk(EojeolTran* t, const EojeolTran* before) {
  if (before != nullptr && t->length >= 3 && SyllableIs(t, 0, NG, YU, fG) && IsNumberTag(t->tag[0])) {
    const int32_t last = LastSyllableStart(before);
    if (last >= 0 && last + 2 == before->length - 1 && IsNumberTag(before->tag[last + 2]) &&
        JamoAt(before, last + 2) != kNoFinal && IsPlaceName(before, last)) {
      t->jamo[0] = static_cast<char>(N);
    }
  }
  for (int32_t p = 3; p + 2 < t->length; ++p) {
    if (t->slot[p] != 0 || !IsSyllable(t, p) || !IsSyllable(t, p - 1)) continue;
    if (JamoAt(t, p) == NG && JamoAt(t, p + 1) == YU && JamoAt(t, p + 2) == fG && JamoAt(t, p - 1) != kNoFinal &&
        t->owner[p] != t->owner[p - 1] && t->tag[p] != t->tag[p - 1]) {
      t->jamo[p] = static_cast<char>(N);
    }
  }
}

// The owners, tags and readings of one eojeol's positions, then its rules.
void ReadEojeol(EojeolTran* t, const EojeolTran* before, const int32_t* nodes, int32_t count, KorTaggerStruct* record) {
  SetOffsets(t);
  std::array<Morpheme, kMaxPath> morphs{};
  const int32_t n = std::min(count, static_cast<int32_t>(kNoOwner));
  int32_t c = 0;
  int32_t run_start = -1;
  int32_t base = 0;
  for (int32_t k = 0; k < n; ++k) {
    const LatticeNode& node = record->nodes[nodes[k]];
    Morpheme& m = morphs[k];
    m.node = &node;
    m.copied = CopiedAsIs(node);
    m.first = c;
    const auto owner = static_cast<uint8_t>(k);
    if (m.copied) {
      const int32_t size = SizeofStr(node.text);
      for (int32_t i = 0; i < size && c < t->length; ++i) Own(t, c++, owner, node);
    } else {
      if (node.run_start != run_start) {
        run_start = node.run_start;
        base = c < t->length ? t->offset[c] : 0;
      }
      const int32_t end = base + node.cand_end;
      while (c < t->length && t->cls[c] == 'H' && t->slot[c] < 3) {
        const bool within = t->offset[c] < end;
        // A syllable without a final keeps its fill with its vowel.
        const bool fill = t->slot[c] == 2 && JamoAt(t, c) == kNoFinal && c > m.first && t->owner[c - 1] == owner;
        if (!within && !fill) break;
        Own(t, c++, owner, node);
      }
    }
    m.end = c;
    if (!m.copied && m.end > m.first && ExistExPron(node.text, node.tag, node.kind) == 0) {
      char reading[kMorphSlotSize + 1];
      // A predicate stem found through a contracted or irregular form
      // (결정했다: 결정하 and 었) left no reading on the stack: its own.
      const bool found = FindRead(node.text, reading, record) == 1 ||
                         ((node.tag == Tag("vb") || node.tag == Tag("vj")) &&
                          LookupReading(node.text, reading, sizeof reading) == 1);
      if (found && reading[0] != '\0') ApplyMorphemeReading(t, m, reading);
    }
  }
  // Positions no morpheme reached belong to the last one.
  for (; c < t->length && n > 0; ++c) Own(t, c, static_cast<uint8_t>(n - 1), *morphs[n - 1].node);

  // A silent initial goes with its vowel.
  for (int32_t p = 0; p + 1 < t->length; ++p) {
    if (t->slot[p] == 0 && IsSyllable(t, p) && JamoAt(t, p) == NG && t->owner[p] != t->owner[p + 1]) {
      t->owner[p] = t->owner[p + 1];
      t->tag[p] = t->tag[p + 1];
      t->run_class[p] = t->run_class[p + 1];
    }
  }
  JoinedReadings(t, morphs.data(), n);
  NBeforeYuk(t, before);
  TranEojeol(t);
}

// Copies each eojeol's jamo and its Johab text into the result.
void CopyPronunciations(KorTaggerResult* result, const EojeolTran* trans, int32_t count) {
  for (int32_t e = 0; e < count; ++e) {
    const EojeolTran& t = trans[e];
    EojeolPronunciation& out = result->pronunciation[e];
    const int32_t length = std::min(t.length, kMaxEojeolJamo);
    std::memcpy(out.jamo, t.jamo, static_cast<size_t>(length));
    out.jamo[length] = '\0';
    if (encodejohab(t.jamo, out.johab, sizeof out.johab, t.cls) < 0) out.johab[0] = '\0';
  }
}

}  // namespace

int32_t GetJohabNCat(EojeolTran* t, const char* text, const char* boundary_in) {
  std::memset(t, 0, sizeof *t);
  std::memset(t->owner, kNoOwner, sizeof t->owner);
  std::memset(t->cls, 'X', sizeof t->cls);
  std::memset(t->boundary, '0', sizeof t->boundary - 1);
  std::memset(t->slot, 3, sizeof t->slot);
  const bool ks_input = InputHanCodeValue() == 0;
  const size_t marks = boundary_in != nullptr ? std::strlen(boundary_in) : 0;
  const auto mark = [&](size_t byte) { return byte < marks ? boundary_in[byte] : '0'; };
  int32_t n = 0;
  for (size_t i = 0; text != nullptr && text[i] != '\0';) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if ((byte & 0x80) != 0 && text[i + 1] != '\0') {
      uint16_t code = CodeAt(text + i);
      if (ks_input) code = Ksc2Combi(code);
      if (IsJohabSyllable(code)) {
        if (n + 3 > kMaxEojeolJamo) return -1;
        const uint8_t parts[3] = {static_cast<uint8_t>(code >> 10 & 31), static_cast<uint8_t>(code >> 5 & 31),
                                  static_cast<uint8_t>(code & 31)};
        for (int k = 0; k < 3; ++k) {
          t->jamo[n + k] = static_cast<char>(parts[k]);
          t->cls[n + k] = 'H';
          t->slot[n + k] = static_cast<uint8_t>(k);
          t->boundary[n + k] = mark(k < 2 ? i : i + 1);
        }
        n += 3;
        i += 2;
        continue;
      }
      // Two bytes that form no syllable: laid out as they are.
    }
    if (n + 1 > kMaxEojeolJamo) return -1;
    t->jamo[n] = text[i];
    t->boundary[n] = mark(i);
    ++n;
    ++i;
  }
  t->length = n;
  t->boundary[n] = t->boundary[n + 1] = '0';
  return n;
}

int32_t ExistExPron(const char* kimmo, char tag, char kind) {
  if (kimmo == nullptr) return 0;
  const std::string_view text(kimmo);
  const auto* it = std::lower_bound(s_szExPron.begin(), s_szExPron.end(), text,
                                    [](const ExPron& e, std::string_view k) { return e.kimmo < k; });
  if (it != s_szExPron.end() && it->kimmo == text && (it->tag == '*' || it->tag == tag)) return 1;
  return kind == 'o' && Listed(text, kExPronFinal) ? 1 : 0;
}

void ReadTran(const int32_t* path, const int32_t* starts, const int32_t* ends, EojeolTran* trans, int32_t count,
              int32_t path_length, KorTaggerStruct* record) {
  for (int32_t e = 0; e < count; ++e) {
    const int32_t first = std::clamp(starts[e], 0, path_length);
    const int32_t last = std::clamp(ends[e], first - 1, path_length - 1);
    ReadEojeol(&trans[e], e > 0 ? &trans[e - 1] : nullptr, path + first, last - first + 1, record);
  }
  for (int32_t e = 0; e + 1 < count; ++e) TranRule27(&trans[e], &trans[e + 1]);
}

int32_t GetPhonemeString(KorTaggerResult* result, KorTaggerStruct* record) {
  if (result == nullptr || record == nullptr) return -1;
  int32_t backwards[kMaxPath];
  int32_t length = 0;
  if (GetBestPath(backwards, &length, record) != 1) return -1;
  int32_t path[kMaxPath];
  for (int32_t i = 0; i < length; ++i) path[i] = backwards[length - 1 - i];
  int32_t starts[kMaxEojeols];
  int32_t ends[kMaxEojeols];
  int32_t count = 0;
  for (int32_t i = 0; i < length; ++i) {
    if (i == 0 || record->nodes[path[i - 1]].kind == 'o') {
      if (count == kMaxEojeols) return -1;
      starts[count++] = i;
    }
    ends[count - 1] = i;
  }
  if (count != result->count) return -1;
  for (int32_t e = 0; e < count; ++e) {
    if (GetJohabNCat(&record->trans[e], result->eojeol[e], result->analysis[e].boundary) < 0) return -1;
  }
  ReadTran(path, starts, ends, record->trans, count, length, record);
  CopyPronunciations(result, record->trans, count);
  return 1;
}

int32_t GetErrorPhon(KorTaggerResult* result, KorTaggerStruct* record) {
  if (result == nullptr || record == nullptr) return -1;
  const int32_t count = std::clamp(result->count, 0, kMaxEojeols);
  for (int32_t e = 0; e < count; ++e) {
    EojeolTran* t = &record->trans[e];
    if (GetJohabNCat(t, result->eojeol[e], result->analysis[e].boundary) < 0) return -1;
    const char tag = result->analysis[e].count > 0 ? result->analysis[e].tags[0] : Tag("nr");
    for (int32_t p = 0; p < t->length; ++p) {
      t->owner[p] = 0;
      t->tag[p] = tag;
      t->run_class[p] = 'H';
    }
    TranEojeol(t);
  }
  CopyPronunciations(result, record->trans, count);
  return 1;
}

}  // namespace qx::kor
