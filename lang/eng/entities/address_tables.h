// The built-in tables of the street, city and state readers: the address and
// city and state pattern tables (walked in their order), direction words,
// unit designators, and the US state and Canadian province codes, postal
// abbreviations and full names. Every searchable table is sorted in the
// order of the comparison that searches it (all of them case-insensitively,
// zr_strcasecmp order) and has its row count in a twin named with LEN.
#pragma once

#include <cstdint>
#include <iterator>

#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {

// Patterns of a street address, one digit an item: 1 house number, 2
// direction, 3 street prefix, 4 street name or street word, 5 street-type
// abbreviation, 6 unit designator, 7 unit number. Rows are chosen by the
// kind of the first item and the pattern's length.
inline constexpr const char* ENGTPP_ADDRESS_PTN_TBL[] = {
    "145267", "124567", "124546", "14267", "14567", "12345", "12456", "1345", "1456", "1452",
    "1467",   "1245",   "1244",   "155",   "146",   "145",   "123",   "14",   "3567", "345",
    "34",     "445267", "4452",   "445",   "441",   "46",    "45",    "41",   "567",  "67",
};
inline constexpr int32_t ENGTPP_ADDRESS_PTN_TBLLEN = 30;
static_assert(std::size(ENGTPP_ADDRESS_PTN_TBL) == ENGTPP_ADDRESS_PTN_TBLLEN);

// Directions, abbreviated and full; case-insensitive.
inline constexpr StrMapRec ENGTPP_DIRECTION_ABBR_TBL[] = {
    {"E", "East"},      {"N", "North"},     {"N.E", "Northeast"}, {"N.W", "Northwest"},
    {"NE", "Northeast"}, {"NW", "Northwest"}, {"S", "South"},       {"S.E", "Southeast"},
    {"S.W", "Southwest"}, {"SE", "Southeast"}, {"SW", "Southwest"},  {"W", "West"},
};
inline constexpr int32_t ENGTPP_DIRECTION_ABBR_TBLLEN = 12;
static_assert(std::size(ENGTPP_DIRECTION_ABBR_TBL) == ENGTPP_DIRECTION_ABBR_TBLLEN);

inline constexpr const char* ENGTPP_DIRECTION_FULL_TBL[] = {"East",  "North",     "Northeast", "Northwest",
                                                            "South", "Southeast", "Southwest", "West"};
inline constexpr int32_t ENGTPP_DIRECTION_FULL_TBLLEN = 8;
static_assert(std::size(ENGTPP_DIRECTION_FULL_TBL) == ENGTPP_DIRECTION_FULL_TBLLEN);

// Unit designators that take a number ("Apt 4") and those that stand alone
// ("Bsmt"); abbreviated and full; case-insensitive.
inline constexpr StrMapRec ENGTPP_STREET_SECONDARY_NUM_ABBR_TBL[] = {
    {"APT", "Apartment"}, {"BLDG", "Building"}, {"DEPT", "Department"}, {"FL", "Floor"}, {"FLR", "Floor"},
    {"HNGR", "Hangar"},   {"RM", "Room"},       {"SPC", "Space"},       {"STE", "Suite"}, {"TRLR", "Trailer"},
};
inline constexpr int32_t ENGTPP_STREET_SECONDARY_NUM_ABBR_TBLLEN = 10;
static_assert(std::size(ENGTPP_STREET_SECONDARY_NUM_ABBR_TBL) == ENGTPP_STREET_SECONDARY_NUM_ABBR_TBLLEN);

inline constexpr const char* ENGTPP_STREET_SECONDARY_NUM_FULL_TBL[] = {
    "Apartment", "Building", "Department", "Floor", "Hangar", "Lot", "Pier",
    "Room",      "Slip",     "Space",      "Suite", "Trailer", "Unit",
};
inline constexpr int32_t ENGTPP_STREET_SECONDARY_NUM_FULL_TBLLEN = 13;
static_assert(std::size(ENGTPP_STREET_SECONDARY_NUM_FULL_TBL) == ENGTPP_STREET_SECONDARY_NUM_FULL_TBLLEN);

inline constexpr StrMapRec ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBL[] = {
    {"BSMT", "Basement"}, {"FRNT", "Front"},     {"LBBY", "Lobby"}, {"LOWR", "Lower"},
    {"OFC", "Office"},    {"PH", "Penthouse"},   {"UPPR", "Upper"},
};
inline constexpr int32_t ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBLLEN = 7;
static_assert(std::size(ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBL) == ENGTPP_STREET_SECONDARY_NONUM_ABBR_TBLLEN);

inline constexpr const char* ENGTPP_STREET_SECONDARY_NONUM_FULL_TBL[] = {
    "Basement", "Front", "Lobby", "Lower", "Office", "Penthouse", "Rear", "Side", "Upper",
};
inline constexpr int32_t ENGTPP_STREET_SECONDARY_NONUM_FULL_TBLLEN = 9;
static_assert(std::size(ENGTPP_STREET_SECONDARY_NONUM_FULL_TBL) == ENGTPP_STREET_SECONDARY_NONUM_FULL_TBLLEN);

// City patterns: a city of n words uses row n - 1.
inline constexpr const char* ENGTPP_CITYNAME_PTN_TBL[] = {"N", "NN", "NNN", "NNNN", "NNNNN"};
inline constexpr int32_t ENGTPP_CITYNAME_PTN_TBLLEN = 5;
static_assert(std::size(ENGTPP_CITYNAME_PTN_TBL) == ENGTPP_CITYNAME_PTN_TBLLEN);

// State and postal-code patterns: S state, N country, Z code part, L dash.
inline constexpr const char* ENGTPP_STATE_PTN_TBL[] = {"SNZLZ", "SZLZ", "SNZZ", "SZZ", "SNZ", "SZ", "SN", "S"};
inline constexpr int32_t ENGTPP_STATE_PTN_TBLLEN = 8;
static_assert(std::size(ENGTPP_STATE_PTN_TBL) == ENGTPP_STATE_PTN_TBLLEN);

// US state and territory codes with their names; the postal abbreviations
// below refer to these rows by number.
inline constexpr StrMapRec ENGTPP_USA_STATE_TBL[] = {
    {"AA", "Armed Forces the Americas"},
    {"AE", "Armed Forces Europe"},
    {"AK", "Alaska"},
    {"AL", "Alabama"},
    {"AP", "Armed Forces Pacific"},
    {"AR", "Arkansas"},
    {"AS", "American Samoa"},
    {"AZ", "Arizona"},
    {"CA", "California"},
    {"CO", "Colorado"},
    {"CT", "Connecticut"},
    {"CZ", "Canal Zone"},
    {"DC", "D.C."},
    {"DE", "Delaware"},
    {"FL", "Florida"},
    {"FM", "Federated States of Micronesia"},
    {"GA", "Georgia"},
    {"GU", "Guam"},
    {"HI", "Hawaii"},
    {"IA", "Iowa"},
    {"ID", "Idaho"},
    {"IL", "Illinois"},
    {"IN", "Indiana"},
    {"KS", "Kansas"},
    {"KY", "Kentucky"},
    {"LA", "Louisiana"},
    {"MA", "Massachusetts"},
    {"MD", "Maryland"},
    {"ME", "Maine"},
    {"MH", "Marshall Islands"},
    {"MI", "Michigan"},
    {"MN", "Minnesota"},
    {"MO", "Missouri"},
    {"MP", "Northern Mariana Islands"},
    {"MS", "Mississippi"},
    {"MT", "Montana"},
    {"NC", "North Carolina"},
    {"ND", "North Dakota"},
    {"NE", "Nebraska"},
    {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},
    {"NM", "New Mexico"},
    {"NV", "Nevada"},
    {"NY", "New York"},
    {"OH", "Ohio"},
    {"OK", "Oklahoma"},
    {"OR", "Oregon"},
    {"PA", "Pennsylvania"},
    {"PR", "Puerto Rico"},
    {"PW", "Palau"},
    {"RI", "Rhode Island"},
    {"SC", "South Carolina"},
    {"SD", "South Dakota"},
    {"TN", "Tennessee"},
    {"TX", "Texas"},
    {"UT", "Utah"},
    {"VA", "Virginia"},
    {"VI", "Virgin Islands U.S."},
    {"VT", "Vermont"},
    {"WA", "Washington"},
    {"WI", "Wisconsin"},
    {"WV", "West Virginia"},
    {"WY", "Wyoming"},
};
inline constexpr int32_t ENGTPP_USA_STATE_TBLLEN = 63;
static_assert(std::size(ENGTPP_USA_STATE_TBL) == ENGTPP_USA_STATE_TBLLEN);

// Government-style state abbreviations with the row of ENGTPP_USA_STATE_TBL
// they stand for; keys of two words ("N. Dak") match over two tokens.
// Searched case-insensitively, so "Fla" sorts before "FSM".
inline constexpr StrMapRec ENGTPP_USA_STATE_GPO_TBL[] = {
    {"A.S", "6"},     {"Ala", "3"},     {"Ariz", "7"},   {"Ark", "5"},    {"C.Z", "11"},   {"Calif", "8"},
    {"Colo", "9"},    {"Conn", "10"},   {"D.C", "12"},   {"Del", "13"},   {"Fla", "14"},   {"FSM", "15"},
    {"Ga", "16"},     {"Ill", "21"},    {"Ind", "22"},   {"Kan", "23"},   {"Kans", "23"},  {"Ky", "24"},
    {"La", "25"},     {"M.P", "33"},    {"Mass", "26"},  {"Md", "27"},    {"Mich", "30"},  {"Minn", "31"},
    {"Miss", "34"},   {"Mo", "32"},     {"Mont", "35"},  {"N. Dak", "37"}, {"N. Mex", "41"}, {"N.C", "36"},
    {"N.D", "37"},    {"N.H", "39"},    {"N.J", "40"},   {"N.M", "41"},   {"N.Y", "43"},   {"Neb", "38"},
    {"Nebr", "38"},   {"Nev", "42"},    {"Okla", "45"},  {"Ore", "46"},   {"Oreg", "46"},  {"P.R", "48"},
    {"Pa", "47"},     {"R.I", "50"},    {"S. Dak", "52"}, {"S.C", "51"},  {"S.D", "52"},   {"Tenn", "53"},
    {"Tex", "54"},    {"V.I", "57"},    {"Va", "56"},    {"Vt", "58"},    {"W. Va", "61"}, {"W.Va", "61"},
    {"Wash", "59"},   {"Wis", "60"},    {"Wyo", "62"},
};
inline constexpr int32_t ENGTPP_USA_STATE_GPO_TBLLEN = 57;
static_assert(std::size(ENGTPP_USA_STATE_GPO_TBL) == ENGTPP_USA_STATE_GPO_TBLLEN);

// Canadian province and territory codes with their names.
inline constexpr StrMapRec ENGTPP_CAN_STATE_TBL[] = {
    {"AB", "Alberta"},      {"BC", "British Columbia"},      {"MB", "Manitoba"},
    {"NB", "New Brunswick"}, {"NF", "New Foundland"},         {"NS", "Nova Scotia"},
    {"NT", "Northwest Territories"}, {"ON", "Ontario"},       {"PE", "Prince Edward Island"},
    {"PQ", "Quebec"},       {"QC", "Quebec"},                {"SK", "Saskatchewan"},
    {"YT", "Yukon Territory"},
};
inline constexpr int32_t ENGTPP_CAN_STATE_TBLLEN = 13;
static_assert(std::size(ENGTPP_CAN_STATE_TBL) == ENGTPP_CAN_STATE_TBLLEN);

// Full state and province names in small letters; keys of several words
// match over several tokens.
inline constexpr const char* ENGTPP_USA_STATE_FULL_TBL[] = {
    "alabama",        "alaska",        "american samoa",
    "arizona",        "arkansas",      "armed forces europe",
    "armed forces pacific", "armed forces the americas", "california",
    "colorado",       "connecticut",   "delaware",
    "district of columbia", "federated states of micronesia", "florida",
    "georgia",        "guam",          "hawaii",
    "idaho",          "illinois",      "indiana",
    "iowa",           "kansas",        "kentucky",
    "louisiana",      "maine",         "marshall islands",
    "maryland",       "massachusetts", "michigan",
    "minnesota",      "mississippi",   "missouri",
    "montana",        "nebraska",      "nevada",
    "new hampshire",  "new jersey",    "new mexico",
    "new york",       "north carolina", "north dakota",
    "northern mariana islands", "ohio", "oklahoma",
    "oregon",         "pennsylvania",  "puerto rico",
    "rhode island",   "south carolina", "south dakota",
    "tennessee",      "texas",         "utah",
    "vermont",        "virgin islands", "virginia",
    "washington",     "west virginia", "wisconsin",
    "wyoming",
};
inline constexpr int32_t ENGTPP_USA_STATE_FULL_TBLLEN = 61;
static_assert(std::size(ENGTPP_USA_STATE_FULL_TBL) == ENGTPP_USA_STATE_FULL_TBLLEN);

inline constexpr const char* ENGTPP_CAN_STATE_FULL_TBL[] = {
    "alberta",       "british columbia",     "manitoba",          "new brunswick",
    "new foundland", "northwest territories", "nova scotia",      "nunavut territory",
    "ontario",       "prince edward island", "quebec",            "saskatchewan",
    "yukon territory",
};
inline constexpr int32_t ENGTPP_CAN_STATE_FULL_TBLLEN = 13;
static_assert(std::size(ENGTPP_CAN_STATE_FULL_TBL) == ENGTPP_CAN_STATE_FULL_TBLLEN);

}  // namespace qx::eng
