// Grammars that make pocketsphinx align a prompt phone by phone: its words
// are the phones of the prompt's pronunciation ("p_aa"), one after the
// other, with an optional silence ("sil") before, between and after the
// words. pocketsphinx_batch reads one such finite-state grammar per prompt
// (-fsgctl) with the dictionary of phone words, and its segmentation
// (-hypseg) gives each phone's frames.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qx::tools {

// A finite-state grammar in the Sphinx text format ("FSG_BEGIN name" ...
// "FSG_END") for words given as base-name phones.
std::string PhoneGrammar(const std::string& name, std::span<const std::vector<std::string>> words);

// The dictionary of the phone words: "p_aa AA" for every base phone, and
// "sil SIL".
std::string PhoneGrammarDictionary();

}  // namespace qx::tools
