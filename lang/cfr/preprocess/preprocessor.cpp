#include "lang/cfr/preprocess/preprocessor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/cfr/analysis/tagger.h"
#include "lang/cfr/preprocess/abbreviations.h"
#include "lang/cfr/preprocess/currency_reader.h"
#include "lang/cfr/preprocess/date_reader.h"
#include "lang/cfr/preprocess/expression_reader.h"
#include "lang/cfr/preprocess/fraction_reader.h"
#include "lang/cfr/preprocess/french_words.h"
#include "lang/cfr/preprocess/measure_reader.h"
#include "lang/cfr/preprocess/number_reading.h"
#include "lang/cfr/preprocess/operator_reader.h"
#include "lang/cfr/preprocess/sayas_reader.h"
#include "lang/cfr/preprocess/sentence_end.h"
#include "lang/cfr/preprocess/telephone_reader.h"
#include "lang/cfr/preprocess/time_reader.h"
#include "lang/cfr/preprocess/tpp_record.h"
#include "lang/cfr/preprocess/url_reader.h"
#include "lang/cfr/preprocess/user_dict.h"

namespace qx::cfr {

namespace {

using Recogniser = int32_t (*)(CFrTPPSent*, CFrTPPToken*, const char*, uint32_t);

// The entity recognisers tried after the say-as and URL readers, in order;
// the first that answers (>= 0) decides.
constexpr Recogniser kEntityChain[] = {
    &CFrTPP_IsDottedCapitals, &CFrTPP_IsHexNumber, &CFrTPP_IsPostalCode, &CFrTPP_IsDate,       &CFrTPP_IsTime,       &CFrTPP_IsCharacterCode, &CFrTPP_IsCurrency,
    &CFrTPP_IsTelephone,  &CFrTPP_IsSocialSecurity, &CFrTPP_IsMeasure, &CFrTPP_IsFraction,  &CFrTPP_IsExpression,
    &CFrTPP_IsOperator,   &CFrTPP_IsNumber,     &CFrTPP_IsSymbol,     &CFrTPP_IsAbbreviation,
    &CFrTPP_IsFrench,
};

// The chain's state over one sentence.
class Chain {
 public:
  Chain(CFrTPPSent* record, const char* text) : r_(record), text_(text) {}

  int32_t Run() {
    for (;;) {
      const Step step = One();
      if (step == Step::kFinish) break;
    }
    return r_->word_count >= 1 ? 1 : -1;
  }

 private:
  enum class Step { kNext, kFinish };

  // Drops what a recogniser wrote after the kept words.
  void Restore() {
    r_->word_count = saved_;
    if (saved_ > 0) r_->consumed = r_->words[saved_ - 1].end;
    if (saved_ <= kCfrMaxWords - 1) ClearWord(r_, saved_);
  }

  // Ends the sentence before word M, whose words the next call reads again.
  Step Cut() {
    const uint32_t start = r_->words[mark_].start;
    Restore();
    r_->consumed = start < offset_ ? offset_ : start;
    return Step::kFinish;
  }

  Step Consume(int32_t r) {
    if (mark_ == 0 || r_->word_count <= mark_) {
      position_ += static_cast<uint32_t>(r);
      return Step::kNext;
    }
    return Cut();
  }

  Step One() {
    saved_ = r_->word_count;
    offset_ = position_;
    r_->consumed = offset_;
    const char* here = text_ + position_;

    if (r_->sayas_continues != 0) {
      // The rest of a say-as tag cut at the end of the previous record.
      const int32_t r = CFrTPP_IsSayAsContinue(r_, here, offset_);
      if (r > 0) {
        position_ += static_cast<uint32_t>(r);
        return Step::kNext;
      }
      if (r == 0) {
        if (r_->sayas_continues == 0) Restore();
        return Step::kFinish;
      }
      Restore();
    }

    while (r_->url_continues != 0) {
      const int32_t r = CFrTPP_IsURLContinue(r_, here, offset_);
      if (r < 0) {
        Restore();
        break;
      }
      if (r == 0) {
        Restore();
        return Step::kFinish;
      }
      if (mark_ != 0 && r_->word_count > mark_) {
        const uint32_t start = r_->words[mark_].start;
        Restore();
        r_->consumed = start < offset_ ? offset_ : start;
        r_->url_continues = 1;
        return Step::kFinish;
      }
      position_ += static_cast<uint32_t>(r);
      if (r_->url_continues == 0) return Step::kNext;
      if (mark_ != 0) return Step::kFinish;
      mark_ = r_->word_count;
      return mark_ < 1 ? Step::kFinish : Step::kNext;
    }

    CFrTPPToken token{};
    GetEojeolSameType(&token, here, offset_, kModePlain);
    if (token.newline == 1 && r_->word_count > 0 && r_->words[r_->word_count - 1].boundary == kBoundaryNone) {
      r_->words[r_->word_count - 1].boundary = kBoundaryBreak;
    }

    if (token.type == kTokenLetters || token.type == kTokenNumber || token.type == kTokenSigns) {
      const int32_t r = CFrTPP_IsUserDic(r_, here, offset_, 0);
      if (r == 0) {
        Restore();
        return Step::kFinish;
      }
      if (r > 0) return Consume(r);
      Restore();
    }

    {
      const int32_t r = CFrTPP_IsSentEnd(r_, &token, here, offset_);
      if (r > 0) {
        if (mark_ == 0) {
          r_->consumed = offset_;
          if (token.consumed > 0) {
            r_->consumed = offset_ + static_cast<uint32_t>(r);
            position_ += static_cast<uint32_t>(r);
          }
          mark_ = r_->word_count;
          return mark_ < 1 ? Step::kFinish : Step::kNext;
        }
        if (token.consumed > 0) {
          position_ += static_cast<uint32_t>(r);
          return Step::kNext;
        }
        Restore();
        r_->consumed = offset_;
        return Step::kFinish;
      }
      if (r < 0) {
        position_ += static_cast<uint32_t>(-r);
        return Step::kNext;
      }
      Restore();
    }

    {
      const int32_t r = CFrTPP_IsSayAs(r_, &token, here, offset_);
      if (r == 0) {
        // A tag cut in two keeps its first part in this record.
        if (r_->sayas_continues == 0) Restore();
        return Step::kFinish;
      }
      if (r > 0) {
        if (mark_ == 0 || r_->word_count <= mark_) {
          position_ += static_cast<uint32_t>(r);
          return Step::kNext;
        }
        Restore();
        r_->consumed = offset_;
        return Step::kFinish;
      }
      Restore();
    }

    {
      const int32_t r = CFrTPP_IsURL(r_, &token, here, offset_);
      if (r == 0) {
        Restore();
        return Step::kFinish;
      }
      if (r > 0) {
        if (mark_ != 0 && r_->word_count > mark_) return Cut();
        position_ += static_cast<uint32_t>(r);
        if (r_->url_continues == 0) return Step::kNext;
        if (mark_ != 0) return Step::kFinish;
        mark_ = r_->word_count;
        return mark_ < 1 ? Step::kFinish : Step::kNext;
      }
      Restore();
    }

    for (const Recogniser recogniser : kEntityChain) {
      CFrTPPToken copy = token;
      const int32_t r = recogniser(r_, &copy, here, offset_);
      if (r < 0) {
        Restore();
        continue;
      }
      if (r == 0) {
        Restore();
        return Step::kFinish;
      }
      return Consume(r);
    }
    Restore();
    // Nothing took the position: only the end of the text gets here with
    // nothing left to read.
    if (token.consumed == 0) return Step::kFinish;
    position_ += token.consumed;
    return Step::kNext;
  }

  CFrTPPSent* r_;
  const char* text_;
  uint32_t position_ = 0;
  uint32_t offset_ = 0;
  int16_t saved_ = 0;
  int16_t mark_ = 0;
};

// Marks each word written just after the underscores that join it to the
// word before ("user_name", "SCHED_RESET_ON_FORK"), or after the "::" of a
// module's path ("File::Temp", "LWP::UserAgent", "std::string"): the signs
// are not said, and the analyser reads the pieces of one identifier
// together. The offsets are those of `text`; only the bytes the sentence
// used are read (the rest of a long text is never measured).
void MarkUnderscoreJoins(CFrTPPSent* record, const char* text) {
  const auto is_alnum = [](uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
  };
  const int count = record->word_count < kCfrMaxWords ? record->word_count : kCfrMaxWords;
  for (int k = 1; k < count; ++k) {
    const CFrTPPWord& before = record->words[k - 1];
    CFrTPPWord& word = record->words[k];
    if (before.end == 0 || before.end >= word.start || word.start >= record->consumed) continue;
    bool underscores = true;
    for (uint32_t at = before.end; underscores && at < word.start; ++at) underscores = text[at] == '_';
    const bool path = word.start == before.end + 2 && text[before.end] == ':' && text[before.end + 1] == ':';
    if ((underscores || path) && is_alnum(static_cast<uint8_t>(text[before.end - 1])) &&
        is_alnum(static_cast<uint8_t>(text[word.start]))) {
      word.identifier_joined = 1;
    }
  }
}

// Elides "de" before the "un" or "une" of a digit one that counts a
// measure or a time ("de 1 kg" "d'un kilogramme", "de 1 h" "d'une heure"),
// or opens a fraction ("de 1/2 po" "d'un demi-pouce"), as before the word; a bare number stays a name ("de 1 \xE0 5"), and so
// does a price ("de 1,69 $": de un dollar soixante-neuf).
void ElideDeBeforeOne(CFrTPPSent* record) {
  int count = record->word_count < kCfrMaxWords ? record->word_count : kCfrMaxWords;
  for (int k = 1; k < count; ++k) {
    CFrTPPWord* words = record->words;
    const CFrTPPWord& de = words[k - 1];
    const CFrTPPWord& one = words[k];
    if (de.category != kCategoryWord || de.boundary != kBoundaryNone || de.elision != 0 ||
        (std::strcmp(de.text, "de") != 0 && std::strcmp(de.text, "De") != 0)) {
      continue;
    }
    if (one.category != kCategoryMeasure && one.category != kCategoryTime && one.category != kCategoryFraction) {
      continue;
    }
    if (std::strcmp(one.text, "un") != 0 && std::strcmp(one.text, "une") != 0) continue;
    // A decimal number is said as a name ("de 1,5 kg": de un virgule cinq).
    if (k + 1 < count && words[k + 1].start == one.start &&
        (std::strcmp(words[k + 1].text, "virgule") == 0 || std::strcmp(words[k + 1].text, "point") == 0)) {
      continue;
    }
    char elided[kCfrTextSize] = {};
    // The word is "un" or "une" (checked above); named so, the elided form's
    // length is known where it is written.
    const char* const article = one.text[2] == 'e' ? "une" : "un";
    std::snprintf(elided, sizeof elided, "%c'%s", de.text[0], article);
    CFrTPPWord merged = one;
    const size_t n = std::strlen(elided);
    std::memcpy(merged.text, elided, n + 1);
    merged.text_length = static_cast<uint32_t>(n);
    merged.elision = 1;
    std::copy(words + k + 1, words + count, words + k);
    words[k - 1] = merged;
    --count;
    --record->word_count;
  }
}

}  // namespace

int32_t TextPreprocessing(CFrTPPSent* record, const char* text) {
  if (record == nullptr || text == nullptr) return -1;
  const int32_t result = Chain(record, text).Run();
  MarkUnderscoreJoins(record, text);
  CFrTPP_PlaceCountedNouns(record);
  ElideDeBeforeOne(record);
  return result;
}

int32_t TextPreprocessing4UserDict(CFrTPPSent* record, const char* text) {
  if (record == nullptr || text == nullptr) return -1;
  uint32_t at = 0;
  for (;;) {
    while (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r') ++at;
    CFrTPPToken token{};
    const uint32_t used = GetEojeolSameType(&token, text + at, at, kModePlain);
    if (used == 0 || token.length == 0) return record->word_count > 0 ? 1 : -1;
    const uint32_t end = token.start + (token.consumed - token.blanks);
    if (token.type == kTokenLetters) {
      if (InsertWord2Sent(record, token.text, token.start, end, 'A', 'D', kCategoryAliasWord) == 0) return 0;
      at += used;
    } else if (token.length == 1 && token.text[0] == '<') {
      at += used;
      for (;;) {
        CFrTPPToken inner{};
        const uint32_t inner_used = GetEojeolSameType(&inner, text + at, at, kModePlain);
        if (inner_used == 0 || inner.length == 0) break;
        at += inner_used;
        if (inner.length == 1 && inner.text[0] == '>') break;
        const uint32_t inner_end = inner.start + (inner.consumed - inner.blanks);
        if (InsertWord2Sent(record, inner.text, inner.start, inner_end, 'A', 'S', kCategoryAliasWord) == 0) return 0;
      }
    } else if (token.length == 1 && token.text[0] == '[') {
      at += used;
      for (;;) {
        CFrTPPToken inner{};
        const uint32_t inner_used = GetEojeolSameType(&inner, text + at, at, kModePlain);
        if (inner_used == 0 || inner.length == 0) break;
        at += inner_used;
        if (inner.length == 1 && inner.text[0] == ']') break;
      }
    } else {
      return -1;
    }
    record->consumed = at;
  }
}

void CFrTPP_SetLoadUserDic(CFrTPPSent* record) {
  if (record != nullptr) record->reads_alias_targets = 0;
}

int32_t CFrTPP_TextAnal(CFrTPPSent* record) { return CFr_TagAnal_Text(record) < 0 ? -1 : 1; }

int32_t CFrTPP_TextPreprocessing(const char* text, void* preprocessor) {
  auto* record = static_cast<CFrTPPSent*>(preprocessor);
  if (record == nullptr) return 1;
  record->word_count = 0;
  record->consumed = 0;
  if (record->url_continues != 1) record->url_continues = 0;
  for (int32_t w = 0; w < kCfrMaxWords; ++w) ClearWord(record, w);
  if (text == nullptr) return 1;
  if (record->reads_alias_targets != 0) {
    TextPreprocessing4UserDict(record, text);
  } else {
    TextPreprocessing(record, text);
  }
  if (record->word_count > 0) CFr_TagAnal_Text(record);
  return 1;
}

}  // namespace qx::cfr
