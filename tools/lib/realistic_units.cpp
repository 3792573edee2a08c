/*
 * Turns a fixed word list into fixture units: words are drawn by rank into sentences, their phones
 * become feature keys phrase by phrase, and each key is paired with a made-up waveform from a
 * small cache. One generator, seeded by the caller, supplies sentence lengths, words, commas,
 * waveform variants and cepstral rows in a fixed order, so adding or moving a single draw changes
 * the units that follow. The waveforms have generators of their own, seeded by phone and variant,
 * and so do not disturb that order.
 */
#include "lib/realistic_units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>

#include "core/unitdb/phone_context.h"
#include "lang/common/phone_set.h"

namespace qx::tools {
namespace {

// Most frequent first; the words of the benchmark sentence are among them.
constexpr LexiconWord kLexicon[] = {
    {"the", "DH AH0"},           {"of", "AH1 V"},               {"and", "AH0 N D"},
    {"a", "AH0"},                {"to", "T UW1"},               {"in", "IH0 N"},
    {"is", "IH1 Z"},             {"you", "Y UW1"},              {"that", "DH AE1 T"},
    {"it", "IH1 T"},             {"he", "HH IY1"},              {"was", "W AA1 Z"},
    {"for", "F AO1 R"},          {"on", "AA1 N"},               {"are", "AA1 R"},
    {"as", "AE1 Z"},             {"with", "W IH1 DH"},          {"his", "HH IH1 Z"},
    {"they", "DH EY1"},          {"i", "AY1"},                  {"at", "AE1 T"},
    {"be", "B IY1"},             {"this", "DH IH1 S"},          {"have", "HH AE1 V"},
    {"from", "F R AH1 M"},       {"or", "AO1 R"},               {"one", "W AH1 N"},
    {"had", "HH AE1 D"},         {"by", "B AY1"},               {"word", "W ER1 D"},
    {"but", "B AH1 T"},          {"not", "N AA1 T"},            {"what", "W AH1 T"},
    {"all", "AO1 L"},            {"were", "W ER1"},             {"we", "W IY1"},
    {"when", "W EH1 N"},         {"your", "Y AO1 R"},           {"can", "K AE1 N"},
    {"said", "S EH1 D"},         {"there", "DH EH1 R"},         {"use", "Y UW1 Z"},
    {"an", "AE1 N"},             {"each", "IY1 CH"},            {"which", "W IH1 CH"},
    {"she", "SH IY1"},           {"do", "D UW1"},               {"how", "HH AW1"},
    {"their", "DH EH1 R"},       {"if", "IH1 F"},               {"will", "W IH1 L"},
    {"up", "AH1 P"},             {"other", "AH1 DH ER0"},       {"about", "AH0 B AW1 T"},
    {"out", "AW1 T"},            {"many", "M EH1 N IY0"},       {"then", "DH EH1 N"},
    {"them", "DH EH1 M"},        {"these", "DH IY1 Z"},         {"so", "S OW1"},
    {"some", "S AH1 M"},         {"her", "HH ER1"},             {"would", "W UH1 D"},
    {"make", "M EY1 K"},         {"like", "L AY1 K"},           {"him", "HH IH1 M"},
    {"into", "IH0 N T UW1"},     {"time", "T AY1 M"},           {"has", "HH AE1 Z"},
    {"look", "L UH1 K"},         {"two", "T UW1"},              {"more", "M AO1 R"},
    {"write", "R AY1 T"},        {"go", "G OW1"},               {"see", "S IY1"},
    {"number", "N AH1 M B ER0"}, {"no", "N OW1"},               {"way", "W EY1"},
    {"could", "K UH1 D"},        {"people", "P IY1 P AH0 L"},   {"my", "M AY1"},
    {"than", "DH AE1 N"},        {"first", "F ER1 S T"},        {"water", "W AO1 T ER0"},
    {"been", "B IH1 N"},         {"call", "K AO1 L"},           {"who", "HH UW1"},
    {"its", "IH1 T S"},          {"now", "N AW1"},              {"find", "F AY1 N D"},
    {"long", "L AO1 NG"},        {"down", "D AW1 N"},           {"day", "D EY1"},
    {"did", "D IH1 D"},          {"get", "G EH1 T"},            {"come", "K AH1 M"},
    {"made", "M EY1 D"},         {"may", "M EY1"},              {"part", "P AA1 R T"},
    {"over", "OW1 V ER0"},       {"new", "N UW1"},              {"sound", "S AW1 N D"},
    {"take", "T EY1 K"},         {"only", "OW1 N L IY0"},       {"little", "L IH1 T AH0 L"},
    {"work", "W ER1 K"},         {"know", "N OW1"},             {"place", "P L EY1 S"},
    {"year", "Y IH1 R"},         {"live", "L IH1 V"},           {"me", "M IY1"},
    {"back", "B AE1 K"},         {"give", "G IH1 V"},           {"most", "M OW1 S T"},
    {"very", "V EH1 R IY0"},     {"after", "AE1 F T ER0"},      {"thing", "TH IH1 NG"},
    {"our", "AW1 ER0"},          {"just", "JH AH1 S T"},        {"name", "N EY1 M"},
    {"good", "G UH1 D"},         {"sentence", "S EH1 N T AH0 N S"}, {"man", "M AE1 N"},
    {"think", "TH IH1 NG K"},    {"say", "S EY1"},              {"great", "G R EY1 T"},
    {"where", "W EH1 R"},        {"help", "HH EH1 L P"},        {"through", "TH R UW1"},
    {"much", "M AH1 CH"},        {"before", "B IH0 F AO1 R"},   {"line", "L AY1 N"},
    {"right", "R AY1 T"},        {"too", "T UW1"},              {"mean", "M IY1 N"},
    {"old", "OW1 L D"},          {"any", "EH1 N IY0"},          {"same", "S EY1 M"},
    {"tell", "T EH1 L"},         {"boy", "B OY1"},              {"follow", "F AA1 L OW0"},
    {"came", "K EY1 M"},         {"want", "W AA1 N T"},         {"show", "SH OW1"},
    {"also", "AO1 L S OW0"},     {"around", "ER0 AW1 N D"},     {"form", "F AO1 R M"},
    {"three", "TH R IY1"},       {"small", "S M AO1 L"},        {"set", "S EH1 T"},
    {"put", "P UH1 T"},          {"end", "EH1 N D"},            {"does", "D AH1 Z"},
    {"another", "AH0 N AH1 DH ER0"}, {"well", "W EH1 L"},       {"large", "L AA1 R JH"},
    {"must", "M AH1 S T"},       {"big", "B IH1 G"},            {"even", "IY1 V IH0 N"},
    {"such", "S AH1 CH"},        {"because", "B IH0 K AO1 Z"},  {"turn", "T ER1 N"},
    {"here", "HH IY1 R"},        {"why", "W AY1"},              {"ask", "AE1 S K"},
    {"went", "W EH1 N T"},       {"men", "M EH1 N"},            {"read", "R IY1 D"},
    {"need", "N IY1 D"},         {"land", "L AE1 N D"},         {"different", "D IH1 F ER0 AH0 N T"},
    {"home", "HH OW1 M"},        {"move", "M UW1 V"},           {"try", "T R AY1"},
    {"kind", "K AY1 N D"},       {"hand", "HH AE1 N D"},        {"picture", "P IH1 K CH ER0"},
    {"again", "AH0 G EH1 N"},    {"change", "CH EY1 N JH"},     {"off", "AO1 F"},
    {"play", "P L EY1"},         {"spell", "S P EH1 L"},        {"air", "EH1 R"},
    {"away", "AH0 W EY1"},       {"animal", "AE1 N AH0 M AH0 L"}, {"house", "HH AW1 S"},
    {"point", "P OY1 N T"},      {"page", "P EY1 JH"},          {"letter", "L EH1 T ER0"},
    {"mother", "M AH1 DH ER0"},  {"answer", "AE1 N S ER0"},     {"found", "F AW1 N D"},
    {"study", "S T AH1 D IY0"},  {"still", "S T IH1 L"},        {"learn", "L ER1 N"},
    {"should", "SH UH1 D"},      {"world", "W ER1 L D"},        {"high", "HH AY1"},
    {"every", "EH1 V ER0 IY0"},  {"near", "N IH1 R"},           {"add", "AE1 D"},
    {"food", "F UW1 D"},         {"between", "B IH0 T W IY1 N"}, {"own", "OW1 N"},
    {"below", "B IH0 L OW1"},    {"country", "K AH1 N T R IY0"}, {"plant", "P L AE1 N T"},
    {"last", "L AE1 S T"},       {"school", "S K UW1 L"},       {"father", "F AA1 DH ER0"},
    {"keep", "K IY1 P"},         {"tree", "T R IY1"},           {"never", "N EH1 V ER0"},
    {"start", "S T AA1 R T"},    {"city", "S IH1 T IY0"},       {"earth", "ER1 TH"},
    {"eye", "AY1"},              {"light", "L AY1 T"},          {"thought", "TH AO1 T"},
    {"head", "HH EH1 D"},        {"under", "AH1 N D ER0"},      {"story", "S T AO1 R IY0"},
    {"saw", "S AO1"},            {"left", "L EH1 F T"},         {"few", "F Y UW1"},
    {"while", "W AY1 L"},        {"along", "AH0 L AO1 NG"},     {"might", "M AY1 T"},
    {"close", "K L OW1 S"},      {"something", "S AH1 M TH IH0 NG"}, {"seem", "S IY1 M"},
    {"next", "N EH1 K S T"},     {"hard", "HH AA1 R D"},        {"open", "OW1 P AH0 N"},
    {"example", "IH0 G Z AE1 M P AH0 L"}, {"begin", "B IH0 G IH1 N"}, {"life", "L AY1 F"},
    {"always", "AO1 L W EY2 Z"}, {"those", "DH OW1 Z"},         {"both", "B OW1 TH"},
    {"paper", "P EY1 P ER0"},    {"together", "T AH0 G EH1 DH ER0"}, {"got", "G AA1 T"},
    {"group", "G R UW1 P"},      {"often", "AO1 F AH0 N"},      {"run", "R AH1 N"},
    {"river", "R IH1 V ER0"},    {"warm", "W AO1 R M"},         {"sand", "S AE1 N D"},
    {"sleep", "S L IY1 P"},      {"quiet", "K W AY1 AH0 T"},    {"lions", "L AY1 AH0 N Z"},
    {"night", "N AY1 T"},        {"walk", "W AO1 K"},           {"white", "W AY1 T"},
    {"sea", "S IY1"},            {"began", "B IH0 G AE1 N"},    {"grow", "G R OW1"},
    {"took", "T UH1 K"},         {"four", "F AO1 R"},           {"carry", "K AE1 R IY0"},
    {"state", "S T EY1 T"},      {"once", "W AH1 N S"},         {"book", "B UH1 K"},
    {"hear", "HH IY1 R"},        {"stop", "S T AA1 P"},         {"without", "W IH0 TH AW1 T"},
    {"second", "S EH1 K AH0 N D"}, {"later", "L EY1 T ER0"},    {"miss", "M IH1 S"},
    {"idea", "AY0 D IY1 AH0"},   {"enough", "IH0 N AH1 F"},     {"eat", "IY1 T"},
    {"face", "F EY1 S"},         {"watch", "W AA1 CH"},         {"far", "F AA1 R"},
    {"really", "R IH1 L IY0"},   {"almost", "AO1 L M OW2 S T"}, {"let", "L EH1 T"},
    {"above", "AH0 B AH1 V"},    {"girl", "G ER1 L"},           {"sometimes", "S AH1 M T AY2 M Z"},
    {"mountain", "M AW1 N T AH0 N"}, {"cut", "K AH1 T"},        {"young", "Y AH1 NG"},
    {"talk", "T AO1 K"},         {"soon", "S UW1 N"},           {"list", "L IH1 S T"},
    {"song", "S AO1 NG"},        {"being", "B IY1 IH0 NG"},     {"leave", "L IY1 V"},
    {"family", "F AE1 M AH0 L IY0"}, {"body", "B AA1 D IY0"},   {"music", "M Y UW1 Z IH0 K"},
    {"color", "K AH1 L ER0"},    {"stand", "S T AE1 N D"},      {"sun", "S AH1 N"},
    {"fish", "F IH1 SH"},        {"area", "EH1 R IY0 AH0"},     {"mark", "M AA1 R K"},
    {"dog", "D AO1 G"},          {"horse", "HH AO1 R S"},       {"birds", "B ER1 D Z"},
    {"problem", "P R AA1 B L AH0 M"}, {"complete", "K AH0 M P L IY1 T"}, {"room", "R UW1 M"},
    {"knew", "N UW1"},           {"since", "S IH1 N S"},        {"ever", "EH1 V ER0"},
    {"piece", "P IY1 S"},        {"told", "T OW1 L D"},         {"usually", "Y UW1 ZH AH0 W AH0 L IY0"},
    {"friends", "F R EH1 N D Z"}, {"easy", "IY1 Z IY0"},        {"heard", "HH ER1 D"},
    {"order", "AO1 R D ER0"},    {"red", "R EH1 D"},            {"door", "D AO1 R"},
    {"sure", "SH UH1 R"},        {"become", "B IH0 K AH1 M"},   {"top", "T AA1 P"},
    {"ship", "SH IH1 P"},        {"across", "AH0 K R AO1 S"},   {"today", "T AH0 D EY1"},
    {"during", "D UH1 R IH0 NG"}, {"short", "SH AO1 R T"},      {"better", "B EH1 T ER0"},
    {"best", "B EH1 S T"},       {"however", "HH AW0 EH1 V ER0"}, {"low", "L OW1"},
    {"hours", "AW1 ER0 Z"},      {"black", "B L AE1 K"},        {"products", "P R AA1 D AH0 K T S"},
    {"happened", "HH AE1 P AH0 N D"}, {"whole", "HH OW1 L"},    {"measure", "M EH1 ZH ER0"},
    {"remember", "R IH0 M EH1 M B ER0"}, {"early", "ER1 L IY0"}, {"waves", "W EY1 V Z"},
    {"reached", "R IY1 CH T"},   {"listen", "L IH1 S AH0 N"},   {"wind", "W IH1 N D"},
    {"rock", "R AA1 K"},         {"space", "S P EY1 S"},        {"covered", "K AH1 V ER0 D"},
    {"fast", "F AE1 S T"},       {"several", "S EH1 V R AH0 L"}, {"hold", "HH OW1 L D"},
    {"himself", "HH IH0 M S EH1 L F"}, {"toward", "T AH0 W AO1 R D"}, {"five", "F AY1 V"},
    {"step", "S T EH1 P"},       {"morning", "M AO1 R N IH0 NG"}, {"passed", "P AE1 S T"},
    {"vowel", "V AW1 AH0 L"},    {"true", "T R UW1"},           {"hundred", "HH AH1 N D R AH0 D"},
    {"against", "AH0 G EH1 N S T"}, {"pattern", "P AE1 T ER0 N"}, {"table", "T EY1 B AH0 L"},
    {"north", "N AO1 R TH"},     {"slowly", "S L OW1 L IY0"},   {"money", "M AH1 N IY0"},
    {"map", "M AE1 P"},          {"farm", "F AA1 R M"},         {"pulled", "P UH1 L D"},
    {"draw", "D R AO1"},         {"voice", "V OY1 S"},          {"seen", "S IY1 N"},
    {"cold", "K OW1 L D"},       {"cried", "K R AY1 D"},        {"plan", "P L AE1 N"},
    {"notice", "N OW1 T AH0 S"}, {"south", "S AW1 TH"},         {"sing", "S IH1 NG"},
    {"war", "W AO1 R"},          {"ground", "G R AW1 N D"},     {"fall", "F AO1 L"},
    {"king", "K IH1 NG"},        {"town", "T AW1 N"},           {"unit", "Y UW1 N AH0 T"},
    {"figure", "F IH1 G Y ER0"}, {"certain", "S ER1 T AH0 N"},  {"field", "F IY1 L D"},
    {"travel", "T R AE1 V AH0 L"}, {"wood", "W UH1 D"},         {"fire", "F AY1 ER0"},
    {"upon", "AH0 P AA1 N"},     {"golden", "G OW1 L D AH0 N"}, {"zoo", "Z UW1"},
    {"beige", "B EY1 ZH"},       {"joy", "JH OY1"},             {"thin", "TH IH1 N"},
    {"ahead", "AH0 HH EH1 D"},   {"heavy", "HH EH1 V IY0"},     {"yellow", "Y EH1 L OW0"},
};

constexpr uint8_t kMajor = eng::kBoundarySentenceEnd;  // 'Z': before a phrase, after a sentence
constexpr uint8_t kComma = eng::kBoundaryMajor;        // '[': after a phrase that a comma ends
constexpr uint8_t kSuccession = 0x80;
// Boundary kinds for the position byte, where 0 means no word edge nearby. The phrase start and
// the comma share the value 4 without clashing, because the first is used only for the left side
// and the second only for the right.
constexpr int kPhrasesStartKind = 4;
constexpr int kWordKind = 1;
constexpr int kCommaKind = 4;
constexpr int kSentenceEndKind = 5;

// A linear congruential generator modulo 2^32. Its arithmetic is all unsigned and spelled out
// here, so a seed gives the same sequence with every standard library, which the distributions of
// <random> do not promise.
class UnitRandom {
 public:
  // The multiplier is odd, so different seeds keep different starting states, and neighbouring
  // seeds land far apart.
  explicit UnitRandom(uint32_t seed) : state_(seed * 2654435761u + 7u) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of a generator with a power-of-two modulus repeat after very few steps, so the
    // lowest eight are dropped. Results are 24 bits wide, 0 to 16777215.
    return state_ >> 8;
  }
  // Both ends are included: Between(-2, 2) takes Next() % 5 and adds -2. It needs hi >= lo, since
  // hi == lo - 1 would divide by zero. It uses up one step of the generator even when lo equals
  // hi.
  int32_t Between(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

 private:
  uint32_t state_;
};

// Vowel names end in a stress digit and consonant names do not: "AH0" is a vowel, "DH" is not.
bool IsVowelName(std::string_view name) { return !name.empty() && name.back() >= '0' && name.back() <= '2'; }

// Only the unvoiced names are listed, so vowels and any name not in the list count as voiced.
bool IsVoicedName(std::string_view name) {
  constexpr std::string_view kUnvoiced[] = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH"};
  return std::find(std::begin(kUnvoiced), std::end(kUnvoiced), name) == std::end(kUnvoiced);
}

// A word's phone codes with the commonest allophones of US English: AO before
// R, unreleased P and K after S or at the end, T after S, glottal T at the end
// of a word and the flap between a vowel and an unstressed vowel.
std::vector<uint8_t> WordPhones(const char* phones) {
  // The names are split up before any code is chosen, because the rules below look at the
  // neighbour on both sides.
  std::vector<std::string> names;
  std::istringstream in(phones);
  for (std::string name; in >> name;) names.push_back(name);
  std::vector<uint8_t> codes;
  const size_t n = names.size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& name = names[i];
    const bool last = i + 1 == n;
    // Neighbours are compared by name, not by the code already chosen for them, so one
    // substitution cannot change the outcome of the next.
    const bool after_s = i > 0 && names[i - 1] == "S";
    // Only a following vowel with stress 0 counts: the T of "city" (IH1 T IY0) qualifies, the D of
    // "today" (AH0 D EY1) does not.
    const bool between_vowels = i > 0 && !last && IsVowelName(names[i - 1]) && IsVowelName(names[i + 1]) &&
                                names[i + 1].back() == '0';
    uint8_t code = eng::PhoneCodeOf(name);
    if (name.rfind("AO", 0) == 0 && !last && names[i + 1] == "R") {
      // Adds the stress digit to the first code, which relies on the codes for stress 0, 1 and 2
      // being consecutive. "for" (F AO1 R) gives kPhoneOH0 + 1.
      code = static_cast<uint8_t>(eng::kPhoneOH0 + (name.back() - '0'));
    } else if (name == "P" && (after_s || last)) {
      code = eng::kPhonePV;
    } else if (name == "K" && (after_s || last)) {
      code = eng::kPhoneKV;
    } else if (name == "T" && after_s) {
      // Tested before the word-end rule, so the T of "first" (S T at the end) becomes kPhoneTV and
      // not kPhoneTQ. In "state" the first T takes this branch and the last one the next.
      code = eng::kPhoneTV;
    } else if (name == "T" && last) {
      code = eng::kPhoneTQ;
    } else if (name == "T" && between_vowels) {
      code = eng::kPhoneTD;
    } else if (name == "D" && between_vowels) {
      code = eng::kPhoneDV;
    }
    // Exactly one code is pushed per name. The vowel flags are built separately from the same
    // names, and PhraseKeys reads both with one index.
    codes.push_back(code);
  }
  return codes;
}

// phones and vowels run in parallel, one entry per phone. The flags are kept beside the codes
// because a substituted code has no stress digit to read them from.
struct ScriptWord {
  std::vector<uint8_t> phones;
  std::vector<bool> vowels;
  uint8_t symbol_after;  // kWordKind's ']' inside a phrase, kComma or kMajor at its end
};

// Zipf-like draw: word i is chosen with weight 1 / (i + 2).
class WordDraw {
 public:
  // Stores running sums of the weights, which only grow and so can be searched by bisection: 1/2,
  // then 1/2 + 1/3 = 0.833, then 1.083 and so on. Moving a word in kLexicon therefore changes how
  // often it is drawn.
  WordDraw() {
    double sum = 0.0;
    for (size_t i = 0; i < std::size(kLexicon); ++i) {
      sum += 1.0 / static_cast<double>(i + 2);
      cumulative_.push_back(sum);
    }
  }
  size_t Draw(UnitRandom& random) const {
    // The fraction is at most 0.999999, so x stays below the last sum and the search finds an
    // entry.
    const double x = cumulative_.back() * static_cast<double>(random.Next() % 1000000) / 1000000.0;
    // Takes the first sum greater than x: 0.4 gives word 0, while 0.5 and 0.6 both give word 1.
    return static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin());
  }

 private:
  std::vector<double> cumulative_;
};

// The feature keys of one phrase, as the engine's phone context gives them:
// phones within the phrase, boundary kinds at word edges spread from a
// consonant to the nearest vowel, edge flags where a word begins or ends.
void PhraseKeys(const std::vector<ScriptWord>& words, std::vector<std::array<uint8_t, 7>>* keys) {
  // The words are flattened into parallel arrays with one entry per phone of the phrase, so that
  // the passes below can step across word edges by index.
  std::vector<uint8_t> phone;
  std::vector<bool> vowel;
  std::vector<int> left;
  std::vector<int> right;
  for (size_t w = 0; w < words.size(); ++w) {
    const ScriptWord& word = words[w];
    for (size_t k = 0; k < word.phones.size(); ++k) {
      phone.push_back(word.phones[k]);
      vowel.push_back(word.vowels[k]);
      // The first phone of the phrase gets the start kind, the first phone of a later word the
      // word kind, and a phone inside a word 0.
      left.push_back(k == 0 ? (w == 0 ? kPhrasesStartKind : kWordKind) : 0);
      int r = 0;
      if (k + 1 == word.phones.size()) {
        r = word.symbol_after == kMajor ? kSentenceEndKind : word.symbol_after == kComma ? kCommaKind : kWordKind;
      }
      right.push_back(r);
    }
  }
  const size_t n = phone.size();
  // The true word edges are saved before the kinds are spread. Afterwards a nonzero kind no longer
  // means that a word begins or ends at that phone, yet the position byte needs both facts.
  std::vector<bool> left_edge(n);
  std::vector<bool> right_edge(n);
  for (size_t i = 0; i < n; ++i) {
    left_edge[i] = left[i] != 0;
    right_edge[i] = right[i] != 0;
  }
  // Carries a word's left kind over its opening consonants up to and including the first vowel. In
  // "three" (TH R IY1) at a phrase start all three phones get 4, while in "last" the S and T after
  // the vowel keep 0. A copied kind is met again as i advances and only writes the same value once
  // more.
  for (size_t i = 0; i < n; ++i) {
    if (left[i] == 0 || vowel[i]) continue;
    for (size_t j = i + 1; j < n; ++j) {
      // The next word has a left kind of its own, which must not be overwritten.
      if (left_edge[j]) break;
      left[j] = left[i];
      if (vowel[j]) break;
    }
  }
  // The mirror image for the right side, running backwards from the word's last phone. In "first"
  // (F ER1 S T) at a sentence end the kind 5 goes from T to S to ER1, and F keeps 0.
  for (size_t i = n; i-- > 0;) {
    if (right[i] == 0 || vowel[i]) continue;
    for (size_t j = i; j-- > 0;) {
      // A phone that already has a kind is either the previous word's end or was filled by an
      // earlier step, so the spread stops there.
      if (right[j] != 0) break;
      right[j] = right[i];
      if (vowel[j]) break;
    }
  }
  // Needs at least one word. The caller passes a phrase only just after adding a word to it.
  const uint8_t final_symbol = words.back().symbol_after;
  // Neighbours outside the phrase are replaced by its boundary symbols, so contexts never reach
  // over a comma. A phrase holding just the word "a" at a sentence end gives AH0 with kMajor in
  // all four neighbour places.
  const auto at = [&](int64_t i) -> uint8_t {
    if (i < 0) return kMajor;
    if (i >= static_cast<int64_t>(n)) return final_symbol;
    return phone[static_cast<size_t>(i)];
  };
  for (size_t i = 0; i < n; ++i) {
    const auto s = static_cast<int64_t>(i);
    // Two phones before, the phone itself, two after, then the position byte. The last byte stays
    // 0 here, because succession runs across phrases and only the caller sees the whole sentence.
    keys->push_back({at(s - 2), at(s - 1), phone[i], at(s + 1), at(s + 2),
                     MakePosition(left[i], right[i], left_edge[i], right_edge[i]), 0});
  }
}

// The waveform of one unit: periodic like the synthetic units, a few
// variants per phone and length.
struct Waveform {
  std::vector<int16_t> samples;
  std::vector<uint16_t> periods;
  // Counts the middle period that both halves share, so that period has the index left_marks - 1.
  uint8_t left_marks = 1;
  // Codes for the first, the middle and the last period, in that order; energy_codes follows the
  // same order.
  std::array<uint8_t, 3> pitch_codes{};
  std::array<uint8_t, 3> energy_codes{};
};

// Root mean square of the period in steps of 64, cut to a whole number and capped at 255: an RMS
// of 3200 gives 50. An empty period gives 0 instead of dividing by zero.
uint8_t UnitEnergyCode(std::span<const int16_t> period) {
  double sum = 0.0;
  for (const int16_t s : period) sum += static_cast<double>(s) * s;
  const double rms = period.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(period.size()));
  return static_cast<uint8_t>(std::min(255.0, rms / 64.0));
}

// The generator is seeded from the arguments alone, so a phone and variant sound the same in each
// voice whatever its seed. The factor 131 keeps the seeds of different phones apart as long as
// there are no more than 131 variants.
Waveform MakeWaveform(uint8_t code, int variant) {
  UnitRandom random(static_cast<uint32_t>(code) * 131u + static_cast<uint32_t>(variant));
  // Codes count from 1 and the name table from 0. A code outside the table is treated as the
  // unvoiced "T".
  const std::string_view name = code >= 1 && code <= eng::CMUPHONESETLEN ? eng::CMUPHONESET[code - 1] : "T";
  const bool voiced = IsVoicedName(name);
  const bool vowel = IsVowelName(name);
  Waveform wave;
  const int32_t marks = vowel ? random.Between(6, 12) : random.Between(3, 6);
  const int32_t left_marks = std::max(2, marks / 2 + random.Between(0, 1));
  // Halving and doubling in whole numbers makes the period even, as the pitch-mark format needs:
  // 130 gives 16000 / 130 = 123, then 61, then 122 samples. Voiced units start between 88 and 160
  // samples; unvoiced ones stay at 160.
  int32_t period = voiced ? 2 * (16000 / random.Between(100, 180) / 2) : 160;
  const int32_t amplitude = voiced ? random.Between(4000, 12000) : random.Between(500, 2000);
  const double resonance = 300.0 + 40.0 * code;
  for (int32_t k = 0; k < marks; ++k) {
    // Both limits are even, so clamping cannot make a period odd, and 500 lies below
    // kMaxPitchPeriod.
    const auto p = static_cast<uint16_t>(std::clamp(period, 40, 500));
    wave.periods.push_back(p);
    for (uint16_t t = 0; t < p; ++t) {
      double value;
      if (voiced) {
        // The sine starts anew at zero in each period and decays to about a twentieth (e^-3) by
        // its end, which puts a clear pulse at every pitch mark.
        value = amplitude * std::exp(-3.0 * t / p) * std::sin(2.0 * std::numbers::pi * resonance * t / 16000.0);
      } else {
        // Noise of at most a quarter of the amplitude: the draw runs from -1000 to 1000 and is
        // divided by 4000.
        value = (static_cast<double>(random.Next() % 2001) - 1000.0) * amplitude / 4000.0;
      }
      wave.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0))));
    }
    // The doubled step keeps the period even. It moves by at most 4 samples from one mark to the
    // next.
    if (voiced) period += 2 * random.Between(-2, 2);
  }
  // Stopping at marks - 1 leaves the right half at least two marks, the shared one included. With
  // 7 marks and 3 on the left, the right half has 7 - 3 + 1 = 5.
  wave.left_marks = static_cast<uint8_t>(std::min(left_marks, marks - 1));
  // Indexes of the periods the codes are taken from: 7 periods with left_marks 3 give 0, 2 and 6.
  const size_t edges[3] = {0, static_cast<size_t>(wave.left_marks - 1), wave.periods.size() - 1};
  for (int e = 0; e < 3; ++e) {
    // A period begins where the periods before it end, so their lengths are summed to find its
    // first sample.
    const size_t offset = std::accumulate(wave.periods.begin(),
                                          wave.periods.begin() + static_cast<std::ptrdiff_t>(edges[e]), size_t{0});
    const uint16_t p = wave.periods[edges[e]];
    // The pitch in whole hertz at 16000 samples per second, with 0 for unvoiced units: 122 samples
    // give 131. Periods shorter than 63 samples would pass 255 and are capped.
    wave.pitch_codes[e] = static_cast<uint8_t>(std::min(255, voiced ? 16000 / p : 0));
    wave.energy_codes[e] = UnitEnergyCode(std::span<const int16_t>(wave.samples).subspan(offset, p));
  }
  return wave;
}

// The variant draw below runs from 0 to one less than this, which also bounds the waveform cache
// at six entries per base phone.
constexpr int kWaveformVariants = 6;

// The base phone of an allophone code, for its waveform.
uint8_t WaveformPhone(uint8_t code) {
  // The three stress forms share one waveform phone. Codes past the phone set that have no case of
  // their own become "T", so all its allophones up there need no listing.
  switch (code) {
    case eng::kPhoneKV:
      return eng::PhoneCodeOf("K");
    case eng::kPhonePV:
      return eng::PhoneCodeOf("P");
    case eng::kPhoneDV:
      return eng::PhoneCodeOf("D");
    case eng::kPhoneOH0:
    case eng::kPhoneOH1:
    case eng::kPhoneOH2:
      return eng::PhoneCodeOf("AO1");
    default:
      return code > eng::CMUPHONESETLEN ? eng::PhoneCodeOf("T") : code;
  }
}

}  // namespace

// Copies only the pointers. They refer to string literals and stay valid for the whole run.
std::vector<LexiconWord> RealisticLexicon() { return {std::begin(kLexicon), std::end(kLexicon)}; }

std::vector<FixtureUnit> MakeRealisticUnits(int32_t count, uint32_t seed, uint16_t codebook_size) {
  UnitRandom random(seed);
  const WordDraw draw;
  std::vector<std::vector<uint8_t>> prons;
  std::vector<std::vector<bool>> vowels;
  // Pronunciations and vowel flags are worked out once per word, in the order of kLexicon, so an
  // index from draw fits both lists.
  for (const LexiconWord& word : kLexicon) {
    prons.push_back(WordPhones(word.phones));
    std::vector<bool> v;
    std::istringstream in(word.phones);
    for (std::string name; in >> name;) v.push_back(IsVowelName(name));
    vowels.push_back(std::move(v));
  }
  // Keyed by base phone and variant, so allophones share entries and the costly synthesis runs
  // once per pair, however many units are asked for.
  std::map<std::pair<uint8_t, int>, Waveform> waveforms;
  // Used as a divisor below, so a codebook size of 0 is raised to 1 and every row becomes 0.
  const uint16_t rows = std::max<uint16_t>(1, codebook_size);

  std::vector<FixtureUnit> units;
  // A negative count would turn into a huge size. With 0 in its place the loop does not run and
  // the result is empty.
  units.reserve(static_cast<size_t>(std::max(0, count)));
  while (static_cast<int32_t>(units.size()) < count) {
    // One recorded sentence: 4 to 14 words, now and then a comma.
    const int32_t length = random.Between(4, 14);
    // Holds the keys of the whole sentence, not of one phrase, so that succession can be marked
    // across a comma.
    std::vector<std::array<uint8_t, 7>> keys;
    std::vector<ScriptWord> phrase;
    for (int32_t w = 0; w < length; ++w) {
      const size_t index = draw.Draw(random);
      ScriptWord word{prons[index], vowels[index], ']'};
      const bool last = w + 1 == length;
      if (last) {
        // Ending the last word with kMajor makes sure the final phrase is flushed below; otherwise
        // its phones would be lost.
        word.symbol_after = kMajor;
      } else if (w >= 2 && random.Between(0, 9) == 0) {
        // From the third word on, one word in ten gets a comma. The last word and the first two
        // take no draw at all. The phrase after a comma may be as short as one word.
        word.symbol_after = kComma;
      }
      phrase.push_back(std::move(word));
      // Read from phrase.back(), since word has just been moved from.
      if (phrase.back().symbol_after != ']') {
        PhraseKeys(phrase, &keys);
        phrase.clear();
      }
    }
    // Stops in the middle of a sentence once count is reached, so exactly count units come back.
    for (size_t i = 0; i < keys.size() && static_cast<int32_t>(units.size()) < count; ++i) {
      FixtureUnit unit;
      unit.feature_key = keys[i];
      // Recorded in one take: each unit flows into the next of its sentence.
      if (i + 1 < keys.size()) unit.feature_key[6] = kSuccession;
      const uint8_t code = unit.feature_key[2];
      // The variant is drawn before the cache is searched, so a hit and a miss use up the same
      // draws.
      const std::pair<uint8_t, int> which{WaveformPhone(code), random.Between(0, kWaveformVariants - 1)};
      auto found = waveforms.find(which);
      if (found == waveforms.end()) found = waveforms.emplace(which, MakeWaveform(which.first, which.second)).first;
      const Waveform& wave = found->second;
      // The waveform is copied, because later units with the same phone and variant take it from
      // the cache again.
      unit.samples = wave.samples;
      unit.pitch_periods = wave.periods;
      unit.left_marks = wave.left_marks;
      unit.pitch_codes = wave.pitch_codes;
      unit.energy_codes = wave.energy_codes;
      // Length in steps of 50 samples, rounded to the nearest: 1024 samples give 20 and 1030 give
      // 21. Anything beyond 255 steps is capped.
      unit.duration_code = static_cast<uint8_t>(std::min<size_t>(255, (unit.samples.size() + 25) / 50));
      for (int e = 0; e < 3; ++e) {
        // Each edge of a phone gets three neighbouring rows of its own, so units of one phone lie
        // close together. With code 10 the edges draw from 70 to 72, 73 to 75 and 76 to 78 before
        // the modulo; 77 with 32 rows becomes 13. The allophone's code is used here, not the base
        // phone's.
        unit.cepstral_codes[e] = static_cast<uint16_t>((code * 7 + e * 3 + random.Between(0, 2)) % rows);
      }
      units.push_back(std::move(unit));
    }
  }
  return units;
}

}  // namespace qx::tools
