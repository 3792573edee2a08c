// The unit-information dump: in unit-information mode every phrase's
// synthesis list is written, unit by unit, to a binary file (".bin.dtt") and
// a text file (".asc.dtt") instead of being synthesised. The files' headers
// are written by the unit-information driver before the first phrase.
#pragma once

#include <cstdint>

struct SynthesisWork;

// Appends one record per unit of the phrase's list whose length is not 0
// to the two dump files of the waveform part. Binary records (host byte order): a pause is its
// kind (1 byte) and length (int32); a database unit is its kind, phone name
// with its NUL, data-file number (1), data offset (4), length (2), compressed
// length (2), half (1), for a right half its shift in the recording (2), first
// and last pitch period (2 each), pitch-mark offset (4) and count (2), and its
// pitch, duration and volume rates (2 each). The text file gets one
// "Name : value" line per field and an empty line after each unit. Returns 1.
int32_t WriteInfo4DTTS(const SynthesisWork* wave);
