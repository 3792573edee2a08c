// The time reader's tables: its patterns (tried in order), unit words, the
// day-half markers, the time zones and the clue words around a time.
#pragma once

#include <cstdint>
#include <iterator>

#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {

// N number (the first one the hour), ':' colon, U unit, m marker, D zone.
inline constexpr const char* ENGTPP_TIME_PTN_TBL[] = {
    "N:N:NmD", "N:N:ND", "N:N:Nm", "N:N:N", "N:NUmD", "N:NUD", "N:NUm", "N:NmD", "N:NU",
    "N:ND",    "N:Nm",   "N:N",    "NUmD",  "NUD",    "NUm",   "NmD",   "NU",    "Nm",
};
inline constexpr int32_t ENGTPP_TIME_PTN_TBLLEN = 18;
static_assert(std::size(ENGTPP_TIME_PTN_TBL) == ENGTPP_TIME_PTN_TBLLEN);

// Case-insensitive.
inline constexpr const char* ENGTPP_TIME_UNIT_TBL[] = {"h", "hr", "hrs", "min"};
inline constexpr int32_t ENGTPP_TIME_UNIT_TBLLEN = 4;
static_assert(std::size(ENGTPP_TIME_UNIT_TBL) == ENGTPP_TIME_UNIT_TBLLEN);

// Case-insensitive.
inline constexpr StrMapRec ENGTPP_TIME_MARKER_TBL[] = {{"a.m", "AM"}, {"am", "AM"}, {"p.m", "PM"}, {"pm", "PM"}};
inline constexpr int32_t ENGTPP_TIME_MARKER_TBLLEN = 4;
static_assert(std::size(ENGTPP_TIME_MARKER_TBL) == ENGTPP_TIME_MARKER_TBLLEN);

// Case-sensitive, byte order.
inline constexpr StrMapRec ENGTPP_TIME_STD_TBL[] = {
    {"C.S.T", "Central Standard Time"},  {"CST", "Central Standard Time"},  {"CT", "Central Time"},
    {"E.S.T", "Eastern Standard Time"},  {"EST", "Eastern Standard Time"},  {"ET", "Eastern Time"},
    {"G.M.T", "Greenwich Mean Time"},    {"GMT", "Greenwich Mean Time"},    {"K.S.T", "Korean Standard Time"},
    {"KST", "Korean Standard Time"},     {"M.S.T", "Mountain Standard Time"}, {"MST", "Mountain Standard Time"},
    {"MT", "Mountain Time"},             {"P.S.T", "Pacific Standard Time"}, {"PST", "Pacific Standard Time"},
    {"PT", "Pacific Time"},              {"c.s.t", "Central Standard Time"}, {"e.s.t", "Eastern Standard Time"},
    {"g.m.t", "Greenwich Mean Time"},    {"k.s.t", "Korean Standard Time"}, {"m.s.t", "Mountain Standard Time"},
    {"p.s.t", "Pacific Standard Time"},
};
inline constexpr int32_t ENGTPP_TIME_STD_TBLLEN = 22;
static_assert(std::size(ENGTPP_TIME_STD_TBL) == ENGTPP_TIME_STD_TBLLEN);

// Case-insensitive; also read by the measure reader.
inline constexpr const char* ENGTPP_TIME_CLUE_TBL[] = {
    "a.m", "alarm", "am", "hour", "hours", "minute", "minutes", "p.m", "pm", "second", "seconds", "till", "time",
    "until",
};
inline constexpr int32_t ENGTPP_TIME_CLUE_TBLLEN = 14;
static_assert(std::size(ENGTPP_TIME_CLUE_TBL) == ENGTPP_TIME_CLUE_TBLLEN);

}  // namespace qx::eng
