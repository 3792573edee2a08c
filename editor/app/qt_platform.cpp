/*
 * Shows questions, errors and file panels as modal Qt dialogs, writes log lines to syslog or
 * standard output, and plays PCM sound on a background thread. Text arrives as UTF-8 views and is
 * converted to QString before Qt sees it; chosen paths go back as UTF-8 strings, and a cancelled
 * panel gives an empty optional. The sound player owns one thread at a time: starting a sound
 * first stops and joins the one before, with an atomic flag as the signal between them.
 */
#include "editor/app/qt_platform.h"

#include <alsa/asoundlib.h>
#include <syslog.h>

#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstring>

#include "editor/platform/wave_file.h"

namespace qx::editor {

namespace {

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

Answer QtDialogs::Ask(const Question& question) {
  QMessageBox box(QMessageBox::Question, ToQt(question.title), ToQt(question.text), QMessageBox::NoButton, parent_);
  QPushButton* yes = box.addButton(ToQt(question.yes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(ToQt(question.no), QMessageBox::NoRole);
  QPushButton* cancel = question.with_cancel ? box.addButton("Cancel", QMessageBox::RejectRole) : nullptr;
  box.setDefaultButton(yes);
  if (cancel != nullptr) box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::kYes;
  // Without a Cancel button, closing the box by Escape or its frame counts as No. With one, that
  // dismissal falls through to kCancel.
  if (box.clickedButton() == no || cancel == nullptr) return Answer::kNo;
  return Answer::kCancel;
}

void QtDialogs::ShowError(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Warning, ToQt(title), ToQt(text), QMessageBox::NoButton, parent_);
  box.setDefaultButton(box.addButton("OK", QMessageBox::AcceptRole));
  box.exec();
}

std::optional<std::string> QtDialogs::ChooseFileToOpen(std::string_view folder, std::string_view file_name) {
  // A slash is added just where it is needed: "/home" and "a.csv" give "/home/a.csv", while an
  // empty folder leaves the bare file name.
  const QString start = ToQt(folder) + (folder.empty() || folder.back() == '/' ? "" : "/") + ToQt(file_name);
  const QString chosen = QFileDialog::getOpenFileName(parent_, "Open", start);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toUtf8().toStdString();
}

std::optional<std::string> QtDialogs::ChooseFileToSave(std::string_view folder, std::string_view file_name) {
  const QString start = folder.empty() ? ToQt(file_name) : ToQt(folder) + "/" + ToQt(file_name);
  const QString chosen = QFileDialog::getSaveFileName(parent_, "Save As", start);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toUtf8().toStdString();
}

SystemLog::SystemLog(std::string_view program) {
  // openlog keeps the pointer it is given instead of copying the text, so the name needs static
  // storage that outlives this object.
  static std::string name;
  name = program;
  openlog(name.c_str(), LOG_PID, LOG_USER);
}

void SystemLog::System(std::string_view line) {
  // The view need not end in a zero byte, so its length is passed; the fixed format keeps percent
  // signs in the line literal.
  syslog(LOG_NOTICE, "%.*s", static_cast<int>(line.size()), line.data());
}

void SystemLog::Out(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

AlsaSoundPlayer::~AlsaSoundPlayer() { Stop(); }

void AlsaSoundPlayer::Stop() {
  // The playing thread tests the flag between chunks, so the join waits for the current write to
  // return. The flag is cleared only after the join, ready for the next sound.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
}

bool AlsaSoundPlayer::Play(std::vector<uint8_t> wave) {
  // Assigning to a std::thread that is still joinable ends the process, so the previous thread
  // must be joined before a new one is stored.
  Stop();
  PcmWave pcm;
  // False means just that the data could not be read as PCM; a device that fails to open or
  // configure still answers true.
  if (!ReadPcmWave(wave, &pcm)) return false;
  snd_pcm_t* device = nullptr;
  if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return true;  // no device: silence
  if (snd_pcm_set_params(device, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, pcm.channels, pcm.rate, 1,
                         200000) < 0) {
    snd_pcm_close(device);
    return true;
  }
  thread_ = std::thread([this, device, pcm, wave = std::move(wave)] {
    const size_t frame = 2 * pcm.channels;
    size_t at = pcm.offset;
    const size_t end = pcm.offset + pcm.bytes;
    while (at < end && !stop_) {
      // One frame is a 16-bit sample per channel. For stereo, 16000 bytes are 4000 frames, offered
      // as 1600, 1600 and 800 when each write is complete.
      const size_t frames = std::min<size_t>((end - at) / frame, 1600);
      snd_pcm_sframes_t written = snd_pcm_writei(device, wave.data() + at, frames);
      // After a successful recovery, such as from an underrun, the count is 0, so the same chunk
      // is offered again.
      if (written < 0) written = snd_pcm_recover(device, static_cast<int>(written), 1) < 0 ? -1 : 0;
      if (written < 0) break;
      at += static_cast<size_t>(written) * frame;
    }
    // Drop discards what is still queued, so a stop is heard at once; drain lets the end of the
    // sound play out.
    if (stop_) snd_pcm_drop(device);
    else snd_pcm_drain(device);
    snd_pcm_close(device);
  });
  return true;
}

void SubstituteEditorFonts() {
  QFont::insertSubstitutions("Charis SIL", {"DejaVu Sans"});
  // Hangul comes from a Korean family where the first has none.
  QFont::insertSubstitutions("Helvetica", {"DejaVu Sans", "Liberation Sans", "NanumGothic"});
}

}  // namespace qx::editor
