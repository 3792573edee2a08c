// The Korean preprocessor's record and its sentence entry over plain Hangul
// text: sentence cutting, the tagger with its error analysis, and the words'
// pronunciations.
#include "lang/kor/preprocess/kortpp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/dict/hash_db.h"
#include "core/runtime/memory.h"
#include "lang/kor/analysis/hangul_code.h"

namespace qx::kor {

namespace {

// A word may hold this many syllables (its synthesis record's phone slots).
constexpr int32_t kWordSyllables = 14;
// The sentence handed to the tagger stays below its 700 bytes.
constexpr size_t kTaggerTextLimit = 600;

bool IsBlank(uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }
bool IsSentenceEnd(char c) { return c == '.' || c == '?' || c == '!'; }

// The markup's in-band codes.
bool IsMarkupCode(const uint8_t* p) {
  return (p[0] == 0xFD && p[1] == 0xFE) || (p[0] == 0xA2 && (p[1] == 0xFE || p[1] == 0xFD || p[1] == 0xFC));
}
bool IsSentenceBreakCode(const uint8_t* p) { return p[0] == 0xA2 && p[1] == 0xFD; }

// The Johab code of a CP949 Hangul syllable at p, or 0.
uint16_t SyllableAt(const uint8_t* p) {
  if ((p[0] & 0x80) == 0 || p[1] == 0) return 0;
  const uint16_t johab = Cp949ToJohab(static_cast<uint16_t>(p[0] << 8 | p[1]));
  const int medial = johab >> 5 & 31;
  return (johab & 0x8000) != 0 && medial != 2 ? johab : 0;
}

// A word as the sentence cutter found it.
struct RawWord {
  int32_t start;
  int32_t end;          // its last byte
  std::string johab;    // its syllables (and end punctuation) in Johab
  std::string cp949;
};

void AppendCode(std::string& text, uint16_t code) {
  text += static_cast<char>(code >> 8);
  text += static_cast<char>(code & 0xFF);
}

// Cuts the sentence into words; returns the bytes it took.
int32_t CutSentence(const char* text, std::vector<RawWord>& words) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  int32_t i = 0;
  size_t joined = 0;
  // Takes a word; false (nothing taken) when the sentence has no room left.
  const auto take = [&](const RawWord& word) {
    if (joined + word.johab.size() + 1 > kTaggerTextLimit || words.size() == static_cast<size_t>(kMaxTppWords)) {
      return false;
    }
    joined += word.johab.size() + 1;
    words.push_back(word);
    return true;
  };
  while (p[i] != 0) {
    if (IsBlank(p[i])) {
      const bool line_end = p[i] == '\n';
      ++i;
      if (line_end && !words.empty()) break;
      continue;
    }
    if (p[i + 1] != 0 && IsMarkupCode(p + i)) {
      const bool ends = IsSentenceBreakCode(p + i);
      i += 2;
      if (ends && !words.empty()) break;
      continue;
    }
    // A word: up to a blank or a markup code; a longer one than a word may
    // hold goes on as a word of its own.
    RawWord word{i, i, {}, {}};
    int32_t syllables = 0;
    bool ends_sentence = false;
    bool full = false;
    while (p[i] != 0 && !IsBlank(p[i]) && !(p[i + 1] != 0 && IsMarkupCode(p + i))) {
      const bool two = (p[i] & 0x80) != 0 && p[i + 1] != 0;
      const uint16_t johab = two ? SyllableAt(p + i) : 0;
      if (johab != 0) {
        if (syllables == kWordSyllables) {
          if (!take(word)) {
            full = true;
            i = word.start;
            break;
          }
          word = RawWord{i, i, {}, {}};
          syllables = 0;
        }
        AppendCode(word.johab, johab);
        word.cp949.append(text + i, 2);
        ++syllables;
        ends_sentence = false;
      } else if (!two && (IsSentenceEnd(static_cast<char>(p[i])) || p[i] == ',')) {
        if (syllables > 0) {
          word.johab += static_cast<char>(p[i]);
          word.cp949 += static_cast<char>(p[i]);
        }
        ends_sentence = IsSentenceEnd(static_cast<char>(p[i]));
      }
      word.end = i + (two ? 1 : 0);
      i += two ? 2 : 1;
    }
    if (full) break;
    if (syllables > 0 && !take(word)) {
      i = word.start;  // the next sentence begins with this word
      break;
    }
    if (ends_sentence && !words.empty()) break;
  }
  return i;
}

// The tagger's class string of a Johab sentence.
std::string ClassesOf(const std::string& johab) {
  std::string classes;
  for (size_t i = 0; i < johab.size(); ++i) {
    const auto byte = static_cast<uint8_t>(johab[i]);
    if ((byte & 0x80) != 0 && i + 1 < johab.size()) {
      classes += "HH";
      ++i;
    } else if (byte == ' ') {
      classes += 'S';
    } else if (byte == ',') {
      classes += ',';
    } else {
      classes += '.';
    }
  }
  return classes;
}

void CopyText(char* out, size_t size, const char* text) {
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, length);
  out[length] = '\0';
}

void FillWord(KortppWord& word, const RawWord& raw, const KorTaggerResult& result, int32_t e) {
  word = KortppWord{};
  word.start = raw.start;
  word.end = raw.end;
  CopyText(word.text, sizeof word.text, raw.cp949.c_str());
  CopyText(word.johab, sizeof word.johab, result.pronunciation[e].johab);
  CopyText(word.jamo, sizeof word.jamo, result.pronunciation[e].jamo);
  const EojeolAnalysis& analysis = result.analysis[e];
  word.morpheme_count = std::clamp(analysis.count, 0, kMaxTppMorphemes);
  for (int32_t m = 0; m < word.morpheme_count; ++m) {
    const char* morpheme = analysis.morphs[m];
    const auto length = static_cast<int32_t>(strnlen(morpheme, kMorphSlotSize - 1));
    KorTPP_Johab2Wan(morpheme, word.morphemes[m], std::min(length, kTppMorphemeSize - 1));
    word.tags[m] = analysis.tags[m];
  }
  // One mark per syllable: '1' when the byte before it closes a compound part.
  const size_t syllables = raw.johab.size() / 2;
  for (size_t k = 0; k < syllables && k + 1 < sizeof word.boundary; ++k) {
    word.boundary[k] = k > 0 && analysis.boundary[2 * k - 1] == '1' ? '1' : '0';
  }
  word.forced_break = -1;
}

}  // namespace

KortppStruct* CreateKortppStruct() {
  auto* record = static_cast<KortppStruct*>(ExternCalloc(1, sizeof(KortppStruct)));
  if (record == nullptr) return nullptr;
  record->tagger = CreateTaggerStruct();
  record->result = CreateTaggerResult();
  if (record->tagger == nullptr || record->result == nullptr) {
    FreeKortppStruct(record);
    return nullptr;
  }
  return record;
}

void FreeKortppStruct(KortppStruct* record) {
  if (record == nullptr) return;
  FreeTaggerStruct(record->tagger);
  FreeTaggerResult(record->result);
  ExternFree(record);
}

int32_t KorTPP_Johab2Wan(const char* johab, char* out, int32_t length) {
  int32_t written = 0;
  for (int32_t i = 0; i < length && johab[i] != '\0';) {
    const auto byte = static_cast<uint8_t>(johab[i]);
    if ((byte & 0x80) != 0 && i + 1 < length && johab[i + 1] != '\0') {
      const uint16_t code = JohabToCp949(static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(johab[i + 1])));
      if (code != 0) {
        out[written++] = static_cast<char>(code >> 8);
        out[written++] = static_cast<char>(code & 0xFF);
      }
      i += 2;
    } else {
      out[written++] = johab[i++];
    }
  }
  out[written] = '\0';
  return written;
}

int32_t KorTPP_TextPreProcessing(const char* text, KortppStruct* record, int32_t /*url_continues*/) {
  if (record == nullptr) return 0;
  record->word_count = 0;
  record->consumed = 0;
  record->url_continues = 0;
  if (text == nullptr) return 0;
  std::vector<RawWord> words;
  record->consumed = CutSentence(text, words);
  if (words.empty()) return 0;

  std::string sentence;
  for (const RawWord& word : words) {
    if (!sentence.empty()) sentence += ' ';
    sentence += word.johab;
  }
  KorTaggerStruct* tagger = record->tagger;
  KorTaggerResult* result = record->result;
  const std::string classes = ClassesOf(sentence);
  bool analysed = MAT_TAG(sentence.c_str(), classes.c_str(), tagger) == 1 && GetTextAnalysis(tagger, result) == 1 &&
                  result->count == static_cast<int32_t>(words.size()) && GetPhonemeString(result, tagger) == 1;
  if (!analysed) {
    analysed = GetErrorTa(tagger, result, sentence.c_str()) == 1 &&
               result->count == static_cast<int32_t>(words.size()) && GetErrorPhon(result, tagger) == 1;
  }
  if (!analysed) return 0;
  for (size_t w = 0; w < words.size(); ++w) FillWord(record->words[w], words[w], *result, static_cast<int32_t>(w));
  record->word_count = static_cast<int32_t>(words.size());
  return 1;
}

int32_t Load_PrepDict(const char* folder) { return db_open(folder, kPreprocessingHashDB) == 1 ? 1 : -1; }

void Unload_PrepDict() { db_close(kPreprocessingHashDB); }

int32_t KorTPP_search_userdict(const char* text, const KorTppUserDict* dictionary) {
  if (text == nullptr || dictionary == nullptr || dictionary->entries == nullptr) return -1;
  int32_t best = -1;
  int32_t best_length = 0;
  for (int32_t i = 0; i < dictionary->count; ++i) {
    const KorTppUserDictEntry& entry = dictionary->entries[i];
    if (entry.source == nullptr || entry.source_length <= best_length) continue;
    if (std::strncmp(text, entry.source, static_cast<size_t>(entry.source_length)) == 0) {
      best = i;
      best_length = entry.source_length;
    }
  }
  return best;
}

}  // namespace qx::kor
