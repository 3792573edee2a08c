/*
 * Writes a text report of phone and word lengths, fed from the ring of word entries in a call's
 * SyncInfo. PrepareLipSyncLog opens the file and makes the record, PrintLipSyncLog hands newly
 * completed words to PrintWord, and FinishLipSyncLog writes the totals, closes the file and frees
 * the record. Progress between prints is kept in two places, the next word in SynthesisWork and
 * the previous write index in the record, and both are updated together.
 */
#include "core/wave/lip_sync_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/unitdb/phone_tables.h"
#include "core/wave/sync_info.h"

namespace {

// Totals wrap like the 32-bit counters they are.
int32_t AddTotal(int32_t total, uint32_t samples) {
  // The sum is taken unsigned because signed overflow is undefined in C++.
  return static_cast<int32_t>(static_cast<uint32_t>(total) + samples);
}

// The printed name of a sync code; an empty name for a code the language's
// table does not cover.
const char* PhonemeName(const qx::PhoneTables* tables, uint16_t code) {
  if (tables == nullptr || tables->pcPhoneme == nullptr || code >= tables->phoneme_count) return "";
  return tables->pcPhoneme[code];
}

void PrintWord(LipSyncLog& log, const SyncInfo& sync, int32_t word, const char* text, int32_t text_length) {
  const qx::PhoneTables* tables = qx::CurrentLanguage().phone_tables;
  const SyncWordEntry& entry = sync.words[word];
  const int32_t phones = qx::SyncPhonesHeld(sync, word);
  for (int32_t p = 0; p < phones; ++p) {
    const SyncPhoneEntry& phone = entry.phones[p];
    const int samples = static_cast<int32_t>(phone.samples);
    // Without tables the silence code cannot be recognised, so every phone takes the other branch
    // and prints with a blank name.
    if (tables != nullptr && phone.sync_code == tables->sync_silence) {
      ASCII_fprintf(log.file, "%2d (sil) : %d \n", phone.sync_code, samples);
    } else {
      ASCII_fprintf(log.file, "%2d (%3s) : %d \n", phone.sync_code, PhonemeName(tables, phone.sync_code), samples);
    }
    log.total_phone_samples = AddTotal(log.total_phone_samples, phone.samples);
  }
  ASCII_fprintf(log.file, "-------------------------------\n");
  char word_text[kLipSyncWordTextSize];
  qx::CopyLipSyncWordText(text, text_length, entry.text_start, entry.text_end, word_text);
  ASCII_fprintf(log.file, "%d - %d %s : %d \n", entry.text_start, entry.text_end, word_text,
                static_cast<int32_t>(entry.samples));
  ASCII_fprintf(log.file, "===============================\n\n");
  log.total_word_samples = AddTotal(log.total_word_samples, entry.samples);
}

}  // namespace

namespace qx {

void CopyLipSyncWordText(const char* text, int32_t text_length, int32_t start, int32_t end, char* buffer) {
  // Terminated first, so each early return below leaves a valid empty word.
  buffer[0] = '\0';
  if (text == nullptr) return;
  const int64_t first = std::max(start, 0);
  // The end is inclusive, hence the - 1: with a text length of 5, a span 3..9 becomes 3..4 and
  // copies 2 bytes.
  const int64_t last = std::min<int64_t>(end, static_cast<int64_t>(text_length) - 1);
  if (last < first) return;
  const int64_t length = std::min<int64_t>(last - first + 1, kLipSyncWordTextSize - 1);
  std::memcpy(buffer, text + first, static_cast<size_t>(length));
  buffer[length] = '\0';
}

}  // namespace qx

LipSyncLog* PrepareLipSyncLog(const char* path, int32_t /*voice*/) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  qx::EngineFile file = qx::OpenTextFile(path, "wt");
  if (file == nullptr) return nullptr;
  qx::EngineMemory<LipSyncLog> log = qx::AllocateRecord<LipSyncLog>();
  // From here the record owns the open file, and FinishLipSyncLog has to be called to close it.
  log->file = file.release();
  return log.release();
}

int32_t PrintLipSyncLog(SynthesisWork* wave, int32_t end_of_text, const char* text) {
  if (wave == nullptr || wave->lip_sync_log == nullptr || wave->sync_info == nullptr) return 1;
  LipSyncLog& log = *wave->lip_sync_log;
  const SyncInfo& sync = *wave->sync_info;
  if (qx::SyncWordsHeld(sync) == 0) return 1;
  const int32_t written = qx::WrapSyncWord(sync, sync.write_index);
  int32_t upto = written;
  if (end_of_text == 0) {
    // The words opened up to the previous print are complete once the
    // synthesis has opened words after them.
    if (written == log.previous_write_index) return 1;
    // If the previous print saw write index 3 and it is now 5, printing stops before word 3; words
    // 3 and 4 wait for a later print.
    upto = qx::WrapSyncWord(sync, log.previous_write_index);
  }
  int32_t word = qx::WrapSyncWord(sync, wave->lip_sync_next_word);
  // The text is measured only when there is a word to print. The loop ends on equality, so both
  // indices must be wrapped the same way.
  if (word != upto) {
    const auto text_length = static_cast<int32_t>(text != nullptr ? strnlen(text, INT32_MAX) : 0);
    for (; word != upto; word = qx::NextSyncWord(sync, word)) PrintWord(log, sync, word, text, text_length);
  }
  wave->lip_sync_next_word = upto;
  log.previous_write_index = written;
  return 1;
}

int32_t UnPrepareLipSyncLog(LipSyncLog* log) { return qx::FinishLipSyncLog(log, nullptr); }

namespace qx {

int32_t FinishLipSyncLog(LipSyncLog* log, TtsFileIdentity* identity) {
  if (log == nullptr) return 1;
  ASCII_fprintf(log->file, "Total  Word Length : %d\n", log->total_word_samples);
  ASCII_fprintf(log->file, "Total Phone Length : %d\n", log->total_phone_samples);
  // The stream keeps what it could not write; a full disk shows here at the
  // latest, when the rest is flushed, or when the file is closed.
  const bool written = log->file != nullptr && TTS_CloseWritten(log->file, identity) == 0;
  // The record is freed even when closing failed, so the caller must not use it after either
  // result.
  ExternFree(log);
  return written ? 1 : -1;
}

}  // namespace qx
