// The engine as the editors speak through it: the language library loaded at
// run time (from "<root>/bin/libqx_<lang>.so", or beside the program), its voice
// started and stopped, a user dictionary put into a slot, and a text spoken
// into a WAVE file with that slot attached.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

// What a call answers when the library or its entry point is missing: the
// entry point is never called then.
inline constexpr int kEngineUnavailable = -1000;

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Starts the default voice: 0, a positive load error, or kEngineUnavailable.
  virtual int Load(const std::string& root) = 0;
  // Stops the default voice; 0 when no library was opened.
  virtual int Unload() = 0;
  // The user-dictionary calls of the library for one slot.
  virtual int LoadUserDict(int slot, const std::string& path) = 0;
  virtual int UnloadUserDict(int slot) = 0;
  // WAVE (16-bit PCM, 16000 Hz mono) of `text` in the default voice with the
  // dictionary of `slot`: 1, or a negative code.
  virtual int TextToWave(const std::string& text, const std::string& path, int slot) = 0;
  // Why the last Load answered kEngineUnavailable, in words ("" when it did
  // not).
  virtual std::string LoadFailure() const { return {}; }
};

// The library of a language, bound with dlopen and dlsym. Every Load opens
// the library again and keeps the newest handle; the library stays in the
// process until it ends.
class LibrarySpeechEngine final : public SpeechEngine {
 public:
  // `suffix` "ENG", `library_file` "libqx_eng.so". The library is looked for
  // in the engine root's bin/ first, then at each of `fallbacks` in order
  // (paths, or bare names such as the soname that the loader searches for).
  LibrarySpeechEngine(std::string_view suffix, std::string_view library_file,
                      std::vector<std::string> fallbacks = {});
  int Load(const std::string& root) override;
  int Unload() override;
  int LoadUserDict(int slot, const std::string& path) override;
  int UnloadUserDict(int slot) override;
  int TextToWave(const std::string& text, const std::string& path, int slot) override;
  std::string LoadFailure() const override { return failure_; }

  // "<root>/bin/<library file>".
  std::string LibraryPath(const std::string& root) const;

 private:
  void* Symbol(std::string_view name) const;

  std::string suffix_;
  std::string library_file_;
  std::vector<std::string> fallbacks_;
  std::string failure_;
  void* handle_ = nullptr;
};

}  // namespace qx::editor
