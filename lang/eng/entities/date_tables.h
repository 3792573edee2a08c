// The date reader's tables: its patterns (tried in order), month and weekday
// names and abbreviations, and the clue words around a date. Every searched
// table is sorted for zr_strcasecmp, the order of its case-insensitive search.
#pragma once

#include <cstdint>
#include <iterator>

#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {

// Pattern letters: W weekday, T "the", N number, O "of", M month, s decade
// ending, S era, I "in".
inline constexpr const char* ENGTPP_DATE_PTN_TBL[] = {
    "WTNOMN", "WTNOM", "WNMN", "WNOM", "WMNN", "WTNM", "WNM", "W",   "TNOM", "TNM", "MNN", "MN", "M",
    "NNN",    "NMN",   "NOM",  "NsS",  "NN",   "NM",   "NS",  "Ns", "N",    "SNs", "SN",  "INs", "IN",
    "WTN",    "WN",
};
inline constexpr int32_t ENGTPP_DATE_PTN_TBLLEN = 28;
static_assert(std::size(ENGTPP_DATE_PTN_TBL) == ENGTPP_DATE_PTN_TBLLEN);

// Month names by number; entry 0 is empty.
inline constexpr const char* ENGTPP_MONTH_TBL[] = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};
inline constexpr int32_t ENGTPP_MONTH_TBLLEN = 13;
static_assert(std::size(ENGTPP_MONTH_TBL) == ENGTPP_MONTH_TBLLEN);

// Month abbreviations and their numbers (May has none).
inline constexpr StrMapRec ENGTPP_MONTH_ABBR_TBL[] = {
    {"AP", "4"},   {"APR", "4"}, {"AUG", "8"}, {"DEC", "12"}, {"FEB", "2"}, {"JA", "1"},
    {"JAN", "1"},  {"JE", "6"},  {"JL", "7"},  {"JUL", "7"},  {"JUN", "6"}, {"JY", "7"},
    {"MAR", "3"},  {"NOV", "11"}, {"OCT", "10"}, {"SEP", "9"}, {"SEPT", "9"},
};
inline constexpr int32_t ENGTPP_MONTH_ABBR_TBLLEN = 17;
static_assert(std::size(ENGTPP_MONTH_ABBR_TBL) == ENGTPP_MONTH_ABBR_TBLLEN);

inline constexpr StrMapRec ENGTPP_MONTH_FULL_TBL[] = {
    {"APRIL", "4"}, {"AUGUST", "8"}, {"DECEMBER", "12"}, {"FEBRUARY", "2"}, {"JANUARY", "1"},   {"JULY", "7"},
    {"JUNE", "6"},  {"MARCH", "3"},  {"MAY", "5"},       {"NOVEMBER", "11"}, {"OCTOBER", "10"}, {"SEPTEMBER", "9"},
};
inline constexpr int32_t ENGTPP_MONTH_FULL_TBLLEN = 12;
static_assert(std::size(ENGTPP_MONTH_FULL_TBL) == ENGTPP_MONTH_FULL_TBLLEN);

inline constexpr StrMapRec ENGTPP_DAY_OF_WEEK_ABBR_TBL[] = {
    {"Fri", "Friday"},    {"Mon", "Monday"},    {"Sat", "Saturday"}, {"Sun", "Sunday"},   {"Thu", "Thursday"},
    {"Thur", "Thursday"}, {"Thurs", "Thursday"}, {"Tue", "Tuesday"}, {"Tues", "Tuesday"}, {"Wed", "Wednesday"},
};
inline constexpr int32_t ENGTPP_DAY_OF_WEEK_ABBR_TBLLEN = 10;
static_assert(std::size(ENGTPP_DAY_OF_WEEK_ABBR_TBL) == ENGTPP_DAY_OF_WEEK_ABBR_TBLLEN);

inline constexpr const char* ENGTPP_DAY_OF_WEEK_FULL_TBL[] = {
    "Friday", "Monday", "Saturday", "Sunday", "Thursday", "Tuesday", "Wednesday",
};
inline constexpr int32_t ENGTPP_DAY_OF_WEEK_FULL_TBLLEN = 7;
static_assert(std::size(ENGTPP_DAY_OF_WEEK_FULL_TBL) == ENGTPP_DAY_OF_WEEK_FULL_TBLLEN);

// Words and phrases around a date that make a bare number or abbreviation one.
inline constexpr const char* ENGTPP_DATE_CLUE_TBL[] = {
    "a.d",          "ad",           "age",         "anno domini",    "annum",
    "b.c",          "bc",           "before christ", "beginning",    "bimillennium",
    "birthday",     "ca",           "calendar year", "century",      "circa",
    "civil year",   "commencement", "continuance", "d-day",          "day",
    "deadline",     "due",          "duration",    "end",            "ending",
    "ephemeris time", "epoch",      "era",         "eve",            "festival",
    "first",        "fri",          "friday",      "full term",      "holiday",
    "hospitalization", "indian summer", "interval", "kickoff",       "lactation",
    "last",         "lunar calendar", "lunar day", "lunation",       "maturity",
    "mean solar day", "midterm",    "millennium",  "mon",            "monday",
    "morrow",       "natal day",    "occupation",  "olympiad",       "outset",
    "peacetime",    "period",       "present",     "puerperium",     "reign",
    "sat",          "saturday",     "season",      "semester",       "sidereal",
    "solar day",    "start",        "sun",         "sunday",         "term",
    "terrestrial dynamical time", "terrestrial time", "thur", "thurs", "thursday",
    "today",        "tomorrow",     "trimester",   "tue",            "tues",
    "tuesday",      "twelvemonth",  "until",       "usance",         "wartime",
    "wed",          "wednesday",    "workday",     "y2k",            "year",
    "yesterday",
};
inline constexpr int32_t ENGTPP_DATE_CLUE_TBLLEN = 91;
static_assert(std::size(ENGTPP_DATE_CLUE_TBL) == ENGTPP_DATE_CLUE_TBLLEN);

}  // namespace qx::eng
