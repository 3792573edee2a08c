// Test support for the editors' controller: the English and British editor
// languages with a small pronunciation scheme of the test's own, an engine
// double that records what a reading hands it, and a controller over the
// headless platform with one dictionary opened.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/editor_language.h"
#include "editor/controller/file_controller.h"
#include "editor/platform/files.h"
#include "editor/platform/headless.h"
#include "qx/qx_bre.h"
#include "qx/qx_eng.h"
#include "support/temp_dir.h"

namespace qx::editor::test {

// `text` `n` times over.
inline std::string Repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Typed characters of the double scheme: k, a, t one phone each, blank a word
// mark, x four vowels at once (for over-long phone strings), q a phone name
// the engine does not know; anything else is refused.
inline std::optional<std::string> DoubleConvert(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    switch (c) {
      case 'k': out += "K "; break;
      case 'a': out += "AE1 "; break;
      case 't': out += "T "; break;
      case ' ': out += "# "; break;
      case 'x': out += "AA1 AA1 AA1 AA1 "; break;
      case 'q': out += "QQ1 "; break;
      default: return std::nullopt;
    }
  }
  return out;
}

inline const PronScheme& DoubleScheme() {
  static const PronScheme scheme{"ENG", {}, &DoubleConvert};
  return scheme;
}

inline const EditorLanguage& EnglishTestLanguage() {
  static const EditorLanguage language{"ENG", "WordbookEng", "English User Dictionary Editor", "",
                                       "userdict_eng.csv", "libqx_eng.so", TextEncoding::kWindows1252, false,
                                       QX_EDITOR_LINKED_ENGINE(ENG), &DoubleScheme()};
  return language;
}

inline const EditorLanguage& BritishTestLanguage() {
  static const EditorLanguage language{"BRE", "WordbookBre", "British User Dictionary Editor",
                                       "British Dictionary Editor", "userdict_bre.csv", "libqx_bre.so",
                                       TextEncoding::kWindows1252, true, QX_EDITOR_LINKED_ENGINE(BRE),
                                       &DoubleScheme()};
  return language;
}

// An engine that starts when told to, keeps the dictionary each slot load
// reads (its bytes at the time of the load) and writes a small WAVE file for
// every text that is not empty.
class EngineDouble final : public SpeechEngine {
 public:
  int Load(const std::string& root) override {
    ++loads;
    last_root = root;
    return load_result;
  }
  int Unload() override {
    ++unloads;
    return 0;
  }
  int LoadUserDict(int slot, const std::string& path) override {
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    slot_dictionary = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    loaded_slot = slot;
    return 1;
  }
  int UnloadUserDict(int) override { return 1; }
  std::string LoadFailure() const override { return load_result == kEngineUnavailable ? failure : std::string(); }
  int TextToWave(const std::string& text, const std::string& path, int slot) override {
    spoken.push_back(text);
    spoken_slot = slot;
    if (text.empty()) return -4;
    wave_path = path;
    return WriteWholeFile(path, "RIFF....WAVEfmt ") ? 1 : -6;
  }

  int load_result = 0;
  std::string failure;
  int loads = 0;
  int unloads = 0;
  std::string last_root;
  std::string slot_dictionary;
  int loaded_slot = -1;
  int spoken_slot = -1;
  std::string wave_path;
  std::vector<std::string> spoken;
};

// A controller over the headless platform and the engine double, with the
// engine root and its user-dictionary folder in a temporary folder.
class EditorHarness {
 public:
  explicit EditorHarness(const EditorLanguage& language = EnglishTestLanguage())
      : controller(language, ui.platform(), engine, dir.path()) {
    controller.AwakeFromNib();
  }

  // Writes `bytes` as the dictionary and opens it through the open panel.
  std::string Open(std::string_view bytes, std::string_view name = "dict.csv") {
    const std::string path = dir.Write("data-common/userdict/" + std::string(name), bytes);
    ui.dialogs.open_choices.push_back(path);
    controller.FileOpen();
    return path;
  }

  // The rows as "source|target|typed|type|case".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (size_t i = 0; i < controller.sources().size(); ++i) {
      rows.push_back(controller.sources()[i] + "|" + controller.targets()[i] + "|" + controller.prons()[i] + "|" +
                     controller.types()[i] + "|" + controller.cases()[i]);
    }
    return rows;
  }

  // Selects a row of the table, as a click on it does.
  void Select(int row) {
    ui.view.selected_row = row;
    controller.SelectionChanged();
  }

  // The text of the last alert, or "" when none was shown.
  std::string LastAlert() const { return ui.dialogs.shown.empty() ? std::string() : ui.dialogs.shown.back().text; }

  // Fills and confirms the sheet after Add: mode, case flag, source, target.
  void AddThroughSheet(std::string_view source, std::string_view target, bool pron = false, bool any_case = false) {
    controller.AddWord();
    ui.view.SetText(Field::kSourceModify, source);
    if (pron) controller.SymbolSelect();
    if (any_case) controller.CaseinModifySelect();
    else controller.CasesenModifySelect();
    ui.view.SetText(Field::kTargetModify, target);
    controller.ModifyOk();
  }

  qx::test::TempDir dir;
  HeadlessPlatform ui;
  EngineDouble engine;
  FileController controller;
};

}  // namespace qx::editor::test
