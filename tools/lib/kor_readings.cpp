#include "lib/kor_readings.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lib/kor_data_build.h"
#include "lib/source_lines.h"

namespace qx::tools {

// The helpers have a namespace of their own: the unity build compiles this
// source with the other Korean builders.
namespace kor_readings {

using Word = std::u32string;

// A Hangul syllable's jamo in Unicode's order (19 initials, 21 medials, 28
// finals with 0 for none).
struct Jamo {
  int initial;
  int medial;
  int final;
};

bool IsSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
Jamo Split(char32_t c) {
  const int s = static_cast<int>(c - 0xAC00);
  return {s / 588, s % 588 / 28, s % 28};
}
char32_t Join(const Jamo& j) { return static_cast<char32_t>(0xAC00 + (j.initial * 21 + j.medial) * 28 + j.final); }

// Initials.
constexpr int kN = 2, kD = 3, kL = 5, kS = 9, kSilent = 11, kJ = 12;
// Finals.
constexpr int kNone = 0, kFinalG = 1, kFinalN = 4, kFinalD = 7, kFinalL = 8, kFinalM = 16, kFinalB = 17,
              kFinalS = 19, kFinalNG = 21;
// Medials: ㅡ; ㅣ and the y-vowels take an inserted ㄴ; ㅏ ㅓ ㅗ ㅜ ㅟ a final
// linked in its neutralised form.
constexpr int kEu = 18;
constexpr bool TakesInsertedN(int medial) {
  return medial == 20 || medial == 2 || medial == 3 || medial == 6 || medial == 7 || medial == 12 || medial == 17;
}
constexpr bool TakesNeutralLink(int medial) {
  return medial == 0 || medial == 4 || medial == 8 || medial == 13 || medial == 16;
}
// ㄱ ㄷ ㅂ ㅅ ㅈ, which have a tensed partner one index on.
constexpr bool IsPlain(int initial) { return initial == 0 || initial == 3 || initial == 7 || initial == 9 || initial == 12; }
constexpr bool IsSonorantFinal(int final) {
  return final == kFinalN || final == kFinalL || final == kFinalM || final == kFinalNG;
}

bool IsHanja(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3400 && c <= 0x4DBF);
}

bool AllHangul(const Word& w) {
  for (const char32_t c : w) {
    if (!IsSyllable(c)) return false;
  }
  return !w.empty();
}

Word Codes(std::string_view utf8) {
  Word w;
  if (!Utf8ToCodes(utf8, w)) w.clear();
  return w;
}

std::string Text(const Word& w) {
  std::string out;
  for (const char32_t c : w) AppendUtf8(c, out);
  return out;
}

// libhangul's Hanja list: the Hangul word and its spellings in the list's
// order, each as long as the word.
std::map<Word, std::vector<Word>> ReadHanjaList(std::string_view text) {
  std::map<Word, std::vector<Word>> out;
  ForEachHanjaEntry(text, [&](std::string_view reading, std::string_view hanja) {
    const Word word = Codes(reading);
    const Word spelling = Codes(hanja);
    if (word.size() >= 2 && spelling.size() == word.size() && AllHangul(word)) out[word].push_back(spelling);
  });
  return out;
}

// The Sino-Korean suffixes read tensed wherever they end a word (인권,
// 입장권, 수도권, 관점, 통증, 물가, 안과, 주민세, 방해죄).
const std::u32string kTensingSuffixes = U"權券圈點症價科稅罪";

struct Classes {
  const std::map<Word, std::vector<Word>>& hanja;

  // The word's first spelling is all Hanja: a Sino-Korean word.
  const Word* Sino(const Word& w) const {
    const auto it = hanja.find(w);
    if (it == hanja.end() || it->second.empty()) return nullptr;
    for (const char32_t c : it->second.front()) {
      if (!IsHanja(c)) return nullptr;
    }
    return &it->second.front();
  }
  // Some spelling writes the word as Hangul before one Hanja, a suffix that
  // tenses (물氣, 무섬症, 눈病, 짝數, 녹는點): a native word with that
  // suffix, read tensed (물기 [물끼], 무섬증 [무섬쯩]).
  bool NativeBeforeTensingSuffix(const Word& w) const {
    static const std::u32string kSuffixes = kTensingSuffixes + U"氣病數性法件證";
    const auto it = hanja.find(w);
    if (it == hanja.end()) return false;
    for (const Word& s : it->second) {
      bool hangul_before = true;
      for (size_t i = 0; i + 1 < s.size(); ++i) hangul_before = hangul_before && IsSyllable(s[i]);
      if (hangul_before && kSuffixes.find(s.back()) != std::u32string::npos) return true;
    }
    return false;
  }
  // Some spelling writes the word's syllables from k on in Hangul after a
  // Hanja (綠末가루, 燈盞불): they are a native word after a Sino-Korean one.
  bool NativeFrom(const Word& w, size_t k) const {
    const auto it = hanja.find(w);
    if (it == hanja.end() || k == 0) return false;
    for (const Word& s : it->second) {
      if (s.size() != w.size() || k >= s.size() || !IsHanja(s[k - 1])) continue;
      bool hangul = true;
      for (size_t i = k; i < s.size(); ++i) hangul = hangul && IsSyllable(s[i]);
      if (hangul) return true;
    }
    return false;
  }
  // Some spelling writes the word's last syllable in Hangul after Hanja
  // (窓가, 江가): that syllable is a native word.
  bool NativeLast(const Word& w) const {
    const auto it = hanja.find(w);
    if (it == hanja.end()) return false;
    for (const Word& s : it->second) {
      bool hanja_before = true;
      for (size_t i = 0; i + 1 < s.size(); ++i) hanja_before = hanja_before && IsHanja(s[i]);
      if (hanja_before && s.back() == w.back()) return true;
    }
    return false;
  }
};

// Tensing of the last syllable by the Sino-Korean suffix it spells.
bool SuffixTenses(const Word& w, const Word& spelling) {
  const char32_t last = spelling.back();
  const size_t n = w.size();
  if (kTensingSuffixes.find(last) != std::u32string::npos) return true;
  if (last == U'性' || last == U'證' || last == U'病') return n >= 3;
  // 數 is tensed after what counts a unit (점수 [점쑤], 건수, 층수, 도수, 함수,
  // 분수), not as a number of its own (정수, 변수, 소수).
  if (last == U'數') return n >= 2 && std::u32string(U"件卷點分函坪層等番張枚面票字次度日年行號").find(spelling[n - 2]) != std::u32string::npos;
  if (last == U'件') return w != U"물건";
  if (last == U'法') return w != U"방법" && w != U"사법" && w != U"위법";
  return false;
}

// Suffixes whose ㄹ is read ㄴ after a word ending in ㄴ (의견란, 생산량,
// 공권력, 상견례, 횡단로, 음운론, 입원료, 구근류).
bool NasalAfterWord(char32_t hanja) { return std::u32string(U"欄量力令禮路論料類").find(hanja) != std::u32string::npos; }

// The Sino-Korean respelling of a word, or the word unchanged.
Word SinoRespelling(const Word& w, const Classes& classes) {
  Word out = w;
  const Word* spelling = classes.Sino(w);
  if (spelling == nullptr) return out;
  for (size_t k = 1; k < w.size(); ++k) {
    const Jamo before = Split(w[k - 1]);
    Jamo at = Split(out[k]);
    // ㄹ before ㄷ ㅅ ㅈ, not in a repeated syllable (절절).
    if (before.final == kFinalL && (at.initial == kD || at.initial == kS || at.initial == kJ) && w[k] != w[k - 1]) {
      at.initial += 1;
      out[k] = Join(at);
    }
  }
  // The suffixes tense also inside a longer word (공권력 [공꿘녁], 물가고).
  for (size_t k = 1; k + 1 < w.size(); ++k) {
    const Jamo at = Split(out[k]);
    if (IsPlain(at.initial) && kTensingSuffixes.find((*spelling)[k]) != std::u32string::npos) {
      out[k] = Join({at.initial + 1, at.medial, at.final});
    }
  }
  const Jamo last = Split(out.back());
  if (IsPlain(last.initial) && SuffixTenses(w, *spelling)) out.back() = Join({last.initial + 1, last.medial, last.final});
  if (w.size() >= 3 && last.initial == kL && Split(w[w.size() - 2]).final == kFinalN && NasalAfterWord(spelling->back()) &&
      classes.Sino(w.substr(0, w.size() - 1)) != nullptr) {
    out.back() = Join({kN, last.medial, last.final});
  }
  return out;
}

// The syllable at k begins with ㄷ ㅅ ㅈ after a syllable in ㄹ.
bool PlainAfterL(const Word& w, size_t k) {
  const int initial = Split(w[k]).initial;
  return Split(w[k - 1]).final == kFinalL && (initial == kD || initial == kS || initial == kJ);
}

// A noun of two or more syllables made of a predicate's stem: its ㅁ form
// (다툼 of 다투, 돋움 of 돋우) or its 기 form after a stem of two (다리기).
bool IsPredicateNoun(const Word& b, const std::set<Word>& stems) {
  if (b.size() < 2) return false;
  const Jamo last = Split(b.back());
  Word stem = b;
  if (last.final == kFinalM) {
    stem.back() = Join({last.initial, last.medial, kNone});
    return stems.count(stem) != 0;
  }
  stem.pop_back();
  return b.back() == U'기' && stem.size() >= 2 && stems.count(stem) != 0;
}

// Native words after a sonorant that are read tensed: the edge 가 (창가,
// 강가) where the Hanja list spells it in Hangul after Hanja, and the road
// 길 after a noun (밤길, 지름길); and a native compound of two nouns, the
// first in ㄹ, whose second begins with ㄷ ㅅ ㅈ (들짐승 [들찜승], 들쥐):
// the transcription tenses ㄹ before ㄷ ㅅ ㅈ only in Sino-Korean syllables.
// Not the suffix -질 at the end (칼질), nor a borrowed word (올스타: ㅡ
// without a final, which no native or Sino-Korean compound of these has),
// nor a second noun made of a predicate (말다툼, 발돋움). And a native
// word before a suffix that tenses (물기 [물끼], 눈병 [눈뼝]).
Word NativeRespelling(const Word& w, const Word& current, const std::set<Word>& nouns, const std::set<Word>& stems,
                      const Classes& classes, bool listed_plain) {
  Word out = current;
  if (w.size() < 2) return out;
  const Jamo last = Split(w.back());
  if (classes.Sino(w) == nullptr && IsPlain(last.initial) && classes.NativeBeforeTensingSuffix(w)) {
    out.back() = Join({last.initial + 1, last.medial, last.final});
  }
  const bool borrowed = std::any_of(w.begin(), w.end(), [](char32_t c) {
    const Jamo j = Split(c);
    return j.medial == kEu && j.final == kNone;
  });
  if (classes.Sino(w) == nullptr && !borrowed && !listed_plain) {
    for (size_t k = 1; k < w.size(); ++k) {
      Jamo at = Split(out[k]);
      if (!PlainAfterL(w, k) || !IsPlain(at.initial) || (k + 1 == w.size() && w[k] == U'질')) continue;
      if (nouns.count(w.substr(0, k)) == 0 || nouns.count(w.substr(k)) == 0 || IsPredicateNoun(w.substr(k), stems)) {
        continue;
      }
      at.initial += 1;
      out[k] = Join(at);
    }
  }
  if (!IsSonorantFinal(Split(w[w.size() - 2]).final)) return out;
  const bool edge = w.back() == U'가' && classes.NativeLast(w);
  const bool road = w.back() == U'길' && classes.Sino(w) == nullptr && nouns.count(w.substr(0, w.size() - 1)) != 0;
  if (edge || road) out.back() = Join({last.initial + 1, last.medial, last.final});
  return out;
}

// Native nouns tensed as the second part of a compound: those the
// dictionary writes with the linking ㅅ after a noun in a vowel (바닷가,
// 빗발, 횟가루, 콧등, 뒷다리).
std::set<Word> TensedSecondParts(const std::set<Word>& nouns) {
  // How many compounds link each; a one-syllable noun needs three, being
  // often a word of its own or a part of one (담배, 날개).
  std::map<Word, std::set<Word>> linked;
  for (const Word& w : nouns) {
    if (w.size() < 2 || !AllHangul(w)) continue;
    for (size_t k = 1; k < w.size(); ++k) {
      const Jamo a_last = Split(w[k - 1]);
      if (a_last.final != kFinalS) continue;
      Word bare = w.substr(0, k);
      bare.back() = Join({a_last.initial, a_last.medial, kNone});
      const Word b = w.substr(k);
      if (nouns.count(bare) != 0 && nouns.count(b) != 0 && IsPlain(Split(b.front()).initial)) linked[b].insert(w);
    }
  }
  std::set<Word> out;
  for (const auto& [b, compounds] : linked) {
    if (b.size() >= 2 || compounds.size() >= 3) out.insert(b);
  }
  return out;
}

// A native compound of two nouns, the first in a sonorant, whose second is
// one the dictionary links with ㅅ elsewhere: its first consonant is tensed
// (손등 [손뜽] beside 콧등, 눈발 beside 빗발, 밀가루 beside 횟가루).
Word LinkedRespelling(const Word& w, const Word& current, const std::set<Word>& nouns, const std::set<Word>& tensed,
                      const Classes& classes) {
  Word out = current;
  if (w.size() < 2 || classes.Sino(w) != nullptr) return out;
  for (size_t k = w.size() - 1; k >= 1; --k) {
    const Word b = w.substr(k);
    const Word a = w.substr(0, k);
    // Not after a Sino-Korean word, whose compounds follow their own rules
    // (하한선, 여행비), but where the Hanja list writes the second part in
    // Hangul after it (녹말가루 綠末가루 [농말까루], 등잔불).
    if (!IsSonorantFinal(Split(w[k - 1]).final) || tensed.count(b) == 0 || nouns.count(a) == 0 ||
        (a.size() >= 2 && classes.Sino(a) != nullptr && !classes.NativeFrom(w, k))) {
      continue;
    }
    Jamo first = Split(out[k]);
    if (!IsPlain(first.initial)) break;
    first.initial += 1;
    out[k] = Join(first);
    break;
  }
  return out;
}

// The price 값 after a noun is read tensed (점심값 [점심깝], 카드값, 쌀값).
Word PriceRespelling(const Word& w, const Word& current, const std::set<Word>& nouns) {
  Word out = current;
  if (w.size() < 3 || w.back() != U'값' || nouns.count(w.substr(0, w.size() - 1)) == 0) return out;
  const Jamo last = Split(w.back());
  out.back() = Join({last.initial + 1, last.medial, last.final});
  return out;
}

// Prefixes that stand before a noun or a predicate as words do (헛웃음,
// 맨입, 늦여름, 덧입다, 설익다).
bool IsPrefix(const Word& w) {
  static const std::array<std::u32string, 9> kPrefixes = {U"헛", U"맨", U"늦", U"덧", U"홑", U"첫", U"풋", U"짓", U"설"};
  for (const auto& p : kPrefixes) {
    if (w == p) return true;
  }
  return false;
}

// Sino-Korean single syllables after a word of two or more that take an
// inserted ㄴ (식용유, 서울역, 내복약, 영업용, 늑막염).
bool InsertsAfterWord(char32_t c) { return std::u32string(U"역약용유요염엿").find(c) != std::u32string::npos; }

// Sino-Korean one-syllable prefixes before a word that take an inserted ㄴ
// (순이익, 맹연습, 총인구, 핵연료, 악영향), unlike a syllable that only
// begins a longer word (금요일, 삼인조).
bool InsertsBeforeWord(char32_t c) {
  return std::u32string(U"경공맹몰밀백본색생순신악역열창청총통핵흑").find(c) != std::u32string::npos;
}

// The cut after the first `k` syllables of `w`, or false.
bool CutAt(const Word& w, size_t k, bool predicate, const std::set<Word>& nouns, const std::set<Word>& stems,
           const Classes& classes) {
  const Word a = w.substr(0, k);
  const Word b = w.substr(k);
  const Jamo a_last = Split(a.back());
  const Jamo b_first = Split(b.front());
  if (b_first.initial != kSilent || a_last.final == kNone) return false;
  // The first part: a noun, a prefix, or a noun with the linking ㅅ (깻잎,
  // 나뭇잎, 아랫입술).
  Word bare = a;
  bare.back() = Join({a_last.initial, a_last.medial, kNone});
  const bool a_word = nouns.count(a) != 0 || IsPrefix(a) || (a_last.final == kFinalS && nouns.count(bare) != 0) ||
                      (a.size() >= 2 && classes.Sino(a) != nullptr);
  if (!a_word) return false;
  const bool b_word = predicate ? stems.count(b) != 0 && b != U"있" : nouns.count(b) != 0;
  if (!b_word) return false;
  // A split that another split of the same syllables reads as well is left
  // alone: the first part's syllables with the second's first make a word
  // (생일상 is 생일 and 상, 참여자 참여 and 자), or the first part's last
  // syllable with the second part does (역작용 is 역 and 작용, 재활용 재 and
  // 활용).
  const bool longer_first = b.size() > 1 && (nouns.count(w.substr(0, k + 1)) != 0 || classes.Sino(w.substr(0, k + 1)));
  const bool shorter_first = k > 1 && nouns.count(w.substr(k - 1)) != 0 && nouns.count(w.substr(0, k - 1)) != 0;
  if (!predicate && (longer_first || shorter_first)) return false;
  const bool sino = classes.Sino(w) != nullptr || (classes.Sino(a) != nullptr && classes.Sino(b) != nullptr);
  // A prefix before a predicate (덧입, 설익, 짓이기).
  if (TakesInsertedN(b_first.medial) && predicate) return IsPrefix(a) && b != U"있";
  if (TakesInsertedN(b_first.medial)) {
    // 이 (tooth, this), the person 인 (미국인 [미구긴]) and 임 (절임) are
    // too often not a word of their own.
    if (b == U"이" || b == U"인" || b == U"임") return false;
    if (!sino) return true;
    // A Sino-Korean word takes the ㄴ only as a compound of two words (영업이익,
    // 국민연금), not after one syllable (삼인조, 통역관, 금요일) but a prefix
    // that takes it before a word (순이익), nor before 일 and 인 (제정일치,
    // 현생인류), and before one syllable only in the suffixes that take it.
    if (a.size() == 1) return b.size() >= 2 && InsertsBeforeWord(a.front());
    if (b.size() == 1) {
      // Where the Hanja list spells the word, its last character is that
      // suffix (驛 藥 用 油 炎 鹽), not a syllable of a name (정약용, 丁若鏞).
      const Word* spelling = classes.Sino(w);
      return InsertsAfterWord(b.front()) &&
             (spelling == nullptr || std::u32string(U"驛藥用油炎鹽").find(spelling->back()) != std::u32string::npos);
    }
    return b.front() != U'일' && b.front() != U'인';
  }
  if (TakesNeutralLink(b_first.medial) && !sino) {
    // Only finals whose neutralised form differs from the plain liaison.
    const int f = a_last.final;
    return f != kFinalG && f != kFinalN && f != kFinalD && f != kFinalL && f != kFinalM && f != kFinalB &&
           f != kFinalNG;
  }
  return false;
}

}  // namespace kor_readings

bool MakeKorPronunciationData(const KorWordLists& words, std::string_view hanja_list, std::string_view hand_list,
                              KorPronunciationData& data, std::string& error, std::string_view plain_compounds) {
  using namespace kor_readings;
  const std::map<Word, std::vector<Word>> hanja = ReadHanjaList(hanja_list);
  const Classes classes{hanja};
  std::set<Word> nouns;
  for (const std::string& n : words.nouns) nouns.insert(Codes(n));
  std::set<Word> stems;
  for (const std::string& p : words.predicates) stems.insert(Codes(p));

  const auto reading = [&](const Word& w, const Word& respelled) {
    if (respelled == w) return;
    data.readings[Text(w)] = Text(respelled);
    ++data.sino_tensing;
  };
  const std::set<Word> tensed = TensedSecondParts(nouns);
  std::set<Word> plain;
  std::string ignored;
  ForEachEntryLine(
      plain_compounds,
      [&](std::string_view line, std::string*) {
        plain.insert(Codes(Trim(line)));
        return true;
      },
      &ignored);
  for (const Word& w : nouns) {
    if (!AllHangul(w)) continue;
    const bool listed_plain = plain.count(w) != 0;
    const Word native = NativeRespelling(w, SinoRespelling(w, classes), nouns, stems, classes, listed_plain);
    const Word linked = listed_plain ? native : LinkedRespelling(w, native, nouns, tensed, classes);
    reading(w, PriceRespelling(w, linked, nouns));
  }
  // Compounds of the dictionary that the Hanja list does not spell, a noun
  // of two or more syllables and a noun of two or more, take the readings
  // their parts have of their own: a second part of three syllables or
  // more, or a Sino-Korean one of two, with a reading (운전면허증
  // [운전면허쯩] as 면허증, 추나요법 as 요법 [요뻡]; a shorter native part
  // cuts too freely: 비전문가 is no 비전 문가 [문까]); a first part with a
  // reading before a noun (물병자리 [물뼝자리]). A noun of two or more
  // syllables before the suffix 법 takes the tensing of 法 (암기법
  // [암기뻡], 요리법). Shorter words first, so that a compound's reading
  // serves the longer ones it ends.
  std::vector<Word> by_length(nouns.begin(), nouns.end());
  std::stable_sort(by_length.begin(), by_length.end(),
                   [](const Word& a, const Word& b) { return a.size() < b.size(); });
  const auto own = [&](const Word& w) {
    const auto found = data.readings.find(Text(w));
    return found != data.readings.end() ? Codes(found->second) : Word();
  };
  for (const Word& w : by_length) {
    if (w.size() < 3 || !AllHangul(w) || plain.count(w) != 0 || data.readings.count(Text(w)) != 0 ||
        classes.Sino(w) != nullptr) {
      continue;
    }
    const Word before_law = w.substr(0, w.size() - 1);
    if (w.back() == U'법' && nouns.count(before_law) != 0) {
      Word out = own(before_law).empty() ? before_law : own(before_law);
      out.push_back(U'뻡');
      reading(w, out);
      continue;
    }
    for (size_t k = 2; k + 2 <= w.size(); ++k) {
      const Word a = w.substr(0, k);
      const Word b = w.substr(k);
      if (nouns.count(a) == 0) continue;
      const Word head = own(a);
      const Word tail = own(b);
      const bool tail_reads = !tail.empty() && (b.size() >= 3 || classes.Sino(b) != nullptr);
      const bool head_reads = !head.empty() && nouns.count(b) != 0;
      if (!tail_reads && !head_reads) continue;
      reading(w, (head.empty() ? a : head) + (tail_reads ? tail : b));
      break;
    }
  }
  // Sino-Korean words of the Hanja list the dictionary lacks, made of a noun
  // of it and a suffix that tenses (탑승권, 회원증, 영향권), are added as
  // nouns with their readings; not before 價 and 科, whose 가 and 과 are
  // particles after the noun as well.
  for (const auto& [w, spellings] : hanja) {
    if (w.size() < 3 || nouns.count(w) != 0 || nouns.count(w.substr(0, w.size() - 1)) == 0) continue;
    const Word* spelling = classes.Sino(w);
    if (spelling == nullptr || std::u32string(U"權券圈點症稅罪性證病法件").find(spelling->back()) == std::u32string::npos) {
      continue;
    }
    const Word respelled = SinoRespelling(w, classes);
    if (respelled == w) continue;
    data.readings[Text(w)] = Text(respelled);
    data.added_words.insert(Text(w));
  }
  // A 하다, 되다 or 시키다 predicate of a Sino-Korean noun: the noun's
  // respelling, which covers the stem's syllables before 하 (하 itself is
  // contracted with the ending: 결정했 [결쩡핻]).
  for (const Word& p : stems) {
    if (!AllHangul(p)) continue;
    size_t suffix = 0;
    if (p.size() >= 3 && (p.back() == U'하' || p.back() == U'되')) suffix = 1;
    if (p.size() >= 4 && p.substr(p.size() - 2) == U"시키") suffix = 2;
    if (suffix == 0) continue;
    const Word head = p.substr(0, p.size() - suffix);
    const Word respelled = SinoRespelling(head, classes);
    if (respelled != head) {
      data.readings[Text(p)] = Text(respelled);
      ++data.sino_tensing;
    }
  }

  const auto add_cuts = [&](const Word& w, bool predicate) {
    if (w.size() < 2 || !AllHangul(w)) return;
    std::string bits(w.size(), '0');
    bool any = false;
    for (size_t k = 1; k < w.size(); ++k) {
      if (CutAt(w, k, predicate, nouns, stems, classes)) {
        bits[k - 1] = '1';
        any = true;
      }
    }
    if (any) data.cuts[Text(w)] = bits;
  };
  for (const Word& w : nouns) add_cuts(w, false);
  for (const Word& p : stems) add_cuts(p, true);
  // A joint of ㄹ and ㄷ ㅅ ㅈ read plain is cut, for the transcription
  // tenses it inside a noun of Sino-Korean syllables: in the listed
  // compounds (서울시, 줄다리기, 풀숲) and before a noun made of a
  // predicate (말다툼).
  for (const Word& w : nouns) {
    if (w.size() < 2 || !AllHangul(w) || classes.Sino(w) != nullptr) continue;
    for (size_t k = 1; k < w.size(); ++k) {
      if (!PlainAfterL(w, k)) continue;
      const bool predicate_noun = nouns.count(w.substr(0, k)) != 0 && IsPredicateNoun(w.substr(k), stems);
      if (plain.count(w) == 0 && !predicate_noun) continue;
      std::string& bits = data.cuts[Text(w)];
      if (bits.empty()) bits.assign(w.size(), '0');
      bits[k - 1] = '1';
    }
  }

  return ForEachEntryLine(
      hand_list,
      [&](std::string_view line, std::string* message) {
        const size_t tab = line.find('\t');
        const Word w = Codes(line.substr(0, tab));
        const Word r = tab == std::string_view::npos ? Word() : Codes(Trim(line.substr(tab + 1)));
        if (!AllHangul(w) || !AllHangul(r) || r.size() != w.size()) {
          *message = "expected WORD<TAB>READING in Hangul of as many syllables";
          return false;
        }
        data.readings[Text(w)] = Text(r);
        data.hand_words.insert(Text(w));
        ++data.hand_readings;
        return true;
      },
      &error);
}

std::u32string SinoSyllables(std::string_view hanja_list) {
  std::set<char32_t> syllables;
  ForEachHanjaEntry(hanja_list, [&](std::string_view reading, std::string_view hanja) {
    const kor_readings::Word word = kor_readings::Codes(reading);
    const kor_readings::Word spelling = kor_readings::Codes(hanja);
    std::string cp949;
    if (word.size() == 1 && spelling.size() == 1 && kor_readings::IsSyllable(word[0]) &&
        kor_readings::IsHanja(spelling[0]) && Utf8ToCp949(reading, cp949) && cp949.size() == 2 &&
        static_cast<uint8_t>(cp949[0]) >= 0xB0) {
      syllables.insert(word[0]);
    }
  });
  return {syllables.begin(), syllables.end()};
}

}  // namespace qx::tools
