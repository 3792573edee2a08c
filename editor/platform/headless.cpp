/*
 * Stands in for dialogs and sound by taking prepared replies from the front of queues and
 * recording each call. Replies must therefore be queued in the order of the calls. Questions and
 * errors share one list in the order shown, while the file panels keep only their latest folder
 * and name.
 */
#include "editor/platform/headless.h"

namespace qx::editor {

namespace {

// A queued nullopt scripts a cancelled panel between others: with {nullopt, "a"} the first call
// cancels and the second gives "a".
std::optional<std::string> NextChoice(std::deque<std::optional<std::string>>& choices) {
  if (choices.empty()) return std::nullopt;
  std::optional<std::string> choice = std::move(choices.front());
  choices.pop_front();
  return choice;
}

}  // namespace

Answer ScriptedDialogs::Ask(const Question& question) {
  // The question holds only views, so its texts are copied to outlast the call.
  shown.push_back({true, question.with_cancel, std::string(question.title), std::string(question.text),
                   std::string(question.yes), std::string(question.no)});
  if (answers.empty()) return Answer::kYes;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowError(std::string_view title, std::string_view text) {
  shown.push_back({false, false, std::string(title), std::string(text), std::string(), std::string()});
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen(std::string_view folder, std::string_view file_name) {
  panel_folder = folder;
  panel_file = file_name;
  return NextChoice(open_choices);
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSave(std::string_view folder, std::string_view file_name) {
  panel_folder = folder;
  panel_file = file_name;
  return NextChoice(save_choices);
}

bool NullSoundPlayer::Play(std::vector<uint8_t> wave) {
  ++plays;
  last = std::move(wave);
  return true;
}

}  // namespace qx::editor
