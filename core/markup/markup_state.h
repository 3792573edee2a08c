// The state a call keeps for its input text: the position maps of the input
// filters, the markup's prosody point lists and marks, and the markup
// parser's per-pass state. The call record embeds TextFilterMaps and
// MarkupState; the filters and handlers reach them, with the compiled
// attribute patterns of the common record, through a FilterCall.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "qx/qx_api.h"

struct RegexSet;  // core/dict/regex.h

// ---------------------------------------------------------------------------
// In-band markup codes. Each is two bytes that the input filter's two-byte
// rule and the preprocessors' token scanners read as one character.
// ---------------------------------------------------------------------------

// Start of a markup region (an accepted opening container tag); for say-as,
// substitution, phoneme and part of speech the converted content follows.
inline constexpr char MarkupRegionStartCode[] = "\xFD\xFE";
// A point: closing tags, breaks of level 0 to 2, pauses and marks.
inline constexpr char MarkupPointCode[] = "\xA2\xFE";
// A break of level 3: the sentence ends here.
inline constexpr char MarkupSentenceBreakCode[] = "\xA2\xFD";
// An opening emotion tag, written before its MarkupRegionStartCode.
inline constexpr char MarkupEmotionCode[] = "\xA2\xFC";
inline constexpr int32_t kMarkupCodeLength = 2;

// The two marker bytes of a SayAsTag, the converters' output form:
// "<" SayAsMarker kind ">" content "</" SayAsMarker ">".
inline constexpr char SayAsMarker[] = "\xA1\xDD";

// A pronunciation tag (kind 'T') as the phoneme converters write it: the
// opening with the word and its 0xFF, then the phone codes, then the close.
inline std::string PronTagOpen(std::string_view word) {
  std::string tag = "<";
  tag += SayAsMarker;
  tag += "T>";
  tag += word;
  tag += '\xFF';
  return tag;
}
inline void AppendSayAsClose(std::string& text) {
  text += "</";
  text += SayAsMarker;
  text += '>';
}

// True when the marker pair stands anywhere in the text. Converters refuse
// client content that carries one: only the filter's own tags may hold it.
inline bool HasSayAsMarker(const char* text) {
  for (const char* p = text; p != nullptr && p[0] != '\0'; ++p) {
    if (p[0] == SayAsMarker[0] && p[1] == SayAsMarker[1]) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Prosody points and marks.
// ---------------------------------------------------------------------------

// The kinds of ProsodyPT lists, their index in MarkupState::prosody_points.
enum ProsodyKind : int32_t {
  kProsodyPitch = 0,
  kProsodySpeed = 1,
  kProsodyVolume = 2,
  kProsodyPause = 3,
  kProsodyBreak = 4,
  kProsodyAccent = 5,
  kProsodySentenceEnd = 6,
  kProsodyEmotion = 7,
};
inline constexpr int32_t kProsodyKindCount = 8;

// Limits applied to tag values, by kind (emotion values are not clamped).
inline constexpr std::array<int32_t, kProsodyKindCount> QXML_ProsodyMaxValue = {200, 400,   500, 65535,
                                                                                3,   0,     0,   0};
inline constexpr std::array<int32_t, kProsodyKindCount> QXML_ProsodyMinValue = {50, 50, 0, 0, 0, 0, 0, 0};

// One kind's markup points, in text order.
struct ProsodyPT {
  int32_t count;       // points stored
  int32_t cursor;      // next point not yet applied to a sentence
  int32_t* positions;  // positions in the filtered text
  int32_t* values;     // values; for pitch, speed and volume -1 closes a region
  int32_t capacity;    // entries the two arrays hold
};

// Status of a MarkEntry's name.
inline constexpr uint8_t kMarkNameWhole = 1;
inline constexpr uint8_t kMarkEmpty = 2;
inline constexpr uint8_t kMarkNameCut = 3;
inline constexpr int32_t kMarkNameSize = 512;

// MarkEntry and MarkArray are declared by qx/qx_api.h: the extended buffer
// call hands the call's marks to C clients.
static_assert(sizeof(MarkEntry::name) == kMarkNameSize);
static_assert(sizeof(MarkEntry) == 528);
static_assert(sizeof(void*) != 8 || sizeof(MarkArray) == 32);

// ---------------------------------------------------------------------------
// Per-call records.
// ---------------------------------------------------------------------------

namespace qx {

// Indexes of the open-container flags.
inline constexpr int32_t kOpenEmotion = 1;
inline constexpr int32_t kOpenPartOfSpeech = 2;
inline constexpr int32_t kOpenPhoneme = 3;
inline constexpr int32_t kOpenSubstitution = 7;
inline constexpr int32_t kOpenSayAs = 8;
inline constexpr int32_t kOpenSkip = 9;
inline constexpr int32_t kOpenContainerCount = 10;

inline constexpr int32_t kProsodyTagStackSize = 1024;

// A memo of one closing-string search within one pass: the first occurrence
// of `needle` in `text` at or after `from` is `found` (-1 none). It keeps a
// text with many unclosed opening tags from being searched over and over.
struct ClosingSearch {
  const char* text;
  const char* needle;
  int32_t from;
  int32_t found;
};
inline constexpr int32_t kClosingSearchSlots = 12;

// A memo of the last byte that is not blank before position `end` of `text`
// (-1 none) within one pass: every long tag that ends at `end` shares it.
struct TagTail {
  const char* text;
  int32_t end;
  int32_t last;
};

// The markup's state in a call.
struct MarkupState {
  std::array<ProsodyPT, kProsodyKindCount> prosody_points;
  MarkArray* mark_array;  // created by InitMarkArray
  std::array<uint8_t, kOpenContainerCount> open_container;
  std::array<uint8_t, kProsodyTagStackSize> prosody_tag_stack;
  int32_t prosody_tag_depth;
  std::array<ClosingSearch, kClosingSearchSlots> closing_searches;  // per pass
  TagTail long_tag_tail;                                            // per pass
};

// The client-text span of a filtered byte: its first and last client byte.
struct SourceSpan {
  int32_t start;
  int32_t end;
};

// A run of a position map: `count` groups of `group` output bytes from byte
// `out` on; the bytes of group j lead back to the client bytes start + j *
// group to end + j * group. Copied text is one run of one-byte groups,
// whatever its length; a tag or a replacement is one group.
struct MapRun {
  int32_t out;
  int32_t start;
  int32_t end;
  int32_t group;
  int32_t count;
};

// A position map from the bytes of a filter output back to the client's
// text, as runs in output order. It grows with the edits of the filters, not
// with the length of the text. Bytes past `length` lead to 0.
struct PositionMap {
  MapRun* runs;
  int32_t count;
  int32_t capacity;
  int32_t length;  // output bytes covered
};

// The input filters' position maps and lengths.
struct TextFilterMaps {
  PositionMap map;        // per byte of the filter output: first and last client byte
  PositionMap prev_map;   // the same over the running filter's input
  uint64_t* wide_starts;  // bit i: client byte i begins a two-byte character (null: none, or see wide_source)
  // Per block of kWideBlockBytes client bytes: twice the wide starts before
  // it, plus 1 when its first byte ends a character begun before it.
  int32_t* wide_ranks;
  // The client's bytes, when the map was built by the lead-byte rule from
  // bytes the call keeps as its text: the starts of a block are then found
  // again from them (KeepCharacterMapBySource) and wide_starts is null.
  const char* wide_source;
  int32_t source_length;  // bytes of the client's text
  int32_t input_length;   // bytes of the running filter's input
  int32_t output_length;  // -1: measure; else the output's size, then its length
  // The bytes of the running filter's measuring pass that differ from a copy
  // of its input: -1 while the filter does not count them (every filter but
  // those that set it to 0 when their pass starts). A filter that counted
  // none gives its input back as its output.
  int32_t edits;
};
inline constexpr int32_t kWideBlockBytes = 512;

// Writes `count` groups of `group` bytes at output byte `at`, group j leading
// to span.start + j * group .. span.end + j * group. What the map held from
// `at` on is dropped; a gap before `at` leads to 0.
void WriteMapGroups(PositionMap* map, int32_t at, int32_t group, int32_t count, SourceSpan span);
// Writes the map of bytes first..first + count - 1 of `from` (those it
// covers) at output byte `at` of `to`.
void CopyMapRange(PositionMap* to, int32_t at, const PositionMap& from, int32_t first, int32_t count);
// The span of output byte `at` (0, 0 past the covered bytes).
SourceSpan MapSpanAt(const PositionMap& map, int32_t at);
void FreePositionMap(PositionMap* map);
// The map of an unfiltered text of `length` bytes: every byte leads to itself.
void SetIdentityMap(PositionMap* map, int32_t length);

// The first byte from `from` on, before `length`, of `lowest` or more (a
// byte that can begin a two-byte character when no lower one can, see
// MarkupHooks::lowest_two_byte_lead); `length` when there is none. A lowest
// of 0 answers `from`.
int32_t NextTwoByteCandidate(const char* text, int32_t from, int32_t length, uint8_t lowest);

// Bit i: byte i of the `count` bytes at `bytes` (at most 64 are read; the
// bits from `count` on are clear) lies in [low, high].
uint64_t BytesBetween(const char* bytes, int32_t count, uint8_t low, uint8_t high);

// Where the lead-byte rule stands at the end of a stretch of text: whether
// its last byte is high, and whether that byte begins a character. A
// stretch that begins at a character's first byte starts from the default.
struct LeadCarry {
  bool high = false;
  bool begins = false;
};
// The bytes of the next 64 of a text that begin a two-byte character under
// the lead-byte rule for a lowest lead of 0x80 (every high byte with a byte
// after it leads; the byte after a lead is its second, whatever it is), from
// the bits of their high bytes (BytesBetween(.., 0x80, 0xFF)): in every run of
// high bytes the first, third, ... ones, a run going on from the bytes before
// going on with its pairs. A lead on the text's last byte is the caller's to
// drop. Moves the carry past the 64 bytes.
uint64_t LeadStarts(uint64_t high, LeadCarry* carry);

// Finds the characters of the client's text (`length` bytes): a byte for
// which `two_bytes` holds, with a byte after it, begins a two-byte character;
// no byte below `lowest` is asked (see NextTwoByteCandidate). With `by_lead`
// the rule is not asked at all: every byte of `lowest` or more with a byte
// other than NUL after it begins one (MarkupHooks::two_bytes_by_lead).
void BuildCharacterMap(TextFilterMaps* maps, const char* text, int32_t length, int32_t (*two_bytes)(const char*),
                       uint8_t lowest, bool by_lead = false);
// The index of the character that holds client byte `byte` (kept inside the
// client's text).
int32_t CharacterIndex(const TextFilterMaps& maps, int32_t byte);
// The first client byte whose character index is `character` or more (the
// text's length when there is none).
int32_t FirstByteOfCharacter(const TextFilterMaps& maps, int64_t character);

// What a filter or handler works on: the call's maps and markup state, the
// compiled attribute patterns and the process-wide highlight type of the
// common record, and the language preprocessor's per-call record (handed to
// the say-as converter).
struct FilterCall {
  TextFilterMaps* maps;
  MarkupState* markup;
  const RegexSet* patterns;
  uint8_t highlight_type;  // 1: positions in characters, else in bytes
  void* tpp_sentence;
};

// Sets up a fresh state (lists empty, mark list created, flags clear).
void InitMarkupState(FilterCall* call);
// Frees the lists, the mark list and the maps.
void FreeMarkupState(FilterCall* call);
void FreeTextFilterMaps(TextFilterMaps* maps);
// Frees the character map alone.
void FreeCharacterMap(TextFilterMaps* maps);
// The filters left the client's text as it was and the call keeps it as its
// text (`text`): a map built from those very bytes by the lead-byte rule drops
// its bit per byte and finds a block's starts again from the text when asked.
// Any other map keeps its bits.
void KeepCharacterMapBySource(TextFilterMaps* maps, const char* text);

}  // namespace qx

// Lifecycle of the point lists and the mark list (1 always).
int32_t InitProsodyPT(ProsodyPT* list);
int32_t AllocProsodyPT(ProsodyPT* list, int32_t n);
int32_t FreeProsodyPT(ProsodyPT* list);
int32_t InitMarkArray(qx::FilterCall* call);
int32_t AllocMarkArray(qx::FilterCall* call, int32_t n);
int32_t FreeMarkArray(qx::FilterCall* call);
