// The rest of the platform layer on Qt and Linux: alert and file panels,
// the system log and standard output, and sound through ALSA.
#pragma once

#include <QWidget>
#include <atomic>
#include <thread>

#include "editor/platform/platform.h"

namespace qx::editor {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  Answer Ask(const Question& question) override;
  void ShowError(std::string_view title, std::string_view text) override;
  std::optional<std::string> ChooseFileToOpen(std::string_view folder, std::string_view file_name) override;
  std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view file_name) override;

 private:
  QWidget* parent_;
};

class SystemLog final : public Log {
 public:
  explicit SystemLog(std::string_view program);
  void System(std::string_view line) override;
  void Out(std::string_view line) override;
};

// Plays 16-bit PCM WAVE files on the default ALSA device in a thread of its
// own; plays nothing where no device opens.
class AlsaSoundPlayer final : public SoundPlayer {
 public:
  ~AlsaSoundPlayer() override;
  bool Play(std::vector<uint8_t> wave) override;
  void Stop() override;

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

// Fonts asked for by name ("Helvetica", the phonetic font) find a font of
// the system.
void SubstituteEditorFonts();

}  // namespace qx::editor
