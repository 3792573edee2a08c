// The analyser's built-in word lists, sorted for the searches that read
// them: case-insensitively (ASCII letters folded, the apostrophe and the
// blank before letters) unless said otherwise. Entries with a blank are
// phrases, matched only by the window searches over neighbouring words.
#pragma once

#include <cstdint>
#include <iterator>

namespace qx::eng {

// Forms of "be".
inline constexpr const char* ETA_BE_VERB_TBL[] = {
    "'m", "'re", "am", "are", "be", "been", "being", "is", "was", "were",
};
// "'s" is not an entry: GetWordClass settles it from the word before, ahead of this list. "been"
// and "being" are also function words; this list is asked first, so they get class 3.
inline constexpr int32_t ETA_BE_VERB_TBLLEN = 10;
// Stops the build when a word is added without raising the length, or when a lost comma joins two
// literals into one. It does not check the order: an entry out of place compiles, and the binary
// search may then miss it or its neighbours. The same holds for the assertions below.
static_assert(std::size(ETA_BE_VERB_TBL) == ETA_BE_VERB_TBLLEN);

// Negations.
inline constexpr const char* ETA_NEG_ADVERB_TBL[] = {
    "n't", "never", "not",
};
inline constexpr int32_t ETA_NEG_ADVERB_TBLLEN = 3;
static_assert(std::size(ETA_NEG_ADVERB_TBL) == ETA_NEG_ADVERB_TBLLEN);

// Auxiliaries and modals.
inline constexpr const char* ETA_AUXILIARY_TBL[] = {
    "'d", "'ll", "can", "can't", "cannot", "canst", "could", "couldest", "couldn't", "dare", "did",
    "do", "does", "may", "mayest", "mayst", "might", "must", "mustn't", "shall", "shalt", "shan't",
    "should", "shouldest", "shouldn't", "shouldst", "will", "won't", "would", "wouldn't",
};
// GetWordClass gives 2 for a word found here, but IsCandidate4MD asks this list only when there is
// no next word. "ought", "have" and "need" are not entries; they count as modals before "to",
// through IsModalPair.
inline constexpr int32_t ETA_AUXILIARY_TBLLEN = 30;
static_assert(std::size(ETA_AUXILIARY_TBL) == ETA_AUXILIARY_TBLLEN);

// Forms of "have"; the phrases match only through the window searches.
inline constexpr const char* ETA_HAVE_TBL[] = {
    "'ve", "had", "had not", "hadn't", "has", "has not", "hasn't", "have", "have not", "haven't",
};
// GetWordClass does not read this list: "have", "has" and "had" get class 5 from the function
// words, or 2 before "to".
inline constexpr int32_t ETA_HAVE_TBLLEN = 10;
static_assert(std::size(ETA_HAVE_TBL) == ETA_HAVE_TBLLEN);

// Conjunctions.
inline constexpr const char* ETA_WC_CONJ_TBL[] = {
    "&", "and", "because", "both", "but", "either", "neither", "nor", "or", "versus", "vs", "vs.",
};
// "both" and "either" are also determiners, and "because", "but" and "neither" function words;
// GetWordClass asks this list before those, so all five get 4. "&" and "vs." also get 4 here,
// before the sign test could give 10.
inline constexpr int32_t ETA_WC_CONJ_TBLLEN = 12;
static_assert(std::size(ETA_WC_CONJ_TBL) == ETA_WC_CONJ_TBLLEN);

// Determiners.
inline constexpr const char* ETA_WC_DETERMINER_TBL[] = {
    "a", "all", "an", "another", "any", "both", "each", "either", "every", "half", "no", "some",
    "such", "the", "these", "this", "those",
};
// "some" is also a pronoun and "half" a number word; the determiners are asked before both, so
// GetWordClass gives 12. "both" and "either" do not get this far, as the conjunctions take them.
inline constexpr int32_t ETA_WC_DETERMINER_TBLLEN = 17;
static_assert(std::size(ETA_WC_DETERMINER_TBL) == ETA_WC_DETERMINER_TBLLEN);

// Possessives.
inline constexpr const char* ETA_WC_POSSESS_TBL[] = {
    "her", "hers", "his", "its", "mine", "my", "our", "ours", "their", "theirs", "your", "yours",
};
inline constexpr int32_t ETA_WC_POSSESS_TBLLEN = 12;
static_assert(std::size(ETA_WC_POSSESS_TBL) == ETA_WC_POSSESS_TBLLEN);

// Pronouns.
inline constexpr const char* ETA_WC_PRONOUN_TBL[] = {
    "'em", "'emselves", "'im", "he", "herself", "him", "himself", "it", "itself", "me", "myself",
    "one", "oneself", "ourselves", "she", "some", "them", "themselves", "they", "us", "we", "you",
    "yourself", "yourselves",
};
// Serves twice in GetWordClass: a word found here gets 8, and an "'s" after one is a verb, 3.
// "one" is a number word too, but is caught here first.
inline constexpr int32_t ETA_WC_PRONOUN_TBLLEN = 24;
static_assert(std::size(ETA_WC_PRONOUN_TBL) == ETA_WC_PRONOUN_TBLLEN);

// Subject pronouns.
inline constexpr const char* ETA_WC_SUBJECTIVE_PRONOUN_TBL[] = {
    "anybody", "everybody", "he", "i", "it", "nobody", "she", "they", "we", "you",
};
// GetWordClass reads this list for the word before "'s". It adds "anybody", "everybody", "nobody"
// and "i" to the pronouns above, so the "'s" of "nobody 's" gives 3, while "nobody" itself falls
// through to 1.
inline constexpr int32_t ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN = 10;
static_assert(std::size(ETA_WC_SUBJECTIVE_PRONOUN_TBL) == ETA_WC_SUBJECTIVE_PRONOUN_TBLLEN);

// WH words and conjunctions.
inline constexpr const char* ETA_WC_WH_CONJ_TBL[] = {
    "how", "that", "what", "whatever", "when", "whence", "whenever", "where", "whereby", "wherever",
    "which", "whichever", "who", "whoever", "whom", "whose", "whosever", "why",
};
inline constexpr int32_t ETA_WC_WH_CONJ_TBLLEN = 18;
static_assert(std::size(ETA_WC_WH_CONJ_TBL) == ETA_WC_WH_CONJ_TBLLEN);

// Number words.
inline constexpr const char* ETA_WC_NUMBER_TBL[] = {
    "billion", "dozen", "eight", "eighteen", "eighty", "eleven", "fifteen", "fifties", "fifty",
    "first", "five", "fives", "forties", "forty", "four", "fourteen", "half", "hundred", "hundreds",
    "million", "millions", "nine", "nineteen", "ninety", "octillion", "one", "quadrillion",
    "quintillion", "second", "septillion", "seven", "seventeen", "seventy", "sextillion", "six",
    "sixteen", "sixties", "sixty", "ten", "third", "thirteen", "thirties", "thirty", "thousand",
    "thousands", "three", "trillion", "twelve", "twenties", "twenty", "two", "zero", "zillion",
};
// IsCandidate4CD asks this list alone, so "one" and "half" give 1 there although their word
// classes are 8 and 12. Figures such as "12" are not entries: the digit test gives them class 9,
// and IsCandidate4CD returns 0.
inline constexpr int32_t ETA_WC_NUMBER_TBLLEN = 53;
static_assert(std::size(ETA_WC_NUMBER_TBL) == ETA_WC_NUMBER_TBLLEN);

// Function words.
inline constexpr const char* ETA_WC_FUNCTION_TBL[] = {
    "about", "above", "across", "after", "again", "against", "agin", "ago", "along", "although",
    "among", "amongst", "around", "as", "aside", "at", "away", "back", "because", "been", "before",
    "behind", "being", "below", "beneath", "beside", "besides", "between", "beyond", "but", "by",
    "de", "despite", "down", "during", "except", "far", "for", "from", "had", "has", "have", "in",
    "including", "inside", "inter", "into", "like", "made", "make", "makes", "many", "much", "near",
    "nearby", "need", "needed", "neither", "next", "of", "off", "on", "once", "only", "onto",
    "opposite", "other", "out", "outside", "over", "past", "per", "post", "quite", "rather",
    "round", "said", "say", "says", "since", "so", "sure", "than", "that", "through", "throughout",
    "till", "to", "toward", "towards", "under", "unless", "unlike", "until", "up", "upon", "via",
    "with", "without",
};
// GetWordItself returns the row in this table plus 2, so the order is part of the result: "about",
// row 0, gives 2, "been", row 19, gives 21 and "without", row 98, gives 100. Inserting or removing
// a word shifts the number of every word after it, and whatever was built on the old numbers no
// longer fits.
inline constexpr int32_t ETA_WC_FUNCTION_TBLLEN = 99;
static_assert(std::size(ETA_WC_FUNCTION_TBL) == ETA_WC_FUNCTION_TBLLEN);

// Words before an adjective.
inline constexpr const char* ETA_APW_TBL[] = {
    "less", "more", "so", "very",
};
inline constexpr int32_t ETA_APW_TBLLEN = 4;
static_assert(std::size(ETA_APW_TBL) == ETA_APW_TBLLEN);

// Adverbs of frequency.
inline constexpr const char* ETA_AOF_TBL[] = {
    "almost", "also", "always", "ever", "frequently", "generally", "hardly", "just", "never",
    "occasionally", "often", "only", "quite", "rarely", "really", "scarcely", "seldom", "sometimes",
    "still", "usually",
};
inline constexpr int32_t ETA_AOF_TBLLEN = 20;
static_assert(std::size(ETA_AOF_TBL) == ETA_AOF_TBLLEN);

// Words before a noun.
inline constexpr const char* ETA_NPW_TBL[] = {
    "each", "her", "his", "in", "its", "my", "our", "their", "your",
};
inline constexpr int32_t ETA_NPW_TBLLEN = 9;
static_assert(std::size(ETA_NPW_TBL) == ETA_NPW_TBLLEN);

// Object pronouns after a verb.
inline constexpr const char* ETA_VFW_TBL[] = {
    "him", "me", "them", "us",
};
inline constexpr int32_t ETA_VFW_TBLLEN = 4;
static_assert(std::size(ETA_VFW_TBL) == ETA_VFW_TBLLEN);

// Prefixes written with a hyphen.
inline constexpr const char* ETA_PREFIX_TBL[] = {
    "de", "inter", "re",
};
inline constexpr int32_t ETA_PREFIX_TBLLEN = 3;
static_assert(std::size(ETA_PREFIX_TBL) == ETA_PREFIX_TBLLEN);

// Verbs before a gerund.
inline constexpr const char* ETA_GPW_TBL[] = {
    "begin", "continue", "enjoy", "finish", "give up", "hate", "keep on", "love", "mind", "start",
    "stop",
};
// Entries are base forms and match as a whole: "stopped" is not found through "stop", and "give
// up" needs both words joined by one blank.
inline constexpr int32_t ETA_GPW_TBLLEN = 11;
static_assert(std::size(ETA_GPW_TBL) == ETA_GPW_TBLLEN);

// Capitalised words written for emphasis (searched case-sensitively).
inline constexpr const char* ETA_EMPHASIS_TBL[] = {
    "ALL", "BY", "DEAR", "DO", "IS", "NOT",
};
// A search that folds case would also match everyday "by", "do", "is" and "not". Capitals alone
// sort the same either way, so the order suits both kinds of search.
inline constexpr int32_t ETA_EMPHASIS_TBLLEN = 6;
static_assert(std::size(ETA_EMPHASIS_TBL) == ETA_EMPHASIS_TBLLEN);

// Capital words read letter by letter in mixed-case text although the
// dictionary holds them as words ("the US team", "the UN", "PO Box", "your
// ID", "the WHO", "from LAX").
inline constexpr const char* ETA_SPELLED_CAPITALS_TBL[] = {
    "AD", "ID", "IRA", "LAX", "MC", "MS", "ONS", "OS", "PO", "UN", "US", "WHO",
};
// With case folded, "US" equals "us" and "WHO" equals "who", which is why GetWordClass gives them
// 8 and 11. A match here tells something only about a word known to be in capitals.
inline constexpr int32_t ETA_SPELLED_CAPITALS_TBLLEN = 12;
static_assert(std::size(ETA_SPELLED_CAPITALS_TBL) == ETA_SPELLED_CAPITALS_TBLLEN);

// Adverbs that may stand between "have" and its past participle ("have
// never read").
inline constexpr const char* ETA_PERFECT_ADVERB_TBL[] = {
    "all", "already", "also", "always", "ever", "finally", "just", "never", "not", "now", "often", "once", "only",
    "rarely", "recently", "since", "still",
};
inline constexpr int32_t ETA_PERFECT_ADVERB_TBLLEN = 17;
static_assert(std::size(ETA_PERFECT_ADVERB_TBL) == ETA_PERFECT_ADVERB_TBLLEN);

// Words before "lives" that make it the plural of "life" ("claimed 12
// lives", "saved many lives").
inline constexpr const char* ETA_LIVES_NOUN_CLUE_TBL[] = {
    "claimed", "countless", "her", "his", "human", "innocent", "many", "my", "our", "save", "saved", "the",
    "their", "these", "those", "took", "your",
};
// In "claimed 12 lives" the clue is two words back, so looking only at the word next to "lives"
// sees "12" and misses it.
inline constexpr int32_t ETA_LIVES_NOUN_CLUE_TBLLEN = 17;
static_assert(std::size(ETA_LIVES_NOUN_CLUE_TBL) == ETA_LIVES_NOUN_CLUE_TBLLEN);

// Verbs after which "live" is the adverb said L AY1 V ("broadcast live").
inline constexpr const char* ETA_LIVE_ADVERB_CLUE_TBL[] = {
    "aired", "broadcast", "perform", "performed", "play", "played", "playing", "shown", "stream", "streamed",
    "televised",
};
inline constexpr int32_t ETA_LIVE_ADVERB_CLUE_TBLLEN = 11;
static_assert(std::size(ETA_LIVE_ADVERB_CLUE_TBL) == ETA_LIVE_ADVERB_CLUE_TBLLEN);

// Clues of the past tense.
inline constexpr const char* ETA_PAST_CLUE_TBL[] = {
    "ago", "already", "before", "just now", "last", "this afternoon", "this evening",
    "this morning", "yesterday",
};
// Four of the nine clues are phrases: "this" or "just" alone matches nothing.
inline constexpr int32_t ETA_PAST_CLUE_TBLLEN = 9;
static_assert(std::size(ETA_PAST_CLUE_TBL) == ETA_PAST_CLUE_TBLLEN);

// Clues of "bow" read with OW1.
inline constexpr const char* ETA_BOW_CLUE_TBL[] = {
    "arrow", "compass", "fiddle", "gift", "hair", "ribbon", "tie", "tied", "violin", "window", "wore",
};
inline constexpr int32_t ETA_BOW_CLUE_TBLLEN = 11;
static_assert(std::size(ETA_BOW_CLUE_TBL) == ETA_BOW_CLUE_TBLLEN);

// Clues of "lead" read with EH1.
inline constexpr const char* ETA_LEAD_CLUE_TBL[] = {
    "atomic",  "balloon", "bullet", "bullets",  "contaminated", "contamination", "crystal", "dust",
    "element", "exposure", "hazard", "levels",  "metal",        "mining",        "ore",     "paint",
    "pb",      "pencil",  "pencils", "pipe",    "pipes",        "poisoning",     "solder",  "toxic",
};
// The columns are only layout; the order runs along the rows, "dust" before "element". "pb" is the
// chemical symbol Pb, which matches with its capital when case is folded.
inline constexpr int32_t ETA_LEAD_CLUE_TBLLEN = 24;
static_assert(std::size(ETA_LEAD_CLUE_TBL) == ETA_LEAD_CLUE_TBLLEN);

// Clues of "bass" read with EY1 (the low voice or instrument, not the fish).
inline constexpr const char* ETA_BASS_CLUE_TBL[] = {
    "amp", "amplifier", "band", "bands", "baritone", "booming", "boost", "cello", "clef", "concert",
    "deep", "drum", "drummer", "drums", "guitar", "guitarist", "guitars", "heavy", "jazz", "line",
    "loud", "louder", "music", "musician", "note", "notes", "orchestra", "piano", "play", "played",
    "player", "players", "playing", "plays", "quiet", "rock", "sing", "singer", "singers", "sings",
    "solo", "sound", "speaker", "speakers", "subwoofer", "tenor", "thumping", "treble", "violin",
    "voice", "volume",
};
inline constexpr int32_t ETA_BASS_CLUE_TBLLEN = 51;
static_assert(std::size(ETA_BASS_CLUE_TBL) == ETA_BASS_CLUE_TBLLEN);

// Question classifier: lead words skipped.
inline constexpr const char* ETA_FUNC_4_INTERRO_TBL[] = {
    "about", "above", "across", "after", "again", "against", "along", "among", "amongst", "around",
    "as", "aside", "at", "away", "before", "behind", "below", "beside", "besides", "beyond", "both",
    "but", "by", "down", "every", "except", "far", "for", "from", "general", "in", "into", "just",
    "nearby", "next", "no", "now", "of", "off", "on", "once", "onto", "otherwise", "out", "over",
    "so", "such", "then", "through", "throughout", "till", "to", "too", "toward", "towards",
    "under", "unlike", "up", "upon", "via", "well", "with", "without", "yet",
};
// "both" and "but" are also in ETA_CONJ_4_INTERRO_TBL, so for these two the result can depend on
// which list is asked first.
inline constexpr int32_t ETA_FUNC_4_INTERRO_TBLLEN = 64;
static_assert(std::size(ETA_FUNC_4_INTERRO_TBL) == ETA_FUNC_4_INTERRO_TBLLEN);

// Question classifier: WH words.
inline constexpr const char* ETA_WH_4_INTERRO_TBL[] = {
    "how", "what", "whatever", "when", "whence", "whenever", "where", "whereby", "wherever",
    "which", "whichever", "who", "whoever", "whom", "whose", "whosever", "why",
};
// Same words as ETA_WC_WH_CONJ_TBL without "that", which can also open a plain statement ("that is
// fine").
inline constexpr int32_t ETA_WH_4_INTERRO_TBLLEN = 17;
static_assert(std::size(ETA_WH_4_INTERRO_TBL) == ETA_WH_4_INTERRO_TBLLEN);

// Question classifier: conjunctions.
inline constexpr const char* ETA_CONJ_4_INTERRO_TBL[] = {
    "and", "both", "but", "either", "neither", "nor", "or",
};
// Seven of the twelve entries of ETA_WC_CONJ_TBL: "&", "because", "versus", "vs" and "vs." are not
// here.
inline constexpr int32_t ETA_CONJ_4_INTERRO_TBLLEN = 7;
static_assert(std::size(ETA_CONJ_4_INTERRO_TBL) == ETA_CONJ_4_INTERRO_TBLLEN);

// Question classifier: forms of "be".
inline constexpr const char* ETA_BE_4_INTERRO_TBL[] = {
    "'s", "am", "are", "is", "was", "were",
};
// Unlike ETA_BE_VERB_TBL this holds "'s" and lacks "'m", "'re", "be", "been" and "being". A match
// on "'s" does not tell the verb from the possessive; GetWordClass decides that from the word
// before.
inline constexpr int32_t ETA_BE_4_INTERRO_TBLLEN = 6;
static_assert(std::size(ETA_BE_4_INTERRO_TBL) == ETA_BE_4_INTERRO_TBLLEN);

}  // namespace qx::eng
