// The unit tables of the measure reader: written unit names, the unit signs
// and abbreviations of the three unit descriptors of the preprocessor's data
// (read exactly, inside measure patterns, or only with a context clue), the
// clue words that decide what a one-letter unit means, and the measure
// patterns. Each searched table is sorted for its search: byte order for the
// case-sensitive ones, zr_strcasecmp order for the others.
#pragma once

#include <cstdint>
#include <iterator>

#include "lang/eng/preprocess/tpp_tables.h"

namespace qx::eng {

// Written unit names, searched in any case and across words ("kilo meter").
inline constexpr MsrMapRec ENGTPP_MSR_FULL_TBL[] = {
    {"acre", "", ""},
    {"angstrom", "", "-s"},
    {"are", "", "-s"},
    {"atmosphere", "", "-s"},
    {"bar", "", "-s"},
    {"barleycorn", "", "-s"},
    {"barrel", "", "-s"},
    {"becquerel", "", "-s"},
    {"british thermal unit", "", "-s"},
    {"bushel", "", "-s"},
    {"byte", "", "-s"},
    {"calorie", "", "-s"},
    {"calories", "", ""},
    {"calory", "calories", ""},
    {"candela", "", "-s"},
    {"carat", "", "-s"},
    {"celsius", "", "-s"},
    {"cent", "", "-s"},
    {"centiliter", "", "-s"},
    {"centilitre", "", "-s"},
    {"centimeter", "", "-s"},
    {"centimetre", "", "-s"},
    {"chain", "", "-s"},
    {"coulomb", "", "-s"},
    {"cubit", "", "-s"},
    {"decameter", "", "-s"},
    {"decametre", "", "-s"},
    {"decibel", "", "-s"},
    {"deciliter", "", "-s"},
    {"decilitre", "", "-s"},
    {"decimeter", "", "-s"},
    {"decimetre", "", "-s"},
    {"degree", "", "-s"},
    {"denier", "", "-s"},
    {"dollar", "", "-s"},
    {"dyne", "", "-s"},
    {"ell", "", "-s"},
    {"em", "", "-s"},
    {"erg", "", "-s"},
    {"euro", "", ""},
    {"fahrenheit", "", "-s"},
    {"fathom", "", "-s"},
    {"feet", "", ""},
    {"foot", "", ""},
    {"furlong", "", "-s"},
    {"gallon", "", "-s"},
    {"giga ampere", "", "-s"},
    {"giga byte", "", "-s"},
    {"giga hertz", "", ""},
    {"giga joule", "", "-s"},
    {"giga pascal", "", "-s"},
    {"giga volt", "", "-s"},
    {"giga watt", "", "-s"},
    {"gigaampere", "", "-s"},
    {"gigabyte", "", "-s"},
    {"gigahertz", "", ""},
    {"gigajoule", "", "-s"},
    {"gigapascal", "", "-s"},
    {"gigavolt", "", "-s"},
    {"gigawatt", "", "-s"},
    {"grain", "", "-s"},
    {"gram", "", "-s"},
    {"gray", "", "-s"},
    {"hectare", "", "-s"},
    {"hecto gram", "", "-s"},
    {"hecto pascal", "", "-s"},
    {"hectogram", "", "-s"},
    {"hectopascal", "", "-s"},
    {"hertz", "", ""},
    {"horse power", "", ""},
    {"hour", "", "-s"},
    {"hundred weight", "", "-s"},
    {"hundredweight", "", "-s"},
    {"inch", "", ""},
    {"inches", "", ""},
    {"joule", "", "-s"},
    {"karat", "", "-s"},
    {"kelvin", "", "-s"},
    {"kilo ampere", "", "-s"},
    {"kilo byte", "", "-s"},
    {"kilo calorie", "", "-s"},
    {"kilo calory", "", "-s"},
    {"kilo gram", "", "-s"},
    {"kilo hertz", "", ""},
    {"kilo liter", "", "-s"},
    {"kilo litre", "", "-s"},
    {"kilo meter", "", "-s"},
    {"kilo metre", "", "-s"},
    {"kilo newton", "", "-s"},
    {"kilo ohm", "", "-s"},
    {"kilo pascal", "", "-s"},
    {"kilo volt", "", "-s"},
    {"kilo watt", "", "-s"},
    {"kiloampere", "", "-s"},
    {"kilobyte", "", "-s"},
    {"kilocalorie", "", "-s"},
    {"kilocalory", "", "-s"},
    {"kilogram", "", "-s"},
    {"kilohertz", "", ""},
    {"kiloliter", "", "-s"},
    {"kilolitre", "", "-s"},
    {"kilometer", "", "-s"},
    {"kilometre", "", "-s"},
    {"kilonewton", "", "-s"},
    {"kiloohm", "", "-s"},
    {"kilopascal", "", "-s"},
    {"kilovolt", "", "-s"},
    {"kilowatt", "", "-s"},
    {"kip", "", "-s"},
    {"knot", "", "-s"},
    {"league", "", "-s"},
    {"light year", "", "-s"},
    {"link", "", "-s"},
    {"liter", "", "-s"},
    {"litre", "", "-s"},
    {"luces", "", ""},
    {"lumen", "", ""},
    {"lumina", "", ""},
    {"lux", "", ""},
    {"mega ampere", "", "-s"},
    {"mega byte", "", "-s"},
    {"mega gram", "", "-s"},
    {"mega hertz", "", ""},
    {"mega joule", "", "-s"},
    {"mega newton", "", "-s"},
    {"mega ohm", "", "-s"},
    {"mega pascal", "", "-s"},
    {"mega volt", "", "-s"},
    {"mega watt", "", "-s"},
    {"megaampere", "", "-s"},
    {"megabyte", "", "-s"},
    {"megagram", "", "-s"},
    {"megahertz", "", ""},
    {"megajoule", "", "-s"},
    {"meganewton", "", "-s"},
    {"megaohm", "", "-s"},
    {"megapascal", "", "-s"},
    {"megavolt", "", "-s"},
    {"megawatt", "", "-s"},
    {"meter", "", "-s"},
    {"metre", "", "-s"},
    {"micro ampere", "", "-s"},
    {"micro farad", "", "-s"},
    {"micro gram", "", "-s"},
    {"micro liter", "", "-s"},
    {"micro litre", "", "-s"},
    {"micro meter", "", "-s"},
    {"micro metre", "", "-s"},
    {"micro second", "", "-s"},
    {"micro volt", "", "-s"},
    {"micro watt", "", "-s"},
    {"microampere", "", "-s"},
    {"microfarad", "", "-s"},
    {"microgram", "", "-s"},
    {"microliter", "", "-s"},
    {"microlitre", "", "-s"},
    {"micrometer", "", "-s"},
    {"micrometre", "", "-s"},
    {"micron", "", "-s"},
    {"microsecond", "", "-s"},
    {"microvolt", "", "-s"},
    {"microwatt", "", "-s"},
    {"mile", "", "-s"},
    {"milli bar", "", "-s"},
    {"milli gram", "", "-s"},
    {"milli liter", "", "-s"},
    {"milli meter", "", "-s"},
    {"milli metre", "", "-s"},
    {"milli second", "", "-s"},
    {"millibar", "", "-s"},
    {"milligram", "", "-s"},
    {"milliliter", "", "-s"},
    {"millilitre", "", "-s"},
    {"millimeter", "", "-s"},
    {"millimetre", "", "-s"},
    {"millisecond", "", "-s"},
    {"minute", "", "-s"},
    {"mole", "", "-s"},
    {"nano ampere", "", "-s"},
    {"nano farad", "", "-s"},
    {"nano meter", "", "-s"},
    {"nano second", "", "-s"},
    {"nano volt", "", "-s"},
    {"nano watt", "", "-s"},
    {"nanoampere", "", "-s"},
    {"nanofarad", "", "-s"},
    {"nanometer", "", "-s"},
    {"nanosecond", "", "-s"},
    {"nanovolt", "", "-s"},
    {"nanowatt", "", "-s"},
    {"newton", "", "-s"},
    {"newton meter", "", "-s"},
    {"newton metre", "", "-s"},
    {"newtonmeter", "", "-s"},
    {"newtonmetre", "", "-s"},
    {"ohm", "", "-s"},
    {"ounce", "", "-s"},
    {"parsec", "", "-s"},
    {"pascal", "", "-s"},
    {"percent", "", ""},
    {"perch", "", "-s"},
    {"permil", "", ""},
    {"pica", "", "-s"},
    {"pico ampere", "", "-s"},
    {"pico farad", "", "-s"},
    {"pico second", "", "-s"},
    {"pico volt", "", "-s"},
    {"pico watt", "", "-s"},
    {"picoampere", "", "-s"},
    {"picofarad", "", "-s"},
    {"picosecond", "", "-s"},
    {"picovolt", "", "-s"},
    {"picowatt", "", "-s"},
    {"pint", "", "-s"},
    {"point", "", "-s"},
    {"pound", "", "-s"},
    {"poundal", "", "-s"},
    {"quart", "", "-s"},
    {"radian", "", "-s"},
    {"rainfall", "", "-s"},
    {"rankine", "", "-s"},
    {"reaumur", "", "-s"},
    {"rod", "", "-s"},
    {"second", "", "-s"},
    {"sievert", "", "-s"},
    {"slug", "", "-s"},
    {"square", "", "-s"},
    {"steradian", "", "-s"},
    {"sthene", "", "-s"},
    {"stone", "", "-s"},
    {"tera byte", "", "-s"},
    {"tera hertz", "", ""},
    {"terabyte", "", "-s"},
    {"terahertz", "", ""},
    {"therm", "", "-s"},
    {"ton", "", "-s"},
    {"tonne", "", "-s"},
    {"volt", "", "-s"},
    {"watt", "", "-s"},
    {"weber", "", "-s"},
    {"yard", "", "-s"},
    {"yen", "", ""},
};
// Rows must stay in zr_strcasecmp order, because a search that halves the range can miss a row
// that is out of place, and nothing here checks the order at build time. A space sorts below every
// letter, so the whole "kilo ampere" to "kilo watt" group comes before "kiloampere". A new
// "decigram" would go between "decibel" and "deciliter", since b < g < l.
inline constexpr int32_t ENGTPP_MSR_FULL_TBLLEN = 242;
// The check catches a row added or removed without the count being updated. Too large a count
// would let a loop bounded by it read past the array, and too small a one would hide the last
// rows. It proves only the number of rows, not their order or spelling.
static_assert(std::size(ENGTPP_MSR_FULL_TBL) == ENGTPP_MSR_FULL_TBLLEN);

// Two-byte unit signs: the CP949 unit symbols, then the degree, prime,
// temperature, angstrom, money, per-mille, percent, ohm and micro signs.
inline constexpr MsrMapRec ENGTPP_MSR_DBL_TBL[] = {
    {"\xA1\xC6", "degree", "-s"},
    {"\xA1\xC7", "foot", "feet"},
    {"\xA1\xC9", "degree celsius", "degrees celsius"},
    {"\xA1\xCA", "angstrom", "-s"},
    {"\xA1\xCB", "cent", "-s"},
    {"\xA1\xCC", "pound", "-s"},
    {"\xA1\xCD", "yen", ""},
    {"\xA2\xB5", "degree fahrenheit", "degrees fahrenheit"},
    {"\xA2\xB6", "permil", ""},
    {"\xA2\xE6", "euro", "-s"},
    {"\xA3\xA4", "dollar", "-s"},
    {"\xA3\xA5", "percent", ""},
    {"\xA5\xD8", "ohm", "-s"},
    {"\xA5\xEC", "micron", "-s"},
    {"\xA7\xA1", "microliter", "-s"},
    {"\xA7\xA2", "milliliter", "-s"},
    {"\xA7\xA3", "deciliter", "-s"},
    {"\xA7\xA4", "liter", "-s"},
    {"\xA7\xA5", "kiloliter", "-s"},
    {"\xA7\xA6", "cubic centimeter", "-s"},
    {"\xA7\xA7", "cubic millimeter", "-s"},
    {"\xA7\xA8", "cubic centimeter", "-s"},
    {"\xA7\xA9", "cubic meter", "-s"},
    {"\xA7\xAA", "cubic kilometer", "-s"},
    {"\xA7\xAB", "femtometer", "-s"},
    {"\xA7\xAC", "nanometer", "-s"},
    {"\xA7\xAD", "micrometer", "-s"},
    {"\xA7\xAE", "millimeter", "-s"},
    {"\xA7\xAF", "centimeter", "-s"},
    {"\xA7\xB0", "kilometer", "-s"},
    {"\xA7\xB1", "square millimeter", "-s"},
    {"\xA7\xB2", "square centimeter", "-s"},
    {"\xA7\xB3", "square meter", "-s"},
    {"\xA7\xB4", "square kilometer", "-s"},
    {"\xA7\xB5", "hectare", "-s"},
    {"\xA7\xB6", "microgram", "-s"},
    {"\xA7\xB7", "milligram", "-s"},
    {"\xA7\xB8", "kilogram", "-s"},
    {"\xA7\xB9", "kiloton", "-s"},
    {"\xA7\xBA", "calorie", "-s"},
    {"\xA7\xBB", "kilocalorie", "-s"},
    {"\xA7\xBC", "decibel", "-s"},
    {"\xA7\xBD", "meter per second", "meters per second"},
    {"\xA7\xBE", "meter per second squared", "meters per second squared"},
    {"\xA7\xBF", "picosecond", "-s"},
    {"\xA7\xC0", "nanosecond", "-s"},
    {"\xA7\xC1", "microsecond", "-s"},
    {"\xA7\xC2", "millisecond", "-s"},
    {"\xA7\xC3", "picovolt", "-s"},
    {"\xA7\xC4", "nanovolt", "-s"},
    {"\xA7\xC5", "microvolt", "-s"},
    {"\xA7\xC6", "millivolt", "-s"},
    {"\xA7\xC7", "kilovolt", "-s"},
    {"\xA7\xC8", "megavolt", "-s"},
    {"\xA7\xC9", "picoampere", "-s"},
    {"\xA7\xCA", "nanoampere", "-s"},
    {"\xA7\xCB", "microampere", "-s"},
    {"\xA7\xCC", "milliampere", "-s"},
    {"\xA7\xCD", "kiloampere", "-s"},
    {"\xA7\xCE", "picowatt", "-s"},
    {"\xA7\xCF", "nanowatt", "-s"},
    {"\xA7\xD0", "microwatt", "-s"},
    {"\xA7\xD1", "milliwatt", "-s"},
    {"\xA7\xD2", "kilowatt", "-s"},
    {"\xA7\xD3", "megawatt", "-s"},
    {"\xA7\xD4", "hertz", ""},
    {"\xA7\xD5", "kilohertz", ""},
    {"\xA7\xD6", "megahertz", ""},
    {"\xA7\xD7", "gigahertz", ""},
    {"\xA7\xD8", "terahertz", ""},
    {"\xA7\xD9", "ohm", "-s"},
    {"\xA7\xDA", "kiloohm", "-s"},
    {"\xA7\xDB", "megaohm", "-s"},
    {"\xA7\xDC", "picofarad", "-s"},
    {"\xA7\xDD", "nanofarad", "-s"},
    {"\xA7\xDE", "microfarad", "-s"},
    {"\xA7\xDF", "mole", "-s"},
    {"\xA7\xE0", "candela", "-s"},
    {"\xA7\xE1", "radian", "-s"},
    {"\xA7\xE2", "radian per second", "radians per second"},
    {"\xA7\xE3", "radian per second squared", "radians per second squared"},
    {"\xA7\xE4", "steradian", "-s"},
    {"\xA7\xE5", "pascal", "-s"},
    {"\xA7\xE6", "kilopascal", "-s"},
    {"\xA7\xE7", "megapascal", "-s"},
    {"\xA7\xE8", "gigapascal", "-s"},
    {"\xA7\xE9", "weber", "-s"},
    {"\xA7\xEA", "lumen", ""},
    {"\xA7\xEB", "lux", ""},
    {"\xA7\xEC", "becquerel", "-s"},
    {"\xA7\xED", "gray", "-s"},
    {"\xA7\xEE", "sievert", "-s"},
    {"\xA7\xEF", "coulomb per kilogram", "coulombs per kilogram"},
};
// The keys are raw CP949 byte pairs, so this table works only on text still in that encoding; the
// same signs in UTF-8 have other bytes. The total can be checked by hand: 14 rows have lead bytes
// A1 to A5, and the codes A7A1 to A7EF follow without a gap, which is 79 more, making 93.
inline constexpr int32_t ENGTPP_MSR_DBL_TBLLEN = 93;
// Every key byte has its high bit set, so the row order holds whether char is signed or unsigned.
// Names need not be unique, only keys: A7A6 and A7A8 both read "cubic centimeter". The plural is
// written out where the noun is not the last word, as in "meters per second", because the "-s"
// form would put the ending on "second".
static_assert(std::size(ENGTPP_MSR_DBL_TBL) == ENGTPP_MSR_DBL_TBLLEN);

// Abbreviations read as units wherever they stand; any case.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_EXACT_CI_TBL[] = {
    {"%", "percent", ""},
    {"btu", "british thermal unit", "-s"},
    {"cc", "cubic centimeter", "-s"},
    {"cgs", "centimeter gram second", ""},
    {"cwt", "hundredweight", "-s"},
    {"dyn", "dyne", "-s"},
    {"fahr", "fahrenheit", ""},
    {"gbps", "gigabit per second", "gigabits per second"},
    {"kbps", "kilobit per second", "kilobits per second"},
    {"kcal", "kilocalorie", "-s"},
    {"kgf", "kilogram force", "kilograms force"},
    {"lbf", "pound force", "pounds force"},
    {"mbar", "millibar", "-s"},
    {"mbps", "megabit per second", "megabits per second"},
    {"mhz", "megahertz", ""},
    {"mph", "mile per hour", "miles per hour"},
    {"msec", "millisecond", "-s"},
    {"msecs", "millisecond", "-s"},
    {"nsec", "nanosecond", "-s"},
    {"pdl", "poundal", "-s"},
    {"pdls", "poundal", "-s"},
    {"rpm", "revolution per minute", "revolutions per minute"},
};
// Plural abbreviations have rows of their own that lead to the singular name: "msec" and "msecs"
// both give "millisecond", and the plural comes from the "-s" field. A name such as "pound force"
// needs its plural in full, "pounds force", since the ending belongs to the first word.
inline constexpr int32_t ENGTPP_MSR_ABBR_EXACT_CI_TBLLEN = 22;
// A key belongs in this table only if no capitalisation of it means something else, because case
// is ignored and no number or clue is asked for. "mhz" can be here, as "MHz", "Mhz" and "mhz" all
// mean megahertz, whereas "mw" could not, since "mW" and "MW" are different units.
static_assert(std::size(ENGTPP_MSR_ABBR_EXACT_CI_TBL) == ENGTPP_MSR_ABBR_EXACT_CI_TBLLEN);

// Abbreviations read as units wherever they stand, exactly as written.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_EXACT_CS_TBL[] = {
    {"Bq", "becquerel", "-s"},     {"Gy", "gray", "-s"},           {"Hz", "hertz", ""},
    {"Nm", "newton meter", "-s"},  {"Sv", "sievert", "-s"},        {"dB", "decibel", "-s"},
    {"gA", "gigaampere", "-s"},    {"gHz", "gigahertz", ""},       {"gPa", "gigapascal", "-s"},
    {"gV", "gigavolt", "-s"},      {"gW", "gigawatt", "-s"},       {"hPa", "hectopascal", "-s"},
    {"kA", "kiloampere", "-s"},    {"kHz", "kilohertz", ""},       {"kN", "kilonewton", "-s"},
    {"kPa", "kilopascal", "-s"},   {"kV", "kilovolt", "-s"},       {"kW", "kilowatt", "-s"},
    {"kWh", "kilowatt hour", "-s"}, {"mA", "milliampere", "-s"},   {"mN", "millinewton", "-s"},
    {"mPa", "millipascal", "-s"},  {"mV", "millivolt", "-s"},      {"mW", "milliwatt", "-s"},
    {"mWh", "milliwatt hour", "-s"}, {"nA", "nanoampere", "-s"},   {"nV", "nanovolt", "-s"},
    {"nW", "nanowatt", "-s"},      {"pA", "picoampere", "-s"},     {"pV", "picovolt", "-s"},
    {"pW", "picowatt", "-s"},      {"tHz", "terahertz", ""},
};
// Byte order puts every capital before every small letter, so "Sv" comes before "dB" and "tHz" is
// last. Sorting these rows without regard to case would move "dB" between "Bq" and "Gy" and break
// a byte-order search.
inline constexpr int32_t ENGTPP_MSR_ABBR_EXACT_CS_TBLLEN = 32;
// Case carries the meaning of these keys. "Nm" is a newton meter here, while "nm" is a nanometer
// in the any-case pattern table, and "kN" is a kilonewton while "kn" is a knot there. A caller
// that ignores case first would find the wrong one of each pair, so the order in which the tables
// are tried matters.
static_assert(std::size(ENGTPP_MSR_ABBR_EXACT_CS_TBL) == ENGTPP_MSR_ABBR_EXACT_CS_TBLLEN);

// Abbreviations read as units after a number; any case.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_PTN_CI_TBL[] = {
    {"ast", "assist", "-s"},       {"atm", "atmosphere", "-s"},   {"bbl", "barrel", "-s"},
    {"bbls", "barrel", "-s"},      {"blk", "block", "-s"},        {"bps", "bit per second", "bits per second"},
    {"bu", "bushel", "-s"},        {"cal", "calorie", "-s"},      {"cl", "centiliter", "-s"},
    {"cm", "centimeter", "-s"},    {"ct", "carat", "-s"},         {"dam", "decameter", "-s"},
    {"dl", "deciliter", "-s"},     {"dm", "decimeter", "-s"},     {"dz", "dozen", "-s"},
    {"fah", "fahrenheit", ""},     {"fm", "fathom", "-s"},        {"fps", "frame per second", "frames per second"},
    {"ft", "foot", "feet"},
    {"fur", "furlong", "-s"},      {"gal", "gallon", "-s"},       {"gb", "gigabyte", "-s"},
    {"ghz", "gigahertz", ""},      {"gj", "gigajoule", "-s"},     {"gl", "gallon", "-s"},
    {"gm", "gram", "-s"},          {"gr", "grain", "-s"},         {"h.p", "horse power", ""},
    {"ha", "hectare", "-s"},       {"hg", "hectogram", "-s"},     {"hp", "horse power", ""},
    {"hr", "hour", "-s"},          {"hrs", "hour", "-s"},         {"hz", "hertz", ""},
    {"in", "inch", "-es"},         {"kb", "kilobyte", "-s"},      {"kg", "kilogram", "-s"},
    {"kgm", "kilogram meter", "-s"}, {"khz", "kilohertz", ""},    {"kj", "kilojoule", "-s"},
    {"kl", "kiloliter", "-s"},     {"km", "kilometer", "-s"},     {"kn", "knot", "-s"},
    {"kt", "knot", "-s"},
    {"lb", "pound", "-s"},         {"lbs", "pound", "-s"},        {"lit", "liter", "-s"},
    {"lm", "lumen", ""},           {"lx", "lux", ""},             {"mb", "megabyte", "-s"},
    {"mcg", "microgram", "-s"},    {"meq", "milliequivalent", "-s"},
    {"mg", "milligram", "-s"},     {"mi", "mile", "-s"},          {"min", "minute", "-s"},
    {"mins", "minute", "-s"},      {"mj", "megajoule", "-s"},     {"ml", "milliliter", "-s"},
    {"mm", "millimeter", "-s"},    {"mmhg", "millimeter of mercury", "millimeters of mercury"},
    {"mmol", "millimole", "-s"},   {"mo", "month", "-s"},         {"mol", "mole", "-s"},         {"mpg", "mile per gallon", "miles per gallon"},
    {"ms", "millisecond", "-s"},
    {"mu", "micron", "-s"},        {"nf", "nanofarad", "-s"},     {"ng", "nanogram", "-s"},
    {"nm", "nanometer", "-s"},     {"nmol", "nanomole", "-s"},
    {"ns", "nanosecond", "-s"},    {"oz", "ounce", "-s"},         {"ozs", "ounce", "-s"},
    {"pas", "pascal", "-s"},       {"pf", "picofarad", "-s"},     {"pg", "picogram", "-s"},
    {"ps", "picosecond", "-s"},
    {"psec", "picosecond", "-s"},  {"psecs", "picosecond", "-s"}, {"psi", "pound per square inch", "pounds per square inch"},
    {"pt", "pint", "-s"},
    {"qt", "quart", "-s"},         {"rad", "radian", "-s"},       {"reb", "rebound", "-s"},
    {"sec", "second", "-s"},       {"secs", "second", "-s"},      {"sr", "steradian", "-s"},
    {"st", "stone", ""},           {"stl", "steal", "-s"},
    {"tb", "terabyte", "-s"},      {"tbsp", "tablespoon", "-s"},  {"tbsps", "tablespoon", "-s"},
    {"tsp", "teaspoon", "-s"},     {"tsps", "teaspoon", "-s"},    {"ug", "microgram", "-s"},
    {"umol", "micromole", "-s"},   {"wk", "week", "-s"},          {"wks", "week", "-s"},
    {"wkt", "wicket", "-s"},       {"wkts", "wicket", "-s"},
    {"yd", "yard", "-s"},
    {"yds", "yard", "-s"},         {"yr", "year", "-s"},          {"yrs", "year", "-s"},
};
// The dot in "h.p" sorts below the letters, which is why that row stands before "ha". Some keys
// are prefixes of others, such as "mi", "min" and "mins" or "mm" and "mmhg", so a lookup has to
// compare the whole abbreviation and not just its first letters. The shorter key sorts first.
inline constexpr int32_t ENGTPP_MSR_ABBR_PTN_CI_TBLLEN = 104;
// Irregular plurals are handled by the third field: "in" takes "-es" to give "inches", and "ft"
// replaces the whole word with "feet". Not every row is a physical unit; "ast", "blk", "reb",
// "stl" and "wkt" are things counted in sports scores, so "12 reb" can be read as rebounds.
static_assert(std::size(ENGTPP_MSR_ABBR_PTN_CI_TBL) == ENGTPP_MSR_ABBR_PTN_CI_TBLLEN);

// Abbreviations read as units after a number, exactly as written.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_PTN_CS_TBL[] = {
    {"GH", "gigahertz", ""}, {"Gh", "gigahertz", ""}, {"Mg", "megagram", "-s"},
    {"Pa", "pascal", "-s"},  {"RK", "rankine", ""},   {"mAh", "milliamp hour", "-s"},
};
// "Mg" and "mg" show why case has to count here: "Mg" is a megagram, a million grams, and the
// any-case table's "mg" is a thousandth of a gram, so mixing them up is an error of a thousand
// million times. "Pa" likewise differs from the exact table's "pA", a picoampere.
inline constexpr int32_t ENGTPP_MSR_ABBR_PTN_CS_TBLLEN = 6;
// As matching is by exact bytes, each accepted spelling needs its own row: "GH" and "Gh" are
// separate keys with the same name, with "GH" first because H sorts below h. "mAh" comes last,
// after all the keys that begin with a capital.
static_assert(std::size(ENGTPP_MSR_ABBR_PTN_CS_TBL) == ENGTPP_MSR_ABBR_PTN_CS_TBLLEN);

// Abbreviations that are also letters or words, read as units only with a
// clue; any case.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_CTX_CI_TBL[] = {
    {"a", "are", "-s"},      {"acs", "acre", "-s"},  {"c", "cup", "-s"},     {"cd", "candela", "-s"},
    {"f", "foot", "feet"},   {"fl", "fluid", ""},    {"g", "gram", "-s"},    {"h", "hour", "-s"},
    {"j", "joule", "-s"},    {"k", "kelvin", ""},    {"l", "liter", "-s"},   {"m", "meter", "-s"},
    {"r", "rankine", ""},    {"s", "second", "-s"},  {"st", "stone", "-s"},  {"t", "ton", "-s"},
    {"w", "watt", "-s"},
};
// These rows are kept apart from the pattern table because a number alone is too weak a sign for
// them: "a", "s" or "t" after a number is often an ordinary letter or the start of something else.
// Moving a row to a table that needs no clue would turn such letters into units.
inline constexpr int32_t ENGTPP_MSR_ABBR_CTX_CI_TBLLEN = 17;
// "st" is in the any-case pattern table as well, with a different plural field; the "-s" there is
// here gives "stones". A change to how "st" is read therefore has to look at both rows.
static_assert(std::size(ENGTPP_MSR_ABBR_CTX_CI_TBL) == ENGTPP_MSR_ABBR_CTX_CI_TBLLEN);

// The same, exactly as written.
inline constexpr MsrMapRec ENGTPP_MSR_ABBR_CTX_CS_TBL[] = {
    {"A", "ampere", "-s"},  {"B", "byte", "-s"},    {"F", "farad", "-s"},       {"K", "kelvin", ""},
    {"N", "newton", "-s"},  {"Ra", "rankine", ""},  {"Re", "reaumur", ""},      {"V", "volt", "-s"},
    {"Wb", "weber", "-s"},  {"Wh", "watt hour", "-s"}, {"Ws", "watt second", "-s"},
};
// Some letters name another unit here than in the any-case table above: "A" is an ampere and "a"
// an are, "F" a farad and "f" a foot. A capital matches both tables, so the exact one has to win
// where the two disagree. For "K" and "k" the choice does not matter, since both give kelvin.
inline constexpr int32_t ENGTPP_MSR_ABBR_CTX_CS_TBLLEN = 11;
// "Wh" needs a clue although "kWh" and "mWh" are in the exact table and need none. The three keys
// beginning with W are ordered by their second byte: b, h, s.
static_assert(std::size(ENGTPP_MSR_ABBR_CTX_CS_TBL) == ENGTPP_MSR_ABBR_CTX_CS_TBLLEN);

// Clue words of the kinds of measure; any case, phrases of several words.
// Words of electric devices around a lone "W": watts ("a 60W bulb", "a 20W
// charger").
inline constexpr const char* ENGTPP_CLUE_ELECTRIC_POWER_TBL[] = {
    "adapter", "amp", "amplifier", "bulb", "bulbs", "charger", "chargers", "charging", "heater", "lamp",
    "laser", "microwave", "motor", "output", "panel", "panels", "power", "solar", "speaker", "speakers",
};
// Inflected forms are separate entries, as "charger", "chargers" and "charging" show; a plural
// that is not listed is not covered by its singular under a whole-word match. "charging" follows
// "chargers" because i sorts after e.
inline constexpr int32_t ENGTPP_CLUE_ELECTRIC_POWER_TBLLEN = 20;
static_assert(std::size(ENGTPP_CLUE_ELECTRIC_POWER_TBL) == ENGTPP_CLUE_ELECTRIC_POWER_TBLLEN);
// Words of distance and size around a lone "m" or "in": meters ("8,849 m
// high", "the 100 m in 9.58 seconds", "200 m freestyle"), inches after feet
// ("5ft 6in").
inline constexpr const char* ENGTPP_CLUE_LENGTH_TBL[] = {
    "above", "across", "altitude", "apart", "away", "backstroke", "below", "breaststroke", "butterfly", "dash",
    "deep", "depth", "diameter", "distance", "elevation", "far", "feet", "foot", "freestyle", "ft", "height", "high",
    "hurdle", "hurdles", "length", "long", "measure", "measures", "medley", "race", "radius", "ran", "relay", "run",
    "runs", "sprint", "steeplechase", "swim", "tall", "thick", "wide", "width",
};
// "ft", "feet" and "foot" are units themselves and also serve as clues, which is how the "ft" in
// "5ft 6in" can show that "in" means inches and is not the preposition. Adding a word here affects
// both "m" and "in", so it should be a sign of length for either.
inline constexpr int32_t ENGTPP_CLUE_LENGTH_TBLLEN = 42;
static_assert(std::size(ENGTPP_CLUE_LENGTH_TBL) == ENGTPP_CLUE_LENGTH_TBLLEN);
// Verbs of a distance jumped, thrown or swum around a lone "m" only ("swam
// 50m", "threw 85m"); before "in" they are no clue ("threw a 180 in the
// final").
inline constexpr const char* ENGTPP_CLUE_DISTANCE_VERB_TBL[] = {"jump", "jumped", "swam", "threw", "throw"};
// The split between the two lists follows the form of the verb as well as its sense: "swim" is in
// the length list, while "swam" is here and so counts for "m" only. Merging the lists would let
// "threw" turn the "in" of "threw a 180 in the final" into inches.
inline constexpr int32_t ENGTPP_CLUE_DISTANCE_VERB_TBLLEN = 5;
static_assert(std::size(ENGTPP_CLUE_DISTANCE_VERB_TBL) == ENGTPP_CLUE_DISTANCE_VERB_TBLLEN);
// This list is separate from the electric one, though both contain "power". It has the
// abbreviations "kg" and "lb", whereas the weight list spells out "kilogram" and "gram", so
// neither list can stand in for the other.
inline constexpr const char* ENGTPP_CLUE_POWER_TBL[] = {"kg", "lb", "power", "powers"};
inline constexpr int32_t ENGTPP_CLUE_POWER_TBLLEN = 4;
// With so few entries the count is easy to forget when one is added; the build then stops here
// instead of leaving the new last word outside the counted range.
static_assert(std::size(ENGTPP_CLUE_POWER_TBL) == ENGTPP_CLUE_POWER_TBLLEN);
// Entries may be phrases, so a match can span more than one token: "degrees celsius" is two words
// and one entry. "degree celsius" sorts before "degrees" because its seventh character is a space,
// which is below s.
inline constexpr const char* ENGTPP_CLUE_TEMPERATURE_TBL[] = {
    "degree", "degree celsius", "degrees", "degrees celsius", "temperature", "temperatures",
    "\xA1\xC6", "\xA1\xC6 C", "\xA1\xC6 F",
};
// The space in "\xA1\xC6 C" also ends the hex escape. Written without it, the C would be taken as
// a further hex digit, making a value too large for a char. These bytes are the CP949 degree sign,
// the same key that reads "degree" in the two-byte table.
inline constexpr int32_t ENGTPP_CLUE_TEMPERATURE_TBLLEN = 9;
// The degree-sign entries come last because A1 is above every ASCII letter when bytes are compared
// as unsigned. A comparison using signed chars would expect them at the front, so the order of
// this list depends on how zr_strcasecmp treats bytes above 7F.
static_assert(std::size(ENGTPP_CLUE_TEMPERATURE_TBL) == ENGTPP_CLUE_TEMPERATURE_TBLLEN);
// Words of electric supply around a lone "V": volts ("a 9V battery").
inline constexpr const char* ENGTPP_CLUE_VOLTAGE_TBL[] = {
    "AC", "adapter", "adaptor", "batteries", "battery", "bulb", "cell", "charger", "circuit", "current", "DC",
    "input", "lamp", "LED", "mains", "motor", "outlet", "output", "plug", "power", "socket", "supply", "USB",
    "voltage",
};
// The capitals are only for display, since case is ignored: "AC" sorts as "ac" before "adapter",
// and "LED" as "led" after "lamp". Re-sorting the list by bytes would gather "AC", "DC", "LED" and
// "USB" at the front and spoil the order the search needs.
inline constexpr int32_t ENGTPP_CLUE_VOLTAGE_TBLLEN = 24;
// Both "adapter" and "adaptor" are listed because spellings are matched as written, with no
// folding of variants. The electric power list has only "adapter".
static_assert(std::size(ENGTPP_CLUE_VOLTAGE_TBL) == ENGTPP_CLUE_VOLTAGE_TBLLEN);
// Words of wiring around a lone "A": amps ("a 13 A fuse").
inline constexpr const char* ENGTPP_CLUE_CURRENT_TBL[] = {
    "breaker", "cable", "charger", "circuit", "current", "fuse", "fuses", "MCB", "plug", "RCD", "socket", "supply",
    "wire", "wiring",
};
// Six of these words, "charger", "circuit", "current", "plug", "socket" and "supply", are in the
// voltage list too. The word alone therefore cannot tell amperes from volts: the letter after the
// number has to choose the list first, so that "13 A socket" and "230 V socket" come out
// differently.
inline constexpr int32_t ENGTPP_CLUE_CURRENT_TBLLEN = 14;
static_assert(std::size(ENGTPP_CLUE_CURRENT_TBL) == ENGTPP_CLUE_CURRENT_TBLLEN);
// Words of liquids and their vessels around a lone "L": liters ("the bottle
// holds 1.5 L", "a 2L engine").
inline constexpr const char* ENGTPP_CLUE_VOLUME_TBL[] = {
    "bottle", "bottles", "bucket", "capacity", "carton", "container", "drink", "engine", "fuel", "gas", "hold",
    "holds", "jug", "juice", "milk", "oil", "petrol", "tank", "volume", "water",
};
// General words such as "hold", "gas" and "engine" are usable only because they back up a number
// followed by a lone letter; on their own they say nothing about liters. "jug" comes before
// "juice" since g sorts before i.
inline constexpr int32_t ENGTPP_CLUE_VOLUME_TBLLEN = 20;
static_assert(std::size(ENGTPP_CLUE_VOLUME_TBL) == ENGTPP_CLUE_VOLUME_TBLLEN);
// Full unit names act as clues here, so a weight written out nearby can support a short form,
// alongside the plain words "weight" and "weights". Singular and plural are both listed because
// each is matched as a whole word.
inline constexpr const char* ENGTPP_CLUE_WEIGHT_TBL[] = {"gram", "grams", "kilogram", "kilograms", "weight",
                                                         "weights"};
// The count covers the entries on both lines of the initialiser, four words and then "weight" and
// "weights" making six.
inline constexpr int32_t ENGTPP_CLUE_WEIGHT_TBLLEN = 6;
static_assert(std::size(ENGTPP_CLUE_WEIGHT_TBL) == ENGTPP_CLUE_WEIGHT_TBLLEN);

// Unit patterns: A a unit, O a multiplication or division sign, / a slash,
// $ an amount of money just before.
inline constexpr const char* ENGTPP_MEASURE_PTN_TBL[] = {"$/A", "A", "AA", "A/A", "AOA", "AOA/A"};
// Each character is one element, so the patterns are one to five elements long. "5 km" gives "A",
// "60 km/h" gives "A/A" and "$5/lb" gives "$/A". In "10 kg x 3 m/s" the units and signs are kg, x,
// m, slash and s, which gives "AOA/A"; the numbers have no symbol of their own.
inline constexpr int32_t ENGTPP_MEASURE_PTN_TBLLEN = 6;
// Unlike the word tables, this one is not in byte order: a slash sorts below A, so "A/A" would
// have to come before "AA". It suits a scan from first to last, and must be re-sorted before any
// search that relies on order is used on it. A longer pattern also raises the greatest number of
// elements above five.
static_assert(std::size(ENGTPP_MEASURE_PTN_TBL) == ENGTPP_MEASURE_PTN_TBLLEN);

}  // namespace qx::eng
