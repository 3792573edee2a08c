/*
 * Turns CMU dictionary entries into spelling and French-phone pairs and hands them to the shared
 * letter-to-sound trainer, which writes the tree file. The same scheme object describes the phones
 * and leaves for the training call and supplies the callback that turns leaves back into phones.
 * It is built on first use and kept for the whole run, as is the leaf table it points to.
 */
#include "lib/cfr_letter_trees.h"

#include <vector>

#include "lang/cfr/analysis/english_letters.h"
#include "lang/cfr/analysis/phone_set.h"
#include "lib/cfr_lexicon.h"
#include "lib/eng_sources.h"
#include "lib/lts_align.h"
#include "lib/lts_trainer.h"

namespace qx::tools {
namespace {

const std::vector<std::vector<uint8_t>>& LeafPhones() {
  static const std::vector<std::vector<uint8_t>> leaves = [] {
    std::vector<std::vector<uint8_t>> table(static_cast<size_t>(cfr::kLastEnglishLeaf) + 1);
    // Leaves 0 and 1 keep empty lists, so a leaf number indexes the table directly.
    for (int leaf = 2; leaf <= cfr::kLastEnglishLeaf; ++leaf) {
      const auto& phones = cfr::kEnglishLeafPhones[static_cast<size_t>(leaf)];
      table[static_cast<size_t>(leaf)].assign(phones.phones, phones.phones + phones.count);
    }
    return table;
  }();
  return leaves;
}

// The callback returns nothing, so a failed conversion shows only as a 0 in the first code.
void ConvertLeaves(uint8_t* pron, const uint8_t* leaves) {
  if (!cfr::EnglishLeavesToPhones(leaves, pron)) pron[0] = 0;
}

uint8_t CfrCodeOf(std::string_view name) { return cfr::PhoneCodeOf(name); }

}  // namespace

const EngPhoneScheme& CfrEnglishLetterScheme() {
  static const EngPhoneScheme scheme{
      .name = "cfr",
      .phones = std::span<const char* const>(cfr::CTA_PHONESET, cfr::CTA_PHONESETLEN),
      .code_of = CfrCodeOf,
      .word_break = cfr::kPronWordBreak,
      .link = cfr::kPronHyphenLink,
      .uncomp_map = nullptr,
      .first_single_phone = 0,
      .stored_word_break = 0,
      .stored_link = 0,
      .last_leaf = cfr::kLastEnglishLeaf,
      .eh0_leaf = cfr::kEnglishShortELeaf,
      .leaf_phones = &LeafPhones(),
      .unused_leaves = {},
      .pron_dict = nullptr,
      .tpp_dict = nullptr,
      .dict_folder = "dict-cfr",
      .user_dict_name = "userdict/userdict_cfr.csv",
      .convert_leaves = ConvertLeaves,
  };
  return scheme;
}

bool BuildCfrEnglishLetterTrees(std::string_view cmu_text, const std::string& path,
                                const LtsBuildOptions& options,
                                const std::function<void(const std::string&)>& log, std::string* error) {
  const EngPhoneScheme& scheme = CfrEnglishLetterScheme();
  SourceStats stats;
  std::vector<LtsWord> train;
  std::vector<LtsWord> held_out;
  int64_t index = 0;
  for (const CmuEntry& entry : ReadCmuDictionary(cmu_text, &stats)) {
    if (entry.variant != 1) continue;
    LtsWord word{LtsWorkingForm(entry.word), {}, {}};
    if (word.form.size() < 2) continue;
    // This reads the phones alone, without the spelling-based changes of CmuWordToCfrPhones; a
    // word with a phone outside its table is skipped.
    if (!CmuToCfrPhones(CmuPhoneNames(entry.phones), &word.phones)) continue;
    // Only words that passed the filters are counted: with held_out_every 10, the 10th and 20th
    // are held out. At 0 or 1 the first test fails, which also avoids a modulo by zero.
    const bool score = options.held_out_every > 1 && ++index % options.held_out_every == 0;
    (score ? held_out : train).push_back(std::move(word));
  }
  if (train.empty()) {
    *error = "the CMU dictionary holds no word to train on";
    return false;
  }
  return BuildLtsTreeFile(std::move(train), std::move(held_out), scheme, options, path, cfr::kEnglishLetterTreeFile,
                          log, error);
}

}  // namespace qx::tools
