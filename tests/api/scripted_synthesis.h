// Test support of the drivers: the scripted source (support/scripted_source.h)
// in force, on an installed voice to run it on.
#pragma once

#include <gtest/gtest.h>

#include "api/installed_voice.h"
#include <memory>

#include "core/api/api_hooks.h"
#include "core/api/call_record.h"
#include "core/dict/regex.h"
#include "core/markup/markup_parser.h"
#include "core/runtime/file_layer.h"
#include "core/wave/g711.h"
#include "support/scripted_source.h"
#include "support/test_language.h"

namespace qx::test {

// Puts the language in force with other stages (and other selection
// routines: by default without the phone context) while it lives.
class ScopedStages {
 public:
  explicit ScopedStages(const ApiHooks& stages, const SelectionHooks* selection = &kScriptedSelection)
      : table_(CurrentLanguage()) {
    table_.api_hooks = &stages;
    table_.selection_hooks = selection;
    scoped_ = std::make_unique<ScopedLanguage>(table_);
  }
  ScopedStages(const ScopedStages&) = delete;
  ScopedStages& operator=(const ScopedStages&) = delete;

 private:
  LanguageTable table_;
  std::unique_ptr<ScopedLanguage> scoped_;
};

// The voice every driver test speaks with: the language's default voice (an
// index past the voice table selects it), loaded with its common record and
// its G.711 tables, the attribute patterns of the markup, the scripted
// preprocessor and, unless asked otherwise, the scripted stages.
class ScriptedVoice {
 public:
  static constexpr int32_t kSpeaker = 1;

  // The stages and selection routines must outlive the voice; null keeps the
  // engine's own.
  explicit ScriptedVoice(const ApiHooks* stages = &kScriptedStages,
                         const SelectionHooks* selection = &kScriptedSelection)
      : language_(WithStages(ScriptedLanguageOf(BuiltInLanguage()), stages, selection)), scoped_language_(language_) {
    G_isbigendian = 0;
    CommonTIB& c = common_.common();
    prepare_linear_data(c.g711);
    prepare_alaw_data(c.g711);
    prepare_ulaw_data(c.g711);
    c.attribute_patterns = CompileRegex(QXML_reg_syntax);
  }
  ~ScriptedVoice() {
    for (auto& bank : TIB_Mvariable4BufferAPI) {
      for (VariableTIB*& call : bank[kSpeaker]) {
        if (call != nullptr) DestroyVariableTIB(call);
        call = nullptr;
      }
    }
    FreeRegex(common_.common().attribute_patterns);
  }
  ScriptedVoice(const ScriptedVoice&) = delete;
  ScriptedVoice& operator=(const ScriptedVoice&) = delete;

  FixedTIB& voice() { return voice_.voice(); }
  CommonTIB& common() { return common_.common(); }

 private:
  static LanguageTable WithStages(LanguageTable table, const ApiHooks* stages, const SelectionHooks* selection) {
    table.api_hooks = stages;
    table.selection_hooks = selection;
    return table;
  }

  LanguageTable language_;
  ScopedLanguage scoped_language_;
  InstalledCommon common_;
  InstalledVoice voice_{kSpeaker, &common_.common()};
};

}  // namespace qx::test
