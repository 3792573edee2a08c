#include "lang/cfr/analysis/name_pieces.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {
namespace {

struct ListedPiece {
  std::string_view letters;
  std::array<uint8_t, 8> phones;  // ended by 0
};

// In alphabetical order. Short forms said as a syllable ("addr", "buf",
// "conf", "del", "dict", "dir", "ent" of an entry, "ev", the "gr" of a
// group before a vowel, "etc" of /etc said as its letters read, "uni"),
// among them those the names of Unix commands, manual pages and Debian
// packages glue most often ("sys", "mem", "ext", "conv", "proc", "attr",
// "sym", "def", "env", "init", "sync", "async", "mux", "demux", "hist",
// "gen" of a generator, "sig" of a signal, "perf" of performance) and the short forms of a
// function and an option ("FUNCNAME", "setsockopt", "optname");
// the English prefix "pre" ("preprocessor", "prefork"), whose e the
// dictionary's reading leaves out;
// "dirs", said as English says "dirt" where "dir" keeps its i;
// the English "no", which the dictionary lacks; the English ending "ify"
// of verbs programs are named with ("browserify", "websockify"); words
// French holds with
// another reading that a name says in English ("bug", "test", "tuner",
// "pulse", "mine"), and "python", which Québec says in French in names too.
constexpr ListedPiece kListedPieces[] = {
    {"addr", {Ph("A1"), Ph("D"), Ph("RH")}},
    {"async", {Ph("E1"), Ph("J"), Ph("S"), Ph("IH0"), Ph("NG"), Ph("K")}},
    {"attr", {Ph("A1"), Ph("T"), Ph("RH")}},
    {"buf", {Ph("B"), Ph("OE1"), Ph("F")}},
    {"bug", {Ph("B"), Ph("OE1"), Ph("G")}},
    {"conf", {Ph("K"), Ph("AO1"), Ph("N"), Ph("F")}},
    {"conv", {Ph("K"), Ph("AO1"), Ph("N"), Ph("V")}},
    {"def", {Ph("D"), Ph("EH1"), Ph("F")}},
    {"del", {Ph("D"), Ph("EH1"), Ph("L")}},
    {"demux", {Ph("D"), Ph("I0"), Ph("M"), Ph("OE1"), Ph("K"), Ph("S")}},
    {"dict", {Ph("D"), Ph("IH1"), Ph("K"), Ph("T")}},
    {"dir", {Ph("D"), Ph("IH1"), Ph("RH")}},
    {"dirs", {Ph("D"), Ph("OE1"), Ph("RH"), Ph("Z")}},
    {"ent", {Ph("EH1"), Ph("N"), Ph("T")}},
    {"env", {Ph("EH1"), Ph("N"), Ph("V")}},
    {"etc", {Ph("EH1"), Ph("T"), Ph("S"), Ph("E0")}},
    {"ev", {Ph("E1"), Ph("V")}},
    {"ext", {Ph("EH1"), Ph("K"), Ph("S"), Ph("T")}},
    {"func", {Ph("F"), Ph("OE1"), Ph("N"), Ph("K")}},
    {"gen", {Ph("JH"), Ph("EH1"), Ph("N")}},
    {"gr", {Ph("G"), Ph("RH")}},
    {"hist", {Ph("HH"), Ph("IH1"), Ph("S"), Ph("T")}},
    {"ify", {Ph("IH0"), Ph("F"), Ph("A1"), Ph("J")}},
    {"init", {Ph("I0"), Ph("N"), Ph("IH1"), Ph("T")}},
    {"mem", {Ph("M"), Ph("EH1"), Ph("M")}},
    {"mine", {Ph("M"), Ph("A1"), Ph("J"), Ph("N")}},
    {"mux", {Ph("M"), Ph("OE1"), Ph("K"), Ph("S")}},
    {"no", {Ph("N"), Ph("O1")}},
    {"opt", {Ph("AO1"), Ph("P"), Ph("T")}},
    {"perf", {Ph("P"), Ph("OE1"), Ph("RH"), Ph("F")}},
    {"pre", {Ph("P"), Ph("RH"), Ph("I0")}},
    {"proc", {Ph("P"), Ph("RH"), Ph("AO1"), Ph("K")}},
    {"pulse", {Ph("P"), Ph("OE1"), Ph("L"), Ph("S")}},
    {"python", {Ph("P"), Ph("I1"), Ph("T"), Ph("ON0")}},
    {"sig", {Ph("S"), Ph("IH1"), Ph("G")}},
    {"sym", {Ph("S"), Ph("IH1"), Ph("M")}},
    {"sync", {Ph("S"), Ph("IH1"), Ph("NG"), Ph("K")}},
    {"sys", {Ph("S"), Ph("IH1"), Ph("S")}},
    {"test", {Ph("T"), Ph("EH1"), Ph("S"), Ph("T")}},
    {"tuner", {Ph("T"), Ph("U1"), Ph("N"), Ph("OE0"), Ph("RH")}},
    {"uni", {Ph("J"), Ph("U1"), Ph("N"), Ph("I0")}},
};

constexpr bool Sorted() {
  for (size_t i = 1; i < std::size(kListedPieces); ++i) {
    if (!(kListedPieces[i - 1].letters < kListedPieces[i].letters)) return false;
  }
  return true;
}
static_assert(Sorted(), "the pieces are searched by halves");

const ListedPiece* FindPiece(std::string_view letters) {
  const auto* found = std::lower_bound(std::begin(kListedPieces), std::end(kListedPieces), letters,
                                       [](const ListedPiece& piece, std::string_view key) { return piece.letters < key; });
  return found == std::end(kListedPieces) || found->letters != letters ? nullptr : found;
}

}  // namespace

bool NamePieceReading(std::string_view letters, uint8_t* pron) {
  if (const ListedPiece* found = FindPiece(letters); found != nullptr) {
    std::copy(found->phones.begin(), found->phones.end(), pron);
    return true;
  }
  // The English plural of a listed piece of three letters or more ("tests",
  // "dirs", "envs"): its reading, then s, said z after a voiced sound.
  if (letters.size() < 4 || letters.back() != 's') return false;
  const ListedPiece* singular = FindPiece(letters.substr(0, letters.size() - 1));
  if (singular == nullptr) return false;
  const auto end = std::find(singular->phones.begin(), singular->phones.end(), 0);
  if (end == singular->phones.begin() || end == singular->phones.end()) return false;
  const uint8_t last = *(end - 1);
  const bool voiceless = last == Ph("P") || last == Ph("T") || last == Ph("K") || last == Ph("F") || last == Ph("TH");
  const auto size = static_cast<size_t>(end - singular->phones.begin());
  std::copy(singular->phones.begin(), end, pron);
  pron[size] = voiceless ? Ph("S") : Ph("Z");
  pron[size + 1] = 0;
  return true;
}

}  // namespace qx::cfr
