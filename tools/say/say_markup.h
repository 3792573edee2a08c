/*
 * The markup of the command-line clients' text, in UTF-8 before it is
 * converted for the library. Without --markup the engine's own tags are kept
 * from being read as tags. With it the text may hold the engine's tags
 * (<qxml_...>, <qx_...>) or an SSML document: SSML's speak, break, prosody,
 * say-as, phoneme, sub and mark become the engine's tags; any other tag is
 * skipped (its text is spoken), and so is an engine tag the engine would not
 * accept, each named once on standard error.
 */
#ifndef QX_SAY_MARKUP_H
#define QX_SAY_MARKUP_H

#include "say/say_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The text with a blank after the '<' of every engine tag ("<qxml_",
 * "</qxml_", "<qx_", "</qx_", "<say-as", "</say-as", in any letter case,
 * also after the full-width '<' that the Korean engine reads as '<'). */
void SayMarkup_Unmarked(const char* text, SayBuffer* out);

/* The marked-up text as the engine's markup. `ipa_code_points` is 1 for a
 * library whose phoneme tag reads IPA as decimal code points each followed by
 * ';' (the English and French ones), 0 for one that takes the pronunciation
 * as written. Warnings go to standard error after `program`. Answers 1, or 0
 * when memory ran out. */
int SayMarkup_ToEngine(const char* text, int ipa_code_points, const char* program, SayBuffer* out);

#ifdef __cplusplus
}
#endif

#endif /* QX_SAY_MARKUP_H */
