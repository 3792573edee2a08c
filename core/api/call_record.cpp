#include "core/api/call_record.h"

#include <algorithm>

#include "core/api/call_stages.h"
#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/prosody/analysis_dumps.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/wave/sync_info.h"

VariableTIB* TIB_Mvariable[kMaxSpeakerCount][kChannelLimit] = {};
VariableTIB* TIB_Mvariable4BufferAPI[kBufferBankCount][kMaxSpeakerCount][kChannelLimit] = {};

namespace {

bool HoldsUserDict(const void* slot) { return slot != nullptr && slot != kUserDictLoading; }

// The dictionary a call naming `slot` attaches: that slot's when it is in
// range and holds a loaded dictionary, else slot 0's (which may be none). A
// slot that is still loading holds no dictionary yet. The caller holds the lock.
void* UserDictForCallLocked(int32_t slot) {
  if (slot >= 0 && slot < kUserDictSlotCount && HoldsUserDict(UserDict[slot])) return UserDict[slot];
  return HoldsUserDict(UserDict[0]) ? UserDict[0] : nullptr;
}

int32_t CallSlotCount(const FixedTIB& voice) {
  return std::clamp(voice.channel_limit, int32_t{0}, kChannelLimit);
}

// Takes the first free call slot of a loaded voice and puts the new record
// `call` (zeroed) with its slot, voice and user dictionary into it. False when
// the voice is not loaded or has no free slot. The caller holds the lock.
bool ReserveCallLocked(VariableTIB* call, int32_t user_dict_slot, int32_t speaker) {
  const FixedTIB* voice = TIB_Mfixed[speaker];
  if (voice == nullptr || DBLoadFlag_Mfixed[speaker] != 1) return false;
  VariableTIB** slots = TIB_Mvariable[speaker];
  const int32_t count = CallSlotCount(*voice);
  for (int32_t channel = 0; channel < count; ++channel) {
    if (slots[channel] != nullptr) continue;
    call->channel = static_cast<uint32_t>(channel);
    call->speaker = static_cast<uint8_t>(speaker);
    // Attached before the lock is released: a dictionary unload that scans
    // the slots next already sees this call holding it.
    call->user_dict = UserDictForCallLocked(user_dict_slot);
    slots[channel] = call;
    return true;
  }
  return false;
}

// The values a record starts with besides the zeros of its allocation.
void SetInitialValues(VariableTIB& call) {
  call.cursor.text = nullptr;
  call.run_mode = qx::kRunFullSynthesis;
  call.report_mode = qx::kReportNone;
  call.wave.lip_sync_log = nullptr;
  call.cursor.first_sentence = 1;
  call.wave.unit_info_mode = 0;
  call.call_pause = -1;
  call.cursor.final_pause = -1;
  call.wave.last_mark = -1;
  call.wave.output_samples = 0;
  call.filter_maps.output_length = -1;
}

// The sentence record with its per-word arrays, and the language's own
// sentence record when it keeps one.
void CreateSentence(VariableTIB& call) {
  call.sentence = static_cast<SynthSentence*>(ExternCalloc(1, sizeof(SynthSentence)));
  qx::AttachWordProsody(call.sentence, &call.word_prosody);
  const size_t size = qx::CurrentLanguage().sentence_record_size;
  if (size > 0) call.language_sentence = ExternCalloc(1, static_cast<uint32_t>(size));
}

// The markup's point lists and mark list, and the call's timing record.
// False when the timing record could not be allocated.
bool CreateMarkupAndTiming(VariableTIB& call) {
  qx::FilterCall filter = qx::CallFilter(&call);
  qx::InitMarkupState(&filter);
  call.marks = call.markup.mark_array;
  call.wave.sync_info = AllocSyncInfo();
  return call.wave.sync_info != nullptr;
}

// Creates the language's per-call preprocessor record and hands it the call's
// user dictionary and the process-wide text options. False when the language
// keeps such a record and could not build one.
bool CreatePreprocessorRecord(VariableTIB& call, const CommonTIB* common) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.create_tpp_sent == nullptr) return true;
  void* sentence = front_end.create_tpp_sent();
  if (sentence == nullptr) return false;
  call.preprocessor = sentence;
  if (front_end.attach_user_dict != nullptr) front_end.attach_user_dict(sentence, call.user_dict);
  if (front_end.set_parenthesis_char_number != nullptr) {
    front_end.set_parenthesis_char_number(
        sentence, common != nullptr ? common->parenthesis_char_number.load() : qx::CurrentLanguage().parenthesis_default);
  }
  if (front_end.set_english_reading_rule != nullptr) {
    front_end.set_english_reading_rule(sentence, common != nullptr ? common->english_reading_rule.load() : 0);
  }
  if (front_end.set_load_user_dic != nullptr) front_end.set_load_user_dic(sentence);
  return true;
}

void CreateOutputNodes(VariableTIB& call) {
  for (uint32_t number = 0; number < 2; ++number) {
    auto* node = static_cast<OutputQueueNode*>(ExternCalloc(1, sizeof(OutputQueueNode)));
    node->number = number;
    node->buffer = static_cast<uint8_t*>(ExternCalloc(1, kOutputBufferSize));
    call.output_nodes[number] = node;
  }
  call.output_nodes[0]->next = call.output_nodes[1];
  call.output_nodes[1]->next = call.output_nodes[0];
}

// Frees what the record owns; the record itself and its slot stay.
void FreeCallParts(VariableTIB& call) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (call.preprocessor != nullptr && front_end.free_tpp_sent != nullptr) {
    front_end.free_tpp_sent(call.preprocessor);
  }
  call.preprocessor = nullptr;
  ExternFree(call.cursor.text);
  call.cursor.text = nullptr;
  qx::FilterCall filter = qx::CallFilter(&call);
  qx::FreeMarkupState(&filter);
  call.marks = nullptr;
  FreeSyncInfo(call.wave.sync_info);
  call.wave.sync_info = nullptr;
  ExternFree(call.sentence);
  call.sentence = nullptr;
  ExternFree(call.language_sentence);
  call.language_sentence = nullptr;
  ExternFree(call.selection);
  call.selection = nullptr;
  for (OutputQueueNode*& node : call.output_nodes) {
    if (node == nullptr) continue;
    ExternFree(node->buffer);
    ExternFree(node);
    node = nullptr;
  }
}

}  // namespace

VariableTIB* CreateVariableTIB(uint16_t* success, int32_t user_dict_slot, int32_t speaker) {
  if (success != nullptr) *success = 0;
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return nullptr;

  // The record is large: it is allocated and zeroed before the lock is taken,
  // so that the lock is held only for the slot scan.
  qx::EngineMemory<VariableTIB> call = qx::AllocateRecord<VariableTIB>();
  const CommonTIB* common = nullptr;
  bool reserved = false;
  {
    qx::EngineLock lock;
    reserved = ReserveCallLocked(call.get(), user_dict_slot, speaker);
    // The voice cannot go while this call lives, nor its common record.
    if (reserved) common = TIB_Mfixed[speaker]->common;
  }
  if (!reserved) return nullptr;

  // The slot holds the record from here: DestroyVariableTIB frees the two.
  SetInitialValues(*call);
  CreateSentence(*call);
  if (!CreateMarkupAndTiming(*call) || !CreatePreprocessorRecord(*call, common)) {
    DestroyVariableTIB(call.release());
    return nullptr;
  }
  CreateOutputNodes(*call);
  if (success != nullptr) *success = 1;
  return call.release();
}

int DestroyVariableTIB(VariableTIB* call) {
  if (call == nullptr) return 0;
  qx::EngineLock lock;
  FreeCallParts(*call);
  const uint32_t speaker = call->speaker;
  const uint32_t channel = call->channel;
  if (speaker < static_cast<uint32_t>(kMaxSpeakerCount) &&
      channel < static_cast<uint32_t>(kChannelLimit) && TIB_Mvariable[speaker][channel] == call) {
    TIB_Mvariable[speaker][channel] = nullptr;
  }
  ExternFree(call);
  return 1;
}

namespace qx {

FilterCall CallFilter(VariableTIB* call) {
  const CommonTIB* common = nullptr;
  if (call->speaker < kMaxSpeakerCount && TIB_Mfixed[call->speaker] != nullptr) {
    common = TIB_Mfixed[call->speaker]->common;
  }
  return FilterCall{&call->filter_maps, &call->markup, common != nullptr ? common->attribute_patterns : nullptr,
                    common != nullptr ? common->highlight_type.load() : uint8_t{0}, call->preprocessor};
}

bool VoiceHasCallsLocked(int32_t speaker) {
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return false;
  const VariableTIB* const* slots = TIB_Mvariable[speaker];
  return std::any_of(slots, slots + kChannelLimit,
                     [](const VariableTIB* call) { return call != nullptr; });
}

bool UserDictAttachedLocked(const void* dictionary) {
  for (const auto& slots : TIB_Mvariable) {
    for (const VariableTIB* call : slots) {
      if (call != nullptr && call != kCallSlotReserved && call->user_dict == dictionary) return true;
    }
  }
  return false;
}

}  // namespace qx
