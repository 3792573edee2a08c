// The Viterbi search over the lattice: every path scored with the tag
// transitions, the lexical probabilities and the hand rules that forbid,
// favour or strongly favour pairs of neighbouring morphemes.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "lang/kor/analysis/tag_set.h"
#include "lang/kor/analysis/tagger.h"

namespace qx::kor {

namespace {

enum class Outcome : uint8_t { kNormal, kFavoured, kStrong, kFloor };

constexpr double kFloorValue = -11.5;
constexpr double kEndFloorValue = -20.5;

// One neighbouring pair of nodes with the best predecessor of the left one.
class Pair {
 public:
  Pair(const KorTaggerStruct& record, int32_t p, int32_t c)
      : p_(record.nodes[p]), c_(record.nodes[c]),
        q_(record.nodes[p].best >= 0 ? &record.nodes[record.nodes[p].best] : nullptr),
        c_is_end_(c == record.node_count - 1) {}

  const LatticeNode& P() const { return p_; }
  const LatticeNode& C() const { return c_; }
  const LatticeNode* Q() const { return q_; }
  bool CIsEnd() const { return c_is_end_; }

 private:
  const LatticeNode& p_;
  const LatticeNode& c_;
  const LatticeNode* q_;
  bool c_is_end_;
};

bool Ends(const LatticeNode& n) { return n.kind == 'o'; }
bool Text(const LatticeNode& n, std::string_view text) { return n.text == text; }
bool Is(const LatticeNode& n, char tag, std::string_view text) { return n.tag == tag && n.text == text; }
bool TagIn(const LatticeNode& n, std::initializer_list<char> tags) {
  for (const char t : tags) {
    if (n.tag == t) return true;
  }
  return false;
}
bool TextIn(const LatticeNode& n, std::initializer_list<std::string_view> texts) {
  for (const std::string_view t : texts) {
    if (n.text == t) return true;
  }
  return false;
}
bool Between(char tag, char first, char last) { return tag >= first && tag <= last; }
bool OneSyllable(const LatticeNode& n) { return n.first_syllable == n.last_syllable; }
bool EndsWith(const LatticeNode& n, std::string_view suffix) {
  const std::string_view text = n.text;
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool IsParticleClass(char tag) { return Between(tag, Tag("ps"), Tag("pc")); }
bool QIs(const LatticeNode* q, char tag) { return q != nullptr && q->tag == tag; }
bool QIs(const LatticeNode* q, char tag, std::string_view text) { return q != nullptr && Is(*q, tag, text); }

Outcome Rules(const Pair& pair) {
  const LatticeNode& P = pair.P();
  const LatticeNode& C = pair.C();
  const LatticeNode* const Q = pair.Q();
  const bool q_absent = Q == nullptr;
  const bool q_ends = Q != nullptr && Ends(*Q);
  constexpr Outcome F = Outcome::kFloor;
  constexpr Outcome V = Outcome::kFavoured;
  constexpr Outcome S = Outcome::kStrong;

  if (Is(P, Tag("nn"), "yeL") && Is(C, Tag("nu"), "gwa")) return F;  // 1
  if (Text(P, "maN") && Text(C, "h8")) return F;
  if (Ends(P) && (IsParticleClass(C.tag) || C.tag == Tag("xn"))) return F;  // 2
  if (!Ends(P) && IsParticleClass(P.tag) && P.tag != Tag("pp") &&  // 3
      (Between(C.tag, Tag("fw"), Tag("it")) || C.tag > Tag("pc"))) {
    return F;
  }
  if (P.tag == Tag("pp") && Is(C, Tag("ed"), "n_N")) return F;  // 4
  if (Is(P, Tag("pa"), "9se") && C.tag == Tag("pp")) return V;  // 5
  if (Is(P, Tag("ec"), "g9") && C.tag == Tag("vb")) return V;
  if (P.tag == Tag("px") && TextIn(P, {"bute", "qaji"}) && C.tag == Tag("pp")) return V;
  if (P.tag == Tag("ex") && TextIn(P, {"e", "go"}) && Ends(P) && Is(C, Tag("vx"), "ha")) return F;  // 6
  if (QIs(Q, Tag("vx"))) {  // 7
    if (Is(P, Tag("np"), "na") && Is(C, Tag("ps"), "ga")) return F;
    if (TagIn(P, {Tag("ec"), Tag("ef")}) && !Ends(P) && C.tag == Tag("vb")) return F;
  }
  if (Is(P, Tag("np"), "na") && Is(C, Tag("ps"), "ga")) return F;  // 8
  if (!Ends(P) && Is(C, Tag("nn"), "baN") && C.run_class == 'H' && P.run_class == 'N') return F;  // 9
  if (P.tag == Tag("nn") && !Ends(P) && C.tag == Tag("nn") && !(Text(P, "b8G") && Text(C, "baN"))) return V;  // 10
  if (C.tag == Tag("nc") && !OneSyllable(C) && P.tag == Tag("dm") && !Ends(P)) return F;  // 11
  // After a numeral that ends its word, a counter and its particle, not the
  // noun they spell (두 시가 [두 시가], not 市價; 세 대가, not 代價).
  if (TagIn(P, {Tag("du"), Tag("nn")}) && Ends(P) && TagIn(C, {Tag("nc"), Tag("na")}) && TextIn(C, {"siga", "d8ga"})) {
    return F;
  }
  // A bound noun stands after an adnominal, never right after a connective
  // ending (닫아 줄 수: the verb 주, not the bound noun 줄).
  if (P.tag == Tag("ec") && Ends(P) && C.tag == Tag("nd")) return F;
  if (Is(P, Tag("ed"), "L") && Is(C, Tag("nd"), "d_*")) return F;
  if (Is(P, Tag("ed"), "N") && Is(C, Tag("nd"), "su")) return F;
  if (P.tag == Tag("xn") && !Text(P, "ye") && !Ends(P) && C.tag == Tag("nn")) return F;
  if (P.tag == Tag("nu")) {  // 12
    if (q_absent || Q->tag == Tag("INI")) return F;
    if (q_ends && !IsDet(Q->tag) && Q->tag != Tag("nn")) return F;
  }
  if (P.tag == Tag("xn") && (q_absent || Q->tag == Tag("INI") || q_ends)) return F;  // 13
  if (q_ends && P.tag == Tag("nu") && !Ends(P) && C.tag == Tag("nn")) return F;  // 14
  if (QIs(Q, Tag("vx")) && !q_ends && P.tag == Tag("ed") && !Ends(P) && !OneSyllable(C) &&  // 15
      TagIn(C, {Tag("nc"), Tag("na"), Tag("ns"), Tag("nr"), Tag("nu"), Tag("np"), Tag("nm"), Tag("ni"), Tag("nn")})) {
    return F;
  }
  if (Is(P, Tag("ep"), "si") && Is(C, Tag("ef"), "eyo")) return V;  // 16
  if ((q_absent || Q->tag == Tag("INI") || Q->tag == Tag("nn") || q_ends) && P.tag == Tag("nn") &&  // 17
      !TextIn(P, {"go*", "yeL", "baN"}) && !(Q != nullptr && Text(*Q, "go*")) && Is(C, Tag("xn"), "ye")) {
    return S;
  }
  if (Q != nullptr && TagIn(*Q, {Tag("nb"), Tag("nn")}) && Is(P, Tag("xn"), "ye") && !Ends(P) &&  // 18
      OneSyllable(C) &&
      TagIn(C, {Tag("ps"), Tag("pd"), Tag("pv"), Tag("pa"), Tag("pp"), Tag("pt"), Tag("px"), Tag("xn"), Tag("nc")})) {
    return F;
  }
  if (QIs(Q, Tag("xn"), "ye") && !q_ends && Text(P, "gwa") && Text(C, "n_N") && C.cand_end - C.cand_start < 12) {  // 19
    return F;
  }
  if (P.tag == Tag("xn") && C.tag == Tag("nu")) {  // 20
    const bool counted = Q != nullptr && TagIn(*Q, {Tag("nb"), Tag("nn")}) && Text(P, "ye") && !TextIn(C, {"ja", "gwaN"});
    return counted ? S : F;
  }
  if ((Between(P.tag, Tag("ec"), Tag("ef")) || Between(P.tag, Tag("ps"), Tag("pt"))) && Is(C, Tag("px"), "yo")) {  // 21
    return V;
  }
  if (P.tag == Tag("px") && C.tag == Tag("se")) return V;
  if (Is(P, Tag("ed"), "L") && !Ends(P) && C.tag == Tag("na")) return F;  // 22
  if (P.tag == Tag("nn") && !Ends(P) && C.tag == Tag("du")) return F;  // 23
  if (P.tag == Tag("nr") && !Ends(P) && C.tag == Tag("dn")) return F;
  if (P.tag == Tag("nn") && Is(C, Tag("nc"), "juga")) return F;
  if (Is(P, Tag("dn"), "j9") && !Ends(P) && C.tag == Tag("nb") &&  // 24
      (q_absent || Q->last_syllable - Q->first_syllable > 1 || Q->first_syllable - Q->last_syllable > 1)) {
    return V;
  }
  if (Is(P, Tag("xn"), "j9") && !Ends(P) && C.tag == Tag("nb")) return F;
  for (const auto& [whole, own] : {std::pair<std::string_view, std::string_view>{"do*samuso", "do*"},  // 25
                                   std::pair<std::string_view, std::string_view>{"myeNsamuso", "myeN"}}) {
    if (Text(C, whole) && P.tag != Tag("nu") && !EndsWith(P, own) && P.last_syllable - P.first_syllable < 2) return F;
  }
  if (Ends(P) && Is(C, Tag("vb"), "ha") &&  // 26
      ((P.tag == Tag("ec") && TextIn(P, {"dago", "gilo", "doloG"})) ||
       (P.tag == Tag("px") && TextIn(P, {"do", "naN"}) && QIs(Q, Tag("en"), "gi")))) {
    return V;
  }
  if (Is(P, Tag("ed"), "N") && Ends(P) && Is(C, Tag("nd"), "haN") && Ends(C) && !QIs(Q, Tag("vb"), "gwaNha")) {  // 27
    return F;
  }
  if (QIs(Q, Tag("pp")) && P.tag == Tag("ed") && !Ends(P) && C.tag > Tag("nb") && C.tag != Tag("nd")) return F;  // 28
  if (Is(P, Tag("ac"), "haNd9") && Is(C, Tag("vb"), "mo_")) return S;  // 29
  if (QIs(Q, Tag("ad"), "aN") && q_ends && Is(P, Tag("vb"), "na") && Is(C, Tag("ed"), "n_N")) return S;
  if (P.tag == Tag("du") && C.tag == Tag("nu")) {  // 30
    for (const auto& [p_text, c_text] : {std::pair<std::string_view, std::string_view>{"s9", "iL"},
                                         {"s9", "weN"}, {"haN", "gibuN"}, {"haN", "ga*"}, {"haN", "iL"}}) {
      if (Text(P, p_text) && Text(C, c_text)) return F;
    }
  }
  if (P.tag == Tag("pp") && Is(C, Tag("ed"), "jan_N")) return F;
  if (P.tag == Tag("nc") && !Ends(P) && C.tag == Tag("dn") && !TextIn(C, {"j9", "ceS"})) return F;
  if (QIs(Q, Tag("xv"), "ha") && Is(P, Tag("ef"), "Nda") && !Ends(P) && Is(C, Tag("vb"), "ha")) return S;  // 31
  if (P.tag == Tag("ad") && OneSyllable(P) && !Ends(P) && C.tag == Tag("nr")) return F;  // 32
  if (P.tag == Tag("nb") && !Ends(P) && C.tag == Tag("ad")) return F;
  if (TextIn(P, {"waVda", "n8ga"}) && Ends(P)) return F;  // 33
  if (Q != nullptr && IsNoun(Q->tag) && !q_ends && P.tag == Tag("du")) {  // 34
    if (Ends(P) || C.tag != Tag("nu") || (Text(P, "s9") && Text(C, "ca"))) return F;
  }
  if (IsNoun(P.tag) && !Ends(P) && C.tag == Tag("du") && Ends(C)) return F;  // 35
  if (Q != nullptr && IsParticleClass(Q->tag) && Q->tag != Tag("pd") && q_ends && P.tag == Tag("nc") && OneSyllable(P) &&  // 36
      Ends(P) && TagIn(C, {Tag("nc"), Tag("nd")}) && OneSyllable(C)) {
    return F;
  }
  if (Is(P, Tag("ad"), "ani") && !Ends(P) && Is(C, Tag("vb"), "ol_")) return F;  // 37
  if (P.tag == Tag("nr") && !Ends(P) && Is(C, Tag("nn"), "maN")) return F;
  if (Is(P, Tag("ec"), "myeN") && Is(C, Tag("vb"), "ol_")) return F;
  if (P.tag == Tag("nn") && (Text(P, "s9S") || EndsWith(P, "z8")) && Is(C, Tag("nu"), "iN")) return F;
  if (Is(P, Tag("nr"), "hanalo") && !TextIn(C, {"to*siN", "kad_", "mat_"})) return F;  // 38
  if (QIs(Q, Tag("nc")) && !q_ends && Is(P, Tag("nd"), "geS") && Is(C, Tag("pt"), "_N") && C.cand_start == -1) return F;
  if (P.tag != Tag("INI") && !Ends(P) && TextIn(C, {"hoga", "juga"}) && Ends(C)) return F;  // 39
  if (Is(P, Tag("ps"), "i") && Ends(P) && Is(C, Tag("nc"), "iLja") && Ends(C)) return F;
  if (QIs(Q, Tag("po")) && q_ends && Is(P, Tag("dn"), "daN") && Ends(P) &&  // 40
      !TagIn(C, {Tag("nb"), Tag("nn"), Tag("du")}) && !Text(C, "haNmadi")) {
    return F;
  }
  if (Is(P, Tag("ad"), "damaN") && C.tag == Tag("vb")) return F;  // 41
  if (P.tag == Tag("nu") && !Ends(P) && C.tag == Tag("xn") && TextIn(C, {"vi", "niM"})) return F;  // 42
  if (P.tag == Tag("dn") && Is(C, Tag("nc"), "jig_M")) return F;
  if (Q != nullptr && !q_ends && (IsSymbol(P.tag) || P.tag == Tag("sr")) && IsDet(C.tag)) return F;  // 43
  if (Is(P, Tag("pa"), "gwa") && Is(C, Tag("pt"), "n_N") && C.cand_end - C.cand_start < 7) return F;  // 44
  if (QIs(Q, Tag("ad")) && Is(P, Tag("np"), "n8") && Is(C, Tag("pt"), "n_N")) return F;
  if (Is(P, Tag("nc"), "calo") && Is(C, Tag("nc"), "dolo")) return S;  // 45
  // Digits before 도 count degrees (25도로, 25도입니다), not a road or "also";
  // before 대가 and 시가 they count cars and hours with the particle (2대가,
  // 12시가), not a price or a city.
  if (P.tag == Tag("nb") && !Ends(P) &&
      (Is(C, Tag("nc"), "dolo") || Is(C, Tag("px"), "do") || TextIn(C, {"d8ga", "siga"}))) {
    return F;
  }
  if (Is(P, Tag("nc"), "suyi") && Is(C, Tag("na"), "gy9yaG")) return V;
  if (Is(P, Tag("vb"), "paL") && Is(C, Tag("ec"), "Lji")) return F;  // 46
  if (QIs(Q, Tag("ps"), "ga") && Is(P, Tag("vb"), "na") && Is(C, Tag("ed"), "n_N")) return V;  // 47
  if (Is(P, Tag("na"), "taLge") && C.tag == Tag("pp")) return F;  // 48
  if (QIs(Q, Tag("nd"), "ge") && Is(P, Tag("pd"), "yi") && C.tag == Tag("ns")) return F;  // 49
  if (Q != nullptr && TagIn(*Q, {Tag("nc"), Tag("nr")}) && !q_ends && TagIn(P, {Tag("nb"), Tag("nn")}) &&  // 50
      Is(C, Tag("na"), "gado*")) {
    return F;
  }
  // 53: a word the dictionary lacks before 를 is a noun with its particle
  // (어셈블러를, 패키지를), not an unknown 르 verb with the ending ㄹ, which
  // would tense the next word.
  if (TagIn(P, {Tag("vb"), Tag("vj")}) && P.prob == 0.0 && EndsWith(P, "l_") && Is(C, Tag("ed"), "L")) return F;
  // 52: a one-syllable eojeol before 수 (and 있다, 없다) is a verb with the
  // ending ㄹ (끌 수, 열 수, 낼 수 [끌 쑤]), not a noun, number or adverb.
  if (Ends(P) && OneSyllable(P) && TagIn(P, {Tag("nc"), Tag("nn"), Tag("ad"), Tag("nu")}) && Is(C, Tag("nd"), "su")) {
    return F;
  }
  // 57: 입고 that fills an eojeol after a bare noun is the verb with its
  // ending (옷 입고 [온닙꼬], 바지 입고), not the rare noun 入庫.
  if (P.tag == Tag("nc") && Ends(P) && TagIn(C, {Tag("nc"), Tag("na")}) && Text(C, "iBgo") && Ends(C)) return F;
  // 56: 일 right after a noun eojeol is the noun, work (농장 일을 [농장 니를]),
  // not the numeral one.
  if (TagIn(P, {Tag("nc"), Tag("na")}) && Ends(P) && Is(C, Tag("nn"), "iL")) return F;
  // 55: 장만 after digits is the counter 장 and the particle 만 (5장만
  // [다섣짱만]), not the noun 장만.
  if (P.tag == Tag("nb") && !Ends(P) && TagIn(C, {Tag("nc"), Tag("na")}) && Text(C, "ja*maN")) return F;
  // 54: 달 after 이번, 다음 and 요번 is the month (이번 달 생일 [이번 달
  // 생일]), not 달다 with the ending ㄹ, which would tense the next word.
  if (TagIn(P, {Tag("nc"), Tag("dn")}) && Ends(P) && TextIn(P, {"ibeN", "da_M", "yobeN"}) &&
      TagIn(C, {Tag("vb"), Tag("vj")}) && Text(C, "daL")) {
    return F;
  }
  // 51: an eojeol after an object or an adverb that a noun in 고 fills alone
  // is the verb with its ending (신발을 신고 [신꼬], 아픔을 참고 [참꼬], 꾹 참고,
  // 잘 입고), not the noun (신고, 참고, 입고).
  if ((P.tag == Tag("po") || P.tag == Tag("ad")) && Ends(P) && TagIn(C, {Tag("nc"), Tag("na")}) && Ends(C) && !OneSyllable(C) &&
      EndsWith(C, "go")) {
    return F;
  }
  // 62: a noun in ㄴ고 or ㅁ고 that fills its eojeol, before a verb that is
  // not one a noun takes as its own (하다, 되다, 받다, 바라다, 드리다,
  // 당하다, 시키다), is a verb stem with its ending (참고 견뎠다 [참꼬],
  // 양말 신고 나가 [신꼬], 안고 가), not the noun (참고, 신고); after a
  // determiner it stays the noun. So is a noun in ㄴ지 or ㅁ지 before 않다,
  // which follows a verb's 지 and never a noun (머리를 감지 않았다 [감찌]).
  if (TagIn(P, {Tag("nc"), Tag("na")}) && Ends(P) && !OneSyllable(P) && !(Q != nullptr && IsDet(Q->tag))) {
    if ((EndsWith(P, "Ngo") || EndsWith(P, "Mgo")) && TagIn(C, {Tag("vb"), Tag("vj"), Tag("vx")}) &&
        !TextIn(C, {"ha", "dwi", "baD", "bala", "d_li", "da*ha", "siki"})) {
      return F;
    }
    if ((EndsWith(P, "Nji") || EndsWith(P, "Mji")) && Text(C, "aNH")) return F;
  }
  // Nor is the ending ㄴ지 ever followed by 않다 (아기를 안지 않았다: 안- with
  // 지 [안찌], not 알- with ㄴ지).
  if (Is(P, Tag("ec"), "Nji") && Ends(P) && Text(C, "aNH")) return F;
  // 63: the particle 와 never closes a sentence: 나와. there is the verb
  // 나오- with its ending (신발 신고 나와 [신꼬]), not 나 with 와.
  if (TagIn(P, {Tag("pc"), Tag("pa")}) && Text(P, "wa") && (C.tag == Tag("se") || pair.CIsEnd())) return F;
  // 61: the suffixes 권 and 증 stand after a noun (이용권, 사원증); after a
  // number 권 is the counter (3권 [세 권]).
  if (TagIn(P, {Tag("nb"), Tag("nn")}) && Is(C, Tag("xn"), "gweN")) return F;
  // 60: a stem in ㄹ takes the adnominal ㄹ into its own syllable (살 of
  // 살다); a syllable 을 of its own after it is the particle of a noun (한
  // 살을 [한 사를]), not that ending, which would tense the next word.
  if (TagIn(P, {Tag("vb"), Tag("vj")}) && EndsWith(P, "L") && Is(C, Tag("ed"), "L") &&
      C.first_syllable > P.last_syllable) {
    return F;
  }
  // 59: 이 inside an eojeol right after a noun is the copula or a particle
  // (오랜만이에요 [오랜마니에요]), not the numeral two, which takes ㄴ as the
  // second part of a compound.
  if (TagIn(P, {Tag("nc"), Tag("na")}) && !Ends(P) && Is(C, Tag("nn"), "i")) return F;
  return Outcome::kNormal;
}

}  // namespace

double TransitionValue(const KorTaggerStruct& record, int32_t p, int32_t c) {
  const Pair pair(record, p, c);
  const Outcome outcome = Rules(pair);
  if (outcome == Outcome::kFloor) return pair.CIsEnd() ? kEndFloorValue : kFloorValue;
  const int pi = TagIndex(pair.P().tag);
  const int ci = TagIndex(pair.C().tag);
  const double base = pi >= 0 && ci >= 0 ? tranprob()[static_cast<size_t>(pi)][static_cast<size_t>(ci)] : kFloorValue;
  if (outcome == Outcome::kFavoured) return base + 1.0;
  if (outcome == Outcome::kStrong) return base + 10.0;
  return base;
}

// Scores the nodes in order. Each node passes its score on to its right
// neighbours (every one has a higher number), so a node's best predecessor is
// known when its own turn comes; on equal scores the lower-numbered
// predecessor keeps its place. The nodes the lattice kept from the one before
// keep their scores (a node's score depends only on the nodes before it):
// only their passes to the new nodes are made again.
int32_t Viterbi_QX(KorTaggerStruct* record) {
  KorTaggerStruct& r = *record;
  const int32_t first_new = std::clamp(r.first_new_node, 0, r.node_count);
  for (int32_t n = first_new; n < r.node_count; ++n) {
    r.nodes[n].best = -1;
    r.nodes[n].score = 0.0;
    r.nodes[n].reached = n == 0;
  }
  for (int32_t p = 0; p < r.node_count; ++p) {
    if (!r.nodes[p].reached) continue;
    for (int32_t k = 0; r.nodes[p].right[k] >= 0; ++k) {
      const int32_t c = r.nodes[p].right[k];
      if (c <= p || c >= r.node_count || c < first_new) continue;
      LatticeNode& node = r.nodes[c];
      const double score = r.nodes[p].score + TransitionValue(r, p, c) + node.prob;
      if (!node.reached || score > node.score) {
        node.reached = true;
        node.score = score;
        node.best = p;
      }
    }
  }
  return r.node_count > 0 ? r.nodes[r.node_count - 1].best : -1;
}

}  // namespace qx::kor
