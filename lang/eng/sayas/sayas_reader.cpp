/*
 * Turns the content of a say-as tag into words in the sentence record. EngTPP_IsSayAs finds the
 * close tag and picks, by kind letter, either a routine that takes the content whole or a
 * KindReader, which pairs a scan mode with a token handler and an optional finisher. ReadKind
 * parses the pause prefix and passes the rest to ReadTokens, which scans a token, lets the handler
 * write its words and then commits. When the record fills up in an otherwise empty sentence, the
 * last committed state goes into sayas_resume, and EngTPP_ContinueSayAs takes it up at the start
 * of the next sentence. The functions made by QX_SAYAS_READER use the same path but keep no
 * partial reading.
 */
#include "lang/eng/sayas/sayas_reader.h"

#include <cstring>

#include "core/markup/markup_state.h"
#include "lang/eng/entities/city_state_reader.h"
#include "lang/eng/entities/telephone_reader.h"
#include "lang/eng/entities/url_reader.h"
#include "lang/eng/preprocess/number_reading.h"
#include "lang/eng/preprocess/preprocessor.h"
#include "lang/eng/preprocess/string_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"
#include "lang/eng/preprocess/word_writers.h"
#include "lang/eng/sayas/sayas_reader_parts.h"
#include "lang/eng/sayas/sayas_tag.h"

namespace qx::eng {
namespace sayas {

// The value-initialised state zeroes every other member, url_taken included. The pause has to
// start at -1 and not 0, because the pause helpers take any value from 0 up as a pause time that
// was given.
SayAsReaderState FreshState() {
  SayAsReaderState state{};
  state.pause = -1;
  state.field = 3;
  state.currency_row = -1;
  return state;
}

// The insert call returns 0 when it could not add the word, and that becomes kStepFull. Handlers
// return this result directly, which is how a full record reaches ReadTokens and makes it take
// back the current token.
int32_t Word(Reading& reading, const char* text, uint8_t class1, uint8_t class2) {
  return InsertWord2Sent(reading.sentence, text, reading.span_start, reading.span_end, class1, class2,
                         reading.category) == 0
             ? kStepFull
             : kStepRead;
}

int32_t Words(Reading& reading, const char* text, uint8_t class1, uint8_t class2) {
  return InsertString2Sent(reading.sentence, text, reading.span_start, reading.span_end, class1, class2,
                           reading.category) == 0
             ? kStepFull
             : kStepRead;
}

namespace {
EngTPPWord* LastWord(Reading& reading) {
  EngTPPSent* sentence = reading.sentence;
  // The first word of a sentence that goes on reading a tag has no word of
  // the tag before it in this record: the sentence's end is the pause.
  if (sentence->word_count <= 0 || sentence->word_count > kTppMaxWords) return nullptr;
  // The range test above keeps this index inside the words array even when the count is zero or
  // out of range.
  return &sentence->words[sentence->word_count - 1];
}
}  // namespace

// Marks the word already written, not the one to come, so a handler has to call it before it
// writes the next word. With no word in the record yet, the pause point is dropped without an
// error.
void PausePoint(Reading& reading, int32_t boundary) {
  EngTPPWord* last = LastWord(reading);
  if (last == nullptr) return;
  // A pause time of 0 counts as given and replaces the boundary. Only one of the two fields is
  // written, never both.
  if (reading.state.pause >= 0) {
    last->sayas_pause = reading.state.pause;
  } else {
    last->boundary = boundary;
  }
}

// Unlike PausePoint this leaves the word's boundary alone, so without a pause time the call has no
// effect.
void PauseOnly(Reading& reading) {
  EngTPPWord* last = LastWord(reading);
  if (last != nullptr && reading.state.pause >= 0) last->sayas_pause = reading.state.pause;
}

bool IsChar(const EngTPPToken& token, char c) { return token.length == 1 && token.text[0] == c; }
bool IsNumberToken(const EngTPPToken& token) {
  return token.type == kTokenDigits && IsAllNumber(token.text) == 1;
}
bool IsDigitToken(const EngTPPToken& token) { return token.type == kTokenDigits && IsAllDigit(token.text) == 1; }

// Reads up to the point and skips whatever is not a digit: "1,234.50" gives 1234. Text without
// digits before the point, such as ".5" or an empty string, gives 0.
int64_t WholeValue(const char* number) {
  int64_t value = 0;
  for (const char* p = number; *p != '\0' && *p != '.'; ++p) {
    if (*p < '0' || *p > '9') continue;
    value = value * 10 + (*p - '0');
    // Stopping inside the loop keeps a long run of digits from overflowing. The value is at most a
    // billion before each step, so the next product is about ten billion at most and fits in 64
    // bits.
    if (value > 1000000000) return 1000000000;
  }
  return value;
}

// A whole part of 0 is enough for true whatever the decimals are, so 0.99 passes. With a whole
// part of 1 the decimals decide: "1.00" has only zeros and passes, "1.01" meets a 1 and fails.
bool AtMostOne(const char* number) {
  const int64_t whole = WholeValue(number);
  if (whole == 0) return true;
  if (whole > 1) return false;
  const char* point = std::strchr(number, '.');
  if (point == nullptr) return true;
  for (const char* p = point + 1; *p != '\0'; ++p) {
    if (*p != '0') return false;
  }
  return true;
}

}  // namespace sayas

namespace {

using sayas::IsChar;
using sayas::IsDigitToken;
using sayas::IsNumberToken;
using sayas::KindReader;
using sayas::kStepFull;
using sayas::kStepRead;
using sayas::kStepReject;
using sayas::Reading;

// The second hex escape ends at '>' because that is not a hex digit; a letter from a to f or a
// digit there would be drawn into the escape. Callers add kSayAsCloseLength to the position found
// to step past the tag.
constexpr char kCloseTag[] = "</\xA1\xDD>";

bool IsWhite(char c) { return TppIsWhite(c); }

// The first close tag at or after text, or null.
const char* FindCloseTag(const char* text) { return std::strstr(text, kCloseTag); }

// True when a say-as marker stands in [from, to): a tag holds no other tag,
// so such content is not a converter's.
bool HasMarker(const char* from, const char* to) {
  // Both marker bytes must lie before `to`. A first byte at the very end of the range is not
  // paired with the byte that follows it outside.
  for (const char* p = from; p + 1 < to; ++p) {
    if (p[0] == SayAsMarker[0] && p[1] == SayAsMarker[1]) return true;
  }
  return false;
}

// ---- The readers of single numbers, digits, words and signs.

int32_t ReadCardinal(Reading& reading, const EngTPPToken& token) {
  // A number token may hold commas and a point, so the conversion can give several words and goes
  // through Words. A sign that comes as a token of its own gives one word, written ahead of the
  // number's words.
  if (IsNumberToken(token)) {
    char words[kReadingSize];
    Convert2Cardinal(words, token.text, 1);
    return sayas::Words(reading, words, 'D', 'D');
  }
  if (IsChar(token, '+')) return sayas::Word(reading, "plus", 'S', 'D');
  if (IsChar(token, '-')) return sayas::Word(reading, "minus", 'S', 'D');
  return kStepReject;
}

int32_t ReadOrdinal(Reading& reading, const EngTPPToken& token) {
  if (!IsNumberToken(token)) return kStepReject;
  char words[kReadingSize];
  Convert2Ordinal(words, token.text);
  return sayas::Words(reading, words, 'D', 'D');
}

// The `zero` argument is passed on to Convert2Digit unchanged. Digit strings and phone numbers
// pass 1, while spelled-out characters pass 0, so a change to one use must not be carried over to
// the other.
int32_t DigitByDigit(Reading& reading, const char* digits, int32_t zero) {
  char words[kReadingSize] = "";
  Convert2Digit(words, digits, 1, zero);
  return sayas::Words(reading, words, 'D', 'D');
}

int32_t ReadDigits(Reading& reading, const EngTPPToken& token) {
  if (!IsDigitToken(token)) return kStepReject;
  return DigitByDigit(reading, token.text, 1);
}

bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char x = TppIsUpper(*a) ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char y = TppIsUpper(*b) ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  // The loop stops when either string ends, so this is true only if both ended together. "TRU"
  // against "TRUE" stops at the terminator and 'E' and gives false.
  return *a == *b;
}

// The case of the input is not kept: "true", "True" and "TRUE" all put the word "TRUE" into the
// record.
int32_t ReadBoolean(Reading& reading, const EngTPPToken& token) {
  if (token.type != kTokenLetters) return kStepReject;
  if (EqualsIgnoringCase(token.text, "TRUE")) return sayas::Word(reading, "TRUE", 'A', 'D');
  if (EqualsIgnoringCase(token.text, "FALSE")) return sayas::Word(reading, "FALSE", 'A', 'D');
  return kStepReject;
}

int32_t ReadPhone(Reading& reading, const EngTPPToken& token) {
  if (IsDigitToken(token)) return DigitByDigit(reading, token.text, 1);
  // Only a lower-case x is taken for an extension. The pause point comes first so that it falls on
  // the last word before "extension", not on "extension" itself.
  if (token.type == kTokenLetters && IsChar(token, 'x')) {
    sayas::PausePoint(reading, kBoundaryLineBreak);
    return sayas::Word(reading, "extension", 'A', 'D');
  }
  return kStepReject;
}

// The boundary a telephone hyphen gives without a pause time.
constexpr int32_t kTelephoneHyphenBoundary = 7;

// Digits go through Convert2PhoneNum here, not DigitByDigit as in ReadPhone, and the signs taken
// differ as well: an 'x' is rejected by this reader.
int32_t ReadTelephone(Reading& reading, const EngTPPToken& token) {
  if (IsDigitToken(token)) {
    char words[kReadingSize];
    Convert2PhoneNum(words, token.text);
    return sayas::Words(reading, words, 'D', 'D');
  }
  if (IsChar(token, '*')) return sayas::Word(reading, "asterisk", 'S', 'D');
  if (IsChar(token, '#')) return sayas::Word(reading, "sharp", 'S', 'D');
  // A plus sign is accepted but says nothing. Returning kStepRead without a word lets the reading
  // go on, where the reject below would give up the whole tag.
  if (IsChar(token, '+')) return kStepRead;
  if (IsChar(token, '-')) {
    sayas::PausePoint(reading, kTelephoneHyphenBoundary);
    return kStepRead;
  }
  return kStepReject;
}

int32_t ReadAddress(Reading& reading, const EngTPPToken& token) {
  const auto length = static_cast<int32_t>(token.length);
  if (token.type == kTokenDigits && EngTPP_IsZipCode_USA(token.text, length) == 1) {
    char words[kReadingSize];
    Convert2AddressNum_USA(words, token.text);
    return sayas::Words(reading, words, 'D', 'D');
  }
  // The result tells which half of a Canadian postal code the token looks like: 1 has to go with a
  // letter token and 2 with a digit token. In "K1A 0B6" the first half starts with a letter and
  // the second with a digit. A digit token gets here only after it failed the USA test.
  const int32_t half = EngTPP_IsZipCode_CAN(token.text, length);
  if ((token.type == kTokenLetters && half == 1) || (token.type == kTokenDigits && half == 2)) {
    char words[kReadingSize];
    Convert2AddressNum_CAN(words, token.text);
    const uint8_t class1 = token.type == kTokenLetters ? 'A' : 'D';
    return InsertCANZipCode2Sent(reading.sentence, words, reading.span_start, reading.span_end, class1, 'D',
                                 reading.category) == 0
               ? kStepFull
               : kStepRead;
  }
  // A hyphen adds no word. It uses PauseOnly, so a tag without a pause time shows no trace of the
  // hyphen, whereas a telephone hyphen still sets a boundary.
  if (IsChar(token, '-')) {
    sayas::PauseOnly(reading);
    return kStepRead;
  }
  return kStepReject;
}

// The names of the ASCII punctuation characters but the double quote (the
// pause point), in character order.
struct SignName {
  char sign;
  const char* name;
};
constexpr SignName kSignNames[] = {
    {'!', "exclamation"},        {'#', "pound sign"},        {'$', "dollar sign"},
    {'%', "percent"},            {'&', "ampersand"},         {'\'', "quote"},
    {'(', "left parenthesis"},   {')', "right parenthesis"}, {'*', "asterisk"},
    {'+', "plus"},               {',', "comma"},             {'-', "dash"},
    {'.', "period"},             {'/', "slash"},             {':', "colon"},
    {';', "semicolon"},          {'<', "left angle bracket"}, {'=', "equal"},
    {'>', "right angle bracket"}, {'?', "question mark"},    {'@', "at sign"},
    {'[', "left square bracket"}, {'\\', "back slash"},      {']', "right square bracket"},
    {'^', "caret"},              {'_', "underline"},         {'`', "accent"},
    {'{', "left curly brace"},   {'|', "vertical bar"},      {'}', "right curly brace"},
    {'~', "tilde"},
};
// ASCII has 32 punctuation characters and the double quote is left out, which gives 31. The check
// catches a lost or added row, but not a doubled sign or a wrong name.
static_assert(sizeof kSignNames / sizeof kSignNames[0] == 31);

int32_t ReadCharacters(Reading& reading, const EngTPPToken& token) {
  // A letter token is written as it stands, with second class 'S'. Digits and sign names pass 'D'
  // because their text is already the words to be read.
  if (token.type == kTokenLetters) return sayas::Word(reading, token.text, 'A', 'S');
  if (IsDigitToken(token)) return DigitByDigit(reading, token.text, 0);
  if ((token.type == kTokenSigns || token.type == kTokenMark) && token.length == 1) {
    for (const SignName& row : kSignNames) {
      if (row.sign == token.text[0]) return sayas::Word(reading, row.name, 'S', 'D');
    }
  }
  return kStepReject;
}

bool AllLetters(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (!TppIsLetter(*text)) return false;
  }
  return true;
}

// The token type alone is not enough for letters: each byte must also pass TppIsLetter. A token
// that fails this is not a number token either, so it ends in the reject.
int32_t ReadSubstitution(Reading& reading, const EngTPPToken& token) {
  if (token.type == kTokenLetters && AllLetters(token.text)) return sayas::Word(reading, token.text, 'A', 'D');
  if (IsNumberToken(token)) {
    char words[kReadingSize];
    Convert2Cardinal(words, token.text, 0);
    return sayas::Words(reading, words, 'D', 'D');
  }
  return kStepReject;
}

// Kinds and their readers. Kind 'S' has no pause prefix and no pause
// points; 'T' and 'U' are read whole (below).
constexpr KindReader kCardinalReader{'E', kScanNumber, kCategoryNumber, ReadCardinal, nullptr};
constexpr KindReader kOrdinalReader{'F', kScanNumber, kCategoryNumber, ReadOrdinal, nullptr};
constexpr KindReader kDigitsReader{'I', kScanNumber, kCategoryNumber, ReadDigits, nullptr};
constexpr KindReader kBooleanReader{'G', kScanPlainWord, kCategoryPlainWord, ReadBoolean, nullptr};
constexpr KindReader kPhoneReader{'L', kScanCurrency, kCategoryTelephone, ReadPhone, nullptr};
constexpr KindReader kTelephoneReader{'C', kScanTelephone, kCategoryTelephone, ReadTelephone, nullptr};
constexpr KindReader kAddressReader{'R', kScanSapiAddress, kCategoryAddress, ReadAddress, nullptr};
constexpr KindReader kCharactersReader{'D', kScanSayAsChars, kCategorySayAsChars, ReadCharacters, nullptr};
constexpr KindReader kSubstitutionReader{'S', kScanPlainWord, kCategoryPlainWord, ReadSubstitution, nullptr};

// Letters that share a reader also share its kind field: a 'K' tag is read by kCardinalReader and
// its pause prefix is parsed as kind 'E'. 'T' and 'U' have no entry and would give null, so
// EngTPP_IsSayAs has to handle them before it calls this.
const KindReader* ReaderOf(char kind) {
  switch (kind) {
    case 'A': case 'H': return &sayas::kDateReader;
    case 'B': case 'M': case 'N': return &sayas::kTimeReader;
    case 'C': return &kTelephoneReader;
    case 'D': return &kCharactersReader;
    case 'E': case 'K': return &kCardinalReader;
    case 'F': return &kOrdinalReader;
    case 'G': return &kBooleanReader;
    case 'I': return &kDigitsReader;
    case 'J': return &sayas::kCurrencyVxmlReader;
    case 'L': return &kPhoneReader;
    case 'O': return &sayas::kCurrencySapiReader;
    case 'P': return &sayas::kFractionReader;
    case 'Q': return &sayas::kNetReader;
    case 'R': return &kAddressReader;
    case 'S': return &kSubstitutionReader;
    case 'V': return &sayas::kDurationReader;
    default: return nullptr;
  }
}

bool TakesPausePrefix(char kind) { return kind != 'S' && kind != 'T' && kind != 'U'; }

// The outcome of reading tokens: read to the close tag, rejected, or the
// sentence filled up after `completed` bytes of whole tokens (the words and
// the state are those after the last whole token).
struct TokensRead {
  int32_t status;  // kStepRead, kStepFull or kStepReject
  uint32_t completed;
};

// Reads the tokens in [from, close) (from at offset `from_offset`) with the
// kind's handler.
TokensRead ReadTokens(Reading& reading, const KindReader& reader, const char* from, uint32_t from_offset,
                      const char* close, const char* text_begin) {
  EngTPPSent* sentence = reading.sentence;
  const auto total = static_cast<uint32_t>(close - from);
  uint32_t position = 0;
  // The first snapshot already holds the pause time set from the prefix or the state carried over
  // from the last sentence. If the very first token does not fit, give_back returns to exactly
  // this point with 0 bytes completed.
  SayAsReaderState kept = reading.state;
  int32_t kept_words = sentence->word_count;
  // Words and state have to go back together. A token may have written some of its words and
  // changed the state before the record filled up; undoing only one of them would make the next
  // sentence repeat or lose part of the reading.
  const auto give_back = [&]() {
    RestoreSent(sentence, kept_words, sentence->word_count);
    reading.state = kept;
    return TokensRead{kStepFull, position};
  };
  for (;;) {
    // The blanks are only counted here, not skipped: the scanner gets the text from `position` and
    // its result covers them. The count is needed so that trailing blanks end the loop and the
    // scanner is not sent on into the close tag.
    uint32_t blanks = 0;
    while (position + blanks < total && IsWhite(from[position + blanks])) ++blanks;
    if (position + blanks == total) break;
    EngTPPToken token;
    uint32_t taken;
    // A net address is scanned with the length of the token before it, 0 at the start. Because
    // that length lives in the state, it also survives a cut between two sentences.
    if (reader.mode == sayas::kNetScan) {
      taken = EngTPP_GetURL(&token, from + position, from_offset + position,
                            static_cast<int32_t>(reading.state.url_taken));
    } else {
      taken = GetEojeolSameType(&token, from + position, from_offset + position, reader.mode, sentence->user_dict,
                                text_begin);
    }
    // A token of no bytes would keep the loop at the same place for ever. One longer than the rest
    // of the content has run into the close tag, so it is not part of what the tag holds.
    if (taken == 0 || token.type == kTokenEnd || token.length == 0 || taken > total - position) {
      return {kStepReject, position};
    }
    int32_t step;
    // The time reader ends an item at a pause point itself; substitutions
    // and net addresses have none.
    if (reader.kind != 'S' && reader.kind != 'Q' && reader.kind != 'B' && IsChar(token, kSayAsPausePoint)) {
      // A pause point writes no word but still counts as a whole token, so a cut can fall right
      // behind it.
      sayas::PausePoint(reading, kBoundaryLineBreak);
      step = kStepRead;
    } else {
      step = reader.handle(reading, token);
    }
    if (step == kStepReject) return {kStepReject, position};
    if (step == kStepFull) return give_back();
    // This has to be set before the snapshot below, or a resumed net address would start from the
    // length of an older token.
    if (reader.mode == sayas::kNetScan) reading.state.url_taken = taken;
    position += taken;
    // The token is committed here, after its words, its state and its bytes are all complete.
    // Anything that changes the state later than this is lost if the next token fills the record.
    kept = reading.state;
    kept_words = sentence->word_count;
  }
  // The finisher writes what the handlers held back. If that does not fit, give_back returns the
  // state after the last token with all tokens counted as completed; the next sentence then finds
  // no tokens left and only runs the finisher again.
  if (reader.finish != nullptr) {
    const int32_t step = reader.finish(reading);
    if (step == kStepReject) return {kStepReject, position};
    if (step == kStepFull) return give_back();
  }
  return {kStepRead, total};
}

// What reading a kind came to: kStepRead (the whole content), kStepReject,
// or kStepFull; when full, `partial` is the number of bytes of whole tokens
// (pause prefix included) whose words were kept, with the reader's state
// after them, or 0 when nothing was kept.
struct KindRead {
  int32_t status;
  int32_t partial;
  SayAsReaderState state;
};

// Reads a kind with a pause prefix (or 'S') from content to close. Words
// are kept for a cut only when `keep_partial` and the tag is the first thing
// of the sentence.
KindRead ReadKind(EngTPPSent* sentence, const KindReader& reader, const char* content, uint32_t content_offset,
                  const char* close, const SayAsReaderState& state, bool read_prefix, bool keep_partial,
                  const char* text_begin) {
  // The span starts at `content`, so it takes in the pause prefix. When a tag is resumed,
  // `content` is the place where reading goes on, and the new words carry a span from there to the
  // close tag.
  Reading reading{sentence, content_offset, content_offset + static_cast<uint32_t>(close - content),
                  reader.category, state};
  int32_t prefix = 0;
  if (read_prefix && TakesPausePrefix(reader.kind)) {
    int32_t pause = 0;
    prefix = ReadSayAsPausePrefix(content, reader.kind, &pause);
    // A negative result means a prefix that cannot be read. One that reaches past the close tag is
    // rejected too, since the length left for ReadTokens would otherwise be negative and wrap
    // round as an unsigned number.
    if (prefix < 0 || prefix > close - content) return {kStepReject, 0, state};
    if (prefix > 0) reading.state.pause = pause;
  }
  const int32_t words_before = sentence->word_count;
  const TokensRead read = ReadTokens(reading, reader, content + prefix, content_offset + static_cast<uint32_t>(prefix),
                                     close, text_begin);
  if (read.status != kStepFull) return {read.status, 0, reading.state};
  // Full. After other words the tag waits for the next sentence; first in
  // the sentence it is cut after its last whole token, if one was read.
  if (!keep_partial || words_before > 0) return {kStepFull, 0, reading.state};
  // Here the sentence was empty and still could not hold one token. The next sentence would have
  // no more room, so rejecting stops the same tag from being tried again without end.
  if (read.completed == 0) return {kStepReject, 0, reading.state};
  // The completed bytes are counted from behind the prefix, so the prefix is added back: 2 bytes
  // of prefix and 10 of tokens give 12, counted from `content`.
  return {kStepFull, prefix + static_cast<int32_t>(read.completed), reading.state};
}

// ---- Kinds 'T' and 'U', read whole.

constexpr int32_t kPronContentLimit = 512;
constexpr int32_t kPosContentLimit = 38;
constexpr int32_t kMaxPronCodes = 65;
constexpr uint8_t kLastKeptCode = 100;  // the word break
// The sentence marks 110 to 113 stand for ".", "?", "!" and ",".
constexpr uint8_t kMarkPeriod = 110;
constexpr uint8_t kMarkComma = 113;
constexpr uint8_t kMarkDropped = 114;

}  // namespace

// The content is a word, a 0xFF byte and then the pronunciation codes. Everything is checked
// before the one insert call at the end, so a return of -1 leaves the sentence as it was.
int32_t EngTPP_IsSayAsPron(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag) {
  const auto length = static_cast<int32_t>(closeTag - content);
  if (length <= 0 || length > kPronContentLimit) return -1;
  const char* separator = nullptr;
  // The search runs backwards to find the last 0xFF. No accepted code is above 114, so the last
  // one must be the separator, even if the word holds such a byte itself.
  for (const char* p = closeTag; p-- > content;) {
    if (static_cast<uint8_t>(*p) == 0xFF) {
      separator = p;
      break;
    }
  }
  if (separator == nullptr) return -1;
  const auto code_count = static_cast<int32_t>(closeTag - separator - 1);
  if (code_count < 1 || code_count > kMaxPronCodes) return -1;
  char word[kTppTextSize];
  const auto word_length = static_cast<int32_t>(separator - content);
  if (word_length == 0 || word_length >= kTppTextSize) {
    // With no word, or one too long for the buffer, the text "null" stands in for it and the codes
    // are still inserted.
    std::strcpy(word, "null");
  } else {
    std::memcpy(word, content, static_cast<size_t>(word_length));
    word[word_length] = '\0';
    StrTrimming(word);
    if (word[0] == '\0') return length;  // a word of blanks: nothing to say
  }
  // The extra place is for the closing 0. A code of 0 in the content is rejected below, so the
  // terminator cannot be mistaken for a code.
  uint8_t codes[kMaxPronCodes + 1];
  int32_t kept = 0;
  for (int32_t i = 0; i < code_count; ++i) {
    const auto code = static_cast<uint8_t>(separator[1 + i]);
    if (code >= 1 && code <= kLastKeptCode) {
      codes[kept++] = code;
      continue;
    }
    if (code >= kMarkPeriod && code <= kMarkComma) {
      // A sentence mark counts only as the last code; anywhere else it is passed over. For
      // example, 111 at the end gives index 1, '?', and turns "hello" into "hello?".
      if (i == code_count - 1) {
        static constexpr char kMarks[] = ".?!,";
        const size_t have = std::strlen(word);
        // Room is needed for the mark and the terminator. If the word already fills the buffer,
        // the mark is left off and the word is kept.
        if (have + 1 < static_cast<size_t>(kTppTextSize)) {
          word[have] = kMarks[code - kMarkPeriod];
          word[have + 1] = '\0';
        }
      }
      continue;
    }
    if (code == kMarkDropped) continue;
    return -1;
  }
  codes[kept] = 0;
  if (InsertPron2Sent(sentence, word, codes, contentOffset, contentOffset + static_cast<uint32_t>(length), 'A', 'Y',
                      kCategorySayAsPos) == 0) {
    return 0;
  }
  return length;
}

// The content is a word, a 0xFF byte and exactly one letter for the part of speech. The search
// takes the first 0xFF, and the distance of 2 to the close tag then rejects a missing letter,
// further letters or an earlier 0xFF inside the word.
int32_t EngTPP_IsSayAsPOS(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag) {
  const auto length = static_cast<int32_t>(closeTag - content);
  if (length <= 0 || length > kPosContentLimit) return -1;
  const auto* separator = static_cast<const char*>(std::memchr(content, '\xFF', static_cast<size_t>(length)));
  if (separator == nullptr) return -1;
  const auto word_length = static_cast<int32_t>(separator - content);
  if (word_length < 1 || word_length >= kTppTextSize || closeTag - separator != 2) return -1;
  char word[kTppTextSize];
  std::memcpy(word, content, static_cast<size_t>(word_length));
  word[word_length] = '\0';
  uint8_t pos = kTppNoPos;
  switch (separator[1]) {
    case 'I': pos = 36; break;  // UH, interjection
    case 'M': pos = 14; break;  // JJ, modifier
    case 'N': pos = 19; break;  // NN, noun
    case 'V': pos = 37; break;  // VB, verb
    default: break;             // unknown or a function word: no part of speech
  }
  if (InsertPOS2Sent(sentence, word, pos, contentOffset, contentOffset + static_cast<uint32_t>(length), 'A', 'D',
                     kCategorySayAsPos) == 0) {
    return 0;
  }
  return length;
}

namespace {

// A kind's reader called on its own: the whole content or nothing.
int32_t ReadWhole(const KindReader& reader, EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                  const char* closeTag) {
  // The pointer order is tested because the content length is later used as an unsigned number.
  // Partial reading is turned off below, so a full record gives 0 even when the sentence was
  // empty, and sayas_resume is not touched.
  if (sentence == nullptr || content == nullptr || closeTag == nullptr || closeTag < content) return -1;
  const KindRead read =
      ReadKind(sentence, reader, content, contentOffset, closeTag, sayas::FreshState(), true, false, nullptr);
  if (read.status == kStepRead) return static_cast<int32_t>(closeTag - content);
  return read.status == kStepFull ? 0 : -1;
}

}  // namespace

// Each use defines one public function with the signature of SayAsKindReader. Kinds 'T' and 'U'
// are not made this way, because their functions above do not go through a KindReader.
#define QX_SAYAS_READER(name, reader)                                                                 \
  int32_t name(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag) { \
    return ReadWhole(reader, sentence, content, contentOffset, closeTag);                             \
  }
QX_SAYAS_READER(EngTPP_IsSayAsDate_SSML, sayas::kDateReader)
QX_SAYAS_READER(EngTPP_IsSayAsTime_SSML, sayas::kTimeReader)
QX_SAYAS_READER(EngTPP_IsSayAsTeleNum_SSML, kTelephoneReader)
QX_SAYAS_READER(EngTPP_IsSayAsCharacters_SSML, kCharactersReader)
QX_SAYAS_READER(EngTPP_IsSayAsCardinal_SSML, kCardinalReader)
QX_SAYAS_READER(EngTPP_IsSayAsOrdinal_SSML, kOrdinalReader)
QX_SAYAS_READER(EngTPP_IsSayAsBoolean_VXML, kBooleanReader)
QX_SAYAS_READER(EngTPP_IsSayAsDigits_VXML, kDigitsReader)
QX_SAYAS_READER(EngTPP_IsSayAsCurrency_VXML, sayas::kCurrencyVxmlReader)
QX_SAYAS_READER(EngTPP_IsSayAsPhone_VXML, kPhoneReader)
QX_SAYAS_READER(EngTPP_IsSayAsCurrency_SAPI, sayas::kCurrencySapiReader)
QX_SAYAS_READER(EngTPP_IsSayAsNumber_SAPI, sayas::kFractionReader)
QX_SAYAS_READER(EngTPP_IsSayAsNet_SAPI, sayas::kNetReader)
QX_SAYAS_READER(EngTPP_IsSayAsAddress_SAPI, kAddressReader)
QX_SAYAS_READER(EngTPP_IsSayAsSub, kSubstitutionReader)
QX_SAYAS_READER(EngTPP_IsSayAsDuration_QXML, sayas::kDurationReader)
#undef QX_SAYAS_READER

int32_t EngTPP_IsSayAs(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset) {
  if (sentence == nullptr || token == nullptr || text == nullptr) return -1;
  if (token->type != kTokenSayAsOpen || token->length != 1) return -1;
  const uint32_t head = token->consumed;
  // The open tag must lie wholly inside the string. Without this test a terminator within those
  // bytes would let the search for the close tag start beyond the end of the text.
  if (std::memchr(text, '\0', head) != nullptr) return -1;
  const char* open_end = text + head;
  const char* close = FindCloseTag(open_end);
  if (close == nullptr) return -1;
  const char* content = open_end;
  while (content < close && IsWhite(*content)) ++content;
  const auto whole = static_cast<int32_t>(close + kSayAsCloseLength - text);
  // This comes before the kind is looked at, so an empty tag is consumed whatever its letter.
  if (content == close) return whole;  // an empty tag says nothing
  const char kind = token->text[0];
  if (kind < 'A' || kind > 'V' || HasMarker(content, close)) return -1;
  const uint32_t content_offset = offset + static_cast<uint32_t>(content - text);
  if (kind == 'T' || kind == 'U') {
    const int32_t read = kind == 'T' ? EngTPP_IsSayAsPron(sentence, content, content_offset, close)
                                     : EngTPP_IsSayAsPOS(sentence, content, content_offset, close);
    // The routine counts only content bytes, while the caller needs the whole tag, so success is
    // turned into `whole`. 0 for a full record and -1 for a reject pass through as they are.
    return read > 0 ? whole : read;
  }
  const KindReader* reader = ReaderOf(kind);
  if (reader == nullptr) return -1;
  // The offset counts from the beginning of the text, so `text - offset` gives the scanner that
  // beginning and lets it know what stands before the content.
  const KindRead read =
      ReadKind(sentence, *reader, content, content_offset, close, sayas::FreshState(), true, true, text - offset);
  if (read.status == kStepRead) return whole;
  if (read.status == kStepReject) return -1;
  if (read.partial == 0) return 0;
  // The letter of the tag is stored, not the kind field of its reader, because
  // EngTPP_ContinueSayAs looks the reader up again with ReaderOf.
  sentence->sayas_resume.kind = static_cast<uint8_t>(kind);
  sentence->sayas_resume.state = read.state;
  // The partial count starts at `content`, so the open tag and blanks before it are added: content
  // 6 bytes into the text and 12 bytes read give 18, the place where the next sentence must start.
  return static_cast<int32_t>(content - text) + read.partial;
}

int32_t EngTPP_ContinueSayAs(EngTPPSent* sentence, const char* text, uint32_t offset) {
  if (sentence == nullptr) return -1;
  const SayAsResume pending = sentence->sayas_resume;
  // The resume is copied and cleared before anything is tested, so each failing return below
  // leaves nothing pending. It is set again only when the rest has been cut once more.
  sentence->sayas_resume.kind = 0;
  if (text == nullptr || pending.kind == 0) return -1;
  const KindReader* reader = ReaderOf(static_cast<char>(pending.kind));
  const char* close = FindCloseTag(text);
  if (reader == nullptr || close == nullptr) return -1;
  const char* content = text;
  while (content < close && IsWhite(*content)) ++content;
  // Empty content is not returned early here as it is in EngTPP_IsSayAs: the state may still hold
  // something that only the finisher writes.
  if (HasMarker(content, close)) return -1;
  const uint32_t content_offset = offset + static_cast<uint32_t>(content - text);
  // The prefix is not read again, since it stood at the start of the content and its pause time is
  // already in the pending state. Digits at the resumed place are therefore taken as content.
  const KindRead read =
      ReadKind(sentence, *reader, content, content_offset, close, pending.state, false, true, text - offset);
  if (read.status == kStepRead) return static_cast<int32_t>(close + kSayAsCloseLength - text);
  // A partial count of 0 also comes up when the sentence already held words and then filled, so
  // this call relies on an empty sentence to make progress.
  if (read.status == kStepReject || read.partial == 0) return -1;
  sentence->sayas_resume.kind = pending.kind;
  sentence->sayas_resume.state = read.state;
  return static_cast<int32_t>(content - text) + read.partial;
}

}  // namespace qx::eng
