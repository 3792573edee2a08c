/* The clients' markup: the engine's tags kept as tags or from being read as
 * tags, and SSML documents mapped onto the engine's tags. */
#define _POSIX_C_SOURCE 200809L /* strcasecmp */

#include "say/say_markup.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

/* Converts marked-up UTF-8 text to the engine's tag syntax in one forward pass, or defuses engine
   tags in text that carries no markup. The pass parses a tag at a '<' into a Tag, then either
   checks it against a table of engine tags and copies its raw bytes, or maps it as SSML to
   generated tags. One Markup per conversion holds the output buffer, the stack of open elements
   and the warnings given. An SSML start tag pushes the text its end tag must produce, and the end
   tag pops it. Unusable markup is skipped or copied as text; failure is answered when memory runs
   out. */
enum { kNameSize = 64, kValueSize = 1024, kMaxAttributes = 16, kMaxOpen = 64, kCloseSize = 96 };

/* Name and value are copies, so they outlive neither the Tag nor depend on the source text being
   terminated. ReadTag refuses names that do not fit; CopyValue cuts values that do not. */
typedef struct Attribute {
  char name[kNameSize];
  char value[kValueSize];
} Attribute;

/* One tag as written: "<NAME ATTR="VALUE" ...>", "</NAME>", "<NAME .../>",
 * or the engine's old form "<qx_NAME=VALUE>". */
typedef struct Tag {
  char name[kNameSize];
  int closing;
  int empty;
  /* Set even for an empty value, so "<qx_pitch=>" can be told from "<qx_pitch>": both leave
     old_value empty. */
  int has_old_value;
  char old_value[kNameSize];
  size_t count;
  Attribute attributes[kMaxAttributes];
  /* Parsing stops at the first bad attribute, but those read before it stay in the array. The
     engine-tag check refuses such a tag when it is a listed opening tag; the SSML handlers work
     with what was read. */
  int malformed; /* attributes that are not NAME="VALUE" */
} Tag;

/* An open element of the document and the text its end tag becomes. */
typedef struct Open {
  char name[kNameSize];
  /* Empty when the start tag wrote nothing that needs ending. The element is still on the stack,
     so its end tag finds this entry and not an outer element of the same name. */
  char close[kCloseSize];
} Open;

/* Comes from calloc, so the stack depth, the open flags and the warning count start at zero
   without further setup. */
typedef struct Markup {
  const char* program;
  int ipa_code_points;
  int ssml;
  /* Borrowed from the caller: freeing the Markup leaves the buffer alone. */
  SayBuffer* out;
  Open open[kMaxOpen];
  size_t depth;
  /* A flag per row, not a nesting count. Only tags written in the engine's own form change it;
     tags generated from SSML are tracked in `open` instead. The table of engine tags must not
     outgrow these 16 places. */
  int engine_open[16]; /* open engine containers by kEngineTags row */
  char warned[32][kNameSize + 32];
  size_t warned_count;
} Markup;

static int StartsWithNoCase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

/* The engine's tags start with these names (any letter case). */
static const char* const kEnginePrefixes[] = {"qxml_", "/qxml_", "qx_", "/qx_", "say-as", "/say-as"};

/* Tests a prefix, not a whole name, so "qxml_anything" counts. `text` points just after the '<';
   the comparison stops at the terminating null, so a '<' at the very end is fine. */
static int EngineTagFollows(const char* text) {
  for (size_t i = 0; i < sizeof kEnginePrefixes / sizeof kEnginePrefixes[0]; ++i) {
    if (StartsWithNoCase(text, kEnginePrefixes[i])) return 1;
  }
  return 0;
}

/* The blank parts the bracket from the name: "<qxml_pause" comes out as "< qxml_pause". Other
   text, including a '<' before an ordinary word, passes through byte by byte. */
void SayMarkup_Unmarked(const char* text, SayBuffer* out) {
  SayBuffer_Append(out, "", 0);
  for (const char* at = text; *at != '\0';) {
    /* The length of the bracket in bytes: 1 for the ASCII '<', 3 for the full-width one (U+FF1C in
       UTF-8), 0 for anything else. The same number then tells where a tag name would begin. */
    const size_t bracket = *at == '<' ? 1 : strncmp(at, "\xEF\xBC\x9C", 3) == 0 ? 3 : 0;
    if (bracket > 0 && EngineTagFollows(at + bracket)) {
      SayBuffer_Append(out, at, bracket);
      SayBuffer_Append(out, " ", 1);
      at += bracket;
      continue;
    }
    SayBuffer_Append(out, at, 1);
    ++at;
  }
}

/* Names one kind of fault once: `key` says what, `message` the rest. */
static void WarnOnce(Markup* m, const char* key, const char* message) {
  for (size_t i = 0; i < m->warned_count; ++i) {
    if (strcmp(m->warned[i], key) == 0) return;
  }
  /* Once the table is full, a new key is still reported but not remembered, so it may be reported
     again. The key buffers of the callers have the size of a row here, so a stored key compares
     equal later. */
  if (m->warned_count < sizeof m->warned / sizeof m->warned[0]) {
    snprintf(m->warned[m->warned_count++], sizeof m->warned[0], "%s", key);
  }
  fprintf(stderr, "%s: warning: %s\n", m->program, message);
}

/* The XML character reference or entity at `at` ("&amp;", "&#233;"): its
 * UTF-8 text in `text` and the bytes it takes, 0 when there is none. */
static size_t Entity(const char* at, char text[8]) {
  /* These names include the ';' and match in lower case only; "&amp" without it stays plain text. */
  static const struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (size_t i = 0; i < sizeof kNamed / sizeof kNamed[0]; ++i) {
    if (strncmp(at, kNamed[i].name, strlen(kNamed[i].name)) == 0) {
      strcpy(text, kNamed[i].text);
      return strlen(kNamed[i].name);
    }
  }
  if (at[0] != '&' || at[1] != '#') return 0;
  const int hex = at[2] == 'x' || at[2] == 'X';
  char* end = NULL;
  /* "&#233;" and "&#xE9;" both give 233. The digits begin after "&#" or "&#x", which is why the
     offset is 2 or 3 here and in the test for "no digits" below. */
  const long code = strtol(at + (hex ? 3 : 2), &end, hex ? 16 : 10);
  /* Zero is refused because it would end the C string early, and the surrogate range because UTF-8
     has no form for it. A number too large for long comes back as LONG_MAX and fails the upper
     bound. */
  if (end == at + (hex ? 3 : 2) || *end != ';' || code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  unsigned char* u = (unsigned char*)text;
  if (code < 0x80) {
    u[0] = (unsigned char)code, u[1] = 0;
  } else if (code < 0x800) {
    /* For 233 the lead byte is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x29 = 0xA9. The longer forms
       below work alike, six bits to each following byte; the longest takes four bytes and a null,
       within the eight of `text`. */
    u[0] = (unsigned char)(0xC0 | (code >> 6)), u[1] = (unsigned char)(0x80 | (code & 0x3F)), u[2] = 0;
  } else if (code < 0x10000) {
    u[0] = (unsigned char)(0xE0 | (code >> 12)), u[1] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
    u[2] = (unsigned char)(0x80 | (code & 0x3F)), u[3] = 0;
  } else {
    u[0] = (unsigned char)(0xF0 | (code >> 18)), u[1] = (unsigned char)(0x80 | ((code >> 12) & 0x3F));
    u[2] = (unsigned char)(0x80 | ((code >> 6) & 0x3F)), u[3] = (unsigned char)(0x80 | (code & 0x3F)), u[4] = 0;
  }
  /* Counts the ';' too, so the caller lands on the first byte after it: 6 for "&#233;". */
  return (size_t)(end + 1 - at);
}

/* Copies `length` bytes of a value, decoding entities in an SSML document;
 * a double quote, which would end the engine's value, becomes '\''. */
static void CopyValue(char* to, size_t size, const char* from, size_t length, int decode) {
  size_t written = 0;
  /* The margin of five leaves room for the longest decoded character, four bytes, and the closing
     null. A value that is too long is cut here without a warning. */
  for (size_t i = 0; i < length && written + 5 < size;) {
    char text[8];
    const size_t taken = decode ? Entity(from + i, text) : 0;
    /* Entity reads on past the value, as the source has no null at its end. A reference that would
       end beyond the value is not one, and its '&' is copied as it is. */
    if (taken > 0 && taken <= length - i) {
      /* The quote test also covers a decoded "&quot;". The handlers put values between double
         quotes in the generated tags and rely on none being inside. */
      for (const char* t = text; *t != '\0'; ++t) to[written++] = *t == '"' ? '\'' : *t;
      i += taken;
    } else {
      to[written++] = from[i] == '"' ? '\'' : from[i];
      ++i;
    }
  }
  to[written] = '\0';
}

static int IsNameCharacter(char c) {
  return isalnum((unsigned char)c) || c == '_' || c == '-' || c == ':' || c == '.';
}

/* Reads the tag at `at` (a '<' followed by a letter or '/'); answers its
 * length, 0 when no '>' ends it before the next '<'. */
static size_t ReadTag(const char* at, Tag* tag, int decode) {
  /* Clears the whole tag, so flags and count not set below read as zero and nothing remains from
     the tag before. */
  memset(tag, 0, sizeof *tag);
  const char* end = at + 1;
  char quote = 0;
  for (; *end != '\0'; ++end) {
    /* Inside quotes a '<' or '>' is part of the value: in <sub alias="a > b"> the tag ends at the
       last '>'. A quote that is not closed runs to the end of the text, and the answer is 0. */
    if (quote != 0) {
      if (*end == quote) quote = 0;
    } else if (*end == '"' || *end == '\'') {
      quote = *end;
    } else if (*end == '>' || *end == '<') {
      break;
    }
  }
  if (*end != '>') return 0;
  const char* p = at + 1;
  if (*p == '/') tag->closing = 1, ++p;
  size_t n = 0;
  while (p < end && IsNameCharacter(*p) && n + 1 < sizeof tag->name) tag->name[n++] = *p++;
  tag->name[n] = '\0';
  if (n == 0) return 0;
  if (*p == '=') {
    /* The engine's old form: the value follows the name. */
    ++p;
    size_t v = 0;
    /* A '/' or a blank ends the old value, so "<qx_pitch=80>" gives name "qx_pitch" and value
       "80". */
    while (p < end && *p != '/' && !isspace((unsigned char)*p) && v + 1 < sizeof tag->old_value) {
      tag->old_value[v++] = *p++;
    }
    tag->old_value[v] = '\0';
    tag->has_old_value = 1;
  }
  /* One attribute per round, until the '>' , a final '/' or a fault. A fault ends the reading but
     not the tag: the full length is still returned, so the caller passes over all of it. */
  for (;;) {
    while (p < end && isspace((unsigned char)*p)) ++p;
    if (p >= end) break;
    /* A '/' means an empty element only directly before the '>'; anywhere else it is no name
       character and marks the tag as malformed. */
    if (*p == '/' && p + 1 == end) {
      tag->empty = 1;
      break;
    }
    const char* name = p;
    while (p < end && IsNameCharacter(*p)) ++p;
    const size_t name_length = (size_t)(p - name);
    while (p < end && isspace((unsigned char)*p)) ++p;
    if (name_length == 0 || name_length >= kNameSize || *p != '=') {
      tag->malformed = 1;
      break;
    }
    ++p;
    while (p < end && isspace((unsigned char)*p)) ++p;
    if (*p != '"' && *p != '\'') {
      tag->malformed = 1;
      break;
    }
    const char q = *p++;
    const char* value = p;
    while (p < end && *p != q) ++p;
    /* Also the limit on the attribute count: a tag with more than kMaxAttributes is malformed
       rather than silently shortened. */
    if (p >= end || tag->count == kMaxAttributes) {
      tag->malformed = 1;
      break;
    }
    Attribute* a = &tag->attributes[tag->count++];
    memcpy(a->name, name, name_length);
    a->name[name_length] = '\0';
    CopyValue(a->value, sizeof a->value, value, (size_t)(p - value), decode);
    ++p;
  }
  return (size_t)(end + 1 - at);
}

/* Ignores letter case, and the first of two attributes with the same name wins. NULL means absent,
   while an attribute written as "" gives an empty string. The pointer is into the tag and is good
   for as long as the tag is. */
static const char* Value(const Tag* tag, const char* name) {
  for (size_t i = 0; i < tag->count; ++i) {
    if (strcasecmp(tag->attributes[i].name, name) == 0) return tag->attributes[i].value;
  }
  return NULL;
}

/* ---- The engine's own tags ---- */

enum ValueKind { kAny, kDigits, kLevel3, kPart, kEmotion, kNothing };

/* The rules EngineTagFault applies, a row per tag. The qxml_break row, for one, wants "/>" and
   "level" as the sole attribute, with a value from 0 to 3. Row numbers matter: they index
   Markup.engine_open, and row 1 must stay qxml_emotion because its optional level is checked by
   number. */
static const struct {
  const char* name;
  int container;     /* has an end tag */
  int flagged;       /* its end tag counts only after an opening one */
  int empty;         /* written "<.../>" */
  int only;          /* the attribute must be the only one */
  /* The attribute the tag must have, NULL for a tag that takes none. */
  const char* attribute;
  enum ValueKind kind;
} kEngineTags[] = {
    {"qxml_break", 0, 0, 1, 1, "level", kLevel3},   {"qxml_emotion", 1, 1, 0, 0, "category", kEmotion},
    {"qxml_mark", 0, 0, 1, 1, "name", kAny},        {"qxml_partofsp", 1, 1, 0, 1, "part", kPart},
    {"qxml_pause", 0, 0, 1, 1, "time", kDigits},    {"qxml_phoneme", 1, 1, 0, 0, "ph", kAny},
    {"qxml_pitch", 1, 0, 0, 1, "value", kDigits},   {"qxml_sayas", 1, 1, 0, 0, "interpret-as", kAny},
    {"qxml_skip", 1, 1, 0, 1, NULL, kNothing},      {"qxml_speed", 1, 0, 0, 1, "value", kDigits},
    {"qxml_sub", 1, 1, 0, 0, "alias", kAny},        {"qxml_volume", 1, 0, 0, 1, "value", kDigits},
};
enum { kEngineTagCount = sizeof kEngineTags / sizeof kEngineTags[0] };

static const char* const kEmotions[] = {
    "happiness", "anger",      "disgust",  "fear",    "sadness", "surprise", "expression", "apology", "approval",
    "check",     "complement", "greeting", "question", "request", "puzzle",  "suspicion",  "support", "emergency",
    "conversation", "feelings", "action",   "life",    "love",    "attack",  "hobby",      "various"};
static const char* const kParts[] = {"noun", "verb", "modifier", "function", "interjection", "unknown"};

/* Blanks around the number are allowed, a sign or an empty text is not: " 80 " passes, "+80" and
   "" do not. Callers that allow a sign step over it first. */
static int AllDigits(const char* text) {
  while (isspace((unsigned char)*text)) ++text;
  const char* start = text;
  while (isdigit((unsigned char)*text)) ++text;
  if (text == start) return 0;
  while (isspace((unsigned char)*text)) ++text;
  return *text == '\0';
}

static int InList(const char* value, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (strcasecmp(value, list[i]) == 0) return 1;
  }
  return 0;
}

/* The kinds without a case of their own accept any value, even an empty one. */
static int ValueFits(const char* value, enum ValueKind kind) {
  switch (kind) {
    case kDigits:
      return AllDigits(value);
    case kLevel3:
      return AllDigits(value) && atoi(value) <= 3;
    case kPart:
      return InList(value, kParts, sizeof kParts / sizeof kParts[0]);
    case kEmotion:
      return InList(value, kEmotions, sizeof kEmotions / sizeof kEmotions[0]);
    default:
      return 1;
  }
}

/* Why the engine would not take the tag (NULL when it would). `row` is its
 * row of kEngineTags, -1 for the old forms "<qx_...>". */
static const char* EngineTagFault(Markup* m, const Tag* tag, int row) {
  /* Comes before the row test because say-as is not in the table and would be taken for an old
     form. The caller sends it here only as a start tag with a sub attribute. */
  if (strcasecmp(tag->name, "say-as") == 0) {
    /* The old substitution: <say-as sub="TEXT">. */
    const char* sub = Value(tag, "sub");
    return tag->count == 1 && sub != NULL && sub[0] != '\0' && !tag->empty ? NULL : "it needs sub=\"TEXT\" only";
  }
  if (row < 0) {
    /* <qx_pitch=N>, <qx_speed=N>, <qx_volume=N>, <qx_pause=N>, <qx_break=0..3>
     * and the end tags of the first three. */
    static const char* const kOld[] = {"qx_pitch", "qx_speed", "qx_volume", "qx_pause", "qx_break"};
    size_t k = 0;
    while (k < 5 && strcasecmp(tag->name, kOld[k]) != 0) ++k;
    if (k == 5) return "no such tag";
    if (tag->closing) return k < 3 && !tag->has_old_value ? NULL : "no such end tag";
    const char* v = tag->old_value;
    /* A sign is allowed for a relative value, as in "<qx_pitch=+10>". The break test below
       compares `v` with the start of the value to see whether a sign was skipped, and refuses one. */
    if (*v == '+' || *v == '-') ++v;
    if (!tag->has_old_value || !AllDigits(v) || tag->count > 0) return "it needs =NUMBER after the name";
    if (k == 4 && (v != tag->old_value || atoi(v) > 3)) return "the level must be 0 to 3";
    return NULL;
  }
  const int container = kEngineTags[row].container;
  if (tag->closing) {
    if (!container) return "no such end tag";
    /* Applies to the flagged rows. The end tags of pitch, speed and volume are accepted even with
       no start tag before them. */
    if (kEngineTags[row].flagged && m->engine_open[row] == 0) return "no such tag is open";
    return NULL;
  }
  if (tag->malformed || tag->has_old_value) return "its attributes are not NAME=\"VALUE\"";
  if (kEngineTags[row].empty && !tag->empty) return "it must end with \"/>\"";
  /* The phoneme is the one container that may also be written as an empty tag. */
  if (!kEngineTags[row].empty && tag->empty && strcasecmp(tag->name, "qxml_phoneme") != 0) {
    return "it has an end tag and must not end with \"/>\"";
  }
  const char* attribute = kEngineTags[row].attribute;
  if (attribute == NULL) return tag->count == 0 ? NULL : "it takes no attributes";
  if (strcasecmp(tag->name, "qxml_mark") == 0 && tag->count == 0) return NULL;
  const char* value = Value(tag, attribute);
  if (value == NULL) return "an attribute it needs is missing";
  if (kEngineTags[row].only && tag->count != 1) return "it takes one attribute only";
  if (!ValueFits(value, kEngineTags[row].kind)) return "the attribute's value is not one it takes";
  /* The row of qxml_emotion, whose level may be left out but must be 1 to 3 when given. */
  if (row == 1) {
    const char* level = Value(tag, "level");
    if (level != NULL && !(AllDigits(level) && atoi(level) >= 1 && atoi(level) <= 3)) return "the level must be 1 to 3";
  }
  return NULL;
}

/* An engine tag: written as it stands when the engine takes it, else
 * skipped with a warning. */
static void EngineTag(Markup* m, const Tag* tag, const char* raw, size_t length) {
  /* Stays -1 for a name outside the table, which EngineTagFault then tries as an old form. */
  int row = -1;
  for (int i = 0; i < kEngineTagCount; ++i) {
    if (strcasecmp(tag->name, kEngineTags[i].name) == 0) row = i;
  }
  const char* fault = EngineTagFault(m, tag, row);
  if (fault != NULL) {
    char key[kNameSize + 32];
    char message[512];
    /* Keyed by the tag's name alone, so a second fault of the same tag is not reported even when
       its reason differs. */
    snprintf(key, sizeof key, "engine %s", tag->name);
    /* `raw` points into the whole text, so the length must bound it. The cut at 200 bytes leaves
       room in the message for the reason. */
    snprintf(message, sizeof message, "the markup's %.*s is not a tag the engine takes (%s): skipped",
             (int)(length > 200 ? 200 : length), raw, fault);
    WarnOnce(m, key, message);
    return;
  }
  /* Reached only by accepted tags, so a refused start tag does not make its end tag valid. */
  if (row >= 0 && kEngineTags[row].flagged) m->engine_open[row] = tag->closing ? 0 : 1;
  SayBuffer_Append(m->out, raw, length);
}

/* ---- SSML ---- */

static void Push(Markup* m, const char* name, const char* close) {
  if (m->depth == kMaxOpen) return;
  snprintf(m->open[m->depth].name, kNameSize, "%s", name);
  snprintf(m->open[m->depth].close, kCloseSize, "%s", close);
  ++m->depth;
}

/* The end tag of the open element `name`: the text it becomes. */
static void Pop(Markup* m, const char* name) {
  for (size_t i = m->depth; i > 0; --i) {
    if (strcasecmp(m->open[i - 1].name, name) == 0) {
      /* Elements left open inside it end with it, innermost first. */
      while (m->depth >= i) {
        SayBuffer_AppendText(m->out, m->open[m->depth - 1].close);
        --m->depth;
      }
      return;
    }
  }
}

/* A duration of SSML ("2s", "500ms", "1.5s") in milliseconds, -1 when it is
 * not one. */
static long Milliseconds(const char* text) {
  char* end = NULL;
  const double value = strtod(text, &end);
  if (end == text || value < 0) return -1;
  double scale = 0;
  if (strcmp(end, "ms") == 0) scale = 1;
  if (strcmp(end, "s") == 0) scale = 1000;
  /* Longer times are held at 65535 rather than refused, so "70s" gives 65535 and not 70000. */
  if (scale == 0 || value * scale > 65535) return scale == 0 ? -1 : 65535;
  return lround(value * scale);
}

/* The percent of the voice's value that an SSML prosody value asks for, -1
 * when the engine has no equivalent. */
static long ProsodyPercent(const char* attribute, const char* value) {
  static const struct {
    const char* attribute;
    const char* word;
    long percent;
  } kWords[] = {
      {"rate", "x-slow", 50},  {"rate", "slow", 75},      {"rate", "medium", 100},  {"rate", "fast", 150},
      {"rate", "x-fast", 200}, {"rate", "default", 100},  {"pitch", "x-low", 70},   {"pitch", "low", 85},
      {"pitch", "medium", 100}, {"pitch", "high", 120},   {"pitch", "x-high", 140}, {"pitch", "default", 100},
      {"volume", "silent", 0}, {"volume", "x-soft", 25},  {"volume", "soft", 50},   {"volume", "medium", 100},
      {"volume", "loud", 150}, {"volume", "x-loud", 200}, {"volume", "default", 100},
  };
  for (size_t i = 0; i < sizeof kWords / sizeof kWords[0]; ++i) {
    if (strcmp(kWords[i].attribute, attribute) == 0 && strcasecmp(kWords[i].word, value) == 0) {
      return kWords[i].percent;
    }
  }
  char* end = NULL;
  const double number = strtod(value, &end);
  if (end == value) return -1;
  const int relative = value[0] == '+' || value[0] == '-';
  double percent = -1;
  if (strcmp(end, "%") == 0) {
    /* A signed percentage is a change from 100: "+10%" gives 110 and "-20%" gives 80, while a
       plain "80%" gives 80. */
    percent = relative ? 100 + number : number;
  } else if (strcmp(end, "dB") == 0 && strcmp(attribute, "volume") == 0) {
    /* Decibels as a ratio of amplitude: "+6dB" is 100 * 10^0.3, rounded to 200. */
    percent = 100 * pow(10, number / 20);
  } else if (strcmp(end, "st") == 0 && strcmp(attribute, "pitch") == 0) {
    /* Twelve semitones double the pitch: "+12st" gives 200 and "-12st" gives 50. */
    percent = 100 * pow(2, number / 12);
  } else if (*end == '\0' && strcmp(attribute, "rate") == 0 && !relative) {
    percent = 100 * number; /* a multiple of the default rate */
  }
  /* A negative result or one above 1000 counts as having no equivalent. A unit that does not suit
     the attribute left -1 above and ends here as well. */
  return percent < 0 || percent > 1000 ? -1 : lround(percent);
}

/* Writes one engine tag per usable attribute, in the order of the document, and gathers their end
   tags for Pop. For rate="fast" volume="loud" it writes speed 150 and volume 150, and the stored
   end text is "</qxml_volume></qxml_speed>". An attribute without an equivalent does not affect
   the others. */
static void Prosody(Markup* m, const Tag* tag) {
  static const struct {
    const char* attribute;
    const char* open;
    const char* close;
  } kKinds[] = {{"rate", "qxml_speed", "</qxml_speed>"},
                {"pitch", "qxml_pitch", "</qxml_pitch>"},
                {"volume", "qxml_volume", "</qxml_volume>"}};
  char close[kCloseSize] = "";
  for (size_t i = 0; i < tag->count; ++i) {
    const Attribute* a = &tag->attributes[i];
    size_t k = 0;
    while (k < 3 && strcasecmp(a->name, kKinds[k].attribute) != 0) ++k;
    const long percent = k < 3 ? ProsodyPercent(kKinds[k].attribute, a->value) : -1;
    if (percent < 0) {
      char key[kNameSize + 32];
      char message[512];
      snprintf(key, sizeof key, "prosody %s", a->name);
      snprintf(message, sizeof message,
               "the markup's <prosody %s=\"%.100s\"> has no equivalent in the engine (it takes rate, pitch and "
               "volume as words, percentages, \"+NdB\" or \"+Nst\"): that attribute is skipped",
               a->name, a->value);
      WarnOnce(m, key, message);
      continue;
    }
    char open[64];
    snprintf(open, sizeof open, "<%s value=\"%ld\">", kKinds[k].open, percent);
    SayBuffer_AppendText(m->out, open);
    /* The end tags in the reverse order. */
    char reversed[kCloseSize];
    /* Built in a second buffer because snprintf must not read from the one it writes to. */
    snprintf(reversed, sizeof reversed, "%s%s", kKinds[k].close, close);
    memcpy(close, reversed, sizeof close);
  }
  if (!tag->empty) Push(m, "prosody", close);
}

/* A usable time wins over strength, and time="1.5s" becomes a pause of 1500. A bad time is
   reported and then treated as absent, so a break is still written. */
static void Break(Markup* m, const Tag* tag) {
  const char* time = Value(tag, "time");
  const char* strength = Value(tag, "strength");
  char text[64];
  if (time != NULL) {
    const long ms = Milliseconds(time);
    if (ms >= 0) {
      snprintf(text, sizeof text, "<qxml_pause time=\"%ld\"/>", ms);
      SayBuffer_AppendText(m->out, text);
      return;
    }
    char message[256];
    snprintf(message, sizeof message, "the markup's <break time=\"%.100s\"/> is not a time such as \"2s\" or \"500ms\"",
             time);
    WarnOnce(m, "break time", message);
  }
  static const char* const kStrengths[] = {"none", "x-weak", "weak", "medium", "strong", "x-strong"};
  /* Matches kStrengths place by place: six SSML strengths share the engine's four levels, so
     "strong" and "x-strong" both give 3. */
  static const int kLevels[] = {0, 0, 1, 2, 3, 3};
  /* The level of "medium", kept when strength is missing or not a known word. */
  int level = 2;
  for (size_t i = 0; strength != NULL && i < 6; ++i) {
    if (strcasecmp(strength, kStrengths[i]) == 0) level = kLevels[i];
  }
  snprintf(text, sizeof text, "<qxml_break level=\"%d\"/>", level);
  SayBuffer_AppendText(m->out, text);
}

/* SSML's interpret-as values and the engine's say-as keys. */
static const char* SayAsKey(const char* interpret_as, const char* format) {
  static const struct {
    const char* ssml;
    const char* engine;
  } kKeys[] = {
      {"cardinal", "ssml:cardinal"},    {"number", "ssml:cardinal"},      {"ordinal", "ssml:ordinal"},
      {"characters", "ssml:characters"}, {"spell-out", "ssml:characters"}, {"letters", "ssml:characters"},
      {"verbatim", "ssml:characters"},  {"date", "ssml:date"},            {"time", "ssml:time"},
      {"telephone", "ssml:telephone"},  {"digits", "vxml:digits"},        {"currency", "vxml:currency"},
      {"boolean", "vxml:boolean"},      {"duration", "qxml:duration"},
  };
  if (strchr(interpret_as, ':') != NULL) return interpret_as; /* already a key of the engine's styles */
  /* A format refines "number" before the table is read, which would make it a cardinal: format
     "ordinal" and "digits" choose other keys, and any other format leaves it a cardinal. */
  if (strcasecmp(interpret_as, "number") == 0 && format != NULL) {
    if (strcasecmp(format, "ordinal") == 0) return "ssml:ordinal";
    if (strcasecmp(format, "digits") == 0) return "vxml:digits";
  }
  for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
    if (strcasecmp(interpret_as, kKeys[i].ssml) == 0) return kKeys[i].engine;
  }
  return NULL;
}

static void SayAs(Markup* m, const Tag* tag) {
  const char* interpret_as = Value(tag, "interpret-as");
  const char* format = Value(tag, "format");
  const char* detail = Value(tag, "detail");
  const char* key = interpret_as != NULL ? SayAsKey(interpret_as, format) : NULL;
  if (key == NULL) {
    char message[384];
    snprintf(message, sizeof message,
             "the markup's <say-as interpret-as=\"%.100s\"> is not one the engine reads (it reads cardinal, "
             "ordinal, characters, date, time, telephone, digits, currency, boolean and duration): its text is "
             "read as written",
             interpret_as != NULL ? interpret_as : "");
    WarnOnce(m, "say-as", message);
    /* Pushed with no end text so that "</say-as>" finds an SSML element on top of the stack.
       Otherwise the main loop would take it for the end of the engine's old tag and copy it out. */
    if (!tag->empty) Push(m, "say-as", "");
    return;
  }
  if (tag->empty) return;
  SayBuffer_AppendText(m->out, "<qxml_sayas interpret-as=\"");
  SayBuffer_AppendText(m->out, key);
  SayBuffer_AppendText(m->out, "\"");
  /* SSML writes a date's field order in lower case ("mdy"), the engine in
   * capitals; a number's format chose the key above. */
  if (format != NULL && format[0] != '\0' && strcasecmp(interpret_as, "number") != 0) {
    char upper[kValueSize];
    size_t i = 0;
    for (; format[i] != '\0' && i + 1 < sizeof upper; ++i) {
      /* Capitals for dates only, "mdy" becoming "MDY"; for the other keys the case is kept. */
      upper[i] = strcmp(key, "ssml:date") == 0 ? (char)toupper((unsigned char)format[i]) : format[i];
    }
    upper[i] = '\0';
    SayBuffer_AppendText(m->out, " format=\"");
    SayBuffer_AppendText(m->out, upper);
    SayBuffer_AppendText(m->out, "\"");
  }
  if (detail != NULL && detail[0] != '\0') {
    SayBuffer_AppendText(m->out, " detail=\"");
    SayBuffer_AppendText(m->out, detail);
    SayBuffer_AppendText(m->out, "\"");
  }
  SayBuffer_AppendText(m->out, ">");
  Push(m, "say-as", "</qxml_sayas>");
}

static void Phoneme(Markup* m, const Tag* tag) {
  const char* ph = Value(tag, "ph");
  const char* alphabet = Value(tag, "alphabet");
  if (ph == NULL) {
    WarnOnce(m, "phoneme", "the markup's <phoneme> has no ph attribute: its text is read as written");
    if (!tag->empty) Push(m, "phoneme", "");
    return;
  }
  /* A missing or empty alphabet means IPA, as does "ipa" in any letter case. */
  const int ipa = alphabet == NULL || alphabet[0] == '\0' || strcasecmp(alphabet, "ipa") == 0;
  SayBuffer_AppendText(m->out, "<qxml_phoneme alphabet=\"");
  SayBuffer_AppendText(m->out, ipa ? "ipa" : alphabet);
  SayBuffer_AppendText(m->out, "\" ph=\"");
  if (ipa && m->ipa_code_points) {
    /* The engine reads IPA as decimal code points, each followed by ';'. */
    const size_t length = strlen(ph);
    /* For a schwa, U+0259, this writes "601;". Bytes that do not decode give a negative code and
       are left out. The loop moves on by `size`, so it relies on the decoder setting that above
       zero for such bytes too. */
    for (size_t at = 0; at < length;) {
      size_t size;
      const long code = SayText_DecodeUtf8(ph + at, length - at, &size);
      char number[24];
      snprintf(number, sizeof number, "%ld;", code < 0 ? 0L : code);
      if (code > 0 && code != ' ') SayBuffer_AppendText(m->out, number);
      if (code == ' ') SayBuffer_AppendText(m->out, "32;");
      at += size;
    }
  } else {
    SayBuffer_AppendText(m->out, ph);
  }
  SayBuffer_AppendText(m->out, tag->empty ? "\"/>" : "\">");
  if (!tag->empty) Push(m, "phoneme", "</qxml_phoneme>");
}

/* The alias goes into the tag and the element's own text follows as content. Without an alias the
   element is still pushed, with nothing to write at its end, so a nested "</sub>" cannot end an
   outer one. */
static void Sub(Markup* m, const Tag* tag) {
  const char* alias = Value(tag, "alias");
  if (alias == NULL || tag->empty) {
    if (alias == NULL) WarnOnce(m, "sub", "the markup's <sub> has no alias attribute: its text is read as written");
    if (!tag->empty) Push(m, "sub", "");
    return;
  }
  SayBuffer_AppendText(m->out, "<qxml_sub alias=\"");
  SayBuffer_AppendText(m->out, alias);
  SayBuffer_AppendText(m->out, "\">");
  Push(m, "sub", "</qxml_sub>");
}

/* An end tag goes to Pop whatever its name, since the stack holds the text to write. For that to
   work, a start tag is pushed even when it is unknown or has no engine form, as with speak. */
static void SsmlTag(Markup* m, const Tag* tag) {
  if (tag->closing) {
    Pop(m, tag->name);
    return;
  }
  const char* name = tag->name;
  if (strcasecmp(name, "speak") == 0) {
    if (!tag->empty) Push(m, name, "");
  } else if (strcasecmp(name, "break") == 0) {
    Break(m, tag);
    if (!tag->empty) Push(m, name, "");
  } else if (strcasecmp(name, "prosody") == 0) {
    Prosody(m, tag);
  } else if (strcasecmp(name, "say-as") == 0) {
    SayAs(m, tag);
  } else if (strcasecmp(name, "phoneme") == 0) {
    Phoneme(m, tag);
  } else if (strcasecmp(name, "sub") == 0) {
    Sub(m, tag);
  } else if (strcasecmp(name, "mark") == 0) {
    const char* mark = Value(tag, "name");
    /* A mark without a name writes nothing and gives no warning. */
    if (mark != NULL) {
      SayBuffer_AppendText(m->out, "<qxml_mark name=\"");
      SayBuffer_AppendText(m->out, mark);
      SayBuffer_AppendText(m->out, "\"/>");
    }
    if (!tag->empty) Push(m, name, "");
  } else {
    char key[kNameSize + 32];
    char message[384];
    snprintf(key, sizeof key, "element %s", name);
    snprintf(message, sizeof message,
             "the markup's <%s> is not one the engine has (it has speak, break, prosody, say-as, phoneme, sub and "
             "mark): the tag is skipped and its text spoken",
             name);
    WarnOnce(m, key, message);
    if (!tag->empty) Push(m, name, "");
  }
}

/* Skips "<!-- ... -->", "<?...?>" and "<!...>": the bytes they take, 0 at
 * anything else. */
static size_t Declaration(const char* at) {
  /* The three forms differ when their end is missing: an open comment takes the rest of the text,
     while the other two answer 0, and their '<' is then handled like any other. */
  const char* end = NULL;
  if (strncmp(at, "<!--", 4) == 0) {
    end = strstr(at + 4, "-->");
    return end != NULL ? (size_t)(end + 3 - at) : strlen(at);
  }
  if (strncmp(at, "<?", 2) == 0) {
    end = strstr(at + 2, "?>");
    return end != NULL ? (size_t)(end + 2 - at) : 0;
  }
  if (strncmp(at, "<!", 2) == 0 && isalpha((unsigned char)at[2])) {
    end = strchr(at, '>');
    return end != NULL ? (size_t)(end + 1 - at) : 0;
  }
  return 0;
}

/* The bytes of a tag that no '>' ends ("<qxml_pause time=\"3\"" at the end of
 * the text or before the next '<'): the '<', the name and the attributes
 * written as NAME="VALUE"; 0 when `at` starts no such tag. In an SSML
 * document any name starts one, elsewhere only the engine's. */
static size_t UnclosedTag(const Markup* m, const char* at) {
  /* `p` marks the end of what surely belongs to the tag; `q` looks ahead and is given up when no
     NAME="VALUE" follows. So in `<qxml_pause time="3" hello` 20 bytes are taken, and " hello" is
     still spoken. */
  const char* p = at + 1;
  if (!m->ssml && !EngineTagFollows(p)) return 0;
  if (*p == '/') ++p;
  if (!isalpha((unsigned char)*p)) return 0;
  while (IsNameCharacter(*p) || *p == '=') ++p;
  for (;;) {
    const char* q = p;
    while (isspace((unsigned char)*q)) ++q;
    const char* name = q;
    while (IsNameCharacter(*q)) ++q;
    if (q == name || *q != '=' || (q[1] != '"' && q[1] != '\'')) break;
    /* The search starts after the opening quote, at q + 2, for the same kind of quote. When there
       is none the value has no known end, and everything to the end of the text counts as the tag. */
    const char* close = strchr(q + 2, q[1]);
    if (close == NULL) {
      p = q + strlen(q);
      break;
    }
    p = close + 1;
  }
  while (*p == '/') ++p;
  return (size_t)(p - at);
}

/* Whether the text is an SSML document: it holds a <speak> element. */
static int IsSsml(const char* text) {
  for (const char* at = strchr(text, '<'); at != NULL; at = strchr(at + 1, '<')) {
    /* The sixth byte after '<' must not go on with the name: "<speak>" and "<speak version" match,
       "<speaker>" does not. The five letters matched before it make that byte at worst the
       terminating null. */
    if (StartsWithNoCase(at + 1, "speak") && !IsNameCharacter(at[6])) return 1;
  }
  return 0;
}

/* At each place it tries an entity, plain text, a declaration, a whole tag and an unclosed tag, in
   that order; a '<' that is none of these, as in "a < b", is copied as text. When the first
   allocation fails, `out` is left untouched. */
int SayMarkup_ToEngine(const char* text, int ipa_code_points, const char* program, SayBuffer* out) {
  Markup* m = calloc(1, sizeof *m);
  if (m == NULL) return 0;
  m->program = program;
  m->ipa_code_points = ipa_code_points;
  m->ssml = IsSsml(text);
  m->out = out;
  SayBuffer_Append(out, "", 0);
  for (const char* at = text; *at != '\0';) {
    /* Entities are decoded only in an SSML document; in other marked-up text "&amp;" stays as
       written. */
    if (*at == '&' && m->ssml) {
      char decoded[8];
      const size_t taken = Entity(at, decoded);
      if (taken > 0) {
        SayBuffer_AppendText(out, decoded);
        /* A '<' written as "&lt;" is text, never an engine tag. */
        if (decoded[0] == '<' && EngineTagFollows(at + taken)) SayBuffer_Append(out, " ", 1);
        at += taken;
        continue;
      }
    }
    if (*at != '<') {
      SayBuffer_Append(out, at, 1);
      ++at;
      continue;
    }
    const size_t skipped = Declaration(at);
    if (skipped > 0) {
      at += skipped;
      continue;
    }
    Tag tag;
    /* `tag` is filled only when ReadTag runs. A length of 0 always leads to one of the two
       `continue`s below, so the unset tag is not read. */
    const size_t length = isalpha((unsigned char)at[1]) || at[1] == '/' ? ReadTag(at, &tag, m->ssml) : 0;
    const size_t unclosed = length == 0 ? UnclosedTag(m, at) : 0;
    if (unclosed > 0) {
      char key[kNameSize + 32];
      char message[512];
      /* The text in the key is cut to kNameSize bytes to fit, so unclosed tags that begin alike
         share one warning. */
      snprintf(key, sizeof key, "unclosed %.*s", (int)(unclosed > kNameSize ? kNameSize : unclosed), at);
      snprintf(message, sizeof message, "the markup's %.*s has no '>' to end it: skipped",
               (int)(unclosed > 200 ? 200 : unclosed), at);
      WarnOnce(m, key, message);
      at += unclosed;
      continue;
    }
    if (length == 0) {
      SayBuffer_Append(out, at, 1);
      ++at;
      continue;
    }
    /* Both languages have a say-as, and the sub attribute tells them apart: a start tag with it is
       the engine's, one without it is SSML's. The end tag carries no such sign, so the next test
       looks at the stack. */
    const int engine = StartsWithNoCase(tag.name, "qxml_") || StartsWithNoCase(tag.name, "qx_") ||
                       (strcasecmp(tag.name, "say-as") == 0 && !tag.closing && Value(&tag, "sub") != NULL);
    if (engine) {
      EngineTag(m, &tag, at, length);
    } else if (strcasecmp(tag.name, "say-as") == 0 && tag.closing && (m->depth == 0 || strcasecmp(m->open[m->depth - 1].name, "say-as") != 0)) {
      /* The end of the engine's old substitution tag. */
      SayBuffer_Append(out, at, length);
    } else {
      SsmlTag(m, &tag);
    }
    at += length;
  }
  /* The appends are not checked one by one; a failure shows in this flag at the end. The buffer
     remains the caller's, whatever the answer. */
  const int failed = out->failed;
  free(m);
  return !failed;
}
