// The steps every synthesis driver shares: the voice and text checks, the
// call record with its prosody, the input filter and the priming of the
// synthesis loop, the chunk loop, and the end of the call.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "core/api/call_record.h"
#include "core/api/synthesis_loop.h"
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

// The first checks of the file and report drivers: 0, or -5 for a voice
// (clamped) that is not loaded, -3 for a NULL text, -4 for an empty one.
int32_t CheckVoiceAndText(int32_t speaker, const char* text);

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
// with the result. False when the filter left no text. A call that ends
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

// Pulls the chunks of a primed call into its output node 0 until the text
// ends, printing the lip-sync log (if any) after each one, and hands each
// chunk's 16-bit samples to `deliver`, which answers false to stop (a failed
// write). Returns false when `deliver` stopped the loop.
template <typename Deliver>
bool PullChunks(FixedTIB* voice, VariableTIB* call, const char* client_text, Deliver&& deliver) {
  bool delivered = true;
  uint8_t* chunk = call->output_nodes[0]->buffer;
  while (call->cursor.end_of_text == 0) {
    const int32_t bytes = GetTts(voice, call, chunk);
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
