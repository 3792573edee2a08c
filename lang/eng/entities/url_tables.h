// The built-in tables of the URL, e-mail and IP address reader: protocol
// words, the element patterns of a web or mail address (walked in their
// order), and the generic, second-level and country-code domains. The word
// lists are sorted in zr_strcasecmp order (they are searched without regard
// to case) and have their row counts in twins named with LEN.
#pragma once

#include <cstdint>
#include <iterator>

namespace qx::eng {

// Protocol words; "FTP", "HTTP", "NNTP" and "WWW" are spelled when spoken.
inline constexpr const char* ENGTPP_PROTOCOL_TBL[] = {"FILE",     "FTP",  "GOPHER", "HTTP", "HTTPS", "MAILTO", "NEWS",
                                                      "NNTP",     "PROSPERO", "SFTP", "TELNET", "WAIS", "WWW"};
inline constexpr int32_t ENGTPP_PROTOCOL_TBLLEN = 13;
static_assert(std::size(ENGTPP_PROTOCOL_TBL) == ENGTPP_PROTOCOL_TBLLEN);

// Element patterns: D a digit group, W "www", H a host word, U a generic
// domain, N a country code; '.' and '@' stand for themselves.
inline constexpr const char* ENGTPP_URL_PTN_TBL[] = {"D.D.D.D", "W.H.H.N", "W.H.U.N", "W.H.U", "H@H.H.N", "H@H.U.N",
                                                     "H@H.U",   "H.H.U.N", "H.H.U",   "H.U.N", "H.U"};
inline constexpr int32_t ENGTPP_URL_PTN_TBLLEN = 11;
static_assert(std::size(ENGTPP_URL_PTN_TBL) == ENGTPP_URL_PTN_TBLLEN);

inline constexpr const char* ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL[] = {"arts", "com", "edu", "firm", "gov", "info", "int",
                                                                   "mil",  "net", "nom", "org",  "rec", "shop", "web"};
inline constexpr int32_t ENGTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN = 14;
static_assert(std::size(ENGTPP_DOMAIN_NAME_UNIVERSAL_TBL) == ENGTPP_DOMAIN_NAME_UNIVERSAL_TBLLEN);

// Second-level forms ("co" of "co.uk", "ac" of "ac.uk").
inline constexpr const char* ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL[] = {"ac", "co", "go", "ne", "or", "re"};
inline constexpr int32_t ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN = 6;
static_assert(std::size(ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBL) == ENGTPP_DOMAIN_NAME_UNIVERSAL_ABBR_TBLLEN);

// Two-letter country codes.
inline constexpr const char* ENGTPP_DOMAIN_NAME_NATIONAL_TBL[] = {
    "ac", "ad", "ae", "af", "ag", "ai", "al", "am", "an", "ao", "aq", "ar", "as", "at", "au", "aw",
    "az", "ba", "bb", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bm", "bn", "bo", "br", "bs", "bt",
    "bv", "bw", "by", "bz", "ca", "cc", "cd", "cf", "cg", "ch", "ci", "ck", "cl", "cm", "cn", "co",
    "cr", "cs", "cu", "cv", "cx", "cy", "cz", "de", "dj", "dk", "dm", "do", "dz", "ec", "ee", "eg",
    "eh", "er", "es", "et", "fi", "fj", "fk", "fm", "fo", "fr", "fx", "ga", "gd", "ge", "gf", "gg",
    "gh", "gi", "gl", "gm", "gn", "gp", "gq", "gr", "gs", "gt", "gu", "gw", "gy", "hk", "hm", "hn",
    "hr", "ht", "hu", "id", "ie", "il", "im", "in", "io", "iq", "ir", "is", "it", "je", "jm", "jo",
    "jp", "ke", "kg", "kh", "ki", "km", "kn", "kp", "kr", "kw", "ky", "kz", "la", "lb", "lc", "li",
    "lk", "lr", "ls", "lt", "lu", "lv", "ly", "ma", "mc", "md", "mg", "mh", "mk", "ml", "mm", "mn",
    "mo", "mp", "mq", "mr", "ms", "mt", "mu", "mv", "mw", "mx", "my", "mz", "na", "nc", "ne", "nf",
    "ng", "ni", "nl", "no", "np", "nr", "nt", "nu", "nz", "om", "pa", "pe", "pf", "pg", "ph", "pk",
    "pl", "pm", "pn", "pr", "pt", "pw", "py", "qa", "re", "ro", "ru", "rw", "sa", "sb", "sc", "sd",
    "se", "sg", "sh", "si", "sj", "sk", "sl", "sm", "sn", "so", "sr", "st", "su", "sv", "sy", "sz",
    "tc", "td", "tf", "tg", "th", "tj", "tk", "tm", "tn", "to", "tp", "tr", "tt", "tv", "tw", "tz",
    "ua", "ug", "uk", "um", "us", "uy", "uz", "va", "vc", "ve", "vg", "vi", "vn", "vu", "wf", "ws",
    "ye", "yt", "yu", "za", "zm", "zr", "zw",
};
inline constexpr int32_t ENGTPP_DOMAIN_NAME_NATIONAL_TBLLEN = 247;
static_assert(std::size(ENGTPP_DOMAIN_NAME_NATIONAL_TBL) == ENGTPP_DOMAIN_NAME_NATIONAL_TBLLEN);

}  // namespace qx::eng
