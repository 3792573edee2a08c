/*
 * Turns the words of one sentence into parts with pronunciations and gives the words their
 * part-of-speech classes. Eng_TagAnal_Text drives it: Eng_MorphAnal_Text cuts each word with
 * StripWord, looks each part up and stores it as a node, then ETA_G2P fills the result of the same
 * index from that node. The WH test reads the end classes ETA_G2P has set, so it has to come
 * later. ETA_POS works on the words alone, with the cache of the preprocessing dictionary instead
 * of the record's own. Nodes and results stay in the tagger record, and the next sentence
 * overwrites them.
 */
#include "lang/eng/analysis/tagger.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/zr_clib.h"
#include "lang/eng/analysis/homograph.h"
#include "lang/eng/analysis/post_process.h"
#include "lang/eng/analysis/pron_lookup.h"
#include "lang/eng/analysis/question_type.h"
#include "lang/eng/analysis/tagger_dict.h"
#include "lang/eng/preprocess/tpp_dict_search.h"

namespace qx::eng {

// InsertNode writes a value's pronunciations and an empty one after them.
static_assert(kEtaNodeProns == kDictMaxProns + 1);

namespace {

// The in-band markup point code.
constexpr char kPointCode0 = static_cast<char>(0xA2);
constexpr char kPointCode1 = static_cast<char>(0xFE);

// The terminator counts as an end mark because StripWord tests '\0' for a position past the text.
// IsPunctuation leaves it out, as only a real character can be cut off as a mark.
bool IsEndMark(char c) { return c == '\0' || c == '!' || c == ',' || c == '.' || c == ';' || c == '?'; }
bool IsPunctuation(char c) { return c != '\0' && IsEndMark(c); }

// The clitic of `candidates` that stands at text[i] followed by an end mark;
// its length, or 0.
int32_t CliticAt(std::string_view text, size_t i, std::initializer_list<std::string_view> candidates) {
  for (const std::string_view clitic : candidates) {
    // The comparison is case-sensitive, so callers list both "n't" and "N'T". The end mark
    // required after it keeps "'s" from matching in "'song".
    if (text.substr(i, clitic.size()) == clitic) {
      const size_t after = i + clitic.size();
      if (after >= text.size() || IsEndMark(text[after])) return static_cast<int32_t>(clitic.size());
    }
  }
  return 0;
}

// The mark appended to a word's text for its boundary, or null.
const char* BoundaryMark(int32_t boundary) {
  switch (boundary) {
    case kBoundaryPeriod: return ".";
    case kBoundaryQuestionMark: return "?";
    case kBoundaryExclamation: return "!";
    case kBoundaryComma:
    case kBoundaryCommaBeforeToo: return ",";
    case kBoundaryHyphen: return "-";
    default: return nullptr;
  }
}

// Sets the remainder of `text` to text[from..] (moving it to the front).
void KeepFrom(char* text, size_t from) {
  const size_t length = std::strlen(text);
  if (from >= length) {
    text[0] = '\0';
    return;
  }
  // The ranges overlap, hence memmove, and the + 1 carries the terminator along: "Read." kept from
  // 4 becomes ".".
  std::memmove(text, text + from, length - from + 1);
}

// The word-list index + 1 of a word, 0 when absent or past what one byte holds.
uint8_t WordListIndex(const char* text) {
  const int32_t index = BinSearchTextDic(EtaTextAnalDic.wab, text);
  // Index 254 gives 255, the largest value stored; from index 255 on a listed word reads as 0,
  // like an absent one.
  return index >= 0 && index + 1 <= 255 ? static_cast<uint8_t>(index + 1) : 0;
}

uint8_t ClassValue(const char* value) { return static_cast<uint8_t>(zr_atoi(value)); }

}  // namespace

// The caller owns the record and returns it through FreeTaggerStruct; null when the allocation
// fails.
EngTaggerStruct* CreateTaggerStruct() {
  EngineMemory<EngTaggerStruct> tagger = AllocateRecord<EngTaggerStruct>();
  if (tagger == nullptr) return nullptr;
  init_bcache_node(&tagger->cache);
  return tagger.release();
}

void FreeTaggerStruct(EngTaggerStruct* tagger) { FreeEngineRecord(tagger); }

// Nodes and results grow together under one capacity, so the same index is valid in both. Growth
// moves the arrays, so a pointer or reference to a node or result must not be kept across a call.
int32_t ReserveTaggerNodes(EngTaggerStruct* tagger, int32_t count) {
  if (count > kEtaMaxNodes) return 0;
  const int32_t held = tagger->nodes != nullptr ? std::clamp<int32_t>(tagger->node_capacity, 0, kEtaMaxNodes) : 0;
  if (count <= held) return 1;
  // Doubling keeps the copies few; a sentence's parts rarely pass a few dozen.
  constexpr int32_t kFirstNodes = 16;
  // Adding one node at a time gives capacities of 16, 32, 64, 128 and then 200, where the doubled
  // 256 is capped.
  const int32_t capacity = std::min(std::max({count, 2 * held, kFirstNodes}), kEtaMaxNodes);
  EngineMemory<EtaMorphNode[]> nodes = AllocateZeroed<EtaMorphNode>(static_cast<uint32_t>(capacity));
  EngineMemory<EtaPronResult[]> results = AllocateZeroed<EtaPronResult>(static_cast<uint32_t>(capacity));
  // Both allocations must succeed before anything is replaced; otherwise the old arrays and
  // capacity stay in force.
  if (nodes == nullptr || results == nullptr) return 0;
  if (held > 0) {
    std::memcpy(nodes.get(), tagger->nodes.get(), static_cast<size_t>(held) * sizeof(EtaMorphNode));
    std::memcpy(results.get(), tagger->results.items.get(), static_cast<size_t>(held) * sizeof(EtaPronResult));
  }
  // The smaller arrays go.
  tagger->nodes = std::move(nodes);
  tagger->results.items = std::move(results);
  tagger->node_capacity = static_cast<int16_t>(capacity);
  return 1;
}

// Each call takes at least one byte off a non-empty text, which is what ends the loop in
// Eng_MorphAnal_Text. The tests run from the left and the first one that fits cuts, so their order
// decides the parts.
void StripWord(char* text, char* part, int32_t last_word, uint8_t given_pos, const uint8_t* given_pron,
               int32_t spell, BCache* cache) {
  part[0] = '\0';
  const size_t length = strnlen(text, kEtaTextSize - 1);
  text[length] = '\0';
  // With a given part of speech only a last non-letter is split off: "read," gives "read" and then
  // ",". Clitics are not looked for.
  if (given_pos != kTppNoPos) {
    if (length >= 2 && !EtaIsLetter(text[length - 1])) {
      EtaCopy(part, kEtaTextSize, std::string_view(text, length - 1));
      KeepFrom(text, length - 1);
    } else {
      EtaCopy(part, kEtaTextSize, std::string_view(text, length));
      text[0] = '\0';
    }
    return;
  }
  // A given pronunciation or a spelled word covers the whole text, so it stays one part, boundary
  // mark included.
  if ((given_pron != nullptr && given_pron[0] != 0) || spell != 0) {
    EtaCopy(part, kEtaTextSize, std::string_view(text, length));
    text[0] = '\0';
    return;
  }
  size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  // A view into `text` itself, so cut has to copy the part out before KeepFrom moves the bytes
  // beneath it. `start` is added there because t begins after the leading blanks.
  const std::string_view t(text + start, length - start);
  const size_t n = t.size();
  size_t collected = 0;  // the part is t[0 .. collected)
  bool period_before = false;
  auto cut = [&](size_t part_end, size_t rest_from) {
    EtaCopy(part, kEtaTextSize, t.substr(0, part_end));
    KeepFrom(text, start + rest_from);
  };
  size_t i = 0;
  while (i < n) {
    const char c = t[i];
    // Past the first character a clitic ends the part and stays in the text for the next call:
    // "don't" gives "do" and leaves "n't".
    if (i > 0 && CliticAt(t, i, {"'s", "n't", "'ve", "'d", "'m", "'em", "'re", "'ll", "'S", "N'T", "'VE", "'D", "'M",
                                 "'EM", "'RE", "'LL"}) > 0) {
      cut(i, i);
      return;
    }
    if (n > 1 && i == n - 1) {
      if (IsPunctuation(c)) {
        // A final mark stays with the part when the part with it is a word
        // ("Mr.") or follows a period ("U.S."), except at the sentence's end.
        if (last_word == 0) {
          char with_mark[kEtaTextSize];
          EtaCopy(with_mark, kEtaTextSize, t.substr(0, i + 1));
          DictString value{};
          if (period_before || SearchTaggerDic(with_mark, &value, 0, cache) == 1) {
            cut(i + 1, n);
            return;
          }
        }
        cut(i, i);
        return;
      }
      // A final hyphen is split off without a dictionary look-up; alone in the next call (n is 1)
      // it becomes a part of its own.
      if (c == '-') {
        cut(i, i);
        return;
      }
    }
    if (i + 2 < n) {
      // Only a clitic at the front gets this far, since the test above has already cut before a
      // later one. "n't," gives "n't" and leaves ",".
      const int32_t clitic = CliticAt(t, i, {"n't", "'ve", "'em", "'re", "'ll", "N'T", "'VE", "'EM", "'RE", "'LL"});
      if (clitic == 3) {
        cut(i + 3, i + 3);
        return;
      }
    }
    // The same for the two-character clitics: "'s." gives "'s" and leaves ".". strchr also finds
    // the terminator of its list, hence the separate test against '\0'.
    if (i + 1 < n && IsEndMark(i + 2 < n ? t[i + 2] : '\0') && c == '\'' &&
        std::strchr("dsmSDM", t[i + 1]) != nullptr && t[i + 1] != '\0') {
      cut(i + 2, i + 2);
      return;
    }
    if (c == '\'' && i + 1 < n && t[i + 1] == '\'') {
      collected = i + 2;
      period_before = false;
      i += 2;
      continue;
    }
    // The separator is consumed with the digits on both sides, so "3,500" stays one part.
    if (EtaIsDigit(c) && i + 2 < n && (t[i + 1] == ',' || t[i + 1] == '.') && EtaIsDigit(t[i + 2])) {
      collected = i + 3;
      period_before = false;
      i += 3;
      continue;
    }
    // The two-byte point code ends the part before it. In the next call it stands at the front,
    // where nothing is collected yet, so it is not cut again and starts that part.
    if (collected > 0 && n != 2 && c == kPointCode0 && i + 1 < n && t[i + 1] == kPointCode1) {
      cut(i, i);
      return;
    }
    period_before = c == '.';
    collected = i + 1;
    ++i;
  }
  // Nothing split the text, so all of it is the part. A text of blanks gives an empty part and an
  // empty remainder.
  cut(n, n);
}

void InsertNode(EtaMorphNode* node, const char* part, const char* value, int32_t word_index,
                int32_t previous_word_index, uint8_t given_pos, const uint8_t* given_pron, int32_t post_process) {
  // Node storage is reused from sentence to sentence, so the count, the list end and the first two
  // pronunciations are reset here instead of relying on zeroed memory.
  node->pron_count = 0;
  node->word_index = static_cast<uint16_t>(word_index);
  EtaCopy(node->text, kEtaTextSize, part);
  TaggerDicData data;
  ParseTaggerDicData(&data, value);
  node->dict_type = data.type;
  std::memcpy(node->dict_flags, data.flags, sizeof node->dict_flags);
  node->pos_list[0] = kPosListEnd;
  node->prons[0][0] = 0;
  node->prons[1][0] = 0;

  // A given part of speech applies to the first part of its word only. Later parts, such as a
  // split-off comma, have the previous node's word index and take the dictionary path below.
  // pron_count stays 0, so ETA_G2P copies prons[0] as it stands, whether filled here or empty.
  if (given_pos != kTppNoPos && word_index != previous_word_index) {
    node->pos_list[0] = given_pos;
    node->pos_list[1] = kPosListEnd;
    if (post_process != 0 && (given_pron == nullptr || given_pron[0] == 0)) {
      GetRoughPron(node->prons[0], given_pos, &data);
    }
    return;
  }
  // A single pronunciation leaves nothing to choose, so the POS list stays empty.
  if (data.count == 1) {
    EtaCopy(node->prons[0], kEtaPronSize, PronView(data.prons[0]));
    node->pron_count = 1;
    return;
  }
  if (data.count < 1) return;
  // Several pronunciations: their POS groups, 'd' between, in one list that
  // keeps room for its end mark.
  int32_t at = 0;
  for (int32_t k = 0; k < data.count; ++k) {
    // Groups {19} and {37} are stored as 19, 'd', 37, 255. 'd' is 100, above the highest handle
    // 47, so it cannot be mistaken for one. Handles past the nineteenth byte are dropped, but
    // their pronunciations are still kept.
    if (k > 0 && at < kEtaPosListSize - 1) node->pos_list[at++] = kPosGroupSeparator;
    for (int32_t h = 0; h < kEtaPosListSize && data.pos[k][h] != kPosListEnd && at < kEtaPosListSize - 1; ++h) {
      node->pos_list[at++] = data.pos[k][h];
    }
    EtaCopy(node->prons[k], kEtaPronSize, PronView(data.prons[k]));
  }
  node->pos_list[at] = kPosListEnd;
  node->prons[data.count][0] = 0;
  node->pron_count = static_cast<uint16_t>(data.count);
}

int32_t Eng_MorphAnal_Text(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count, int32_t post_process) {
  for (int32_t i = 0; i < count; ++i) {
    const EngTPPWord& word = words[i];
    char text[kEtaTextSize];
    const int32_t length = EtaCopy(text, kEtaTextSize, TextView(word.text, kTppTextSize));
    // A word that already has kEtaMaxTextLength characters goes on without its boundary mark.
    if (length < kEtaMaxTextLength) {
      if (const char* mark = BoundaryMark(word.boundary)) {
        text[length] = mark[0];
        text[length + 1] = '\0';
      }
    }
    const int32_t last = i == count - 1 ? 1 : 0;
    const uint8_t given_pos = word.pos_list[0];
    const int32_t spell = word.class2 == 'S' ? 1 : 0;
    char part[kEtaTextSize];
    // The body runs at least once, so even an empty word gets a node. "don't" before a comma gives
    // "do", "n't" and ",", three nodes with one word index.
    do {
      StripWord(text, part, last, given_pos, word.pron, spell, &tagger->cache);
      DictString value{};
      SearchTaggerDic(part, &value, 0, &tagger->cache);
      // Room is made before the node's address is taken, as growing moves the array. On 0 the
      // nodes built so far stay and are still turned into results.
      if (ReserveTaggerNodes(tagger, tagger->node_count + 1) == 0) return 0;
      const int32_t previous = tagger->node_count > 0 ? tagger->nodes[tagger->node_count - 1].word_index : -1;
      InsertNode(&tagger->nodes[tagger->node_count], part, value.text, i, previous, given_pos, word.pron,
                 post_process);
      ++tagger->node_count;
    } while (text[0] != '\0');
  }
  return 1;
}

void ETA_G2P(EngTaggerStruct* tagger, const EngTPPWord* words, int32_t count) {
  EtaResultList& results = tagger->results;
  for (int32_t i = 0; i < tagger->node_count; ++i) {
    const EtaMorphNode& node = tagger->nodes[i];
    EtaPronResult& result = results.items[i];
    result.flags = 0;
    result.word_index = node.word_index;
    EtaCopy(result.text, kEtaTextSize, TextView(node.text));
    result.dict_type = node.dict_type;
    std::memcpy(result.dict_flags, node.dict_flags, sizeof result.dict_flags);
    // Only a part with several pronunciations needs its neighbours for the choice, which is why
    // the whole node array is passed.
    if (node.pron_count > 1) {
      EstimatePron4Poly(result.pron, tagger->nodes.get(), tagger->node_count, i, count);
    } else {
      EtaCopy(result.pron, kEtaPronSize, PronView(node.prons[0]));
    }
    const EngTPPWord& word = words[node.word_index];
    result.spell_mark = word.class2 == 'X' ? 'X' : '0';
    // Each part gets the class of its whole word, so in "really?" both "really" and "?" carry 3.
    result.end_class = word.boundary == kBoundaryNoMark ? 0 : (word.boundary == kBoundaryQuestionMark ? 3 : 1);
  }
  results.count = tagger->node_count;
}

int32_t Eng_TagAnal_Text(EngTaggerStruct* tagger, EngTPPWord* words, int32_t count, int32_t post_process,
                         BCache* cache) {
  // Cleared before the early return, so a call without words does not leave the previous
  // sentence's results behind.
  tagger->node_count = 0;
  tagger->results.count = 0;
  tagger->results.wh_flag = 0;
  if (words == nullptr || count <= 0) return 0;
  if (count > kTppMaxWords) count = kTppMaxWords;
  const int32_t analysed = Eng_MorphAnal_Text(tagger, words, count, post_process);
  if (tagger->node_count > 0) ETA_G2P(tagger, words, count);
  if (post_process != 0) PronPostprocess(tagger, words, count);

  EtaResultList& results = tagger->results;
  if (results.count > 0 && results.items[results.count - 1].end_class == 3) {
    int32_t answer = WHClassify(&results, 0);
    // When the start of the sentence decides nothing, the test is repeated after each part with an
    // end class. In "Well, who came?" with the comma split off, the part at index 1 has class 1,
    // so the next try starts at "who", index 2.
    for (int32_t i = 1; i < results.count - 1 && answer != kYesNoQuestion && answer != kWhQuestion; ++i) {
      if (results.items[i].end_class != 0) answer = WHClassify(&results, i + 1);
    }
    results.wh_flag = answer == kWhQuestion ? 1 : 0;
  }
  // Runs even when the nodes ran out, so the words get their classes and indexes anyway.
  ETA_POS(words, count, cache);
  return analysed;
}

// Joins up to five further words to the first and goes on after a hit, so the longest group found
// wins. `last` is written only on a hit.
int32_t ETA_POS_Search_MultiWord_TPPDict(char* value, const EngTPPWord* words, int32_t count, int32_t start,
                                         int32_t* last, BCache* cache) {
  value[0] = '\0';
  char key[kEtaTextSize + 1];
  int32_t key_length = EtaCopy(key, kEtaTextSize, TextView(words[start].text, kTppTextSize));
  int32_t total = key_length;
  int32_t before = start;
  bool found = false;
  char item[kDictStringSize];
  for (int32_t joined = 0; joined < 5; ++joined) {
    int32_t j = before + 1;
    if (j >= count) break;
    // `total` also counts a skipped "dash", so it can exceed the key: "well", "dash", "known"
    // gives 4 + 5 + 6 = 15 for the 10 characters of "well-known".
    total += EtaLength(words[j].text, kTppTextSize) + 1;
    if (total > kEtaMaxTextLength) break;
    // A hyphen read as the sign word "dash" between two words is stepped over.
    const EngTPPWord& dash = words[j];
    if (dash.class1 == 'S' && EtaEqualsI(TextView(dash.text, kTppTextSize), "dash") && dash.end == dash.start + 1 &&
        static_cast<int64_t>(dash.start) <= static_cast<int64_t>(words[before].end) + 1) {
      before = j;
      j = before + 1;
      if (j >= count) break;
      total += EtaLength(words[j].text, kTppTextSize) + 1;
      if (total > kEtaMaxTextLength) break;
    }
    const EngTPPWord& next = words[j];
    // The next word may start at most one position after the previous end, so "well known" with
    // one blank also gives the key "well-known".
    if (next.class1 != 'A' || static_cast<int64_t>(next.start) > static_cast<int64_t>(words[before].end) + 1) break;
    const std::string_view text = TextView(next.text, kTppTextSize);
    if (key_length + 1 + static_cast<int32_t>(text.size()) > kEtaMaxTextLength) break;
    key[key_length++] = '-';
    key_length += EtaCopy(key + key_length, kEtaTextSize - key_length, text);
    if (EngTPP_IsSTRMAP_Search_TPPDict(item, key, 'F', 'I', cache) == 1) {
      EtaCopy(value, kDictStringSize, item);
      *last = j;
      found = true;
    }
    before = j;
  }
  return found ? 1 : 0;
}

int32_t InsertWordPos2Sent(EngTPPWord* words, uint8_t pos_class, int32_t first, int32_t last) {
  for (int32_t k = first; k <= last; ++k) {
    // Each word but the last is flagged as continuing the group. A skipped "dash" lies inside the
    // range and gets the class too.
    if (k < last) words[k].multiword_flag = 1;
    words[k].pos_class = pos_class;
    words[k].word_list_index = WordListIndex(words[k].text);
  }
  return 1;
}

int32_t ETA_POS(EngTPPWord* words, int32_t count, BCache* cache) {
  char value[kDictStringSize];
  for (int32_t i = 0; i < count; ++i) {
    int32_t last = i;
    // Groups are tried before single words, and a hit moves i to the group's last word so that its
    // members are not looked up again.
    if (ETA_POS_Search_MultiWord_TPPDict(value, words, count, i, &last, cache) == 1) {
      InsertWordPos2Sent(words, ClassValue(value), i, last);
      i = last;
      continue;
    }
    char text[kEtaTextSize];
    EtaCopy(text, kEtaTextSize, TextView(words[i].text, kTppTextSize));
    // A miss leaves pos_class as it was, while the word-list index is written either way.
    if (EngTPP_IsSTRMAP_Search_TPPDict(value, text, 'G', 'I', cache) == 1) words[i].pos_class = ClassValue(value);
    words[i].word_list_index = WordListIndex(text);
  }
  return 1;
}

// "Paris" gives 'T', 21, '2', 0xFF, 'T', 20, '1': NNP with weight 2, then NN with 1. The longest
// form, with weight "10", takes 9 bytes with its terminator. A null or empty word gets NNP and NN
// with weight 1 each.
int32_t HandleUnk(const char* word, char* out) {
  auto entry = [](char* at, uint8_t handle, const char* weight) {
    *at++ = 'T';
    *at++ = static_cast<char>(handle + 1);
    for (const char* w = weight; *w != '\0'; ++w) *at++ = *w;
    return at;
  };
  uint8_t first = kPosNNP;
  const char* first_weight = "1";
  uint8_t second = kPosNN;
  const std::string_view w = word != nullptr ? std::string_view(word) : std::string_view();
  bool digits = false;
  bool all_upper = !w.empty();
  for (const char c : w) {
    digits = digits || EtaIsDigit(c);
    // True when no character is a lower-case letter, so hyphens and full stops do not prevent it.
    all_upper = all_upper && !EtaIsLower(c);
  }
  // Digits take precedence over capitals: "1990s" gives NNS then CD, "747" gives CD then JJ.
  if (digits) {
    const bool plural = !w.empty() && EtaLower(w.back()) == 's';
    first = plural ? kPosNNS : kPosCD;
    second = plural ? kPosCD : kPosJJ;
  } else if (!w.empty() && EtaIsUpper(w[0])) {
    first_weight = all_upper ? "10" : "2";
  }
  char* at = entry(out, first, first_weight);
  *at++ = static_cast<char>(0xFF);
  at = entry(at, second, "1");
  *at = '\0';
  return 1;
}

}  // namespace qx::eng
