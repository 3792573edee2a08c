// The process-wide record tables.
#include "core/api/records.h"

// Zero-initialised storage, where a null pointer means nothing is loaded.
CommonTIB* TIB_Mcommon = nullptr;
FixedTIB* TIB_Mfixed[kMaxSpeakerCount] = {};
uint8_t DBLoadFlag_Mfixed[kMaxSpeakerCount] = {};
// A slot may hold kUserDictLoading, which must not be freed.
void* UserDict[kUserDictSlotCount] = {};
uint32_t gDbSizeSpeaker[kMaxSpeakerCount] = {};
