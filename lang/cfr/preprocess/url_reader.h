// The French URL, e-mail and IP address reader of the preprocessor's chain.
// The host part (with an optional protocol before it and a port after it) is
// read in one step and written as words of category 8: host words as words
// or spelled, "www", country codes and second-level domains spelled, digits
// one by one, signs by their French names, the port as a cardinal. A path is
// read one segment at a time: after each '/' the record's URL-continues flag
// is set and CFrTPP_IsURLContinue, tried first at the next position, reads
// on, also in the next sentence record.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// At most this many bytes of a URL are read in one step.
inline constexpr uint32_t kMaxUrlStepBytes = 2083;
// At most this many candidates make the host part.
inline constexpr int32_t kMaxUrlHostCandidates = 9;

// Protocols ("FTP", "HTTP" ...), sorted, searched without regard to case.
extern const char* const CFRTPP_PROTOCOL_TBL[];
extern const int32_t CFRTPP_PROTOCOL_TBLLEN;
// Generic top-level domains, sorted.
extern const char* const CFRTPP_DOMAIN_NAME_UNIVERSAL_TBL[];
extern const int32_t CFRTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN;
// Second-level domains ("co" of "co.uk"), sorted.
extern const char* const CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL[];
extern const int32_t CFRTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN;
// Two-letter country-code domains, sorted.
extern const char* const CFRTPP_DOMAIN_NAME_NATIONAL_TBL[];
extern const int32_t CFRTPP_DOMAIN_NAME_NATIONAL_TBLLEN;
// The kind strings of the host parts read as a URL.
extern const char* const CFRTPP_URL_PTN_TBL[];
extern const int32_t CFRTPP_URL_PTN_TBLLEN;

// The chain's URL recogniser: bytes consumed, 0 when the record filled up,
// -1 when the text at the position is no URL.
int32_t CFrTPP_IsURL(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// Reads the next segment of a URL while the URL-continues flag is set (the
// flag is cleared first): bytes read, 0 when the record filled up, -1 when
// nothing was read.
int32_t CFrTPP_IsURLContinue(CFrTPPSent* record, const char* text, uint32_t offset);

// The URL token scanner: a run of ASCII letters and digits with inner '-' and
// '_' (type 1, or 2 for digits only; cut after 29 characters, the room of a
// token, the rest being the next token) or one other byte (type 3). At
// `index` 0 white space is skipped first (two line feeds give a paragraph
// token, type 9; the end of the text an end token, type 10); at any other
// index a blank, a line end, the end of the text or the markup point code
// gives no token and 0. Returns the bytes consumed, skipped ones included.
uint32_t CFrTPP_GetURL(CFrTPPToken* token, const char* text, uint32_t offset, int32_t index);

// 1 when `text` ends a country-code domain: it starts with '/', ':', white
// space, the end of the text, the markup point code, or a '.' followed by
// white space, the end or the markup point code.
int32_t CFrTPP_IsURL_NationalBNDDetection(const char* text);

// 1 for four groups of one to three digits joined by '.', each at most 255.
int32_t CFrTPP_IsIPAddress(const char* text);

// 1 when `has_pattern` is set; otherwise, when `ip_allowed`, 1 when the
// candidates (each at most three characters) joined make an IP address.
int32_t CFrTPP_IsURLPattern(const CFrTPPTppStrList* list, int32_t has_pattern, int32_t ip_allowed);

// Reads URL tokens from `text` + `consumed` up to the end of the URL or the
// next '/' (which is written too and sets the URL-continues flag); with
// `slash_only` set only a '/' is read. Returns `consumed` plus the bytes
// read, 0 when the record filled up.
int32_t CFrTPP_IsURL_Protocol_Insert2Sent(CFrTPPSent* record, const char* text, uint32_t offset, uint32_t consumed,
                                          int32_t slash_only);

}  // namespace qx::cfr
