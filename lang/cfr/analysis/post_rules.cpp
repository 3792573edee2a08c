// The second letter-to-sound pass. It walks the letters with the first
// pass's rules, so that every rule knows which first-pass phones are its own,
// and refines a rule's reading by the first-pass phones after it: vowels in a
// final syllable closed by consonants get long or lax, vowels before RH, V, Z
// and ZH get long, i before a vowel becomes a glide, D and T before I0, J, WJ
// and Y0 become affricates, and a few readings depend on whether the
// consonant letters after them turned out silent. Decisions read only the
// first pass's phones (and, for the schwa reading of e, the last phone this
// pass wrote), never the phones this pass writes.
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "lang/cfr/analysis/g2p.h"
#include "lang/cfr/analysis/g2p_rules.h"
#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {
namespace {

using g2p::IsClusterPair;
using g2p::IsConsonantLetter;
using g2p::Match;
using g2p::Rule;

constexpr uint8_t AA0 = Ph("AA0"), AAL0 = Ph("AAL0"), AL0 = Ph("AL0"), ANL0 = Ph("ANL0");
constexpr uint8_t AO0 = Ph("AO0"), AOL0 = Ph("AOL0"), AX0 = Ph("AX0"), DZ = Ph("DZ"), E0 = Ph("E0");
constexpr uint8_t EHL0 = Ph("EHL0"), EN0 = Ph("EN0"), ENL0 = Ph("ENL0"), EU0 = Ph("EU0"), EUL0 = Ph("EUL0");
constexpr uint8_t I0 = Ph("I0"), IH0 = Ph("IH0"), IL0 = Ph("IL0"), J = Ph("J"), O0 = Ph("O0"), OE0 = Ph("OE0");
constexpr uint8_t OEL0 = Ph("OEL0"), OL0 = Ph("OL0"), ONL0 = Ph("ONL0"), RH = Ph("RH"), TS = Ph("TS");
constexpr uint8_t UH0 = Ph("UH0"), UL0 = Ph("UL0"), UN0 = Ph("UN0"), UNL0 = Ph("UNL0"), V = Ph("V"), W = Ph("W");
constexpr uint8_t WJ = Ph("WJ"), Y0 = Ph("Y0"), YH0 = Ph("YH0"), YL0 = Ph("YL0"), Z = Ph("Z"), ZH = Ph("ZH");

// A reading: up to three phones.
struct Reading {
  uint8_t count = 0;
  uint8_t phones[3] = {};
};
Reading Read(std::initializer_list<uint8_t> phones) {
  Reading reading;
  for (const uint8_t phone : phones) reading.phones[reading.count++] = phone;
  return reading;
}

// The walk's view of one rule: the letters, the rule's position and the
// first pass's phones.
class Context {
 public:
  Context(const g2p::Letters& letters, int i, const Match& match, const uint8_t* first, int total, int k,
          uint8_t last_written)
      : w_(letters), i_(i), m_(match), fp_(first), t_(total), k_(k), last_written_(last_written) {}

  // The first-pass phone at p; 0 outside.
  uint8_t Phone(int p) const { return p >= 0 && p < t_ ? fp_[p] : 0; }
  bool Vowel(int p) const { return p >= 0 && p < t_ && IsVowelPhone(fp_[p]); }
  // Phones after position p.
  int After(int p) const { return t_ - p - 1; }
  bool IsLast(int p) const { return p == t_ - 1; }

  // Exactly one non-vowel phone follows the vowel phone at v.
  bool ClosingConsonant(int v) const { return After(v) == 1 && !Vowel(v + 1); }
  // Exactly two non-vowel phones follow, and the two letters after the
  // rule's letters are a consonant and a liquid.
  bool ClosingCluster(int v) const {
    const int after = i_ + m_.used;
    return After(v) == 2 && !Vowel(v + 1) && !Vowel(v + 2) && IsClusterPair(w_.At(after), w_.At(after + 1));
  }
  bool Closed(int v) const { return ClosingConsonant(v) || ClosingCluster(v); }
  // Followed only by one phone of `set`, or only by V RH.
  bool Lengthened(int v, std::initializer_list<uint8_t> set) const {
    if (After(v) == 2) return Phone(v + 1) == V && Phone(v + 2) == RH;
    if (After(v) != 1) return false;
    for (const uint8_t phone : set) {
      if (Phone(v + 1) == phone) return true;
    }
    return false;
  }
  bool OnlyBy(int v, uint8_t phone) const { return After(v) == 1 && Phone(v + 1) == phone; }
  // Exactly one phone follows, neither a vowel nor one of RH, V, Z, ZH.
  bool ShortClosed(int v) const {
    const uint8_t next = Phone(v + 1);
    return After(v) == 1 && !Vowel(v + 1) && next != RH && next != V && next != Z && next != ZH;
  }
  // Closing cluster whose first phone is not V and second not RH.
  bool LaxCluster(int v) const { return ClosingCluster(v) && Phone(v + 1) != V && Phone(v + 2) != RH; }
  // The two letters of the rule are followed by an e ending the word, and
  // the rule's two phones are the last ones.
  bool BeforeFinalE() const { return m_.count == 2 && w_.Ends(i_ + 2, "e") && t_ == k_ + 2; }
  // The letter `offset` after the rule's start is a consonant letter and the
  // rule's phone is the last one.
  bool LastBeforeConsonant(int offset) const { return IsConsonantLetter(w_.At(i_ + offset)) && IsLast(k_); }
  bool AffricateNext() const {
    const uint8_t next = Phone(k_ + 1);
    return next == I0 || next == J || next == WJ || next == Y0;
  }

  Reading Refine() const;

 private:
  Reading RefineA() const;
  Reading RefineE() const;
  Reading RefineIYU() const;
  Reading RefineO() const;
  bool LettersAre(std::initializer_list<std::string_view> words) const {
    for (const std::string_view word : words) {
      if (w_.n == static_cast<int>(word.size()) && w_.Has(0, word)) return true;
    }
    return false;
  }

  const g2p::Letters& w_;
  int i_;
  const Match& m_;
  const uint8_t* fp_;
  int t_;
  int k_;
  uint8_t last_written_;  // 0 when this pass has written nothing yet
};

// The rule's own phones.
Reading Plain(const Match& m) {
  Reading reading;
  reading.count = m.count;
  std::memcpy(reading.phones, m.phones, sizeof reading.phones);
  return reading;
}

Reading Context::RefineA() const {
  const int k = k_;
  switch (m_.rule) {
    case Rule::kAinNasal:
      if (Closed(k)) return Read({ENL0});
      break;
    case Rule::kAiPlain:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({EHL0});
      break;
    case Rule::kAmAnNasal:
      if (Closed(k)) return Read({ANL0});
      break;
    case Rule::kAu:
      if (Phone(k + 1) == RH) return Read({IsLast(k + 1) ? AOL0 : AO0});
      if (Closed(k)) return Read({OL0});
      break;
    case Rule::kALate:
    case Rule::kALast:
      if (LastBeforeConsonant(1)) return Read({AA0});
      if (m_.rule == Rule::kALast) {
        if (Lengthened(k, {RH, V, ZH})) return Read({AL0});
        if (OnlyBy(k, Z)) return Read({AAL0});
      }
      break;
    case Rule::kACircumflex:
      if (Closed(k)) return Read({AAL0});
      break;
    default:
      break;
  }
  return Plain(m_);
}

Reading Context::RefineE() const {
  const int k = k_;
  switch (m_.rule) {
    case Rule::kEau:
      if (Closed(k)) return Read({OL0});
      break;
    case Rule::kEinNasal:
      if (Closed(k)) return Read({ENL0});
      break;
    case Rule::kEoi:
      if (Lengthened(k + 1, {RH, V, ZH})) return Read({W, AL0});
      break;
    case Rule::kEi:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({EHL0});
      break;
    case Rule::kEmEnNasal:
      if (Closed(k)) return Read({ANL0});
      break;
    case Rule::kEuNotEnding:
      if (Lengthened(k, {RH, V, ZH})) return Read({OEL0});
      if (Phone(k) == OE0 && OnlyBy(k, Z)) return Read({EUL0});
      if (LastBeforeConsonant(2)) return Read({EU0});
      break;
    case Rule::kECircumflexU:
      if ((After(k) == 1 && !Vowel(k + 1) && Phone(k + 1) != RH) || ClosingCluster(k)) return Read({EUL0});
      break;
    case Rule::kEs:
    case Rule::kELast:
      if (m_.count == 1) {
        // A schwa in an open syllable: after a consonant this pass wrote,
        // before a consonant and a vowel.
        if (last_written_ != 0 && !IsVowelPhone(last_written_) && After(k) >= 2 && !Vowel(k + 1) && Vowel(k + 2)) {
          return Read({AX0});
        }
        if (LastBeforeConsonant(1) && w_.At(i_ + 1) != 't') return Read({E0});
      }
      if (m_.rule == Rule::kELast && Lengthened(k, {RH, V, Z, ZH})) return Read({EHL0});
      break;
    case Rule::kEGrave:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({EHL0});
      break;
    default:
      break;
  }
  return Plain(m_);
}

Reading Context::RefineIYU() const {
  const int k = k_;
  switch (m_.rule) {
    case Rule::kInPair:
    case Rule::kYmYn:
    case Rule::kUmUn: {
      if (BeforeFinalE()) return Read({m_.rule == Rule::kUmUn ? YH0 : IH0, m_.phones[1]});
      const bool nasal = m_.count == 1 && (m_.phones[0] == EN0 || m_.phones[0] == UN0);
      if (nasal && Closed(k)) return Read({m_.phones[0] == UN0 ? UNL0 : ENL0});
      break;
    }
    case Rule::kILast:
      if (Vowel(k + 1)) {
        const bool after_cluster = i_ >= 2 && IsClusterPair(w_.At(i_ - 2), w_.At(i_ - 1));
        return after_cluster ? Read({I0, J}) : Read({J});
      }
      if (ShortClosed(k) || LaxCluster(k)) return Read({IH0});
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({IL0});
      break;
    case Rule::kYLast:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({IL0});
      break;
    case Rule::kULast:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({YL0});
      if (ShortClosed(k) || LaxCluster(k)) return Read({YH0});
      break;
    case Rule::kUCircumflex:
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({YL0});
      break;
    default:
      break;
  }
  return Plain(m_);
}

Reading Context::RefineO() const {
  const int k = k_;
  switch (m_.rule) {
    case Rule::kOeuNotEnding:
      if (Lengthened(k, {RH, V})) return Read({OEL0});
      if (LastBeforeConsonant(3)) return Read({EU0});
      break;
    case Rule::kOin:
      if (Closed(k + 1)) return Read({W, ENL0});
      break;
    case Rule::kOi:
      if (Closed(k + 1)) return Read({W, AL0});
      if (LettersAre({"bois", "mois", "noix", "poids", "pois", "trois"})) return Read({W, AA0});
      break;
    case Rule::kOmOnNasal:
      if (Closed(k)) return Read({ONL0});
      break;
    case Rule::kOu:
      if (ShortClosed(k) || LaxCluster(k)) return Read({UH0});
      if (Lengthened(k, {RH, V, Z, ZH})) return Read({UL0});
      break;
    case Rule::kOeLigatureU:
      if (Lengthened(k, {RH, V})) return Read({OEL0});
      if (LastBeforeConsonant(2)) return Read({EU0});
      break;
    case Rule::kONotEnding:
      if (LastBeforeConsonant(1)) return Read({O0});
      if (OnlyBy(k, Z)) return Read({OL0});
      if (Phone(k + 1) == Z && !IsLast(k + 1)) return Read({O0});
      if (Lengthened(k, {RH, V, ZH})) return Read({AOL0});
      break;
    case Rule::kOCircumflex:
      if (Closed(k)) return Read({OL0});
      break;
    default:
      break;
  }
  return Plain(m_);
}

Reading Context::Refine() const {
  switch (m_.rule) {
    case Rule::kPlain:
      return Plain(m_);
    case Rule::kD:
      return AffricateNext() ? Read({DZ}) : Plain(m_);
    case Rule::kTLast:
      return AffricateNext() ? Read({TS}) : Plain(m_);
    case Rule::kAinNasal:
    case Rule::kAiPlain:
    case Rule::kAmAnNasal:
    case Rule::kAu:
    case Rule::kALate:
    case Rule::kALast:
    case Rule::kACircumflex:
      return RefineA();
    case Rule::kInPair:
    case Rule::kILast:
    case Rule::kYmYn:
    case Rule::kYLast:
    case Rule::kUmUn:
    case Rule::kULast:
    case Rule::kUCircumflex:
      return RefineIYU();
    case Rule::kOeuNotEnding:
    case Rule::kOin:
    case Rule::kOi:
    case Rule::kOmOnNasal:
    case Rule::kOu:
    case Rule::kOeLigatureU:
    case Rule::kONotEnding:
    case Rule::kOCircumflex:
      return RefineO();
    default:
      return RefineE();
  }
}

}  // namespace

int32_t CTA_PostGrapheme2Phoneme(CtaG2PWord* word, char* names) {
  if (names != nullptr) names[0] = '\0';
  uint8_t first[kCfrPronSize];
  std::memcpy(first, word->phones, sizeof first);
  first[kCfrMaxPronLength] = 0;
  const int total = static_cast<int>(strnlen(reinterpret_cast<const char*>(first), kCfrMaxPronLength));
  const g2p::Letters letters = g2p::LettersOf(*word);

  uint8_t out[kCfrPronSize] = {};
  int count = 0;
  int k = 0;
  for (int i = 0; i < letters.n;) {
    const Match match = g2p::MatchRule(letters, i);
    if (!match.valid) return -1;
    if (k + match.count > total || std::memcmp(first + k, match.phones, match.count) != 0) return -1;
    const Context context(letters, i, match, first, total, k, count > 0 ? out[count - 1] : 0);
    const Reading reading = context.Refine();
    for (int p = 0; p < reading.count && count < kCfrMaxPronLength; ++p) out[count++] = reading.phones[p];
    k += match.count;
    i += match.used > 0 ? match.used : 1;
  }
  std::memset(word->phones, 0, sizeof word->phones);
  int at = 0;
  if (word->elided_consonant != 0) word->phones[at++] = word->elided_consonant;
  for (int p = 0; p < count && at < kCfrMaxPronLength; ++p) word->phones[at++] = out[p];
  if (names != nullptr) DecodePhoneSet(names, word->phones);
  return 1;
}

}  // namespace qx::cfr
