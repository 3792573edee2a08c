/*
 * Binds one language library at run time and passes calls on to its C entry points. Load comes
 * first: it opens the library, stores the handle and starts the voice. The other calls look their
 * function up through that handle each time, so they follow the newest Load; without a handle or
 * entry point they answer a fixed code instead of calling.
 */
#include "editor/controller/speech_engine.h"

#include <dlfcn.h>

#include <cstdint>

namespace qx::editor {

namespace {

using LoadFunction = int (*)(unsigned int, int, const char*, int, int, int, int, int);
using SlotFunction = int (*)(int);
using LoadDictFunction = int (*)(int, const char*);
using TextToFileFunction = int (*)(int, const char*, const char*, int, int, int, int, int, int, int);

// WAVE, 16-bit PCM, 16000 Hz mono.
constexpr int kWaveFormat = 4;
// Default voice, the voice's own prosody, default call mode.
constexpr int kDefault = -1;

// The cast checks nothing, so each function type above must match the library's own signature; a
// null address stays null for the caller to test.
template <class Function>
Function As(void* address) {
  return reinterpret_cast<Function>(address);
}

}  // namespace

LibrarySpeechEngine::LibrarySpeechEngine(std::string_view suffix, std::string_view library_file,
                                         std::vector<std::string> fallbacks)
    : suffix_(suffix), library_file_(library_file), fallbacks_(std::move(fallbacks)) {}

std::string LibrarySpeechEngine::LibraryPath(const std::string& root) const {
  return root + "/bin/" + library_file_;
}

void* LibrarySpeechEngine::Symbol(std::string_view name) const {
  // With glibc a null handle would make dlsym search the whole process, so it is refused first.
  // Otherwise TextToFile with suffix ENG becomes QX_TextToFile_ENG.
  if (handle_ == nullptr) return nullptr;
  const std::string full = "QX_" + std::string(name) + "_" + suffix_;
  return dlsym(handle_, full.c_str());
}

int LibrarySpeechEngine::Load(const std::string& root) {
  std::vector<std::string> candidates = {LibraryPath(root)};
  candidates.insert(candidates.end(), fallbacks_.begin(), fallbacks_.end());
  void* handle = nullptr;
  std::string opened;
  for (const std::string& candidate : candidates) {
    handle = dlopen(candidate.c_str(), RTLD_NOW);
    if (handle != nullptr) {
      opened = candidate;
      break;
    }
  }
  if (handle == nullptr) {
    failure_ = "no " + library_file_ + " at";
    for (size_t i = 0; i < candidates.size(); ++i) failure_ += (i == 0 ? " " : ", ") + candidates[i];
    return kEngineUnavailable;
  }
  // Stored only once a library has opened, so a Load that finds none leaves an earlier handle in
  // use. Symbol needs it on the next line.
  handle_ = handle;
  auto load = As<LoadFunction>(Symbol("LOADTTS_EXT"));
  if (load == nullptr) {
    failure_ = opened + " has no QX_LOADTTS_EXT_" + suffix_;
    return kEngineUnavailable;
  }
  // Cleared before the voice starts: a voice load error is told by the returned number alone, and
  // LoadFailure stays empty.
  failure_.clear();
  return static_cast<int16_t>(load(0, kDefault, root.c_str(), 0, -1, 0, 0, 0));
}

int LibrarySpeechEngine::Unload() {
  auto unload = As<SlotFunction>(Symbol("UNLOADTTS"));
  return unload == nullptr ? 0 : unload(kDefault);
}

int LibrarySpeechEngine::LoadUserDict(int slot, const std::string& path) {
  auto load = As<LoadDictFunction>(Symbol("LOAD_UserDict"));
  return load == nullptr ? kEngineUnavailable : load(slot, path.c_str());
}

int LibrarySpeechEngine::UnloadUserDict(int slot) {
  auto unload = As<SlotFunction>(Symbol("UNLOAD_UserDict"));
  return unload == nullptr ? kEngineUnavailable : unload(slot);
}

int LibrarySpeechEngine::TextToWave(const std::string& text, const std::string& path, int slot) {
  auto speak = As<TextToFileFunction>(Symbol("TextToFile"));
  if (speak == nullptr) return kEngineUnavailable;
  // The slot must stay the ninth of the ten arguments.
  return speak(kWaveFormat, text.c_str(), path.c_str(), kDefault, kDefault, kDefault, kDefault, kDefault,
               slot, kDefault);
}

}  // namespace qx::editor
