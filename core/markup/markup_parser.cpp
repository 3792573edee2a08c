/*
 * Recognizes a tag at one position of the text and gives the tag handlers the routines they read
 * and write with. ProcessXML picks a row of the tag table and runs its handler; the handler can
 * cut out the attribute text, check it against a numbered syntax pattern, read values from it, and
 * then emit codes, text or prosody points. The same code runs for a measuring pass (fill 0) and a
 * filling pass, so the emitters advance the output position by the full length in both, whether or
 * not bytes are stored. The FilterCall carries what the routines share: the position maps that tie
 * output bytes back to the client's text, the compiled patterns, the point lists and the memo of
 * closing-string searches.
 */
#include "core/markup/markup_parser.h"

#include <algorithm>
#include <array>

#include "core/dict/regex.h"
#include "core/markup/markup_handlers.h"
#include "core/runtime/zr_clib.h"

namespace {

// Attribute delimiter sets: quoted attributes of opening tags (the quote must
// stay last), closing tags, old-style "=number" tags, and skip tags.
constexpr char kDelimitersQuoted[] = " \f\n\r\t\v=\"";
constexpr char kDelimitersBlank[] = " \f\n\r\t\v";
constexpr char kDelimitersOld[] = " \f\n\r\t\v=";
constexpr char kDelimitersNone[] = "";

// Being constexpr, it lets the table's lengths come from the literals themselves, so a text and
// its length cannot drift apart: "<qxml_break" gives 11 and "/>" gives 2.
constexpr int32_t Length(const char* text) {
  int32_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

constexpr QXMLTag Row(const char* open, const char* end, QXMLHandler handler, const char* delimiters) {
  return QXMLTag{open, Length(open), end, Length(end), handler, delimiters};
}

}  // namespace

// Opening and closing forms are separate rows that share a handler, which has to tell them apart
// by the row or the text. ProcessXML takes the longest matching open string, so the order of rows
// matters only between equal ones. The last row's open length of 0 is what stops the scan and must
// stay last.
const QXMLTag QXML_Tags[kQxmlTagRows + 1] = {
    Row("<qxml_break", "/>", process_qxml_break_tags, kDelimitersQuoted),
    Row("<qxml_emotion", ">", process_qxml_emotion_tags, kDelimitersQuoted),
    Row("</qxml_emotion", ">", process_qxml_emotion_tags, kDelimitersBlank),
    Row("<qxml_mark", "/>", process_qxml_mark_tags, kDelimitersQuoted),
    Row("<qxml_partofsp", ">", qx::PartOfSpeechTagRow, kDelimitersQuoted),
    Row("</qxml_partofsp", ">", qx::PartOfSpeechTagRow, kDelimitersBlank),
    Row("<qxml_pause", "/>", process_qxml_pause_tags, kDelimitersQuoted),
    Row("<qxml_phoneme", ">", qx::PhonemeTagRow, kDelimitersQuoted),
    Row("</qxml_phoneme", ">", qx::PhonemeTagRow, kDelimitersBlank),
    Row("<qxml_pitch", ">", process_qxml_pitch_tags, kDelimitersQuoted),
    Row("</qxml_pitch", ">", process_qxml_pitch_tags, kDelimitersBlank),
    Row("<qxml_sayas", ">", process_qxml_sayas_tags, kDelimitersQuoted),
    Row("</qxml_sayas", ">", process_qxml_sayas_tags, kDelimitersBlank),
    Row("<qxml_skip", ">", process_qxml_skip_tags, kDelimitersNone),
    Row("</qxml_skip", ">", process_qxml_skip_tags, kDelimitersNone),
    Row("<qxml_speed", ">", process_qxml_speed_tags, kDelimitersQuoted),
    Row("</qxml_speed", ">", process_qxml_speed_tags, kDelimitersBlank),
    Row("<qxml_sub", ">", process_qxml_sub_tags, kDelimitersQuoted),
    Row("</qxml_sub", ">", process_qxml_sub_tags, kDelimitersBlank),
    Row("<qxml_volume", ">", process_qxml_volume_tags, kDelimitersQuoted),
    Row("</qxml_volume", ">", process_qxml_volume_tags, kDelimitersBlank),
    Row("<qx_pitch", ">", process_qx_old_pitch_tags, kDelimitersOld),
    Row("</qx_pitch", ">", process_qx_old_pitch_tags, kDelimitersBlank),
    Row("<qx_speed", ">", process_qx_old_speed_tags, kDelimitersOld),
    Row("</qx_speed", ">", process_qx_old_speed_tags, kDelimitersBlank),
    Row("<qx_volume", ">", process_qx_old_volume_tags, kDelimitersOld),
    Row("</qx_volume", ">", process_qx_old_volume_tags, kDelimitersBlank),
    Row("<qx_pause", ">", process_qx_old_pause_tags, kDelimitersOld),
    Row("<qx_break", ">", process_qx_old_break_tags, kDelimitersOld),
    Row("<say-as", ">", process_qx_old_sub_tags, kDelimitersQuoted),
    Row("</say-as", ">", process_qx_old_sub_tags, kDelimitersBlank),
    QXMLTag{nullptr, 0, nullptr, 0, nullptr, nullptr},
};

// W is the whitespace set; names are matched in any mix of letter cases.
#define W "[ \f\n\r\t\v]"
// Callers address these patterns by position (the mark tag uses 4), so a new one belongs at the
// end, before the empty text, with kQxmlPatternCount raised. Patterns held by ^ and $ allow a
// single attribute with nothing else beside it; those without anchors leave room for further
// attributes. The old-style patterns 19 and 20 take no blanks: "=+5" fits 19, "= 5" does not. An
// alias (17) may be empty between its quotes, while the old substitution (21) needs at least one
// byte there.
const char* const QXML_reg_syntax[kQxmlPatternCount + 1] = {
    // 0: blank attribute text
    "^" W "*$",
    // 1: src (no handler)
    W "*([Ss][Rr][Cc])" W "*=" W "*\"(.)*\"" W "*",
    // 2: format (no handler)
    W "*([Ff][Oo][Rr][Mm][Aa][Tt])" W "*=" W "*\"(.)*\"" W "*",
    // 3: qxml_break
    "^" W "*([Ll][Ee][Vv][Ee][Ll])" W "*=" W "*\"" W "*([0]|[1]|[2]|[3])" W "*\"" W "*$",
    // 4: qxml_mark
    "^" W "*([Nn][Aa][Mm][Ee])" W "*=" W "*\"(.)*\"" W "*$",
    // 5: qxml_partofsp
    "^" W "*([Pp][Aa][Rr][Tt])" W "*=" W "*\"" W "*(([Nn][Oo][Uu][Nn])|([Vv][Ee][Rr][Bb])|"
    "([Mm][Oo][Dd][Ii][Ff][Ii][Ee][Rr])|([Ff][Uu][Nn][Cc][Tt][Ii][Oo][Nn])|"
    "([Ii][Nn][Tt][Ee][Rr][Jj][Ee][Cc][Tt][Ii][Oo][Nn])|([Uu][Nn][Kk][Nn][Oo][Ww][Nn]))" W "*\"" W "*$",
    // 6: qxml_pause
    "^" W "*([Tt][Ii][Mm][Ee])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*$",
    // 7: qxml_phoneme ph (required)
    W "*([Pp][Hh])" W "*=" W "*\"(.)*\"" W "*",
    // 8: qxml_phoneme alphabet
    W "*([Aa][Ll][Pp][Hh][Aa][Bb][Ee][Tt])" W "*=" W "*\"(.)*\"" W "*",
    // 9: combined prosody tag, pitch
    W "*([Pp][Ii][Tt][Cc][Hh])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*",
    // 10: combined prosody tag, speed
    W "*([Ss][Pp][Ee][Ee][Dd])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*",
    // 11: combined prosody tag, volume
    W "*([Vv][Oo][Ll][Uu][Mm][Ee])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*",
    // 12: qxml_pitch, qxml_speed, qxml_volume
    "^" W "*([Vv][Aa][Ll][Uu][Ee])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*$",
    // 13: qxml_sayas interpret-as (required)
    W "*([Ii][Nn][Tt][Ee][Rr][Pp][Rr][Ee][Tt]-[Aa][Ss])" W "*=" W "*\"(.)*\"" W "*",
    // 14: qxml_sayas format
    W "*([Ff][Oo][Rr][Mm][Aa][Tt])" W "*=" W "*\"(.)*\"" W "*",
    // 15: qxml_sayas detail
    W "*([Dd][Ee][Tt][Aa][Ii][Ll])" W "*=" W "*\"(.)*\"" W "*",
    // 16: qxml_sayas pausetime
    W "*([Pp][Aa][Uu][Ss][Ee][Tt][Ii][Mm][Ee])" W "*=" W "*\"" W "*[0-9]+" W "*\"" W "*",
    // 17: qxml_sub alias (required)
    W "*([Aa][Ll][Ii][Aa][Ss])" W "*=" W "*\"(.)*\"" W "*",
    // 18: qxml_sub pos
    W "*([Pp][Oo][Ss])" W "*=" W "*\"(.)*\"" W "*",
    // 19: qx_pitch, qx_speed, qx_volume, qx_pause
    "^=([+-]?[0-9]+)$",
    // 20: qx_break
    "^=([0]|[1]|[2]|[3])$",
    // 21: say-as (old substitution)
    "^" W "*([Ss][Uu][Bb])" W "*=" W "*\".+" W "*\"" W "*$",
    // 22: accent and sentence-end tags
    "^" W "*([Ll][Ee][Vv][Ee][Ll])" W "*=" W "*\"" W "*([0]|[1]|[2]|[3]|[4]|[5]|[6]|[7]|[8]|[9])" W
    "*\"" W "*$",
    // 23: qxml_emotion category (required): every name of G_EmotionCategory
    W "*([Cc][Aa][Tt][Ee][Gg][Oo][Rr][Yy])" W "*=" W "*\"" W
    "*(([Hh][Aa][Pp][Pp][Ii][Nn][Ee][Ss][Ss])|([Aa][Nn][Gg][Ee][Rr])|([Dd][Ii][Ss][Gg][Uu][Ss][Tt])|"
    "([Ff][Ee][Aa][Rr])|([Ss][Aa][Dd][Nn][Ee][Ss][Ss])|([Ss][Uu][Rr][Pp][Rr][Ii][Ss][Ee])|"
    "([Ee][Xx][Pp][Rr][Ee][Ss][Ss][Ii][Oo][Nn])|([Aa][Pp][Oo][Ll][Oo][Gg][Yy])|"
    "([Aa][Pp][Pp][Rr][Oo][Vv][Aa][Ll])|([Cc][Hh][Ee][Cc][Kk])|"
    "([Cc][Oo][Mm][Pp][Ll][Ee][Mm][Ee][Nn][Tt])|([Gg][Rr][Ee][Ee][Tt][Ii][Nn][Gg])|"
    "([Qq][Uu][Ee][Ss][Tt][Ii][Oo][Nn])|([Rr][Ee][Qq][Uu][Ee][Ss][Tt])|([Pp][Uu][Zz][Zz][Ll][Ee])|"
    "([Ss][Uu][Ss][Pp][Ii][Cc][Ii][Oo][Nn])|([Ss][Uu][Pp][Pp][Oo][Rr][Tt])|"
    "([Ee][Mm][Ee][Rr][Gg][Ee][Nn][Cc][Yy])|([Cc][Oo][Nn][Vv][Ee][Rr][Ss][Aa][Tt][Ii][Oo][Nn])|"
    "([Ff][Ee][Ee][Ll][Ii][Nn][Gg][Ss])|([Aa][Cc][Tt][Ii][Oo][Nn])|([Ll][Ii][Ff][Ee])|"
    "([Ll][Oo][Vv][Ee])|([Aa][Tt][Tt][Aa][Cc][Kk])|([Hh][Oo][Bb][Bb][Yy])|"
    "([Vv][Aa][Rr][Ii][Oo][Uu][Ss]))" W "*\"" W "*",
    // 24: qxml_emotion level
    W "*([Ll][Ee][Vv][Ee][Ll])" W "*=" W "*\"" W "*([1]|[2]|[3])" W "*\"" W "*",
    "",
};
#undef W

// Chooses one row and gives only that row's handler a chance: when it refuses, no shorter match is
// tried. The open string is compared as a prefix, so letters that run on after a tag name land in
// the attribute text, where the handler has to judge them.
uint32_t ProcessXML(const QXMLTag* table, const char* text, int32_t* inPos, char* out, int32_t* outPos,
                    int32_t fill, qx::FilterCall* call) {
  const char* at = text + *inPos;
  const QXMLTag* best = nullptr;
  for (const QXMLTag* row = table; row->open_length != 0; ++row) {
    // Strictly longer, so that among rows with equal open strings the first one wins.
    if ((best == nullptr || row->open_length > best->open_length) &&
        zr_strncasecmp(at, row->open, static_cast<uint32_t>(row->open_length)) == 0) {
      best = row;
    }
  }
  if (best == nullptr) return 0;
  // A handler may move the positions before it refuses, so they are saved here and put back.
  // Nothing else is undone: points, marks and edits already counted in `call` stay, so a handler
  // must settle whether it accepts the tag before it records anything.
  const int32_t in_before = *inPos;
  const int32_t out_before = *outPos;
  if (best->handler(text, inPos, out, outPos, fill, best, call) != 0) return 1;
  *inPos = in_before;
  *outPos = out_before;
  return 0;
}

// For `<qxml_pause time="5"/>` the open string takes 11 bytes, the end string is found 9 bytes
// further on, and dst receives those 9 bytes, leading blank included. The first end string counts
// even when it stands inside quotes.
int32_t get_attributes_string(char* dst, int32_t dst_size, const char* text, const int32_t* inPos,
                              const QXMLTag* row) {
  if (dst_size > 0) dst[0] = '\0';
  for (int32_t k = 0; k < row->open_length; ++k) {
    // Without this check the start pointer below could lie beyond the text's NUL.
    if (text[*inPos + k] == '\0') return 0;  // the text ends inside the open string
  }
  const char* start = text + *inPos + row->open_length;
  // The copied length i stays below this limit, so the NUL written at dst[i] is always inside dst:
  // with 1536 bytes the longest attribute text is 1535.
  const int32_t limit = std::min(qx::kAttributeTextSize, dst_size);
  // The end string must begin within the first limit bytes; a NUL ends the
  // search early, and a byte before a NUL is always followed by readable text.
  for (int32_t i = 0; i < limit && start[i] != '\0'; ++i) {
    // The comparison cannot run past the text, since a NUL there differs from the end string's
    // bytes and stops it.
    int32_t k = 0;
    while (k < row->end_length && start[i + k] == row->end[k]) ++k;
    if (k == row->end_length) {
      zr_memcpy(dst, start, static_cast<uint32_t>(i));
      dst[i] = '\0';
      return 1;
    }
  }
  return 0;
}

// Splitting writes NULs into the text, so it works on a local copy; a token's offset in the copy
// is the same as in src, which turns it back into a pointer into the caller's text. Only the first
// 1535 bytes of src are searched.
const char* searchtok(const char* src, const char* name, const char* delimiters) {
  std::array<char, qx::kAttributeTextSize> copy{};
  const uint32_t length = std::min<uint32_t>(zr_strlen(src), copy.size() - 1);
  zr_memcpy(copy.data(), src, length);
  copy[length] = '\0';
  char* save = nullptr;
  for (char* token = zr_strtok_r(copy.data(), delimiters, &save); token != nullptr;
       token = zr_strtok_r(nullptr, delimiters, &save)) {
    if (zr_strcasecmp(token, name) == 0) return src + (token - copy.data());
  }
  return nullptr;
}

// With the quoted delimiter set, `ph = "a b"` goes like this: the token `ph` is found, the blank,
// '=' and blank after it are skipped, then the quote, and "a b" is copied up to the closing quote.
// Blanks inside the quotes survive because the value is read from the original text and not from
// the split tokens.
int32_t get_sub_attributes_string(char* dst, int32_t dst_size, const char* attributes, const char* name,
                                  const char* delimiters) {
  if (dst_size > 0) dst[0] = '\0';
  const char* token = searchtok(attributes, name, delimiters);
  if (token == nullptr) return 0;
  const char* p = token + zr_strlen(name);
  // Skip delimiters up to the set's last character, which counts as part of
  // the value (with quoted attributes: the opening quote).
  const uint32_t set_length = zr_strlen(delimiters);
  // The test for more than one delimiter also guards the subtraction: with the empty set,
  // set_length - 1 would wrap to a huge unsigned count.
  while (*p != '\0' && set_length > 1 && zr_memchr(delimiters, static_cast<uint8_t>(*p), set_length - 1))
    ++p;
  if (*p == '\0') return 0;
  // The value is the next token between quotes.
  while (*p == '"') ++p;
  if (*p == '\0') return 0;
  const char* end = p;
  while (*end != '\0' && *end != '"') ++end;
  // A value longer than dst is cut and still reported as found, so a caller that must notice long
  // values needs a larger buffer, as ReadAttributeValue has. A dst_size of 0 gives -1 here and is
  // refused on the next line.
  const int32_t length = std::min<int32_t>(static_cast<int32_t>(end - p), dst_size - 1);
  if (length < 0) return 0;
  zr_memcpy(dst, p, static_cast<uint32_t>(length));
  dst[length] = '\0';
  return 1;
}

namespace qx {

// Since an empty text passes under patterns that demand a value too, a match alone does not prove
// that an attribute is there. ReadNumericAttribute, for one, still answers false on such a text
// because it finds no token.
bool AttributeMatches(const FilterCall* call, const char* text, int32_t index) {
  const int32_t answer = IsMatchRegex(text, call->patterns, index);
  // -5: the text is empty, which every check takes as blank. A pattern that
  // is not in the set (-1, -2, -3) accepts nothing.
  return answer == 1 || answer == -5;
}

// The second byte is read only after a '<' was seen, so a NUL at pos is never read past.
bool BeginsClosingTag(const char* text, int32_t pos) { return text[pos] == '<' && text[pos + 1] == '/'; }

// Answers {0, 0} when there are no input maps. Otherwise the span runs from the start of the first
// byte's span to the end of the last byte's, with negative positions taken as 0.
SourceSpan SpanOf(const FilterCall* call, int32_t first, int32_t last) {
  const TextFilterMaps* maps = call->maps;
  if (maps == nullptr || maps->prev_map.runs == nullptr) return {0, 0};
  const int32_t n = maps->input_length;
  // The position given to bytes beyond the maps: if the last mapped input byte starts at 24 in the
  // client's text, they get 25.
  const int32_t past = n > 0 ? MapSpanAt(maps->prev_map, n - 1).start + 1 : 0;
  first = std::max(first, 0);
  last = std::max(last, 0);
  return {first < n ? MapSpanAt(maps->prev_map, first).start : past,
          last < n ? MapSpanAt(maps->prev_map, last).end : past};
}

namespace {

// The bytes of `length` that fit in the filling pass's output at *outPos.
int32_t Room(const FilterCall* call, int32_t fill, const char* out, const int32_t* outPos, int32_t length) {
  // Gives 0 in the measuring pass. When filling, it cuts to the space left: with an output length
  // of 100, a position of 98 and 5 bytes to write, 2 fit.
  if (fill == 0 || out == nullptr || *outPos < 0) return 0;
  return std::clamp(call->maps->output_length - *outPos, 0, std::max(length, 0));
}

}  // namespace

// The position moves by the whole length even when Room cut the copy, so the measuring and the
// filling pass arrive at the same number. Unlike SpanOf, this needs call->maps to be set in both
// passes.
void EmitBytes(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* bytes,
               int32_t length, SourceSpan span) {
  // Counts the insertions that are not plain input, in both passes; a negative counter is left as
  // it is. EmitInput does not touch it.
  if (call->maps->edits >= 0) ++call->maps->edits;
  if (const int32_t n = Room(call, fill, out, outPos, length); n > 0) {
    zr_memcpy(out + *outPos, bytes, static_cast<uint32_t>(n));
    WriteMapGroups(&call->maps->map, *outPos, n, 1, span);
  }
  *outPos += length;
}

void EmitInput(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* text,
               int32_t from, int32_t length) {
  if (const int32_t n = Room(call, fill, out, outPos, length); n > 0) {
    zr_memcpy(out + *outPos, text + from, static_cast<uint32_t>(n));
    TextFilterMaps* maps = call->maps;
    // Input bytes the input maps cover keep their spans; past them, a byte of
    // the input leads one past its last mapped byte.
    const int32_t covered = maps->prev_map.runs != nullptr ? std::min(maps->prev_map.length, maps->input_length) : 0;
    // How many of the n bytes have maps of their own to copy: with 10 covered bytes, from 7 and n
    // 5, that is 3, and the loop below maps the other 2 through SpanOf.
    const int32_t copied = std::clamp(covered - from, 0, n);
    if (copied > 0) CopyMapRange(&maps->map, *outPos, maps->prev_map, from, copied);
    for (int32_t k = copied; k < n;) {
      // Bytes outside the input maps share one span: a run of them is one group.
      const SourceSpan span = SpanOf(call, from + k, from + k);
      // The run breaks where input_length is crossed, because SpanOf answers differently on either
      // side of it.
      int32_t same = 1;
      while (k + same < n && (from + k + same >= maps->input_length) == (from + k >= maps->input_length)) ++same;
      WriteMapGroups(&maps->map, *outPos + k, same, 1, span);
      k += same;
    }
  }
  *outPos += length;
}

// Copies in stretches: `run` is the first byte not yet copied, and each marker found ends a
// stretch. With 6 bytes from 0 and a marker at 4, it emits bytes 0 to 3, a blank, then bytes 4 and
// 5 with the marker, 7 bytes in all.
void EmitClientText(const FilterCall* call, char* out, int32_t* outPos, int32_t fill, const char* text,
                    int32_t from, int32_t length) {
  int32_t run = from;
  const int32_t end = from + length;
  for (int32_t at = from; at < end; ++at) {
    // Only a byte 0xA1 can begin the marker pair.
    const void* next = zr_memchr(text + at, static_cast<uint8_t>(SayAsMarker[0]), static_cast<uint32_t>(end - at));
    if (next == nullptr) break;
    at = static_cast<int32_t>(static_cast<const char*>(next) - text);
    // After a byte of 0x80 or more, the 0xA1 may be the second half of a two-byte character, so it
    // is not taken for a marker. The byte looked at may lie before `from`, so a stretch that
    // begins right after a tag's '>' is covered too. Reading at + 1 is within bounds, as text[at]
    // is not the closing NUL.
    const bool after_ascii = at == 0 || static_cast<uint8_t>(text[at - 1]) < 0x80;
    if (!after_ascii || text[at + 1] != SayAsMarker[1]) continue;
    EmitInput(call, out, outPos, fill, text, run, at - run);
    // The blank has no input byte of its own, so it borrows the span of the marker pair it
    // precedes.
    EmitBytes(call, out, outPos, fill, " ", 1, SpanOf(call, at, at + 1));
    run = at;
  }
  EmitInput(call, out, outPos, fill, text, run, end - run);
}

// The count rises in both passes and also when the list is full, so after measuring it tells the
// capacity needed. It can therefore exceed the capacity, and a reader must not take it as the
// number of stored points.
void AddProsodyPoint(FilterCall* call, int32_t kind, int32_t fill, int32_t position, int32_t value) {
  ProsodyPT& list = call->markup->prosody_points[kind];
  if (fill != 0 && list.count < list.capacity) {
    list.positions[list.count] = position;
    list.values[list.count] = value;
  }
  ++list.count;
}

int32_t ClampProsodyValue(int32_t kind, int32_t value) {
  return std::clamp(value, QXML_ProsodyMinValue[kind], QXML_ProsodyMaxValue[kind]);
}

namespace {

// Remembers one search per text and needle, so a text full of unclosed tags is not scanned to its
// end again for each of them. Both are compared by address: an equal needle stored elsewhere
// merely misses the memo, but the text behind a remembered pointer must not change while the memo
// lives.
int32_t FindOnce(FilterCall* call, const char* text, int32_t from, const char* needle) {
  auto& slots = call->markup->closing_searches;
  ClosingSearch* slot = nullptr;
  for (ClosingSearch& s : slots) {
    if (s.text == text && s.needle == needle) {
      slot = &s;
      break;
    }
  }
  // An earlier answer holds for any start between the old start and the hit. After a search from
  // 10 that found 50, a start of 30 reuses 50, while 5 or 60 searches anew. A remembered miss
  // holds for every later start.
  if (slot != nullptr && slot->from <= from && (slot->found < 0 || from <= slot->found)) return slot->found;
  const char* hit = zr_strstr(text + from, needle);
  const int32_t found = hit != nullptr ? static_cast<int32_t>(hit - text) : -1;
  if (slot == nullptr) {
    // A free slot, else the first one (the memo only saves work).
    slot = &slots[0];
    for (ClosingSearch& s : slots) {
      if (s.needle == nullptr) {
        slot = &s;
        break;
      }
    }
  }
  *slot = ClosingSearch{text, needle, from, found};
  return found;
}

}  // namespace

// The strings are searched exactly as given, so a closing tag in another mix of cases is not
// found. The misses are sorted out before the minimum is taken, since -1 would otherwise beat a
// real position.
int32_t FindClosingString(FilterCall* call, const char* text, int32_t from, const char* lower,
                          const char* upper) {
  const int32_t a = lower != nullptr ? FindOnce(call, text, from, lower) : -1;
  const int32_t b = upper != nullptr ? FindOnce(call, text, from, upper) : -1;
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

// `value="80"` with the keyword "value" splits into value and 80 and gives 80; the old form "=+5"
// without a keyword gives 5. The digits are not checked here, so the attribute text should have
// passed its pattern first. On false, *value is left unset.
bool ReadNumericAttribute(const char* attributes, const char* delimiters, const char* keyword,
                          int32_t* value) {
  std::array<char, kAttributeTextSize> copy{};
  const uint32_t length = std::min<uint32_t>(zr_strlen(attributes), copy.size() - 1);
  zr_memcpy(copy.data(), attributes, length);
  copy[length] = '\0';
  char* save = nullptr;
  char* token = zr_strtok_r(copy.data(), delimiters, &save);
  if (token == nullptr) return false;
  if (keyword != nullptr) {
    if (zr_strcasecmp(token, keyword) != 0) return false;
    token = zr_strtok_r(nullptr, delimiters, &save);
    if (token == nullptr) return false;
  }
  *value = zr_atoi(token);
  return true;
}

// Tries `upper` only when `lower` has no value.
ValueRead ReadAttributeValue(char* dst, const char* attributes, const char* lower, const char* upper,
                             const char* delimiters) {
  dst[0] = '\0';
  // As large as a whole attribute text, so that a long value arrives uncut and its true length can
  // be tested below: 511 bytes pass, 512 are reported as too long.
  std::array<char, kAttributeTextSize> value{};
  if (get_sub_attributes_string(value.data(), kAttributeTextSize, attributes, lower, delimiters) == 0 &&
      get_sub_attributes_string(value.data(), kAttributeTextSize, attributes, upper, delimiters) == 0) {
    return ValueRead::kAbsent;
  }
  const uint32_t length = zr_strlen(value.data());
  if (length >= static_cast<uint32_t>(kAttributeValueSize)) return ValueRead::kTooLong;
  zr_memcpy(dst, value.data(), length + 1);
  return ValueRead::kFound;
}

// A `to` before `from` gives an empty copy. Blanks are trimmed after the cut to 511 bytes, so a
// cut that lands behind a blank leaves none at the end; only the space character counts as one.
void CopyContent(char* dst, const char* text, int32_t from, int32_t to) {
  int32_t length = std::clamp(to - from, 0, kContentCopySize - 1);
  zr_memcpy(dst, text + from, static_cast<uint32_t>(length));
  while (length > 0 && dst[length - 1] == ' ') --length;
  dst[length] = '\0';
}

// Looks for the NUL only within the buffer. When there is none, the last byte is overwritten with
// it, so 1536 bytes without an end give 1535. The capacity must be at least 1.
int32_t ConverterOutputLength(char* out, int32_t capacity) {
  const void* nul = zr_memchr(out, 0, static_cast<uint32_t>(capacity));
  if (nul != nullptr) return static_cast<int32_t>(static_cast<const char*>(nul) - out);
  out[capacity - 1] = '\0';
  return capacity - 1;
}

}  // namespace qx
