#include "core/api/call_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/api/call_stages.h"
#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/prosody/analysis_dumps.h"
#include "core/prosody/synth_sentence.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/select/selection_records.h"
#include "core/wave/sync_info.h"

VariableTIB* TIB_Mvariable[kMaxSpeakerCount][kChannelLimit] = {};
VariableTIB* TIB_Mvariable4BufferAPI[kBufferBankCount][kMaxSpeakerCount][kChannelLimit] = {};
VariableTIB* g_spare_calls[kMaxSpeakerCount][kSpareCallRecords] = {};
int32_t g_spare_call_count[kMaxSpeakerCount] = {};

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
  call.cursor.owned_text = nullptr;
  call.run_mode = qx::kRunFullSynthesis;
  call.report_mode = qx::kReportNone;
  call.wave.lip_sync_log = nullptr;
  call.cursor.first_sentence = 1;
  call.wave.unit_info_mode = 0;
  call.call_pause = -1;
  call.cursor.final_pause = -1;
  call.wave.last_mark = -1;
  call.wave.output_samples = 0;
  call.wave.data_fault = 0;
  call.filter_maps.output_length = -1;
}

// Frees what the language's own sentence record points to.
void FreeLanguageSentenceStorage(VariableTIB& call) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (call.language_sentence != nullptr && front_end.free_sentence_storage != nullptr) {
    front_end.free_sentence_storage(call.language_sentence);
  }
}

// The language's own sentence record (none when it keeps none), cleared.
void CreateLanguageSentence(VariableTIB& call) {
  const size_t size = qx::CurrentLanguage().sentence_record_size;
  call.language_sentence = size > 0 ? ExternCalloc(1, static_cast<uint32_t>(size)) : nullptr;
  call.language_sentence_size = call.language_sentence != nullptr ? static_cast<uint32_t>(size) : 0;
}

// The markup's point lists and mark list.
void StartMarkup(VariableTIB& call) {
  qx::FilterCall filter = qx::CallFilter(&call);
  qx::InitMarkupState(&filter);
  call.marks = call.markup.mark_array;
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

// The output buffers are not cleared: every reader reads a buffer only as
// far as the text it belongs to wrote it (as with a kept record's), so their
// pages are first touched by the samples themselves. Node 1's waits for its
// first use (qx::OutputScratch).
void CreateOutputNodes(VariableTIB& call) {
  for (uint32_t number = 0; number < 2; ++number) {
    auto* node = static_cast<OutputQueueNode*>(ExternCalloc(1, sizeof(OutputQueueNode)));
    node->number = number;
    if (number == 0) node->buffer = static_cast<uint8_t*>(ExternMalloc(kOutputBufferSize));
    call.output_nodes[number] = node;
  }
  call.output_nodes[0]->next = call.output_nodes[1];
  call.output_nodes[1]->next = call.output_nodes[0];
}

// The parts a new record is made with and keeps from text to text: the
// sentence record, the language's sentence record, the timing record and the
// output buffers (the unit-selection work and the synthesis list come with
// the first phrase).
void CreateKeptParts(VariableTIB& call) {
  call.sentence = static_cast<SynthSentence*>(ExternCalloc(1, sizeof(SynthSentence)));
  // Blocks for a sentence of usual length from the start: every reader
  // finds a word and a syllable record even before the first sentence.
  qx::ReserveSentenceWords(call.sentence, 1);
  qx::ReserveSentenceSyllables(call.sentence, 1);
  CreateLanguageSentence(call);
  call.wave.sync_info = AllocCallSyncInfo();
  CreateOutputNodes(call);
}

// Frees what the record owns for the length of one text.
void FreeTextParts(VariableTIB& call) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (call.preprocessor != nullptr && front_end.free_tpp_sent != nullptr) {
    front_end.free_tpp_sent(call.preprocessor);
  }
  call.preprocessor = nullptr;
  ExternFree(call.cursor.owned_text);
  call.cursor.owned_text = nullptr;
  call.cursor.text = nullptr;
  qx::FilterCall filter = qx::CallFilter(&call);
  qx::FreeMarkupState(&filter);
  call.marks = nullptr;
}

// Frees the parts the record keeps from text to text.
void FreeKeptParts(VariableTIB& call) {
  FreeSyncInfo(call.wave.sync_info);
  call.wave.sync_info = nullptr;
  qx::FreeSynthesisUnits(&call.wave);
  if (call.sentence != nullptr) qx::FreeSentenceStorage(call.sentence);
  ExternFree(call.sentence);
  call.sentence = nullptr;
  FreeLanguageSentenceStorage(call);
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

void FreeRecord(VariableTIB* call) {
  FreeKeptParts(*call);
  ExternFree(call);
}

// The record of an ended call waits for the voice's next call, when the voice
// is loaded and keeps fewer than kSpareCallRecords; a record that lacks a
// part it keeps (its start failed) is not kept. The caller holds the lock.
bool KeepSpareLocked(VariableTIB* call, int32_t speaker) {
  if (speaker < 0 || speaker >= kMaxSpeakerCount || TIB_Mfixed[speaker] == nullptr ||
      DBLoadFlag_Mfixed[speaker] != 1) {
    return false;
  }
  if (call->sentence == nullptr || call->wave.sync_info == nullptr || call->output_nodes[0] == nullptr ||
      call->output_nodes[1] == nullptr) {
    return false;
  }
  int32_t& count = g_spare_call_count[speaker];
  if (count < 0 || count >= kSpareCallRecords) return false;
  g_spare_calls[speaker][count++] = call;
  return true;
}

// The record the voice kept last, or null. The caller holds the lock.
VariableTIB* TakeSpareLocked(int32_t speaker) {
  int32_t& count = g_spare_call_count[speaker];
  if (count <= 0 || count > kSpareCallRecords) return nullptr;
  return std::exchange(g_spare_calls[speaker][--count], nullptr);
}

static_assert(std::is_trivially_copyable_v<VariableTIB>, "records are cleared as bytes");

// Makes a kept record as a new one is before its start: every field zero as
// the allocation leaves it, and the kept parts cleared likewise, except the
// synthesis list and its held unit samples, which every phrase writes before
// it reads them, and the output buffers, which every reader reads only as
// far as the text it belongs to wrote them. A part whose size the language
// in force decides is made anew when the language has changed.
void ClearForReuse(VariableTIB& call) {
  FreeLanguageSentenceStorage(call);
  SynthSentence* sentence = call.sentence;
  void* language_sentence = call.language_sentence;
  const uint32_t language_sentence_size = call.language_sentence_size;
  UnitSelectionWork* selection = call.selection;
  SyncInfo* sync = call.wave.sync_info;
  OutputQueueNode* const nodes[2] = {call.output_nodes[0], call.output_nodes[1]};
  IPUnit* const units = call.wave.units;
  const int32_t unit_capacity = call.wave.unit_capacity;
  int16_t* const held_samples = call.wave.held_samples;
  const int32_t held_capacity = call.wave.held_capacity;

  std::memset(static_cast<void*>(&call), 0, sizeof call);

  call.sentence = sentence;
  qx::ClearSentence(sentence);
  if (language_sentence_size == qx::CurrentLanguage().sentence_record_size && language_sentence_size > 0) {
    call.language_sentence = language_sentence;
    call.language_sentence_size = language_sentence_size;
    std::memset(language_sentence, 0, language_sentence_size);
  } else {
    ExternFree(language_sentence);
    CreateLanguageSentence(call);
  }
  call.selection = selection;
  qx::ClearUnitSelectionWork(selection, sentence);
  call.wave.sync_info = RenewSyncInfo(sync);
  call.output_nodes[0] = nodes[0];
  call.output_nodes[1] = nodes[1];
  call.wave.units = units;
  call.wave.unit_capacity = unit_capacity;
  call.wave.held_samples = held_samples;
  call.wave.held_capacity = held_capacity;
}

}  // namespace

VariableTIB* CreateVariableTIB(uint16_t* success, int32_t user_dict_slot, int32_t speaker, bool* voice_loaded) {
  if (success != nullptr) *success = 0;
  if (voice_loaded != nullptr) *voice_loaded = false;
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return nullptr;

  // A record the voice kept from an ended call, else a new one. Either is
  // made ready before the lock is taken for the slot scan: a new record is
  // large to allocate and clear, and so is a kept one to clear.
  VariableTIB* spare = nullptr;
  {
    qx::EngineLock lock;
    spare = TakeSpareLocked(speaker);
  }
  qx::EngineMemory<VariableTIB> call(spare);
  if (spare != nullptr) {
    ClearForReuse(*spare);
  } else {
    call = qx::AllocateRecord<VariableTIB>();
    CreateKeptParts(*call);
  }
  const CommonTIB* common = nullptr;
  bool reserved = false;
  bool kept = false;
  {
    qx::EngineLock lock;
    if (voice_loaded != nullptr) {
      *voice_loaded = TIB_Mfixed[speaker] != nullptr && DBLoadFlag_Mfixed[speaker] == 1;
    }
    reserved = ReserveCallLocked(call.get(), user_dict_slot, speaker);
    // The voice cannot go while this call lives, nor its common record.
    if (reserved) {
      common = TIB_Mfixed[speaker]->common;
    } else {
      kept = KeepSpareLocked(call.get(), speaker);
    }
  }
  if (!reserved) {
    if (kept) {
      (void)call.release();
    } else {
      FreeKeptParts(*call);
    }
    return nullptr;
  }

  // The slot holds the record from here: DestroyVariableTIB frees the two.
  SetInitialValues(*call);
  qx::AttachWordProsody(call->sentence, &call->word_prosody);
  StartMarkup(*call);
  if (!CreatePreprocessorRecord(*call, common)) {
    DestroyVariableTIB(call.release());
    return nullptr;
  }
  if (success != nullptr) *success = 1;
  return call.release();
}

int DestroyVariableTIB(VariableTIB* call) {
  if (call == nullptr) return 0;
  qx::EngineLock lock;
  FreeTextParts(*call);
  const uint32_t speaker = call->speaker;
  const uint32_t channel = call->channel;
  if (speaker < static_cast<uint32_t>(kMaxSpeakerCount) &&
      channel < static_cast<uint32_t>(kChannelLimit) && TIB_Mvariable[speaker][channel] == call) {
    TIB_Mvariable[speaker][channel] = nullptr;
    if (KeepSpareLocked(call, static_cast<int32_t>(speaker))) return 1;
  }
  FreeRecord(call);
  return 1;
}

namespace qx {

int32_t TakeSpareCallsLocked(int32_t speaker, std::span<VariableTIB*, kSpareCallRecords> out) {
  int32_t taken = 0;
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return 0;
  while (VariableTIB* call = TakeSpareLocked(speaker)) out[static_cast<size_t>(taken++)] = call;
  return taken;
}

void FreeSpareCalls(std::span<VariableTIB* const> records) {
  for (VariableTIB* call : records) {
    if (call != nullptr) FreeRecord(call);
  }
}

void DropSpareCalls(int32_t speaker) {
  std::array<VariableTIB*, kSpareCallRecords> spares{};
  {
    EngineLock lock;
    TakeSpareCallsLocked(speaker, spares);
  }
  FreeSpareCalls(spares);
}

}  // namespace qx

namespace qx {

std::span<uint8_t> OutputScratch(VariableTIB& call) {
  OutputQueueNode& node = *call.output_nodes[1];
  if (node.buffer == nullptr) node.buffer = static_cast<uint8_t*>(ExternMalloc(kOutputBufferSize));
  return {node.buffer, static_cast<size_t>(kOutputBufferSize)};
}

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
  // A call holds a slot only while its voice is loaded (slots are taken from
  // loaded voices, and a voice with calls stays), so the slots of the other
  // voices are not read: untouched, the table's pages are not faulted in.
  for (int32_t speaker = 0; speaker < kMaxSpeakerCount; ++speaker) {
    if (TIB_Mfixed[speaker] == nullptr) continue;
    for (const VariableTIB* call : TIB_Mvariable[speaker]) {
      if (call != nullptr && call != kCallSlotReserved && call->user_dict == dictionary) return true;
    }
  }
  return false;
}

}  // namespace qx
