#include "core/api/driver_call.h"

#include "core/api/api_hooks.h"
#include "core/api/drivers.h"
#include "core/api/lifecycle.h"
#include "core/markup/text_filter.h"

namespace {

// Call modes that speak with the voice's own prosody.
bool UsesVoiceProsody(int32_t call_mode) { return call_mode == 4 || call_mode == 6; }

// The speed a call gives as 0 is spoken at this percentage.
constexpr int32_t kSlowestGivenSpeed = 50;

}  // namespace

int32_t initialize_Prosody(FixedTIB* /*voice*/, VariableTIB* call, int32_t pitch, int32_t speed, int32_t volume,
                           int32_t pause, int32_t call_mode) {
  if (call_mode >= 0) {
    call->call_mode = static_cast<uint8_t>(call_mode & 0xFF);
    if (UsesVoiceProsody(call_mode)) pitch = speed = volume = pause = -1;
  } else {
    call->call_mode = 0;
  }
  qx::SentenceCursor& cursor = call->cursor;
  cursor.pitch = {pitch, static_cast<uint8_t>(pitch >= 0 ? 1 : 0)};
  cursor.speed = {speed == 0 ? kSlowestGivenSpeed : speed, static_cast<uint8_t>(speed >= 0 ? 1 : 0)};
  cursor.volume = {volume, static_cast<uint8_t>(volume >= 0 ? 1 : 0)};
  call->call_pause = pause;
  if (call->sentence != nullptr) qx::AttachWordProsody(call->sentence, &call->word_prosody);
  return 1;
}

namespace qx {

int32_t CheckVoiceAndText(int32_t speaker, const char* text) {
  if (!VoiceLoaded(speaker)) return -5;
  if (text == nullptr) return -3;
  if (text[0] == '\0') return -4;
  return 0;
}

VariableTIB* StartCall(int32_t speaker, int32_t user_dict, const CallProsody& prosody, bool* voice_loaded) {
  uint16_t success = 0;
  VariableTIB* call = CreateVariableTIB(&success, user_dict, ClampSpeaker(speaker), voice_loaded);
  if (call == nullptr || success != 1) return nullptr;
  initialize_Prosody(CallVoice(call), call, prosody.pitch, prosody.speed, prosody.volume, prosody.pause,
                     prosody.call_mode);
  return call;
}

int32_t StartFailure(bool voice_loaded, int32_t no_slot, int32_t not_loaded) {
  return voice_loaded ? no_slot : not_loaded;
}

bool FilterAndPrime(FixedTIB* voice, VariableTIB* call, const char* text, bool text_outlives_call) {
  FilterCall filter = CallFilter(call);
  const FilteredText filtered = CurrentApiHooks().initial_text_process(&filter, text, text_outlives_call);
  if (filtered.text == nullptr) return false;
  InitTts4FileWrite(voice, call, filtered);
  return true;
}

void EndCall(VariableTIB* call) {
  if (call == nullptr) return;
  UnPrepareLipSyncLog(call->wave.lip_sync_log);
  call->wave.lip_sync_log = nullptr;
  DestroyVariableTIB(call);
}

}  // namespace qx
