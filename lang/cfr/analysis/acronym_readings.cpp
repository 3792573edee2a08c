/*
 * Looks up a written word in a fixed table of exceptions and hands back the matching row, whose
 * phones replace what letter-to-sound rules would give. The table is built at compile time and
 * never changes, so a lookup needs no setup and shares no mutable state. A result has three cases:
 * no row, a row with phones, and a row whose reading is empty because the letters are named.
 */
#include "lang/cfr/analysis/acronym_readings.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "lang/cfr/analysis/phone_set.h"

namespace qx::cfr {

namespace {

// Phones fill a row from the left and the rest of the 14 bytes are zero: "CAQ" holds K, A1, K,
// then eleven zeros. A reading of at most 13 phones thus keeps an ending 0, and `{}` starts with
// 0. Case counts, so each spelling needs its own row: "MATE" and "Mate" have one, while "mate"
// finds nothing.
constexpr AcronymReading kAcronymReadings[] = {
    {"aewm", {}},
    {"AL", {}},
    {"ANTLR", {Ph("A1"), Ph("N"), Ph("T"), Ph("L"), Ph("OE0"), Ph("RH"), 0}},
    {"apm", {}},
    {"ATLAS", {Ph("A0"), Ph("T"), Ph("L"), Ph("A1"), Ph("S")}},
    {"aufs", {}},
    {"Abn", {}},
    {"Aj", {}},
    {"aj", {}},
    {"AL", {}},
    {"ANTLR", {Ph("A1"), Ph("N"), Ph("T"), Ph("L"), Ph("OE0"), Ph("RH"), 0}},
    {"asn", {}},
    {"atf", {}},
    {"ATLAS", {Ph("A0"), Ph("T"), Ph("L"), Ph("A1"), Ph("S")}},
    {"avr", {}},
    {"bbe", {}},
    {"BLAS", {Ph("B"), Ph("L"), Ph("A1"), Ph("S")}},
    {"Bsdcpio", {}},
    {"CAQ", {Ph("K"), Ph("A1"), Ph("K")}},
    {"cdda", {}},
    {"cgi", {}},
    {"CHU", {}},
    {"CHUM", {Ph("SH"), Ph("UH1"), Ph("M")}},
    {"CISSS", {Ph("S"), Ph("IH1"), Ph("S")}},
    {"CIUSSS", {Ph("S"), Ph("J"), Ph("YH1"), Ph("S")}},
    {"cli", {}},
    {"CLIPS", {Ph("K"), Ph("L"), Ph("IH1"), Ph("P"), Ph("S")}},
    {"CLOS", {Ph("K"), Ph("L"), Ph("AO1"), Ph("S")}},
    {"CMOS", {Ph("S"), Ph("E0"), Ph("M"), Ph("AO1"), Ph("S")}},
    {"cudf", {}},
    {"DEC", {Ph("D"), Ph("EH1"), Ph("K")}},
    {"DIR", {Ph("DZ"), Ph("IL1"), Ph("RH")}},
    {"DOS", {Ph("D"), Ph("AO1"), Ph("S")}},
    {"ec", {}},
    {"emc", {}},
    {"Eog", {}},
    {"eog", {}},
    {"fcgi", {}},
    {"Fcitx", {}},
    {"fcitx", {}},
    {"FIQ", {Ph("F"), Ph("IH1"), Ph("K")}},
    {"GARCH", {Ph("G"), Ph("A1"), Ph("RH"), Ph("SH")}},
    {"GET", {Ph("G"), Ph("EH1"), Ph("T")}},
    {"GIS", {}},
    {"HDMI", {}},
    {"HEIF", {}},
    {"HEX", {Ph("EH1"), Ph("K"), Ph("S")}},
    {"hppa", {}},
    {"IEEE", {}},
    {"IO", {}},
    {"IRM", {}},
    {"ISBN", {}},
    {"ISIS", {Ph("I0"), Ph("Z"), Ph("I1"), Ph("S")}},
    {"kde", {}},
    {"lspci", {}},
    {"lzma", {}},
    {"MACS", {Ph("M"), Ph("A1"), Ph("K"), Ph("S")}},
    {"MATE", {Ph("M"), Ph("A0"), Ph("T"), Ph("E1")}},
    {"Mate", {Ph("M"), Ph("A0"), Ph("T"), Ph("E1")}},
    {"MIT", {}},
    {"MOD", {Ph("M"), Ph("AO1"), Ph("D")}},
    {"mpi", {}},
    {"NAT", {Ph("N"), Ph("A1"), Ph("T")}},
    {"NOAO", {}},
    {"nvi", {}},
    {"POD", {Ph("P"), Ph("AO1"), Ph("D")}},
    {"RADOS", {Ph("RH"), Ph("A0"), Ph("D"), Ph("AO1"), Ph("S")}},
    {"RAW", {Ph("RH"), Ph("O1")}},
    {"ROS", {Ph("RH"), Ph("AO1"), Ph("S")}},
    {"RSYNC", {Ph("EHL0"), Ph("RH"), Ph("S"), Ph("IH1"), Ph("NG"), Ph("K")}},
    {"SAX", {Ph("S"), Ph("A1"), Ph("K"), Ph("S")}},
    {"SLURM", {Ph("S"), Ph("L"), Ph("OE1"), Ph("RH"), Ph("M")}},
    {"SPARQL", {Ph("S"), Ph("P"), Ph("A1"), Ph("RH"), Ph("K"), Ph("L")}},
    {"SPI", {}},
    {"stty", {}},
    {"sxiv", {}},
    {"TORCS", {Ph("T"), Ph("AO1"), Ph("RH"), Ph("K"), Ph("S")}},
    {"tty", {}},
    {"uhd", {}},
    {"ui", {}},
    {"UKUI", {}},
    {"UPnP", {}},
    {"USA", {}},
    {"uuidd", {}},
    {"vi", {}},
    {"WAV", {Ph("W"), Ph("A1"), Ph("V")}},
    {"wav", {Ph("W"), Ph("A1"), Ph("V")}},
    {"WOFF", {Ph("W"), Ph("AO1"), Ph("F")}},
    {"xawtv", {}},
    {"xdu", {}},
    {"xli", {}},
};

}  // namespace

// `text` must be a NUL-ended string, not null, since strcmp reads it at once. The row returned is
// static: the caller neither frees it nor needs to copy it.
const AcronymReading* FindAcronymReading(const char* text) {
  // A scan from the top, as the rows are not in strict sorted order and a binary search could miss
  // some. The whole word must match: "GETS" does not find "GET". Among rows of equal text the
  // first wins.
  const auto* found = std::find_if(std::begin(kAcronymReadings), std::end(kAcronymReadings),
                                   [text](const AcronymReading& acronym) { return std::strcmp(text, acronym.text) == 0; });
  // Null means only that the word has no row. An acronym to be spelled out, such as "ISBN", gives
  // a non-null row with pron[0] equal to 0, so callers have to test both.
  return found == std::end(kAcronymReadings) ? nullptr : found;
}

}  // namespace qx::cfr
