// The voice settings and the process-wide text options. Setters on a voice
// that is not loaded, and the process-wide setters before the first load,
// change nothing; getters answer -1 then. Each looks its record up and uses
// it under the engine lock, so that no unload frees it meanwhile; the
// settings themselves are atomics that running calls read where they use
// them (a call started before a change speaks its next sentence with it).
#include "core/api/settings.h"

#include <algorithm>
#include <atomic>

#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/api/records.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "core/unitdb/unit_history.h"
#include "qx/qx_shared.h"

namespace {

int32_t Clamped(int32_t value, const qx::SettingBounds& bounds) {
  return std::clamp(value, bounds.lowest, bounds.highest);
}

// Stores a setting argument clamped to its bounds; a negative argument keeps
// the voice's own value.
void StoreSetting(std::atomic<int32_t>& setting, int argument, const qx::SettingBounds& bounds) {
  if (argument >= 0) setting = Clamped(argument, bounds);
}

}  // namespace

void QX_SetPitchSpeedVolumePause(int pitch, int speed, int volume, int pause, int speaker) {
  qx::EngineLock lock;
  FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
  if (voice == nullptr) return;
  StoreSetting(voice->settings.pitch, pitch, qx::kPitchBounds);
  StoreSetting(voice->settings.speed, speed, qx::kSpeedBounds);
  StoreSetting(voice->settings.volume, volume, qx::kVolumeBounds);
  StoreSetting(voice->settings.sentence_pause, pause, qx::kSentencePauseBounds);
}

int QX_GetPitchSpeedVolumePause(int* pitch, int* speed, int* volume, int* pause, int speaker) {
  qx::EngineLock lock;
  const FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
  if (voice == nullptr) return -1;
  if (pitch != nullptr) *pitch = voice->settings.pitch;
  if (speed != nullptr) *speed = voice->settings.speed;
  if (volume != nullptr) *volume = voice->settings.volume;
  if (pause != nullptr) *pause = voice->settings.sentence_pause;
  return 1;
}

void QX_SetCommaPause(int milliseconds, int speaker) {
  qx::EngineLock lock;
  FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
  if (voice == nullptr) return;
  StoreSetting(voice->settings.comma_pause, milliseconds, qx::kCommaPauseBounds);
}

int QX_GetCommaPause(int* milliseconds, int speaker) {
  qx::EngineLock lock;
  const FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
  if (voice == nullptr) return -1;
  if (milliseconds != nullptr) *milliseconds = voice->settings.comma_pause;
  return 1;
}

void QX_SetEmphasisFactor(int factor, int speaker) {
  qx::EngineLock lock;
  FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
  if (voice == nullptr) return;
  voice->settings.emphasis = Clamped(factor, qx::kEmphasisBounds);
}

int QX_GetDBSize(unsigned int* bytes, int speaker) {
  // The size figures are written by the loads: a load that runs is waited for.
  qx::LoadLock lock;
  const int32_t index = qx::ClampSpeaker(speaker);
  if (qx::LoadedVoiceLocked(index) == nullptr || DBLoadFlag_Mcommon != 1) return -1;
  if (bytes != nullptr) *bytes = gDbSizeCommon + gDbSizeSpeaker[index];
  return 1;
}

void QX_SetTextTypeForHighlight(int type) {
  qx::EngineLock lock;
  if (TIB_Mcommon == nullptr) return;
  TIB_Mcommon->highlight_type = (type & 0xFF) != 0 ? 1 : 0;
}

void QX_SetParenthesisCharNumber(int number) {
  qx::EngineLock lock;
  if (TIB_Mcommon == nullptr) return;
  TIB_Mcommon->parenthesis_char_number = std::max(number, 0);
}

void QX_SetEnglishReadingRule(int number) {
  qx::EngineLock lock;
  if (TIB_Mcommon == nullptr) return;
  TIB_Mcommon->english_reading_rule = std::max(number, 0);
}

void QX_SetUnitSelectHistoryMode(int on) {
  // The loads read the usage counters and the unloads write them back, so
  // the switch holds from the first load to the last unload.
  qx::LoadLock lock;
  if (DBLoadFlag_Mcommon != 0) return;
  G_cUnitSelectHistoryMode = on == 1 ? 1 : 0;
}

void QX_SetVirtualTagMode(void) {}

void QX_SetPhone0Pron(void) {}

void QX_SetDecimal0Pron(void) {}

void QX_DestroyWindow(void) {}

int QX_INIT(void) { return -1; }

int QX_SndLockOperation(void) { return 0; }

int is_bigendian() { return 0; }
