// The process-wide user-dictionary slots (`UserDict`,
// core/runtime/shared_state.h): loading a dictionary into a slot, freeing it,
// and the default dictionary's name. Slot 0 holds the language's default dictionary, loaded with the
// common data; slots 1 to 1023 are the client's.
//
// A load reserves its slot under `_tfb_lock`, reads the dictionary without
// the lock and stores it under the lock again; a client's load holds the load
// lock throughout, because reading a dictionary runs the front end over the
// common data, which the unload of the last voice would free under it; an unload holds the lock
// throughout and refuses a dictionary that a live call has attached. A call
// attaches its dictionary under the same lock (core/api/call_record.h).
#pragma once

#include <cstdint>

#include "core/api/interface.h"

// What a load into a slot that holds a dictionary (or is being loaded)
// answers.
constexpr int kUserDictSlotTaken = -2;
// What a load answers when the loader read no dictionary, or when no voice
// is loaded (the slot stays empty).
constexpr int kUserDictLoadFailed = -3;

// QX_LOAD_UserDict_EXT without taking the load lock, for the common load,
// which holds it already.
int LoadUserDictSlot(int slot, const char* path, const char* buffer, int size);

// The default user dictionary's name: "data-common/" + the language's name
// when `relative` is non-zero, else the common record's path + that name, or
// null before the first load. Each form has its own result buffer
// (DefUserDictRelativeName, DefUserDictAbsoluteName), rewritten only when its
// name changes.
const char* GetDefUserDictName_COMMON(int relative);
