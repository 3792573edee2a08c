// The readers of the in-text say-as tags that the markup converters write:
//   "<" 0xA1 0xDD kind ">" [pause prefix] content "</" 0xA1 0xDD ">"
// The pause prefix is '|' digits '|' (kind 'D': 0xFF digits 0xFF), the
// markup's pause in milliseconds (at most five digits, 0 to 65535). Each
// kind letter has its reader, which turns the content into French words of
// the sentence record.
//
// A tag is checked whole before a word is written, so a tag that is not of
// its kind writes nothing. A tag that does not fit into a record that held
// words before it makes the recogniser answer 0 (the sentence ends before the
// tag). A tag that does not fit even into an empty record is cut between two
// of its groups: the record keeps the words up to the cut, and the next
// sentence reads the rest first (CFrTPP_IsSayAsContinue).
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The chain's say-as recogniser. `token` is the token scanned at `text`
// (whose offset in the sentence is `offset`). Returns the bytes of the whole
// tag when it was read, 0 when the record filled up, -1 when the token is no
// readable say-as tag.
int32_t CFrTPP_IsSayAs(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// Reads the rest of a tag cut at the end of the previous record (the
// record's say-as continuation is cleared first): the bytes up to the end
// of the closing tag, 0 when the record filled up again (the continuation
// then set anew), -1 when there was nothing to continue.
int32_t CFrTPP_IsSayAsContinue(CFrTPPSent* record, const char* text, uint32_t offset);

// The readers of each kind: `content` is the first byte of the content after
// the blanks that follow the opening tag, `contentOffset` its offset in the
// sentence and `closeTag` the closing tag. Each returns the content bytes
// used (a pause prefix included), 0 when the record filled up, -1 when the
// content is not of its kind.
int32_t CFrTPP_IsSayAsSub(CFrTPPSent* record, const char* content, uint32_t contentOffset, const char* closeTag);
int32_t CFrTPP_IsSayAsDuration_QXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t CFrTPP_IsSayAsPron(CFrTPPSent* record, const char* content, uint32_t contentOffset, const char* closeTag);
int32_t CFrTPP_IsSayAsAddress_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t CFrTPP_IsSayAsCardinal_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t CFrTPP_IsSayAsBoolean_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t CFrTPP_IsSayAsTime_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                const char* closeTag);
int32_t CFrTPP_IsSayAsNet_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                               const char* closeTag);
int32_t CFrTPP_IsSayAsNumber_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                  const char* closeTag);
int32_t CFrTPP_IsSayAsOrdinal_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t CFrTPP_IsSayAsDate_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                const char* closeTag);
int32_t CFrTPP_IsSayAsCurrency_SAPI(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t CFrTPP_IsSayAsCurrency_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t CFrTPP_IsSayAsPhone_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                 const char* closeTag);
int32_t CFrTPP_IsSayAsDigits_VXML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                  const char* closeTag);
int32_t CFrTPP_IsSayAsCharacters_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                      const char* closeTag);
int32_t CFrTPP_IsSayAsTeleNum_SSML(CFrTPPSent* record, const char* content, uint32_t contentOffset,
                                   const char* closeTag);

}  // namespace qx::cfr
