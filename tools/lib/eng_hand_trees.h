// The small hand-made trees of the US English common data, in the tree
// writer's text form. No packaged corpus carries homograph, sentence-boundary
// or phrase-break labels to train them on; each tree states a few rules over
// the features the engine computes.
#pragma once

#include <string>

namespace qx::tools {

// "poly.tree3": the homograph vote over the 15 context features. After a
// determiner or possessive it votes for the candidate reading when that is a
// noun or adjective; after a modal, auxiliary, "to" or a pronoun for a verb
// reading; after a form of "be" for an adjective or participle reading;
// after a preposition for a noun or adjective; after any other word for a
// verb before a determiner, pronoun, possessive, number, negation, wh-word
// or adverb in -ly, and for a singular noun or an adjective before the end,
// a sign, a conjunction or "be";
// elsewhere for none (the first, most likely reading stays).
std::string HomographTreeText();

// "sbd.tree3": the sentence-boundary decision over the 16 features, for the
// marks the hand rules leave open (leaf 1 ends the sentence, 0 does not).
// No boundary after an abbreviation of the first list (titles and the like),
// before a word in small letters, or after a single capital (an initial);
// after other abbreviations only before a word that starts sentences
// (determiners, pronouns, wh-words) or after one of the second list
// (company and name endings); a boundary everywhere else.
std::string SentenceBoundaryTreeText();

// "engbi.tree3": the break-index tree over the 15 phrase features (US) or
// the first 13 of them (British, same numbering); it scores 600 where a
// minor break goes (US threshold 501, British 401) and 100 elsewhere. It
// breaks before a conjunction, or before a preposition, wh-word or
// determiner that follows a content word, when enough syllables stand on
// both sides since the last break.
std::string BreakIndexTreeText(int features = 15);

}  // namespace qx::tools
