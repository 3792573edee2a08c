// The word rules of homograph resolution: about forty frequent homographs
// ("close", "live", "record", "minute", "object", ...) read from their neighbours
// before the common rules and the homograph tree are consulted.
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/homograph.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/tagger.h"
#include "lang/eng/analysis/word_class.h"
#include "lang/eng/analysis/word_lists.h"
#include "lang/eng/analysis/word_match.h"
#include "lang/eng/analysis/word_rules.h"
#include "lang/eng/analysis/word_tests.h"
#include "lang/eng/preprocess/table_search.h"

namespace qx::eng {

// One homograph node with its neighbours; a neighbour outside the sentence
// is null and makes every test on it false.
class Rules {
 public:
  Rules(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
        const HandleClusters* clusters)
      : destination_(destination), nodes_(nodes), count_(count), i_(index), clusters_(clusters) {}

  const char* word() const { return nodes_[i_].text; }
  int32_t i() const { return i_; }
  bool last() const { return i_ == count_ - 1; }
  const char* at(int32_t offset) const {
    const int32_t k = i_ + offset;
    return k >= 0 && k < count_ ? nodes_[k].text : nullptr;
  }
  const char* prev() const { return at(-1); }
  const char* prev2() const { return at(-2); }
  const char* next() const { return at(1); }
  const char* next2() const { return at(2); }
  const char* next3() const { return at(3); }

  static bool Is(const char* text, const char* word) { return word_match::Is(text, word); }
  static bool IsAnyOf(const char* text, std::initializer_list<const char*> words) {
    return word_match::IsAnyOf(text, words);
  }
  static bool In(const char* text, const char* const* table, int32_t count) {
    return word_match::InList(table, count, text);
  }
  static bool IsMark(const char* text) { return IsAnyOf(text, {".", ",", "!", "?"}); }
  static bool BeginsUpper(const char* text) { return text != nullptr && EtaIsUpper(text[0]); }
  static bool BeginsLower(const char* text) { return text != nullptr && EtaIsLower(text[0]); }
  static bool InBe(const char* text) { return In(text, ETA_BE_VERB_TBL, ETA_BE_VERB_TBLLEN); }

  // The common rules decide.
  int32_t Common() const { return AdjustCommonRule4Poly(destination_, nodes_, count_, i_, clusters_); }
  // The reading of the handle's homograph group when the node has it, else
  // the common rules.
  int32_t To(uint8_t handle) const {
    const int32_t k = SearchHandleCluster(clusters_, handle);
    if (k < 0 || k >= kEtaNodeProns) return Common();
    EtaCopy(destination_, kEtaPronSize, PronView(nodes_[i_].prons[k]));
    return 1;
  }
  int32_t ReadA() const { return EstimatePron4A(destination_, nodes_, count_, i_); }
  const EtaMorphNode* nodes() const { return nodes_; }
  int32_t count() const { return count_; }

 private:
  uint8_t* destination_;
  const EtaMorphNode* nodes_;
  int32_t count_;
  int32_t i_;
  const HandleClusters* clusters_;
};

namespace {

// The surname particle after which "Laden" is a proper noun.
constexpr const char* kSurnameParticle = "bin";

// Whether the word is the plural one of a pair ("lives" of "live").
bool Plural(const Rules& r) { return EtaLower(r.word()[std::strlen(r.word()) - 1]) == 's'; }

int32_t RuleA(const Rules& r) { return r.ReadA(); }

int32_t RuleAnti(const Rules& r) {
  return r.To(Rules::In(r.next(), ETA_WC_CONJ_TBL, ETA_WC_CONJ_TBLLEN) ? kPosJJ : kPosNN);
}

int32_t RuleCan(const Rules& r) {
  if (Rules::Is(r.prev(), "steel")) return r.To(kPosNN);
  if (Rules::Is(r.next(), "be")) return r.To(kPosMD);
  if (Rules::In(r.prev(), ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
      Rules::In(r.prev(), ETA_WC_FUNCTION_TBL, ETA_WC_FUNCTION_TBLLEN)) {
    return r.To(kPosNN);
  }
  if (Rules::In(r.next(), ETA_WC_FUNCTION_TBL, ETA_WC_FUNCTION_TBLLEN) || Rules::IsMark(r.next())) return r.To(kPosNN);
  if (r.next() == nullptr) return r.To(kPosNN);
  return r.To(kPosMD);
}

int32_t RuleClose(const Rules& r) {
  if (Rules::IsAnyOf(r.prev(), {"I", "you", "we", "they"})) return r.To(kPosVB);
  if (Rules::Is(r.prev(), "feel")) return r.To(kPosJJ);
  if (Rules::IsAnyOf(r.prev(), {"fisherman", "fishermans"})) return r.To(kPosNN);
  if (Rules::Is(r.prev2(), "to") && Rules::Is(r.prev(), "a")) return r.To(kPosVB);
  if (Rules::IsAnyOf(r.next(), {"by", "on", "to", "upon", "call", "calls"})) return r.To(kPosJJ);
  if ((Rules::Is(r.next(), "at") && Rules::Is(r.next2(), "hand")) ||
      (Rules::Is(r.next(), "in") && Rules::Is(r.next2(), "with"))) {
    return r.To(kPosJJ);
  }
  if (Rules::IsAnyOf(r.next(), {"in", "up"})) return r.To(kPosVB);
  if (r.next2() == nullptr) return r.Common();
  if (Rules::Is(r.next(), "it") && Rules::Is(r.next2(), "up")) return r.To(kPosVB);
  if (Rules::Is(r.next(), "down") && Rules::Is(r.next2(), "on")) return r.To(kPosVB);
  return r.Common();
}

int32_t RuleCloser(const Rules& r) {
  if (Rules::IsAnyOf(r.next(), {"than", "by", "on", "to", "upon", "call", "calls", "look", "looks"}) ||
      (r.next() != nullptr && GetWordSurfaceForm(r.next()) == 2)) {
    return r.To(kPosJJR);
  }
  if ((Rules::Is(r.next(), "at") && Rules::Is(r.next2(), "hand")) ||
      (Rules::Is(r.next(), "in") && Rules::Is(r.next2(), "with"))) {
    return r.To(kPosJJR);
  }
  return r.Common();
}

int32_t RuleConflicts(const Rules& r) { return Rules::Is(r.next(), "with") ? r.To(kPosVBZ) : r.Common(); }

int32_t RuleContest(const Rules& r) {
  return Rules::InBe(r.next()) ? r.To(Plural(r) ? kPosNNS : kPosNN) : r.Common();
}

int32_t RuleConverts(const Rules& r) {
  if (Rules::Is(r.next(), "from")) return r.To(kPosNNS);
  if (r.i() == 0) return r.To(kPosVBZ);
  if (Rules::IsAnyOf(r.prev(), {"the", "a"})) return r.To(kPosNNS);
  return r.To(kPosVBZ);
}

int32_t RuleDe(const Rules& r) {
  if (Rules::BeginsUpper(r.prev()) || Rules::BeginsUpper(r.next())) return r.To(kPosFW);
  return r.Common();
}

// "does" is the plural of "doe" only after a number above one or a
// determiner ("two does", "the does"); anywhere else the verb ("what this
// option does", "what one does").
int32_t RuleDoes(const Rules& r) {
  const char* prev = r.prev();
  const bool counted = prev != nullptr && (Rules::In(prev, ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN) ||
                                           Rules::In(prev, ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
                                           (prev[0] >= '0' && prev[0] <= '9'));
  if (counted && !Rules::IsAnyOf(prev, {"one", "1"}) && !Rules::Is(r.next(), "not")) return r.Common();
  return r.To(kPosVBZ);
}

int32_t RuleDogged(const Rules& r) {
  const int32_t found = ETA_BinSearchTable(r.nodes(), r.i(), r.count(), 'L', 3, ETA_HAVE_TBL, ETA_HAVE_TBLLEN, 'I');
  if (found < 0) return r.To(kPosJJ);
  if (r.i() >= 1 && found >= 1 &&
      (Rules::In(r.prev(), ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) || Rules::Is(r.prev(), "that"))) {
    return r.To(kPosJJ);
  }
  return r.To(kPosVBN);
}

int32_t RuleDove(const Rules& r) { return Rules::Is(r.next(), "into") ? r.To(kPosVBD) : r.Common(); }
int32_t RuleElaborate(const Rules& r) { return Rules::Is(r.next(), "on") ? r.To(kPosVB) : r.Common(); }

int32_t RuleHouse(const Rules& r) {
  if (Rules::BeginsUpper(r.prev()) || Rules::BeginsUpper(r.next())) return r.To(kPosNN);
  if (r.i() >= 1 && r.next() == nullptr) return r.Common();
  if (r.word()[0] == 'H' && Rules::IsAnyOf(r.prev(), {"the", "a"}) && Rules::BeginsLower(r.next())) {
    return r.To(kPosNN);
  }
  if (r.next() == nullptr) return r.Common();
  if (Rules::IsAnyOf(r.next(), {"arrest", "number", "numbers"})) return r.To(kPosNN);
  return r.Common();
}

// Whether the word opens a determiner's phrase: an article, a possessive.
bool DeterminerLike(const char* word) {
  return Rules::In(word, ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
         Rules::In(word, ETA_WC_POSSESS_TBL, ETA_WC_POSSESS_TBLLEN);
}

int32_t RuleImport(const Rules& r) {
  if (Rules::Is(r.prev(), "export") || Rules::Is(r.next(), "bank")) return r.To(kPosNN);
  // The imperative opening a description, or after its bracketed label
  // ("(ALPHA) import Cloud Firestore documents"), before its object.
  const bool label = r.i() == 1 && r.prev() != nullptr && std::strlen(r.prev()) >= 2 && IsAllAlphaUpper(r.prev()) != 0;
  const bool opening = r.i() == 0 || label || Rules::IsAnyOf(r.prev(), {")", "]", ":"});
  if (opening && (DeterminerLike(r.next()) || Rules::BeginsUpper(r.next()))) return r.To(kPosVB);
  if (r.i() == 0) return r.Common();
  if (Rules::IsAnyOf(r.prev(), {"the", "an"})) return r.To(kPosNN);
  return r.Common();
}

int32_t RuleIncrease(const Rules& r) {
  if (Rules::IsAnyOf(r.prev(), {"an", "the"}) || Rules::InBe(r.next())) return r.To(Plural(r) ? kPosNNS : kPosNN);
  return r.Common();
}

int32_t RuleInterstate(const Rules& r) {
  return Rules::BeginsUpper(r.word()) && Rules::BeginsUpper(r.next()) ? r.To(kPosJJ) : r.Common();
}

int32_t RuleInterstates(const Rules& r) { return Rules::Is(r.next(), "to") ? r.To(kPosVBZ) : r.Common(); }

// Verbs after which an adjective says how the subject is ("she seemed
// content", "it looks invalid").
bool LinkingVerb(const char* word) {
  return Rules::InBe(word) ||
         Rules::IsAnyOf(word, {"seem", "seems", "seemed", "look", "looks", "looked", "feel", "feels", "felt", "remain",
                               "remains", "remained", "appear", "appears", "appeared", "become", "becomes", "became",
                               "stay", "stays", "stayed", "sound", "sounds", "sounded"});
}

// An adjective after a linking verb, or after one with "not" or a degree
// adverb between ("was not content", "seemed quite content").
bool AfterLinkingVerb(const Rules& r) {
  if (LinkingVerb(r.prev())) return true;
  return LinkingVerb(r.prev2()) && Rules::IsAnyOf(r.prev(), {"n't", "not", "quite", "perfectly", "fully", "entirely",
                                                             "reasonably", "fairly", "rather", "very", "so", "more",
                                                             "less", "still", "always", "never", "completely"});
}

// "content" is the adjective (happy) after a linking verb; the noun
// otherwise, as the common rules read it.
int32_t RuleContent(const Rules& r) { return AfterLinkingVerb(r) ? r.To(kPosJJ) : r.Common(); }

// "invalid" is the adjective after a linking verb and between a determiner
// and the noun it describes ("the invalid password"); the noun (a sick
// person) after "an" or "the" with no word of its own after.
int32_t RuleInvalid(const Rules& r) {
  if (AfterLinkingVerb(r)) return r.To(kPosJJ);
  const char* next = r.next();
  const bool noun_after = next != nullptr && EtaIsLetter(next[0]) && !LinkingVerb(next) &&
                          !Rules::In(next, ETA_WC_FUNCTION_TBL, ETA_WC_FUNCTION_TBLLEN) &&
                          !Rules::IsAnyOf(next, {"and", "or", "who", "whom", "whose", "which", "'s"});
  if (noun_after) return r.To(kPosJJ);
  return r.Common();
}

int32_t RuleJob(const Rules& r) {
  bool lower = true;
  for (const char* p = r.word(); *p != '\0'; ++p) lower = lower && EtaIsLower(*p);
  if (lower || Rules::Is(r.next(), "hunting")) return r.To(kPosNN);
  return r.Common();
}

int32_t RuleLaden(const Rules& r) {
  if (Rules::Is(r.next(), "'s") || Rules::Is(r.prev(), kSurnameParticle) ||
      (r.i() == 0 && Rules::BeginsUpper(r.word()))) {
    return r.To(kPosNNP);
  }
  return r.To(kPosJJ);
}

int32_t RuleLearned(const Rules& r) {
  if (r.last() || Rules::IsMark(r.next())) return r.To(kPosVBD);
  return r.Common();
}

int32_t RuleLied(const Rules& r) {
  if (Rules::BeginsUpper(r.prev()) && r.word()[0] == 'l') return r.To(kPosVBD);
  if (Rules::IsAnyOf(r.next(), {"about", "along", "around", "at", "back", "before", "behind", "by", "close", "down",
                                "in", "into", "off", "on", "out", "over", "to", "up", "with"})) {
    return r.To(kPosVBD);
  }
  if (Rules::In(r.prev(), ETA_AOF_TBL, ETA_AOF_TBLLEN)) return r.To(kPosVBD);
  if (Rules::IsAnyOf(r.prev(), {"have", "had", "been"})) return r.To(kPosVBN);
  return r.Common();
}

int32_t RuleLive(const Rules& r) {
  const bool lives = Plural(r);
  const uint8_t verb = lives ? kPosVBZ : kPosVB;
  const uint8_t adjective = lives ? kPosNNS : kPosJJ;
  if (lives && Rules::Is(r.next(), "on")) {
    if (r.i() == 0) return r.To(kPosVBZ);
    if (Rules::IsAnyOf(r.prev(), {"put", "lay"})) return r.To(kPosNNS);
    return r.To(kPosVBZ);
  }
  if (Rules::Is(r.next(), "on") && Rules::Is(r.next2(), "TV")) return r.To(adjective);
  if (Rules::IsAnyOf(r.next(), {"at", "by", "down", "for", "in", "near", "off", "on", "out", "through", "to",
                                "together", "up", "upon", "with"})) {
    return r.To(verb);
  }
  if ((Rules::Is(r.next(), "it") && Rules::Is(r.next2(), "up")) ||
      (Rules::Is(r.next(), "up") && Rules::Is(r.next2(), "to")) ||
      (Rules::Is(r.next(), "to") && r.next2() != nullptr && std::strlen(r.next2()) > 4 &&
       EtaEndsWithI(r.next2(), "self"))) {
    return r.To(verb);
  }
  if (r.next() != nullptr && GetWordSurfaceForm(r.next()) == 4) return r.To(verb);
  if (Rules::Is(r.prev2(), "Dorrin") && Rules::Is(r.prev(), "King")) return r.To(adjective);
  if (r.i() == 0) return r.Common();
  if (Rules::IsAnyOf(r.prev(), {"Window", "Windows", "xbox"}) || Rules::IsAnyOf(r.prev(), {"the", "a"})) {
    return r.To(adjective);
  }
  return r.Common();
}

int32_t RuleMinute(const Rules& r) {
  if (Rules::Is(r.next(), "amount")) return r.To(kPosJJ);
  if (Rules::IsAnyOf(r.prev(), {"the", "a"})) return r.To(kPosNN);
  if (Rules::Is(r.next(), "by") && Rules::Is(r.next2(), "minute")) return r.To(kPosNN);
  if (Rules::Is(r.prev(), "by") && Rules::Is(r.prev2(), "minute")) return r.To(kPosNN);
  return r.Common();
}

int32_t RuleMouth(const Rules& r) {
  if ((Rules::Is(r.next(), "to") && Rules::Is(r.next2(), "mouth")) ||
      (Rules::Is(r.prev(), "to") && Rules::Is(r.prev2(), "mouth"))) {
    return r.To(kPosNN);
  }
  return r.Common();
}

// "object" as a noun after a determiner, a possessive or a demonstrative
// ("that object"), as a verb after a subject pronoun or before "to".
int32_t RuleObject(const Rules& r) {
  const uint8_t noun = Plural(r) ? kPosNNS : kPosNN;
  const uint8_t verb = Plural(r) ? kPosVBZ : kPosVB;
  if (Rules::In(r.prev(), ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN)) return r.To(verb);
  if (Rules::In(r.prev(), ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
      Rules::In(r.prev(), ETA_WC_POSSESS_TBL, ETA_WC_POSSESS_TBLLEN) ||
      (Rules::Is(r.prev(), "that") && !Rules::Is(r.next(), "to"))) {
    return r.To(noun);
  }
  if (Rules::Is(r.next(), "to")) {
    // After a noun in the singular it is that noun's object ("a request
    // object to the module"); after a subject, an adverb or a helping verb
    // the verb ("residents object to", "they strongly object to").
    const char* prev = r.prev();
    const size_t length = prev != nullptr ? std::strlen(prev) : 0;
    const bool noun_before = length >= 3 && Rules::BeginsLower(prev) && EtaLower(prev[length - 1]) != 's' &&
                             !EtaEndsWithI(prev, "ly") && !Plural(r) &&
                             !Rules::IsAnyOf(prev, {"will", "would", "can", "could", "may", "might", "shall",
                                                    "should", "must", "not", "did", "don't", "didn't", "won't",
                                                    "also", "still", "often", "never", "always", "and", "or",
                                                    "who", "which", "that", "then", "now", "why", "but"});
    return r.To(noun_before ? noun : verb);
  }
  return r.Common();
}

int32_t RuleNumber(const Rules& r) {
  if (Rules::IsAnyOf(r.prev(), {"less", "more"}) || Rules::Is(r.next(), "with")) return r.To(kPosJJR);
  return r.To(kPosNN);
}

int32_t RulePerfect(const Rules& r) { return Rules::IsMark(r.next()) ? r.To(kPosJJ) : r.Common(); }
int32_t RulePolish(const Rules& r) { return Rules::Is(r.next(), "jewish") ? r.To(kPosJJ) : r.Common(); }

int32_t RulePresent(const Rules& r) {
  return r.next3() != nullptr && Rules::Is(r.next2(), "to") ? r.To(kPosVB) : r.Common();
}

// "read" before "by" after a noun is the participle of a passive ("the
// bytes read by the application"); after a subject pronoun, "to" or a
// helping verb the common rules decide ("I read by candlelight").
int32_t RuleRead(const Rules& r) {
  // Joined by "and" to a verb in the past ("the super-user read it, and
  // deleted it"), it is the past too.
  for (int32_t k = 1; k <= 4; ++k) {
    if (Rules::Is(r.at(k), "and")) {
      const char* verb = r.at(k + 1);
      if (verb != nullptr && std::strlen(verb) > 4 && Rules::BeginsLower(verb) && EtaEndsWithI(verb, "ed")) {
        return r.To(kPosVBD);
      }
      break;
    }
  }
  const char* prev = r.prev();
  if (!Rules::Is(r.next(), "by") || prev == nullptr || !EtaIsLetter(prev[0]) || EtaEndsWithI(prev, "ly") ||
      Rules::In(prev, ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN) ||
      Rules::IsAnyOf(prev, {"to", "will", "would", "can", "could", "may", "might", "shall", "should", "must", "do",
                            "does", "don't", "not", "never", "always", "often", "and", "or", "please", "also"})) {
    return r.Common();
  }
  return r.To(kPosVBN);
}

// "Reading" with its capital inside a sentence is the town ("the train
// stops at Reading"); at the start, or in small letters, the verb's form.
int32_t RuleReading(const Rules& r) {
  if (Rules::Is(r.prev(), "brain")) return r.To(kPosNN);
  const char* prev = r.prev();
  if (r.word()[0] == 'R' && prev != nullptr && EtaIsLetter(prev[0]) && !Rules::BeginsUpper(r.next())) {
    return r.To(kPosNNP);
  }
  return r.Common();
}

int32_t RuleRecord(const Rules& r) {
  const uint8_t noun = Plural(r) ? kPosNNS : kPosNN;
  if (Rules::In(r.prev(), ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN)) return r.To(kPosVB);
  if (Rules::In(r.prev(), ETA_WC_NUMBER_TBL, ETA_WC_NUMBER_TBLLEN)) return r.To(noun);
  if (Rules::IsAnyOf(r.next(), {"in", "with"})) return r.To(noun);
  return r.Common();
}

int32_t RuleRefuse(const Rules& r) {
  return Rules::Is(r.next(), "to") ? r.To(Plural(r) ? kPosVBZ : kPosVB) : r.Common();
}

int32_t RuleResume(const Rules& r) {
  if (r.i() >= 2 && Rules::IsMark(r.next()) && !Rules::InBe(r.prev()) &&
      Rules::In(r.prev2(), ETA_WC_WH_CONJ_TBL, ETA_WC_WH_CONJ_TBLLEN)) {
    return r.To(Plural(r) ? kPosVBZ : kPosVB);
  }
  return r.Common();
}

int32_t RuleSeparate(const Rules& r) {
  const uint8_t verb = Plural(r) ? kPosVBZ : kPosVB;
  if (Rules::InBe(r.prev())) return r.To(kPosJJ);
  if (Rules::IsAnyOf(r.next(), {"from", "into", "out", "up"})) return r.To(verb);
  if (Rules::IsAnyOf(r.next2(), {"from", "into", "and"})) return r.To(verb);
  return r.Common();
}

int32_t RuleSubject(const Rules& r) {
  if (!Rules::Is(r.next(), "to")) return r.Common();
  if (Rules::InBe(r.prev())) return r.To(kPosJJ);
  if (Rules::InBe(r.prev2()) && Rules::IsAnyOf(r.prev(), {"n't", "not"})) return r.To(kPosJJ);
  return r.To(kPosVB);
}

int32_t RuleSupply(const Rules& r) { return Rules::InBe(r.next()) ? r.To(kPosNN) : r.Common(); }

int32_t RuleTransform(const Rules& r) {
  if (Rules::Is(r.next2(), "into") || Rules::Is(r.next3(), "into")) return r.To(Plural(r) ? kPosVBZ : kPosVB);
  return r.Common();
}

// "use" is the verb after "still", and between a plural subject and its
// object ("Older PCs use the classic scheme"); the common rules else.
int32_t RuleUse(const Rules& r) {
  if (Rules::Is(r.prev(), "still")) return r.To(kPosVB);
  const char* prev = r.prev();
  const size_t length = prev != nullptr ? std::strlen(prev) : 0;
  // A plural in small letters, or the plural of capitals ("PCs", "PC's").
  const bool capitals = length >= 4 && prev[length - 2] == '\'' && EtaIsUpper(prev[length - 3]);
  const bool plural_before = length >= 3 && prev[length - 1] == 's' && prev[length - 2] != 's' &&
                             (prev[length - 2] != '\'' || capitals) && EtaIsLetter(prev[0]) &&
                             !Rules::IsAnyOf(prev, {"its", "this", "his", "has", "was", "is", "as", "us", "thus",
                                                    "plus", "less", "yes", "does"});
  const bool capitals_apart = Rules::Is(prev, "'s") && r.prev2() != nullptr && IsAllAlphaUpper(r.prev2()) != 0;
  if (Rules::Is(r.word(), "use") && (plural_before || capitals_apart) && DeterminerLike(r.next())) {
    return r.To(kPosVB);
  }
  return r.Common();
}

// "tear" before "in" or "on" is a rip ("a tear in the fabric"), unless an
// eye is near ("a tear in her eye"); so is the one of "wear and tear".
int32_t RuleTear(const Rules& r) {
  const bool eye = Rules::IsAnyOf(r.next2(), {"eye", "eyes"}) || Rules::IsAnyOf(r.next3(), {"eye", "eyes"}) ||
                   Rules::IsAnyOf(r.at(4), {"eye", "eyes"});
  if ((Rules::IsAnyOf(r.next(), {"in", "on"}) && !eye) || (Rules::Is(r.prev(), "and") && Rules::Is(r.prev2(), "wear"))) {
    return r.To(kPosVB);
  }
  return r.Common();
}

int32_t RuleWind(const Rules& r) {
  return Rules::IsAnyOf(r.next(), {"up", "down", "through"}) ? r.To(kPosVB) : r.Common();
}

// "wound" is the past of "wind" before a particle and after a subject
// pronoun of the third person singular ("he wound the clock"); after "I",
// "we", "they" or "you" it may be "wound" (injure) in the present.
int32_t RuleWound(const Rules& r) {
  if (Rules::IsAnyOf(r.next(), {"up", "down", "through"})) return r.To(kPosVBD);
  if (Rules::In(r.prev(), ETA_WC_SUBJECTIVE_PRONOUN_TBL, ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN) &&
      !Rules::IsAnyOf(r.prev(), {"i", "we", "they", "you"})) {
    return r.To(kPosVBD);
  }
  // After a noun subject and before its object's determiner it is the past
  // too ("the nurse wound a bandage round his arm"); a determiner or a word
  // of wounds before it keeps the noun ("a deep wound the doctor closed"),
  // "to" or a helping verb the present of "wound" (injure).
  const bool object = Rules::In(r.next(), ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) ||
                      Rules::IsAnyOf(r.next(), {"his", "her", "its", "their", "my", "your", "our"});
  const bool noun_before = r.prev() != nullptr && EtaIsLetter(r.prev()[0]) &&
                           !Rules::In(r.prev(), ETA_WC_DETERMINER_TBL, ETA_WC_DETERMINER_TBLLEN) &&
                           !Rules::IsAnyOf(r.prev(), {"his", "her", "its", "their", "my", "your", "our", "deep",
                                                      "open", "fatal", "serious", "gaping", "gunshot", "stab",
                                                      "bullet", "knife", "head", "chest", "flesh", "minor", "old",
                                                      "fresh", "small", "exit", "entry", "puncture", "war"}) &&
                           !Rules::IsAnyOf(r.prev(), {"to", "will", "would", "can", "could", "may", "might", "shall",
                                                      "should", "must", "not", "do", "does", "did", "don't",
                                                      "doesn't", "didn't", "cannot", "can't", "won't"});
  if (object && noun_before) return r.To(kPosVBD);
  return r.Common();
}

}  // namespace

// The words with rules of their own, sorted case-insensitively for the search.
const WordRule ETA_WORD_RULE_TBL[] = {
    {"a", RuleA},
    {"anti", RuleAnti},
    {"can", RuleCan},
    {"close", RuleClose},
    {"closer", RuleCloser},
    {"conflicts", RuleConflicts},
    {"content", RuleContent},
    {"contest", RuleContest},
    {"contests", RuleContest},
    {"converts", RuleConverts},
    {"de", RuleDe},
    {"does", RuleDoes},
    {"dogged", RuleDogged},
    {"dove", RuleDove},
    {"elaborate", RuleElaborate},
    {"house", RuleHouse},
    {"import", RuleImport},
    {"increase", RuleIncrease},
    {"increases", RuleIncrease},
    {"interstate", RuleInterstate},
    {"interstates", RuleInterstates},
    {"invalid", RuleInvalid},
    {"job", RuleJob},
    {"laden", RuleLaden},
    {"learned", RuleLearned},
    {"lied", RuleLied},
    {"live", RuleLive},
    {"lives", RuleLive},
    {"minute", RuleMinute},
    {"mouth", RuleMouth},
    {"number", RuleNumber},
    {"object", RuleObject},
    {"objects", RuleObject},
    {"perfect", RulePerfect},
    {"polish", RulePolish},
    {"present", RulePresent},
    {"read", RuleRead},
    {"reading", RuleReading},
    {"record", RuleRecord},
    {"records", RuleRecord},
    {"refuse", RuleRefuse},
    {"refuses", RuleRefuse},
    {"resume", RuleResume},
    {"resumes", RuleResume},
    {"separate", RuleSeparate},
    {"separates", RuleSeparate},
    {"subject", RuleSubject},
    {"supply", RuleSupply},
    {"tear", RuleTear},
    {"transform", RuleTransform},
    {"transforms", RuleTransform},
    {"use", RuleUse},
    {"wind", RuleWind},
    {"wound", RuleWound},
};
const int32_t ETA_WORD_RULE_TBLLEN = static_cast<int32_t>(std::size(ETA_WORD_RULE_TBL));

int32_t EstimatePron4ExceptiveWord(uint8_t* destination, const EtaMorphNode* nodes, int32_t count, int32_t index,
                                   const HandleClusters* clusters) {
  const Rules rules(destination, nodes, count, index, clusters);
  const char* word = nodes[index].text;
  const EnglishPhoneInventory& phones = EnglishPhones();
  for (int32_t i = 0; i < phones.words_without_rule_count; ++i) {
    if (zr_strcasecmp(phones.words_without_rule[i], word) == 0) return rules.Common();
  }
  int32_t lo = 0;
  int32_t hi = ETA_WORD_RULE_TBLLEN - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t diff = zr_strcasecmp(ETA_WORD_RULE_TBL[mid].word, word);
    if (diff == 0) return ETA_WORD_RULE_TBL[mid].rule(rules);
    if (diff < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return rules.Common();
}

}  // namespace qx::eng
