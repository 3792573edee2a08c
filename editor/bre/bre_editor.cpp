/*
 * Gives the shared editor program its British settings: one record, built at the first call and
 * returned by reference from then on.
 */
#include "editor/bre/bre_editor.h"

#include "qx/qx_bre.h"

namespace qx::editor {

const EditorLanguage& BritishEditor() {
  // The values go by position and must keep the order EditorLanguage expects; the two further ones
  // that the French editor gives are left to their defaults here.
  static const EditorLanguage language{"BRE",
                                       "WordbookBre",
                                       "British User Dictionary Editor",
                                       "British Dictionary Editor",
                                       "userdict_bre.csv",
                                       "libqx_bre.so",
                                       TextEncoding::kWindows1252,
                                       true,
                                       QX_EDITOR_LINKED_ENGINE(BRE),
                                       &BritishPronScheme()};
  return language;
}

}  // namespace qx::editor
