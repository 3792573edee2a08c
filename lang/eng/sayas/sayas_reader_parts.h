// The parts the say-as readers share: the reading of one tag (sentence, span,
// category, state), the token handler of a kind and the word and pause
// helpers every handler writes through.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/sayas/sayas_reader_state.h"

namespace qx::eng::sayas {

struct Reading {
  EngTPPSent* sentence;
  uint32_t span_start;  // offset of the content
  uint32_t span_end;    // offset of the close tag
  int32_t category;
  SayAsReaderState state;
};

// Results of a handler step.
inline constexpr int32_t kStepRead = 1;
inline constexpr int32_t kStepFull = 0;
inline constexpr int32_t kStepReject = -1;

// A handler reads one token of the content; a finisher writes what the
// reader still holds at the close tag (both kStepRead, kStepFull or
// kStepReject).
using TokenHandler = int32_t (*)(Reading& reading, const EngTPPToken& token);
using Finisher = int32_t (*)(Reading& reading);

// How a kind is read. Scan mode kNetScan reads the tokens of net addresses.
inline constexpr int32_t kNetScan = -1;
struct KindReader {
  char kind;
  int32_t mode;
  int32_t category;
  TokenHandler handle;
  Finisher finish;  // null when nothing is held back
};

// The readers of dates, times, durations, money, fractions and net addresses.
extern const KindReader kDateReader;
extern const KindReader kTimeReader;
extern const KindReader kDurationReader;
extern const KindReader kCurrencyVxmlReader;
extern const KindReader kCurrencySapiReader;
extern const KindReader kFractionReader;
extern const KindReader kNetReader;

// A fresh state: no pause, all fields to come, no currency pending.
SayAsReaderState FreshState();

// One word, or the blank-separated words of a reading, with the tag's span
// and category: kStepRead, or kStepFull when the record is full.
int32_t Word(Reading& reading, const char* text, uint8_t class1, uint8_t class2);
int32_t Words(Reading& reading, const char* text, uint8_t class1, uint8_t class2);
// A pause point: the tag's pause time on the last word, or without one the
// comma-level boundary `boundary`.
void PausePoint(Reading& reading, int32_t boundary);
// The tag's pause time on the last word, when the tag has one.
void PauseOnly(Reading& reading);

// Token tests: a one-character token `c`; a number (digits with inner
// commas and points); digits only.
bool IsChar(const EngTPPToken& token, char c);
bool IsNumberToken(const EngTPPToken& token);
bool IsDigitToken(const EngTPPToken& token);
// The whole part of a number (commas skipped, decimals cut), capped at a
// billion.
int64_t WholeValue(const char* number);
// True when the number is at most 1 (0.5, 1, 1.00).
bool AtMostOne(const char* number);

}  // namespace qx::eng::sayas
