#include "editor/cfr/cfr_editor.h"

#include "qx/qx_cfr.h"

namespace qx::editor {

// As the English editor, with the French keyboard and converter; the engine's
// start at Open is logged as its bare result.
const EditorLanguage& FrenchEditor() {
  static const EditorLanguage language{"CFR",
                                       "WordbookCfr",
                                       "Canadian French User Dictionary Editor",
                                       "Canadian French Dictionary Editor",
                                       "userdict_cfr.csv",
                                       "libqx_cfr.so",
                                       TextEncoding::kWindows1252,
                                       false,
                                       QX_EDITOR_LINKED_ENGINE(CFR),
                                       &FrenchPronScheme(),
                                       false,
                                       ""};
  return language;
}

}  // namespace qx::editor
