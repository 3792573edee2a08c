/*
 * Carries one synthesis call through its shared steps: the arguments are checked, a call record is
 * created and given its prosody, the text is filtered and primed, and the record is ended.
 * StartCall has to come before FilterAndPrime, which works on the record it returns, and EndCall
 * comes last because it destroys that record. OutputFiles stands beside this sequence and holds
 * the files a call writes, so that one Finish can close them together and treat them as a set.
 */
#include "core/api/driver_call.h"

#include "core/api/api_hooks.h"
#include "core/api/call_stages.h"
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
    // With all four at -1 the flags below come out as 0: mode 4 with a pitch of 120 stores {-1,
    // 0}, not {120, 1}.
    if (UsesVoiceProsody(call_mode)) pitch = speed = volume = pause = -1;
  } else {
    call->call_mode = 0;
  }
  qx::SentenceCursor& cursor = call->cursor;
  cursor.pitch = {pitch, static_cast<uint8_t>(pitch >= 0 ? 1 : 0)};
  // The flag comes from the argument and not from the replaced value: 0 is stored as {50, 1}, -1
  // as {-1, 0}.
  cursor.speed = {speed == 0 ? kSlowestGivenSpeed : speed, static_cast<uint8_t>(speed >= 0 ? 1 : 0)};
  cursor.volume = {volume, static_cast<uint8_t>(volume >= 0 ? 1 : 0)};
  call->call_pause = pause;
  if (call->sentence != nullptr) qx::AttachWordProsody(call->sentence, &call->word_prosody);
  return 1;
}

namespace qx {

bool UserDictSlotInRange(int32_t user_dict) { return user_dict >= 0 && user_dict < kUserDictSlotCount; }

int32_t CheckVoiceAndText(int32_t speaker, const char* text, int32_t user_dict) {
  // The order decides which code wins: a bad slot with a null text answers -1, not -3. The null
  // test must stay ahead of the read of text[0].
  if (!UserDictSlotInRange(user_dict)) return -1;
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
  // A call that only preprocesses its text reads every sentence in its first
  // preparation and ends there; it has something to speak when one of them
  // had words.
  if (InitTts4FileWrite(voice, call, filtered) >= 0) return true;
  return call->run_mode == kRunPreprocessOnly && call->cursor.sentences_with_words > 0;
}

TtsFile* OutputFiles::Add(EngineFile file, std::string path) {
  if (file == nullptr || count_ >= outputs_.size()) return nullptr;
  Output& output = outputs_[count_++];
  // The identity is read while `file` still owns the handle; the move below takes it away.
  output.identity = TTS_Identity(file.get());
  output.file = std::move(file);
  output.path = std::move(path);
  return output.file.get();
}

bool OutputFiles::WriteFailed() const {
  for (size_t i = 0; i < count_; ++i) {
    if (outputs_[i].file != nullptr && outputs_[i].file->write_failed != 0) return true;
  }
  return false;
}

bool OutputFiles::Finish(bool complete) {
  // The result can only go from true to false. Each close stands left of its &&, so a failed file
  // does not keep the later ones from being closed.
  bool written = complete;
  for (size_t i = 0; i < count_; ++i) {
    Output& output = outputs_[i];
    // The identity of the open stays for a descriptor that can no longer
    // tell the file as it was left.
    if (output.file != nullptr) written = TTS_CloseWritten(output.file.release(), &output.identity) == 0 && written;
  }
  // Removal waits for the last close, so a failure in the fourth file still removes the first
  // three.
  if (!written && on_failure_ == OnFailure::kRemove) {
    for (size_t i = 0; i < count_; ++i) TTS_RemoveIdentified(outputs_[i].path.c_str(), outputs_[i].identity);
  }
  count_ = 0;
  return written;
}

void EndCall(VariableTIB* call) {
  if (call == nullptr) return;
  // The log is reached through the record, so it is finished first, and the cleared pointer keeps
  // the destroy from meeting an ended log.
  UnPrepareLipSyncLog(call->wave.lip_sync_log);
  call->wave.lip_sync_log = nullptr;
  DestroyVariableTIB(call);
}

}  // namespace qx
