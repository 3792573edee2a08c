// Test support of the drivers: the scripted source (support/scripted_source.h)
// in force, on an installed voice to run it on.
#pragma once

#include <gtest/gtest.h>

#include "api/installed_voice.h"
#include "core/api/call_record.h"
#include "core/api/synthesis_stages.h"
#include "core/dict/regex.h"
#include "core/markup/markup_parser.h"
#include "core/runtime/file_layer.h"
#include "core/wave/g711.h"
#include "support/scripted_source.h"
#include "support/test_language.h"

namespace qx::test {

// Puts a stage table in force while it lives.
class ScopedStages {
 public:
  explicit ScopedStages(const SynthesisStages& stages) { SetSynthesisStages(&stages); }
  ~ScopedStages() { SetSynthesisStages(nullptr); }
  ScopedStages(const ScopedStages&) = delete;
  ScopedStages& operator=(const ScopedStages&) = delete;
};

// The voice every driver test speaks with: the language's default voice (an
// index past the voice table selects it), loaded with its common record and
// its G.711 tables, the attribute patterns of the markup, the scripted
// preprocessor and, unless asked otherwise, the scripted stages.
class ScriptedVoice {
 public:
  static constexpr int32_t kSpeaker = 1;

  explicit ScriptedVoice(const SynthesisStages& stages = kScriptedStages)
      : language_(ScriptedLanguageOf(BuiltInLanguage())), scoped_language_(language_), stages_(stages) {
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
  LanguageTable language_;
  ScopedLanguage scoped_language_;
  ScopedStages stages_;
  InstalledCommon common_;
  InstalledVoice voice_{kSpeaker, &common_.common()};
};

}  // namespace qx::test
