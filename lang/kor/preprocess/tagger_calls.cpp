// The Korean preprocessor's calls of the morphological tagger.
#include "lang/kor/preprocess/tagger_calls.h"

#include <algorithm>
#include <cstring>

#include "lang/kor/preprocess/hangul_codes.h"
#include "lang/kor/preprocess/token_scanner.h"

namespace qx::kor {

namespace {

// The joined CP949 text and its class string, kept within the buffers.
struct TaggerInput {
  char text[kTaggerInputSize + 8] = {};
  char classes[kTaggerInputSize + 8] = {};
  int32_t length = 0;

  bool Room(int32_t bytes) const { return length + bytes <= kTaggerInputSize; }
  void Add(char c, char class_letter) {
    text[length] = c;
    classes[length] = class_letter;
    ++length;
    text[length] = '\0';
    classes[length] = '\0';
  }
};

// The tagger's work records of the calling thread: the lattice and read-out
// (about 1 MB) and the result. A tagging fills them and its words are copied
// out into the call's record before the preprocessor goes on, so they are
// the thread's, not each call's. What a tagging leaves for the next is only
// the last lattice, which the next keeps where its text begins with the same
// tokens and the tagger has not been restarted since. Made on first use,
// freed when the thread ends; both null when memory runs out.
struct TaggerAreas {
  EngineMemory<KorTaggerStruct> tagger;
  EngineMemory<KorTaggerResult> result;
};

// One thread: each thread has its own, used only within one tagging.
thread_local TaggerAreas g_tagger_areas;

bool ThreadTaggerAreas(KorTaggerStruct** tagger, KorTaggerResult** result) {
  TaggerAreas& areas = g_tagger_areas;
  if (areas.tagger == nullptr) areas.tagger.reset(CreateTaggerStruct());
  if (areas.result == nullptr) areas.result.reset(CreateTaggerResult());
  *tagger = areas.tagger.get();
  *result = areas.result.get();
  return *tagger != nullptr && *result != nullptr;
}

// Bytes of `text` (at most `limit`) that end on a character boundary.
int32_t WholeCharacters(const char* text, int32_t limit) {
  int32_t n = 0;
  while (text[n] != '\0') {
    const int32_t bytes = IsTwoByte(text + n) ? 2 : 1;
    if (n + bytes > limit) break;
    n += bytes;
  }
  return n;
}

void Tag(TaggerInput& input, KorTaggerStruct* tagger, KorTaggerResult* result, bool fallback, bool pronunciation,
         int32_t* status) {
  char johab[kTaggerInputSize + 8];
  KorTPP_Wan2Johab(input.text, johab, input.length);
  const bool tagged = MAT_TAG(johab, input.classes, tagger) != -1 && GetTextAnalysis(tagger, result) != -1;
  if (!tagged) {
    if (!fallback) {
      *status = -1;
      return;
    }
    GetErrorTa(tagger, result, johab);
    if (pronunciation) GetErrorPhon(result, tagger);
  } else if (pronunciation) {
    GetPhonemeString(result, tagger);
  }
  *status = 1;
}

}  // namespace

void StoreEojeol(KortppWord& word, const KorTaggerResult& result, int32_t k, bool pronunciation) {
  const EojeolAnalysis& analysis = result.analysis[k];
  word.morpheme_count = std::clamp(analysis.count, 0, kMaxTppMorphemes);
  for (int32_t m = 0; m < word.morpheme_count; ++m) {
    const char* morpheme = analysis.morphs != nullptr ? analysis.morphs[m] : "";
    const int32_t length = WholeCharacters(morpheme, kTppMorphemeSize - 1);
    KorTPP_Johab2Wan(morpheme, word.morphemes[m], length);
    word.tags[m] = analysis.tags != nullptr ? analysis.tags[m] : '0';
  }
  if (!pronunciation) return;
  const auto boundary = static_cast<int32_t>(strnlen(analysis.boundary, sizeof analysis.boundary));
  const int32_t b = std::min(boundary, kTppWordTextSize - 1);
  std::memcpy(word.boundary, analysis.boundary, static_cast<size_t>(b));
  word.boundary[b] = '\0';
  const EojeolPronunciation& spoken = result.pronunciation[k];
  const int32_t j = WholeCharacters(spoken.johab, kTppPronSize - 1);
  std::memcpy(word.johab, spoken.johab, static_cast<size_t>(j));
  word.johab[j] = '\0';
  // Whole syllables of three jamo bytes.
  const auto jamo = static_cast<int32_t>(strnlen(spoken.jamo, sizeof spoken.jamo));
  const int32_t t = std::min(jamo, (kTppJamoSize - 1) / 3 * 3);
  std::memcpy(word.jamo, spoken.jamo, static_cast<size_t>(t));
  word.jamo[t] = '\0';
}

int32_t CallTaggerBeforeSent(KortppStruct* record, const char* extra_text, const char* extra_classes,
                             int32_t pronunciation) {
  TaggerInput input;
  // The extra text is what the caller asks about: the words give way to it
  // when both do not fit.
  const int32_t extra_length =
      extra_text != nullptr ? static_cast<int32_t>(strnlen(extra_text, kTaggerInputSize)) : 0;
  const int32_t words_room = kTaggerInputSize - extra_length;
  auto room = [&](int32_t bytes) { return input.length + bytes <= words_room; };
  const int32_t words = std::clamp(record->word_count, 0, kMaxTppWords);
  for (int32_t w = 0; w < words; ++w) {
    const KortppWord& word = record->words[w];
    const int32_t n = std::clamp(word.text_length, 0, kTppWordTextSize - 1);
    if (w > 0 && room(1)) input.Add(' ', 'S');
    for (int32_t i = 0; i < n && room(2);) {
      const char* at = word.text + i;
      if (i + 1 < n && IsTwoByte(at)) {
        if (IsHangulAt(at)) {
          input.Add(at[0], word.classes[i]);
          input.Add(at[1], word.classes[i + 1]);
        } else {
          // A symbol the tagger has no syllable for stands in as one byte, so
          // that its pronunciation never becomes a syllable's.
          input.Add('@', '*');
        }
        i += 2;
      } else {
        input.Add(*at, word.classes[i] != '\0' ? word.classes[i] : GetPrepCode(*at));
        ++i;
      }
    }
  }
  for (int32_t i = 0; extra_text != nullptr && extra_text[i] != '\0' && input.Room(1); ++i) {
    const bool has_class = extra_classes != nullptr && static_cast<int32_t>(std::strlen(extra_classes)) > i;
    input.Add(extra_text[i], has_class ? extra_classes[i] : GetPrepCode(extra_text[i]));
  }
  // Without memory for the tagger the words stay untagged.
  KorTaggerStruct* tagger = nullptr;
  KorTaggerResult* result = nullptr;
  if (!ThreadTaggerAreas(&tagger, &result)) return 1;
  int32_t status = 0;
  Tag(input, tagger, result, true, pronunciation != 0, &status);
  const int32_t eojeols = std::min(result->count, words);
  for (int32_t k = 0; k < eojeols; ++k) StoreEojeol(record->words[k], *result, k, pronunciation != 0);
  return 1;
}

int32_t CallTaggerAfterSent(const char* text, const char* prefix_text, const char* prefix_classes, int32_t limit,
                            KortppStruct* record) {
  TaggerInput input;
  for (int32_t i = 0; prefix_text != nullptr && prefix_text[i] != '\0' && input.Room(1); ++i) {
    const bool has_class = prefix_classes != nullptr && static_cast<int32_t>(std::strlen(prefix_classes)) > i;
    input.Add(prefix_text[i], has_class ? prefix_classes[i] : GetPrepCode(prefix_text[i]));
  }
  if (text == nullptr || text[0] == '\0') return 1;
  const char* p = text;
  if (*p == '(') {
    const char* close = std::strchr(p, ')');
    if (close != nullptr) p = close;
  }
  constexpr int32_t kJoinedLimit = 495;
  int32_t eojeols = 0;
  int32_t run = 0;
  while (*p != '\0' && input.length <= kJoinedLimit) {
    if (*p == ' ') {
      if (run > 0) {
        ++eojeols;
        if (eojeols >= limit) break;
      }
      run = 0;
      input.Add(' ', 'S');
      ++p;
      continue;
    }
    if ((static_cast<uint8_t>(*p) & 0x80) != 0 && p[1] == '\0') break;
    if (run > kWordSplitBytes) {
      input.Add(' ', 'S');
      run = 0;
    }
    if (IsTwoByte(p)) {
      if (IsHangulAt(p)) {
        char johab[3];
        KorTPP_Wan2Johab(p, johab, 2);
        input.Add(johab[0], 'H');
        input.Add(johab[1], 'H');
        run += 2;
      } else {
        input.Add('@', '*');
        ++run;
      }
      p += 2;
      continue;
    }
    input.Add(*p, GetPrepCode(*p));
    ++run;
    ++p;
  }
  // The prefix and the one-byte characters are ASCII and the syllables
  // already Johab: the tagger gets the text as it is.
  KorTaggerStruct* tagger = nullptr;
  KorTaggerResult* result = nullptr;
  if (!ThreadTaggerAreas(&tagger, &result)) return -1;
  if (MAT_TAG(input.text, input.classes, tagger) == -1 || GetTextAnalysis(tagger, result) == -1) return -1;
  if (result->count + record->word_count > kMaxTppWords - 1) return -1;
  for (int32_t k = 0; k < result->count; ++k) StoreEojeol(record->words[record->word_count + k], *result, k, false);
  return 1;
}

}  // namespace qx::kor
