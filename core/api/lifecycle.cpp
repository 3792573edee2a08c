#include "core/api/lifecycle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "core/api/api_hooks.h"
#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/api/loaders.h"
#include "core/api/settings.h"
#include "core/api/user_dict_slots.h"
#include "core/runtime/data_paths.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/runtime/owners.h"
#include "core/runtime/shared_state.h"
#include "core/runtime/zr_clib.h"
#include "qx/qx_debug.h"

bool qx::g_common_created_before = false;

namespace {

// The error code a voice load reports when its loader failed without naming
// one (an unreadable unit-usage history file).
constexpr uint16_t kUnnamedVoiceLoadError = 7;
// A root so long that the common or voice folder paths do not fit: the load
// fails as though the first data of that kind could not be found.
constexpr uint16_t kCommonPathError = 3;
constexpr uint16_t kVoicePathError = 8;

// Empties every voice entry and every call slot (first load: no voice is
// loaded, so no call lives). A buffer slot that a thread holds while it
// answers a call is that thread's to leave as it found it.
// Only the entries that hold a record are written: the tables are large
// (about 1.4 MiB). Before the process's first common data no call can have
// started, so the tables are still empty as static initialisation left them
// and are not read at all: reading them would fault in every page of them.
void ClearRecordTables() {
  if (!qx::g_common_created_before) {
    qx::g_common_created_before = true;
    return;
  }
  qx::EngineLock lock;
  std::fill(std::begin(TIB_Mfixed), std::end(TIB_Mfixed), nullptr);
  std::fill(std::begin(DBLoadFlag_Mfixed), std::end(DBLoadFlag_Mfixed), uint8_t{0});
  for (auto& slots : TIB_Mvariable) {
    for (VariableTIB*& slot : slots) {
      if (slot != nullptr) slot = nullptr;
    }
  }
  for (int32_t bank = 0; bank < kBufferBankCount; ++bank) {
    for (int32_t speaker = 0; speaker < kMaxSpeakerCount; ++speaker) {
      for (int32_t channel = 0; channel < kChannelLimit; ++channel) {
        VariableTIB*& slot = TIB_Mvariable4BufferAPI[bank][speaker][channel];
        if (slot != nullptr && g_buffer_slot_claimed[bank][speaker][channel] == 0) slot = nullptr;
      }
    }
  }
}

// A zeroed record of a type whose settings are atomics, constructed in place
// (its members start at their zero values, as the allocation left them).
template <typename Record>
qx::EngineMemory<Record> NewRecord() {
  static_assert(std::is_trivially_destructible_v<Record>, "records are freed without a destructor");
  qx::EngineMemory<Record> record = qx::AllocateRecord<Record>();
  new (record.get()) Record();
  return record;
}

// Sets pcMainDBPath from the load's root argument. False when the root
// differs from the one in force and the voice is already loaded, or the
// language keeps all its data below one root.
bool SelectRoot(const char* root, int32_t speaker) {
  std::array<char, kDBPathSize> requested{};
  qx::NormalizeRootPath(root, std::span<char, kDBPathSize>(requested));
  if (cMCommonTIBAlreadyDone != 1) {
    std::memcpy(pcMainDBPath, requested.data(), kDBPathSize);
  } else if (zr_strcasecmp(requested.data(), pcMainDBPath) != 0) {
    if (TIB_Mfixed[speaker] != nullptr || qx::CurrentLanguage().single_data_root) return false;
    // The common data stays from the first root; this voice and later paths
    // come from the new one.
    std::memcpy(pcMainDBPath, requested.data(), kDBPathSize);
  }
  pcMainDBPath[kDBPathSize - 1] = '\0';
  normalize_path(pcMainDBPath);
  return true;
}

// Empties every user-dictionary slot before the common data is loaded. A
// dictionary a client loaded before the first voice is freed rather than
// forgotten; a slot that is still loading is left to its load, which finds
// its mark gone and frees what it read.
void EmptyUserDictSlots() {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  qx::EngineLock lock;
  for (void*& slot : UserDict) {
    if (slot != nullptr && slot != kUserDictLoading && front_end.unload_user_dict != nullptr) {
      front_end.unload_user_dict(slot);
    }
    slot = nullptr;
  }
}

}  // namespace

int CreateMcommonTIB(uint32_t window, uint16_t* error) {
  uint16_t code = 0;
  EmptyUserDictSlots();

  qx::EngineMemory<CommonTIB> common = NewRecord<CommonTIB>();
  common->highlight_type = 0;
  common->parenthesis_char_number = qx::CurrentLanguage().parenthesis_default;
  common->english_reading_rule = 0;
  // Published while it loads: the loaders reach the common data through it.
  {
    qx::EngineLock lock;
    TIB_Mcommon = common.get();
  }
  if (get_CommonDBPath(common->common_path, nullptr) < 0) {
    code = kCommonPathError;
  } else if (qx::CurrentApiHooks().load_common_db(common.get(), &code, window) != 1) {
    if (code == 0) code = kCommonPathError;
  }
  if (code != 0) {
    {
      qx::EngineLock lock;
      TIB_Mcommon = nullptr;
    }
    if (error != nullptr) *error = code;
    return 0;
  }

  common.release();  // held by TIB_Mcommon until DestroyCommonTIB
  DBLoadFlag_Mcommon = 1;
  cMCommonTIBAlreadyDone = 1;
  ClearRecordTables();
  return 1;
}

FixedTIB* CreateFixedTIB(uint32_t window, uint16_t* error, int32_t speaker) {
  qx::EngineMemory<FixedTIB> voice = NewRecord<FixedTIB>();
  voice->settings.speed = qx::kSpeedBounds.standard;
  voice->settings.pitch = qx::kPitchBounds.standard;
  voice->settings.volume = qx::kVolumeBounds.standard;
  voice->settings.emphasis = qx::kEmphasisBounds.standard;
  voice->settings.sentence_pause = qx::kSentencePauseBounds.standard;
  voice->settings.comma_pause = qx::kCommaPauseBounds.standard;
  voice->common = TIB_Mcommon;

  uint16_t code = 0;
  if (get_DBPath(&voice->db.paths, speaker) != 1) {
    code = kVoicePathError;
  } else if (load_FixedDB(voice.get(), &code, speaker, window) != 1) {
    if (code == 0) code = kUnnamedVoiceLoadError;
  }
  if (code != 0) {
    if (error != nullptr) *error = code;
    return nullptr;
  }
  voice->channel_limit = kChannelLimit;
  return voice.release();
}

int DestroyFixedTIB(int32_t speaker) {
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return 0;
  FixedTIB* record = nullptr;
  std::array<VariableTIB*, kSpareCallRecords> spares{};
  {
    // Every call of the voice holds a call slot: while one lives the voice
    // stays. Once out of the table, no call can reach the record any more,
    // and no ended call leaves its record to the voice.
    qx::EngineLock lock;
    record = TIB_Mfixed[speaker];
    if (record == nullptr) return 0;
    if (qx::VoiceHasCallsLocked(speaker)) return kUnloadVoiceBusy;
    TIB_Mfixed[speaker] = nullptr;
    DBLoadFlag_Mfixed[speaker] = 0;
    qx::TakeSpareCallsLocked(speaker, spares);
  }
  qx::FreeSpareCalls(spares);
  const qx::EngineMemory<FixedTIB> voice(record);
  unload_FixedDB(record, speaker);
  return 1;
}

int DestroyCommonTIB() {
  CommonTIB* common = nullptr;
  {
    // No voice is left, so no call; the process-wide setters look the record
    // up under the lock.
    qx::EngineLock lock;
    common = std::exchange(TIB_Mcommon, nullptr);
  }
  if (common == nullptr) return 0;
  qx::CurrentApiHooks().unload_common_db(common);
  ExternFree(common);
  return 1;
}

int UNLOADTTS_COMMON() {
  for (int32_t slot = 0; slot < kUserDictSlotCount; ++slot) QX_UNLOAD_UserDict_EXT(slot);
  DestroyCommonTIB();
  cMCommonTIBAlreadyDone = 0;
  DBLoadFlag_Mcommon = 0;
  pcMainDBPath[0] = '\0';
  qx::UnprepareDBAccessOnce();
  return 1;
}

int QX_LOADTTS_EXT(unsigned int window, int speaker, const char* root, int /*reserved4*/,
                   int /*reserved5*/, int /*reserved6*/, int /*reserved7*/, int /*reserved8*/) {
  QX_InitMemChecker();
  QX_InitTimer();
  qx::SettleByteOrder();

  speaker = qx::ClampSpeaker(speaker);
  if (speaker < 0 || speaker >= kMaxSpeakerCount) return kCommonPathError;
  // Loads and unloads run one at a time: two loads of one voice make one
  // record, and no unload frees what a load is building on.
  qx::LoadLock load_lock;
  if (!SelectRoot(root, speaker)) return 1;

  if (cMCommonTIBAlreadyDone != 1) {
    qx::PrepareDBAccessOnce();
    qx::ReadBuildDate(pcMainDBPath);
    uint16_t error = 0;
    if (CreateMcommonTIB(window, &error) != 1) return error;
  }

  if (TIB_Mfixed[speaker] == nullptr) {
    uint16_t error = 0;
    FixedTIB* voice = CreateFixedTIB(window, &error, speaker);
    if (voice == nullptr) return error;
    qx::EngineLock lock;
    TIB_Mfixed[speaker] = voice;
    DBLoadFlag_Mfixed[speaker] = 1;
  }
  return 0;
}

int QX_LOADTTS(unsigned int window, int speaker, const char* root, int reserved) {
  return static_cast<int16_t>(QX_LOADTTS_EXT(window, speaker, root, 0, -1, reserved, 0, -1));
}

int QX_UNLOADTTS_EXT(int speaker) {
  speaker = qx::ClampSpeaker(speaker);
  qx::LoadLock load_lock;
  if (DestroyFixedTIB(speaker) == kUnloadVoiceBusy) return kUnloadVoiceBusy;

  for (int32_t index = 0; index < qx::SpeakerCount(); ++index) {
    if (TIB_Mfixed[index] != nullptr) return index;
  }
  UNLOADTTS_COMMON();
  QX_FreeMemChecker();
  // No voice is left: a value no voice index takes.
  return qx::SpeakerCount();
}

int QX_UNLOADTTS(int speaker) { return QX_UNLOADTTS_EXT(speaker); }
