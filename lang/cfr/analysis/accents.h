// Words written without their accents ("meteo", "deja", "ecole"), as people
// type them in e-mails and forums: the dictionary lacks the written word, so
// it is looked up again with the accents French puts on its letters.
#pragma once

#include <cstddef>
#include <string_view>

namespace qx::cfr {

// The one French form the dictionary holds that is `key` (small letters a
// to z) with accents on some of its letters, œ for an "oe" among them
// ("meteo": "météo"; "soeur": "sœur"), written into `form` (Windows-1252,
// `capacity` bytes with its NUL). Of two forms that differ only in a last
// "e" and "é", the word `before` (or null) may choose: the past participle
// after an auxiliary or "très", "vraiment", "bien", "trop" ("a apprecie":
// "apprécié"), the other after a determiner ("bonne fete": "fête"). False
// when the dictionary holds none, or two or more not so chosen ("eleve":
// "élève", "élevé"), or when the key has more accentable letters than the
// search allows. A form ending in "è", which only an inverted subject
// follows ("aimè-je"), is no candidate. The caller asks only for a word the
// dictionary lacks as written, so a word that is itself a word ("a", "la",
// "sale", "marche") is never changed.
bool FindAccentedForm(const char* key, char* form, size_t capacity, const char* before = nullptr);

// Whether the word `before` (or null) is a determiner or an adjective set
// before a noun ("la", "ma", "une", "bonne"): a noun follows it.
bool CallsForNoun(const char* before);

// Whether the search above can find a form (Windows-1252, small letters):
// it is made of a to z, the accented letters the search puts on them and œ,
// holds one of those at least, and does not end in "è".
bool FoundByAccentSearch(std::string_view form);

}  // namespace qx::cfr
