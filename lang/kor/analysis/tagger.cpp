// The tagger's records and its sentence entries.
#include "lang/kor/analysis/tagger.h"

#include <cstring>

#include "core/runtime/owners.h"
#include "lang/kor/analysis/tag_set.h"

namespace qx::kor {

KorTaggerStruct* CreateTaggerStruct() { return AllocateRecord<KorTaggerStruct>().release(); }

KorTaggerResult* CreateTaggerResult() { return AllocateRecord<KorTaggerResult>().release(); }

// The records' free routines.
void FreeTaggerStruct(KorTaggerStruct* record) { FreeEngineRecord(record); }
void FreeTaggerResult(KorTaggerResult* result) { FreeEngineRecord(result); }

namespace {

// Starts a sentence: counters reset, the text and its classes copied with
// the closing '#'. False for 700 bytes or more.
bool StartSentence(KorTaggerStruct& record, const char* text, size_t length) {
  record.tagged = false;
  record.lattice_count = 1;
  record.reading_top = -1;
  record.cand_count = 0;
  record.segment_top = -1;
  record.node_count = 0;
  record.path_length = 0;
  if (length >= static_cast<size_t>(kMaxSentenceBytes)) return false;
  std::memcpy(record.text, text, length);
  record.text[length] = '\0';
  record.length = static_cast<int32_t>(length);
  return true;
}

int32_t RunTagger(KorTaggerStruct& record) {
  if (GetLattice(&record) != 1) return -1;
  Viterbi_QX(&record);
  // Built and scored: the next text may keep its leading tokens.
  record.kept_tokens = record.built_tokens;
  record.tagged = true;
  return 1;
}

}  // namespace

void TagAdjust(int32_t length, KorTaggerStruct* record) { AdjustClasses(record->text, record->classes, length); }

int32_t MAT_TAG(const char* text, const char* classes, KorTaggerStruct* record) {
  if (text == nullptr || classes == nullptr || record == nullptr) return -1;
  const size_t length = strnlen(text, kMaxSentenceBytes);
  if (!StartSentence(*record, text, length)) return -1;
  // A class string shorter than the text leaves the rest unclassified.
  const size_t given = strnlen(classes, length);
  std::memcpy(record->classes, classes, given);
  std::memset(record->classes + given, '*', length - given);
  record->classes[length] = '#';
  record->classes[length + 1] = '\0';
  return RunTagger(*record);
}

int32_t MAT(const char* text, KorTaggerStruct* record) {
  if (text == nullptr || record == nullptr) return -1;
  size_t length = strnlen(text, kMaxSentenceBytes);
  const size_t line_end = std::strcspn(text, "\r\n");
  if (line_end < length) length = line_end;
  if (!StartSentence(*record, text, length)) return -1;
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    record->classes[i] = CharTag(byte);
    // A lead byte and its follower are one Hangul character.
    if ((byte & 0x80) != 0 && i + 1 < length) record->classes[++i] = 'H';
  }
  TagAdjust(static_cast<int32_t>(length), record);
  record->classes[length] = '#';
  record->classes[length + 1] = '\0';
  return RunTagger(*record);
}

}  // namespace qx::kor
