#include "core/api/user_dict_slots.h"

#include <array>
#include <cstdio>

#include "core/api/call_record.h"
#include "core/api/front_end_hooks.h"
#include "core/api/lifecycle.h"
#include "core/api/records.h"
#include "core/runtime/language.h"
#include "core/runtime/owners.h"

char DefUserDictRelativeName[kDefUserDictNameSize];
char DefUserDictAbsoluteName[kDefUserDictNameSize];

namespace {

constexpr char kCommonFolder[] = "data-common/";

// Scratch for the source text CheckSource trims.
constexpr int32_t kSourceScratchSize = 50;

// A slot index as the interface takes it: anything above 1023 once read
// unsigned (so negative indexes too) is outside the table.
bool InSlotRange(int slot) { return static_cast<unsigned int>(slot) < kUserDictSlotCount; }

}  // namespace

int LoadUserDictSlot(int slot, const char* path, const char* buffer, int size) {
  if (!InSlotRange(slot)) return -1;
  {
    qx::EngineLock lock;
    if (UserDict[slot] != nullptr) return kUserDictSlotTaken;
    UserDict[slot] = kUserDictLoading;
  }

  // A large file does not hold up the calls that are starting meanwhile.
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  void* dictionary =
      front_end.load_user_dict != nullptr ? front_end.load_user_dict(path, buffer, size) : nullptr;

  qx::EngineLock lock;
  if (UserDict[slot] != kUserDictLoading) {
    // The slot was emptied under the load (the last voice unloaded and a new
    // first load cleared the table): the dictionary has no place any more.
    if (dictionary != nullptr && front_end.unload_user_dict != nullptr) {
      front_end.unload_user_dict(dictionary);
    }
    return kUserDictLoadFailed;
  }
  UserDict[slot] = dictionary;
  return dictionary != nullptr ? 1 : kUserDictLoadFailed;
}

int QX_LOAD_UserDict_EXT(int slot, const char* path, const char* buffer, int size) {
  if (!InSlotRange(slot)) return -1;
  // Voices may not load or unload meanwhile: the read runs the front end
  // over the common data.
  qx::LoadLock load_lock;
  // The slots belong to the loaded engine: the first voice load empties them
  // and the unload of the last voice frees them. Before the first voice (or
  // after the last) a dictionary would be dropped by the next load, so the
  // load is refused rather than answered as though it stayed.
  if (TIB_Mcommon == nullptr) return kUserDictLoadFailed;
  return LoadUserDictSlot(slot, path, buffer, size);
}

int QX_LOAD_UserDict(int slot, const char* path) {
  return static_cast<int16_t>(QX_LOAD_UserDict_EXT(slot, path, nullptr, -1));
}

int QX_UNLOAD_UserDict_EXT(int slot) {
  if (!InSlotRange(slot)) return -2;
  qx::EngineLock lock;
  void* dictionary = UserDict[slot];
  // A slot that is still loading holds no dictionary yet.
  if (dictionary == nullptr || dictionary == kUserDictLoading) return -1;
  if (qx::UserDictAttachedLocked(dictionary)) return -3;
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.unload_user_dict != nullptr) front_end.unload_user_dict(dictionary);
  UserDict[slot] = nullptr;
  return 1;
}

int QX_UNLOAD_UserDict(int slot) { return QX_UNLOAD_UserDict_EXT(slot); }

const char* GetDefUserDictName_COMMON(int relative) {
  const char* name = qx::CurrentLanguage().DefUserDictName;
  if (name == nullptr) name = "";
  std::array<char, kDefUserDictNameSize> text{};
  if (relative != 0) {
    std::snprintf(text.data(), text.size(), "%s%s", kCommonFolder, name);
    return qx::KeepResultText(DefUserDictRelativeName, text.data());
  }
  qx::EngineLock lock;
  // The common record goes with the last unload, under the lock.
  if (TIB_Mcommon == nullptr) return nullptr;
  std::snprintf(text.data(), text.size(), "%.*s%s", kDBPathSize - 1, TIB_Mcommon->common_path, name);
  return qx::KeepResultTextLocked(DefUserDictAbsoluteName, text.data());
}

const char* QX_GetDefUserDictRelativeName(void) { return GetDefUserDictName_COMMON(1); }

const char* QX_GetDefUserDictAbsoluteName(void) { return GetDefUserDictName_COMMON(0); }

int QX_GetUserDictLimit(int index) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  if (language.user_dict_limits == nullptr || index < 0 || index >= language.user_dict_limit_count) {
    return -1;
  }
  return language.user_dict_limits[index];
}

int QX_CheckUserDict_TargetPhon(char* text) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (text == nullptr || front_end.check_pron_string == nullptr) return -1;
  return static_cast<int16_t>(front_end.check_pron_string(text));
}

int QX_CheckUserDict_TargetNorm(char* text) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (text == nullptr || front_end.check_target_string == nullptr) return -1;
  return static_cast<int16_t>(front_end.check_target_string(text));
}

int QX_CheckUserDict_SourceNorm(const char* text) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (text == nullptr || front_end.check_source == nullptr) return -1;
  char trimmed[kSourceScratchSize] = {};
  return front_end.check_source(trimmed, text);
}
