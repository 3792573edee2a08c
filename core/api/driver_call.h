// The steps every synthesis driver shares: the voice and text checks, the
// call record with its prosody, the input filter and the priming of the
// synthesis loop, the chunk loop, and the end of the call.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/api/call_record.h"
#include "core/api/synthesis_loop.h"
#include "core/runtime/owners.h"
#include "core/wave/lip_sync_log.h"

namespace qx {

// The prosody arguments of a synthesis call.
struct CallProsody {
  int32_t pitch;
  int32_t speed;
  int32_t volume;
  int32_t pause;
  int32_t call_mode;
};

// What a synthesis call answers when the voice's audio came back short
// during the call (a voice file cut or damaged after its load): no silence
// is spoken in its place.
inline constexpr int32_t kVoiceDataDamaged = -9;

// True when a call's user-dictionary slot lies in the table (0 to 1023). A
// slot outside it is an argument error (-1), as a format out of range is; an
// empty slot in the table reads with slot 0's dictionary.
bool UserDictSlotInRange(int32_t user_dict);

// The first checks of the file and report drivers: 0, or -1 for a
// user-dictionary slot out of range, -5 for a voice (clamped) that is not
// loaded, -3 for a NULL text, -4 for an empty one.
int32_t CheckVoiceAndText(int32_t speaker, const char* text, int32_t user_dict);

// Creates a call record on voice `speaker` (clamped) with the user-dictionary
// slot and sets its prosody. Null when no call slot is free or the voice is
// not loaded (any more): `voice_loaded`, when given, tells which (StartFailure
// turns it into the call's code). The call reaches its voice through
// CallVoice for as long as it lives.
VariableTIB* StartCall(int32_t speaker, int32_t user_dict, const CallProsody& prosody,
                       bool* voice_loaded = nullptr);

// What a start that got no call answers: `no_slot` when the voice was loaded
// as the start sought a slot (every call slot was taken), else `not_loaded`.
int32_t StartFailure(bool voice_loaded, int32_t no_slot, int32_t not_loaded);

// Runs the input filter over the client's text and primes the synthesis loop
// with the result. False when there is nothing to speak: the filter left no
// text, or no sentence of it has a word the front end could analyse (blanks,
// punctuation, a lone mark), as the speakability check finds. A call that ends
// within the interface call that gave the text (`text_outlives_call`) reads
// it in place; a buffer call, whose client may free the text once the start
// call returns, keeps a copy.
bool FilterAndPrime(FixedTIB* voice, VariableTIB* call, const char* text, bool text_outlives_call);

// Ends a call: finishes its lip-sync log (totals, close) and frees the
// record with its call slot. Nothing for null.
void EndCall(VariableTIB* call);

// Owns the call record of one interface call and ends it when it goes.
class CallScope {
 public:
  explicit CallScope(VariableTIB* call) : call_(call) {}
  ~CallScope() { EndCall(call_); }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  VariableTIB* get() const { return call_; }
  VariableTIB* operator->() const { return call_; }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  VariableTIB* call_;
};

// The files one interface call writes (its audio, reports, unit information
// or log). Each is kept with its path; the call ends with Finish, which
// closes them all and checks that every write reached its file, the close
// included. When one did not (a full disk, a file size limit), the reports
// of the call are all removed, so that no cut report is left behind looking
// whole; an audio file stays as written so far (what it holds plays). Files
// still held when the owner goes are closed as they are.
class OutputFiles {
 public:
  static constexpr size_t kCapacity = 5;  // four report files and the audio of report mode 6

  enum class OnFailure : uint8_t { kRemove, kKeep };
  explicit OutputFiles(OnFailure on_failure = OnFailure::kRemove) : on_failure_(on_failure) {}

  // Takes over an open file (null: the open failed) and answers its handle.
  TtsFile* Add(EngineFile file, std::string path);
  // True once a write to one of the files fell short or failed.
  bool WriteFailed() const;
  // Closes every file: true when all of them were written whole and
  // `complete` says the caller wrote everything it meant to.
  bool Finish(bool complete = true);

 private:
  struct Output {
    EngineFile file;
    std::string path;
    TtsFileIdentity identity;  // the file this call created, as it was left
  };
  std::array<Output, kCapacity> outputs_;
  size_t count_ = 0;
  OnFailure on_failure_;
};

// Pulls the chunks of a primed call into its output node 0 until the text
// ends, printing the lip-sync log (if any) after each one, and hands each
// chunk's 16-bit samples to `deliver`, which answers false to stop (a failed
// write). Returns false when `deliver` stopped the loop, or when the voice's
// audio came back short (the call's data fault; that chunk is not
// delivered).
template <typename Deliver>
bool PullChunks(FixedTIB* voice, VariableTIB* call, const char* client_text, Deliver&& deliver) {
  bool delivered = true;
  uint8_t* chunk = call->output_nodes[0]->buffer;
  while (call->cursor.end_of_text == 0) {
    const int32_t bytes = GetTts(voice, call, chunk);
    if (call->wave.data_fault != 0) {
      delivered = false;
      break;
    }
    if (bytes < 1) break;
    PrintLipSyncLog(&call->wave, call->cursor.end_of_text, client_text);
    const std::span<const int16_t> samples(reinterpret_cast<const int16_t*>(chunk), static_cast<size_t>(bytes) / 2);
    if (!deliver(samples)) {
      delivered = false;
      break;
    }
  }
  // The words of a text that ended without a further chunk.
  PrintLipSyncLog(&call->wave, call->cursor.end_of_text, client_text);
  return delivered;
}

}  // namespace qx
