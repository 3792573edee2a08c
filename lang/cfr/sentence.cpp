// The French sentence records and their reach from the call record.
#include "lang/cfr/sentence.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/api/call_stages.h"
#include "core/runtime/zr_clib.h"
#include "lang/cfr/analysis/letter_fold.h"
#include "lang/cfr/analysis/tagger.h"

namespace qx::cfr {

// Carries the French preprocessor's words over to the core's records and to the French sentence
// beside them. Extraction runs the core's stage and then notes where the sentence began; the
// reader, the tag step and the French field step each walk the same preprocessor words, and the
// tag step also picks the sentence type from the question words. The shared state is the two
// records hung on the call as untyped pointers, reached by the casts here. The tag and field steps
// stop at the smaller of the two word counts, so the core's count must be set before either runs.
CfrSentence* CfrSentenceOf(VariableTIB* call) {
  return call != nullptr ? static_cast<CfrSentence*>(call->language_sentence) : nullptr;
}

CFrTPPSent* CfrPreprocessorOf(VariableTIB* call) {
  return call != nullptr ? static_cast<CFrTPPSent*>(call->preprocessor) : nullptr;
}

uint8_t CapitalFlag(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  const auto c = static_cast<uint8_t>(text[0]);
  // The table index is shifted by 128, so 'A' (65) reads entry 193. Bytes from 0x80 up are classed
  // by the French letter table instead.
  if (c < 0x80) return (zr_chartype_table[c + 128] & ZR_CT_UPPER) != 0 ? 1 : 0;
  return (HighAsciiClass(c) & kHighCapital) != 0 ? 1 : 0;
}

namespace {

// A word in lower case, at most 15 bytes: the words compared are shorter.
std::string Lower(const char* text) {
  // The longest word in the lists has 10 bytes. A null result becomes an empty string, which
  // matches none of them.
  char lower[16] = {};
  return ToAllLower(lower, sizeof lower, text) != nullptr ? std::string(lower) : std::string();
}

// Compares whole words byte for byte, so the caller must pass lower case.
bool OneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The words that ask what, who, where, when, how, why, how much or which.
bool IsQuestionWord(std::string_view w) {
  // Accented letters are single Windows-1252 bytes, \xF9 being the last letter of "où". The prefix
  // test catches elided forms such as "qu'est-ce".
  return OneOf(w, {"qui", "que", "quoi", "o\xF9", "quand", "comment", "pourquoi", "combien", "quel", "quelle", "quels",
                   "quelles", "lequel", "laquelle", "lesquels", "lesquelles"}) ||
         w.starts_with("qu'");
}

// The ones that also ask at the end of a question ("Tu vas o\xF9 ?").
bool AsksAtTheEnd(std::string_view w) {
  return OneOf(w, {"qui", "quoi", "o\xF9", "quand", "comment", "pourquoi", "combien"});
}

bool IsPreposition(std::string_view w) {
  return OneOf(w, {"\xE0", "de", "d'", "pour", "avec", "par", "en", "chez", "sur", "dans", "depuis", "vers", "sans"});
}

}  // namespace

bool AsksWhQuestion(const CFrTPPSent& tpp, int words) {
  const int n = std::min<int>(words, std::clamp<int>(tpp.word_count, 0, kCfrMaxWords));
  if (n == 0) return false;
  // Asked first, after a preposition ("\xC0 quelle heure"), or at the end.
  const int first = n > 1 && IsPreposition(Lower(tpp.words[0].text)) ? 1 : 0;
  // In "Avec qui viens-tu ?" first is 1 and "qui" decides. A lone preposition keeps first at 0, so
  // the index stays below n.
  if (IsQuestionWord(Lower(tpp.words[first].text))) return true;
  if (n > 1 && AsksAtTheEnd(Lower(tpp.words[n - 1].text))) return true;
  // "quel" asks wherever it stands ("Tu as vu quel film ?").
  for (int w = 0; w < n; ++w) {
    if (OneOf(Lower(tpp.words[w].text), {"quel", "quelle", "quels", "quelles"})) return true;
  }
  return false;
}

int32_t ExtractSentence(FixedTIB* voice, VariableTIB* call) {
  const int32_t next = ExtractSentenceStage(voice, call);
  CfrSentence* french = CfrSentenceOf(call);
  const CFrTPPSent* tpp = CfrPreprocessorOf(call);
  if (french != nullptr && tpp != nullptr && next >= 0 && tpp->word_count > 0) {
    // The position after the sentence, less what it consumed, is where reading began: next 40,
    // consumed 25 and a first word at 2 give 17.
    french->text_start = std::max<int32_t>(0, next - static_cast<int32_t>(tpp->consumed) +
                                                  static_cast<int32_t>(tpp->words[0].start));
  }
  return next;
}

int32_t ReadCfrSentence(const void* preprocessor, PreprocessedSentence* sentence) {
  const auto* tpp = static_cast<const CFrTPPSent*>(preprocessor);
  *sentence = PreprocessedSentence{};
  // The sentence was already reset, so a null record reads as an empty sentence and still
  // succeeds.
  if (tpp == nullptr) return 1;
  // The clamp keeps the loop inside the core's array, and a negative count becomes 0.
  sentence->word_count = std::clamp<int32_t>(tpp->word_count, 0, kMaxPreprocessedWords);
  sentence->consumed = tpp->consumed;
  for (int w = 0; w < sentence->word_count; ++w) {
    const CFrTPPWord& from = tpp->words[w];
    PreprocessedWord& to = sentence->words[w];
    to.start = from.start;
    to.end = from.end;
    to.sayas_pause = from.pause;
    to.analyser_flags = from.pron_source;
    to.class_letter1 = static_cast<uint8_t>(from.class1);
    to.pos_class = from.dict_class2;
    to.word_list_index = from.word_list_class;
    to.category = static_cast<int32_t>(from.category);
    to.boundary = static_cast<int32_t>(from.boundary);
    to.text = from.text;
    to.pronunciation = from.pron;
  }
  return 1;
}

int32_t GetPOSTagFromTP_ZR(SynthSentence* sentence, const void* preprocessor) {
  const auto* tpp = static_cast<const CFrTPPSent*>(preprocessor);
  if (sentence == nullptr || tpp == nullptr) return 0;
  const int n = std::min<int>(SentenceWordCount(*sentence), std::clamp<int>(tpp->word_count, 0, kCfrMaxWords));
  if (n == 0) return 0;
  for (int w = 0; w < n; ++w) {
    const CFrTPPWord& from = tpp->words[w];
    SynthWord& word = sentence->words[w];
    word.text = from.text;
    word.pronunciation = from.pron;
    word.boundary = static_cast<uint16_t>(from.boundary & 0xFFFF);
    word.category = static_cast<uint8_t>(from.category);
    word.class_letter1 = static_cast<uint8_t>(from.class1);
    word.pos_class = from.dict_class2;
    word.word_list_index = from.word_list_class;
    // The mark needs an emotion array, a slot for this word and a value other than -1.
    // Compute_TargetCost then drops its 1000 penalty on kDataFileKindExp units.
    word.emotion_mark =
        sentence->emotion != nullptr && w < kWordProsodySlots && sentence->emotion[w] != -1 ? kWordEmotionMark : 0;
  }
  // A question that asks for something (WH) is spoken as the core's WH
  // questions are, ending as a statement does.
  const uint32_t last = tpp->words[n - 1].boundary;
  const bool question = last == kBoundaryQuestion;
  // "Tu viens ?" gives the yes/no type, while "Tu viens quand ?" and "Viens !" both give the
  // exclamation type. Only the last word's boundary counts.
  sentence->type = question && !AsksWhQuestion(*tpp, n) ? kSentenceYesNoQuestion
                   : question || last == kBoundaryExclamation ? kSentenceExclamation
                                                              : kSentenceStatement;
  return 1;
}

void FillWordInfo(VariableTIB* call) {
  CfrSentence* french = CfrSentenceOf(call);
  const CFrTPPSent* tpp = CfrPreprocessorOf(call);
  if (french == nullptr || tpp == nullptr || call->sentence == nullptr) return;
  const int n = std::min<int>(SentenceWordCount(*call->sentence), std::clamp<int>(tpp->word_count, 0, kCfrMaxWords));
  for (int w = 0; w < n; ++w) {
    const CFrTPPWord& from = tpp->words[w];
    CfrWordInfo& info = french->words[w];
    // This also clears break_score, so the break step must write its scores after this loop.
    info = CfrWordInfo{};
    // A pointer into the preprocessor word, not a copy: it holds only while that record is left
    // unchanged.
    info.pre_liaison = from.pre_liaison_pron;
    info.liaison_phone = from.liaison_phone;
    info.reserved2 = from.reserved2;
    info.pron_source = from.pron_source;
    info.pause = from.pause;
    info.english = from.english;
    info.english_word = from.english_word;
    info.dict_class2 = from.dict_class2;
    info.capital = CapitalFlag(from.text);
  }
}

}  // namespace qx::cfr
