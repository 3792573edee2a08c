/*
 * Holds the fixed word lists for reading amounts of money in French: currency signs, ISO codes,
 * currency names, country short names, and magnitude words and letters. Two constexpr builders
 * pack the code and name rows and hide a feminine mark in the last byte of a text field, behind
 * the terminator. The accessors at the end read such marks back, so the packing and the reading
 * must change together. Texts are single-byte, with é as 0xE9, and input compared with them has to
 * use the same bytes. Each table has a separate, hand-kept length.
 */
#include "lang/cfr/preprocess/currency_tables.h"

#include <cstddef>

namespace qx::cfr {

namespace {

// A code row: the gender mark is kept in the last byte of the country field.
constexpr CurMapRec CurrencyRow(const char* code, const char* unit, const char* plural, const char* country,
                                char gender) {
  // The braces zero every byte. The copy loops below write no terminator, so the zeros left behind
  // each text are what ends it. Without them the fields would hold no proper strings.
  CurMapRec row{};
  // The text is tested before the capacity, and one byte is held back for the terminator. A
  // three-letter code therefore needs a field of at least four bytes; anything longer is cut
  // without an error.
  for (size_t i = 0; code[i] != '\0' && i + 1 < sizeof(row.code); ++i) row.code[i] = code[i];
  // The singular noun, which is also the base for a "-s" plural. The longest units in the table,
  // "boliviano" and "lilangeni", have nine letters and need ten bytes.
  for (size_t i = 0; unit[i] != '\0' && i + 1 < sizeof(row.unit); ++i) row.unit[i] = unit[i];
  // This keeps the plural rule, not always a finished word: AED stores "-s", BRL stores the whole
  // word "réaux", and AFN stores nothing because its name does not change. No mark shares this
  // field, so one spare byte is enough here, unlike the plural in CurrencyNameRow.
  for (size_t i = 0; plural[i] != '\0' && i + 1 < sizeof(row.plural); ++i) row.plural[i] = plural[i];
  // Two bytes stay for the terminator and the mark.
  for (size_t i = 0; country[i] != '\0' && i + 2 < sizeof(row.country); ++i) row.country[i] = country[i];
  // Only 'F' is recorded; any other argument leaves zero and later reads as masculine. The country
  // loop stops two bytes short, so a zero stands before this mark even when the text is cut, and
  // string functions never run into the 'F'. The longest country text, "antilles néerlandaises",
  // has 22 characters and needs 24 bytes to be kept whole.
  row.country[sizeof(row.country) - 1] = gender == 'F' ? 'F' : '\0';
  return row;
}

// A name row: the gender mark is kept in the last byte of the plural field.
constexpr CurNameRec CurrencyNameRow(const char* name, const char* plural, char gender) {
  // Starting from zeros also settles the empty plural: for "lek" the second loop copies nothing
  // and the field reads as an empty string, which means that the name stays as it is.
  CurNameRec row{};
  // The longest name, "nouveau sol", takes 11 characters and a terminator, so the field must have
  // 12 bytes. A longer name would be shortened silently and no longer equal the word in the
  // sentence.
  for (size_t i = 0; name[i] != '\0' && i + 1 < sizeof(row.name); ++i) row.name[i] = name[i];
  // The limit is two bytes below the field size because the last byte belongs to the gender. The
  // longest plural, "emalangeni", has ten letters and so needs 12 bytes. With a limit of one byte,
  // a text filling the field would lose its terminator to the mark.
  for (size_t i = 0; plural[i] != '\0' && i + 2 < sizeof(row.plural); ++i) row.plural[i] = plural[i];
  // This record has no country field, so the mark goes behind the plural. CurrencyNameGender reads
  // exactly this byte; moving the mark means changing both.
  row.plural[sizeof(row.plural) - 1] = gender == 'F' ? 'F' : '\0';
  return row;
}

}  // namespace

// Keys are single bytes of Windows-1252, where 0x80 is the euro sign and 0x83 the florin sign; in
// Latin-1 those two values are control codes. The rows ascend by unsigned value, from '$' (0x24)
// to 0xA5. Where char is signed, the bytes from 0x80 up turn negative, so compare them as
// unsigned. "livre" is the one feminine noun here.
const CharMapRec CFRTPP_CURRENCY_SYMBOL_TBL[] = {
    SignRow('$', "dollar", "-s", 'M'),   SignRow(0x80, "euro", "-s", 'M'), SignRow(0x83, "florin", "-s", 'M'),
    SignRow(0xA2, "cent", "-s", 'M'),    SignRow(0xA3, "livre", "-s", 'F'), SignRow(0xA5, "yen", "-s", 'M'),
};
// Must equal the number of rows above. Nothing ties the two together: too small a value hides the
// last rows from code that relies on it, too large a value lets that code read past the array.
const int32_t CFRTPP_CURRENCY_SYMBOL_TBLLEN = 6;

// Several keys begin with another key: "BDS" starts with both "B" and "BD", so a match has to
// cover the whole key. Some countries have more than one key, as with "CA" and "CAN". Rows are in
// byte order. A literal is split after a hex escape when the next letter is itself a hex digit:
// "\xE9""en" gives é, e, n, while "\xE9en" would take the e into the escape.
const StrMapRec CFRTPP_CURRENCY_SHORTNAME_TBL[] = {
    {"A", "australien", 0},       {"AU", "australien", 0},       {"B", "brun\xE9ien", 0},
    {"BD", "bermudien", 0},       {"BDS", "barbadien", 0},       {"BS", "baham\xE9""en", 0},
    {"BZ", "b\xE9lizien", 0},     {"CA", "canadien", 0},         {"CAN", "canadien", 0},
    {"EC", "est-carib\xE9""en", 0}, {"FJ", "fidjien", 0},         {"HK", "hongkongais", 0},
    {"J", "jama\xEF""cain", 0},    {"JA", "jama\xEF""cain", 0},   {"NT", "taiwanais", 0},
    {"NZ", "n\xE9o-z\xE9landais", 0}, {"S", "singapourien", 0},   {"SI", "\xEEles salomon", 0},
    {"TT", "trinidadien", 0},     {"TW", "ta\xEFwanais", 0},     {"US", "am\xE9ricain", 0},
    {"Z", "zimbabw\xE9""en", 0},
};
// Counts keys, not countries: "A" and "AU" are two of the 22.
const int32_t CFRTPP_CURRENCY_SHORTNAME_TBLLEN = 22;

// Rows ascend by code and no code occurs twice; put a new one in its place, since a binary search
// could miss a row out of order. The country text may be an adjective ("canadien"), a country
// ("japon") or the rest of a fixed name, as in "droit" with "de tirage spécial" for XDR. EUR
// leaves it empty. Adjectives are written in the gender of their noun, as in "couronne" with
// "danoise".
const CurMapRec CFRTPP_CURRENCY_NAME_TBL[] = {
    CurrencyRow("AED", "dirham", "-s", "\xE9mirats arabes unis", 'M'),
    CurrencyRow("AFN", "afghani", "", "afghanistan", 'M'),
    CurrencyRow("ALL", "lek", "", "albanie", 'M'),
    CurrencyRow("AMD", "dram", "-s", "arm\xE9nie", 'M'),
    CurrencyRow("ANG", "florin", "-s", "antilles n\xE9""erlandaises", 'M'),
    CurrencyRow("AOA", "kwanza", "-s", "angola", 'M'),
    CurrencyRow("ARS", "peso", "-s", "argentin", 'M'),
    CurrencyRow("AUD", "dollar", "-s", "australien", 'M'),
    CurrencyRow("AWG", "florin", "-s", "aruba", 'M'),
    CurrencyRow("AZN", "manat", "-s", "azerba\xEF""djan", 'M'),
    CurrencyRow("BAM", "mark", "-s", "convertible", 'M'),
    CurrencyRow("BBD", "dollar", "-s", "barbadien", 'M'),
    CurrencyRow("BDT", "taka", "-s", "bangladesh", 'M'),
    CurrencyRow("BGN", "lev", "leva", "bulgarie", 'M'),
    CurrencyRow("BHD", "dinar", "-s", "bahre\xEFn", 'M'),
    CurrencyRow("BIF", "franc", "-s", "burundi", 'M'),
    CurrencyRow("BMD", "dollar", "-s", "bermudien", 'M'),
    CurrencyRow("BND", "dollar", "-s", "brun\xE9ien", 'M'),
    CurrencyRow("BOB", "boliviano", "-s", "bolivie", 'M'),
    CurrencyRow("BRL", "r\xE9""al", "r\xE9""aux", "br\xE9sil", 'M'),
    CurrencyRow("BSD", "dollar", "-s", "baham\xE9""en", 'M'),
    CurrencyRow("BTN", "ngultrum", "-s", "bhoutan", 'M'),
    CurrencyRow("BWP", "pula", "-s", "botswana", 'M'),
    CurrencyRow("BYR", "rouble", "-s", "bi\xE9lorusse", 'M'),
    CurrencyRow("BZD", "dollar", "-s", "b\xE9lizien", 'M'),
    CurrencyRow("CAD", "dollar", "-s", "canadien", 'M'),
    CurrencyRow("CDF", "franc", "-s", "congolais", 'M'),
    CurrencyRow("CHF", "franc", "-s", "suisse", 'M'),
    CurrencyRow("CLP", "peso", "-s", "chilien", 'M'),
    CurrencyRow("CNY", "yuan", "-s", "chine", 'M'),
    CurrencyRow("COP", "peso", "-s", "colombien", 'M'),
    CurrencyRow("CRC", "colon", "-s", "costa rica", 'M'),
    CurrencyRow("CUP", "peso", "-s", "cubain", 'M'),
    CurrencyRow("CVE", "escudo", "-s", "cap-vert", 'M'),
    CurrencyRow("CZK", "couronne", "-s", "tch\xE8que", 'F'),
    CurrencyRow("DJF", "franc", "-s", "djibouti", 'M'),
    CurrencyRow("DKK", "couronne", "-s", "danoise", 'F'),
    CurrencyRow("DOP", "peso", "-s", "dominicain", 'M'),
    CurrencyRow("DZD", "dinar", "-s", "alg\xE9rien", 'M'),
    CurrencyRow("EEK", "couronne", "-s", "estonienne", 'F'),
    CurrencyRow("EGP", "livre", "-s", "\xE9gyptienne", 'F'),
    CurrencyRow("ERN", "nakfa", "-s", "\xE9rythr\xE9""e", 'M'),
    CurrencyRow("ETB", "birr", "-s", "\xE9thiopie", 'M'),
    CurrencyRow("EUR", "euro", "-s", "", 'M'),
    CurrencyRow("FJD", "dollar", "-s", "fidjien", 'M'),
    CurrencyRow("FKP", "livre", "-s", "\xEEles malouines", 'F'),
    CurrencyRow("GBP", "livre", "-s", "sterling", 'F'),
    CurrencyRow("GEL", "lari", "-s", "g\xE9orgie", 'M'),
    CurrencyRow("GHS", "c\xE9""di", "-s", "ghana", 'M'),
    CurrencyRow("GIP", "livre", "-s", "gibraltar", 'F'),
    CurrencyRow("GMD", "dalasi", "-s", "gambie", 'M'),
    CurrencyRow("GNF", "franc", "-s", "guin\xE9""en", 'M'),
    CurrencyRow("GTQ", "quetzal", "-s", "guatemala", 'M'),
    CurrencyRow("GYD", "dollar", "-s", "guyanien", 'M'),
    CurrencyRow("HKD", "dollar", "-s", "hongkongais", 'M'),
    CurrencyRow("HNL", "lempira", "-s", "honduras", 'M'),
    CurrencyRow("HRK", "kuna", "-s", "croatie", 'M'),
    CurrencyRow("HTG", "gourde", "-s", "ha\xEFti", 'F'),
    CurrencyRow("HUF", "forint", "-s", "hongrie", 'M'),
    CurrencyRow("IDR", "roupie", "-s", "indon\xE9sienne", 'F'),
    CurrencyRow("ILS", "shekel", "-s", "isra\xEBl", 'M'),
    CurrencyRow("INR", "roupie", "-s", "indienne", 'F'),
    CurrencyRow("IQD", "dinar", "-s", "irakien", 'M'),
    CurrencyRow("IRR", "rial", "-s", "iranien", 'M'),
    CurrencyRow("ISK", "couronne", "-s", "islandaise", 'F'),
    CurrencyRow("JMD", "dollar", "-s", "jama\xEF""cain", 'M'),
    CurrencyRow("JOD", "dinar", "-s", "jordanien", 'M'),
    CurrencyRow("JPY", "yen", "-s", "japon", 'M'),
    CurrencyRow("KES", "shilling", "-s", "k\xE9nyan", 'M'),
    CurrencyRow("KGS", "som", "-s", "kirghizistan", 'M'),
    CurrencyRow("KHR", "riel", "-s", "cambodge", 'M'),
    CurrencyRow("KMF", "franc", "-s", "comorien", 'M'),
    CurrencyRow("KPW", "won", "-s", "nord-cor\xE9""en", 'M'),
    CurrencyRow("KRW", "won", "-s", "sud-cor\xE9""en", 'M'),
    CurrencyRow("KWD", "dinar", "-s", "kowe\xEFtien", 'M'),
    CurrencyRow("KYD", "dollar", "-s", "\xEEles ca\xEFmans", 'M'),
    CurrencyRow("KZT", "tengue", "-s", "kazakhstan", 'M'),
    CurrencyRow("LAK", "kip", "-s", "laos", 'M'),
    CurrencyRow("LBP", "livre", "-s", "libanaise", 'F'),
    CurrencyRow("LKR", "roupie", "-s", "sri lanka", 'F'),
    CurrencyRow("LRD", "dollar", "-s", "lib\xE9rien", 'M'),
    CurrencyRow("LSL", "loti", "maloti", "lesotho", 'M'),
    CurrencyRow("LTL", "litas", "", "lituanie", 'F'),
    CurrencyRow("LVL", "lats", "", "lettonie", 'M'),
    CurrencyRow("LYD", "dinar", "-s", "libyen", 'M'),
    CurrencyRow("MAD", "dirham", "-s", "marocain", 'M'),
    CurrencyRow("MDL", "leu", "lei", "moldavie", 'M'),
    CurrencyRow("MGA", "ariary", "-s", "madagascar", 'M'),
    CurrencyRow("MKD", "denar", "-s", "mac\xE9""doine", 'M'),
    CurrencyRow("MMK", "kyat", "-s", "myanmar", 'M'),
    CurrencyRow("MNT", "tugrik", "-s", "mongolie", 'M'),
    CurrencyRow("MOP", "pataca", "-s", "macao", 'M'),
    CurrencyRow("MRO", "ouguiya", "-s", "mauritanie", 'M'),
    CurrencyRow("MTL", "lire", "-s", "maltaise", 'F'),
    CurrencyRow("MUR", "roupie", "-s", "mauricienne", 'F'),
    CurrencyRow("MVR", "rufiyaa", "", "maldives", 'M'),
    CurrencyRow("MWK", "kwacha", "-s", "malawi", 'M'),
    CurrencyRow("MXN", "peso", "-s", "mexicain", 'M'),
    CurrencyRow("MYR", "ringgit", "-s", "malaisie", 'M'),
    CurrencyRow("MZM", "metical", "-s", "mozambique", 'M'),
    CurrencyRow("NAD", "dollar", "-s", "namibien", 'M'),
    CurrencyRow("NGN", "naira", "-s", "nigeria", 'M'),
    CurrencyRow("NIO", "cordoba", "-s", "nicaragua", 'M'),
    CurrencyRow("NOK", "couronne", "-s", "norv\xE9gienne", 'F'),
    CurrencyRow("NPR", "roupie", "-s", "n\xE9palaise", 'F'),
    CurrencyRow("NZD", "dollar", "-s", "n\xE9o-z\xE9landais", 'M'),
    CurrencyRow("OMR", "rial", "-s", "omanais", 'M'),
    CurrencyRow("PAB", "balboa", "-s", "panama", 'F'),
    CurrencyRow("PEN", "sol", "-s", "p\xE9ruvien", 'M'),
    CurrencyRow("PGK", "kina", "-s", "papouasie", 'M'),
    CurrencyRow("PHP", "peso", "-s", "philippin", 'M'),
    CurrencyRow("PKR", "roupie", "-s", "pakistanaise", 'F'),
    CurrencyRow("PLN", "zloty", "-s", "pologne", 'M'),
    CurrencyRow("PYG", "guarani", "-s", "paraguay", 'M'),
    CurrencyRow("QAR", "riyal", "-s", "qatar", 'M'),
    CurrencyRow("RON", "leu", "lei", "roumanie", 'M'),
    CurrencyRow("RSD", "dinar", "-s", "serbe", 'M'),
    CurrencyRow("RUB", "rouble", "-s", "russe", 'M'),
    CurrencyRow("RWF", "franc", "-s", "rwandais", 'M'),
    CurrencyRow("SAR", "riyal", "-s", "saoudien", 'M'),
    CurrencyRow("SBD", "dollar", "-s", "\xEEles salomon", 'M'),
    CurrencyRow("SCR", "roupie", "-s", "seychelles", 'F'),
    CurrencyRow("SDG", "livre", "-s", "soudanaise", 'F'),
    CurrencyRow("SEK", "couronne", "-s", "su\xE9""doise", 'F'),
    CurrencyRow("SGD", "dollar", "-s", "singapourien", 'M'),
    CurrencyRow("SHP", "livre", "-s", "sainte-h\xE9l\xE8ne", 'F'),
    CurrencyRow("SIT", "tolar", "-s", "slov\xE9nie", 'M'),
    CurrencyRow("SKK", "couronne", "-s", "slovaque", 'F'),
    CurrencyRow("SLL", "leone", "-s", "sierra leone", 'M'),
    CurrencyRow("SOS", "shilling", "-s", "somalien", 'M'),
    CurrencyRow("SRD", "dollar", "-s", "surinamais", 'M'),
    CurrencyRow("SSP", "livre", "-s", "sud-soudan", 'M'),
    CurrencyRow("STD", "dobra", "-s", "sao tom\xE9", 'M'),
    CurrencyRow("SYP", "livre", "-s", "syrienne", 'F'),
    CurrencyRow("SZL", "lilangeni", "emalangeni", "swaziland", 'M'),
    CurrencyRow("THB", "baht", "-s", "tha\xEFlande", 'M'),
    CurrencyRow("TJS", "somoni", "-s", "tadjikistan", 'M'),
    CurrencyRow("TMT", "manat", "-s", "turkm\xE9nistan", 'M'),
    CurrencyRow("TND", "dinar", "-s", "tunisien", 'M'),
    CurrencyRow("TOP", "pa'anga", "-s", "tonga", 'M'),
    CurrencyRow("TRY", "livre", "-s", "turque", 'F'),
    CurrencyRow("TTD", "dollar", "-s", "trinidadien", 'M'),
    CurrencyRow("TWD", "dollar", "-s", "ta\xEFwanais", 'M'),
    CurrencyRow("TZS", "shilling", "-s", "tanzanien", 'M'),
    CurrencyRow("UAH", "hryvnia", "-s", "ukraine", 'F'),
    CurrencyRow("UGX", "shilling", "-s", "ougandais", 'M'),
    CurrencyRow("USD", "dollar", "-s", "am\xE9ricain", 'M'),
    CurrencyRow("UYU", "peso", "-s", "uruguayen", 'M'),
    CurrencyRow("UZS", "som", "-s", "ouzb\xE9kistan", 'M'),
    CurrencyRow("VEF", "bolivar", "-s", "venezuela", 'M'),
    CurrencyRow("VND", "dong", "-s", "vi\xEAt nam", 'M'),
    CurrencyRow("VUV", "vatu", "-s", "vanuatu", 'M'),
    CurrencyRow("WST", "tala", "-s", "samoa", 'M'),
    CurrencyRow("XAF", "franc", "-s", "cfa", 'M'),
    CurrencyRow("XAG", "once", "-s", "troy d'argent", 'M'),
    CurrencyRow("XAU", "once", "-s", "troy d'or", 'M'),
    CurrencyRow("XCD", "dollar", "-s", "est-carib\xE9""en", 'M'),
    CurrencyRow("XDR", "droit", "-s", "de tirage sp\xE9""cial", 'M'),
    CurrencyRow("XOF", "franc", "-s", "cfa", 'M'),
    CurrencyRow("XPD", "once", "-s", "troy de palladium", 'M'),
    CurrencyRow("XPF", "franc", "-s", "cfp", 'M'),
    CurrencyRow("XPT", "once", "-s", "troy de platine", 'M'),
    CurrencyRow("YER", "rial", "-s", "y\xE9m\xE9nite", 'M'),
    CurrencyRow("YUM", "dinar", "-s", "yougoslave", 'M'),
    CurrencyRow("ZAR", "rand", "-s", "sud-africain", 'M'),
    CurrencyRow("ZMK", "kwacha", "-s", "zambien", 'M'),
    CurrencyRow("ZWD", "dollar", "-s", "zimbabw\xE9""en", 'M'),
};
// One for each code, so a currency name shared by several codes counts each time: "dollar" appears
// under AUD, CAD, USD and others.
const int32_t CFRTPP_CURRENCY_NAME_TBLLEN = 167;

// Sorted by zr_strcasecmp: the apostrophe of "pa'anga" sorts before the 't'
// of "pataca".
const CurNameRec CFRTPP_CURRENCY_FULLNAME_CI_TBL[] = {
    CurrencyNameRow("afghani", "", 'M'),
    CurrencyNameRow("ariary", "-s", 'M'),
    CurrencyNameRow("baht", "-s", 'M'),
    CurrencyNameRow("balboa", "-s", 'M'),
    CurrencyNameRow("birr", "-s", 'M'),
    CurrencyNameRow("bolivar", "-s", 'M'),
    CurrencyNameRow("boliviano", "-s", 'M'),
    CurrencyNameRow("cent", "-s", 'M'),  // the cent of the dollar, "50 cents"
    CurrencyNameRow("colon", "-s", 'M'),
    CurrencyNameRow("cordoba", "-s", 'M'),
    CurrencyNameRow("couronne", "-s", 'F'),
    CurrencyNameRow("c\xE9""di", "-s", 'M'),
    CurrencyNameRow("dalasi", "-s", 'M'),
    CurrencyNameRow("denar", "-s", 'M'),
    CurrencyNameRow("dinar", "-s", 'M'),
    CurrencyNameRow("dirham", "-s", 'M'),
    CurrencyNameRow("dobra", "-s", 'M'),
    CurrencyNameRow("dollar", "-s", 'M'),
    CurrencyNameRow("dong", "-s", 'M'),
    CurrencyNameRow("dram", "-s", 'M'),
    CurrencyNameRow("escudo", "-s", 'M'),
    CurrencyNameRow("euro", "-s", 'M'),
    CurrencyNameRow("florin", "-s", 'M'),
    CurrencyNameRow("forint", "-s", 'M'),
    CurrencyNameRow("franc", "-s", 'M'),
    CurrencyNameRow("gourde", "-s", 'F'),
    CurrencyNameRow("guarani", "-s", 'M'),
    CurrencyNameRow("hryvnia", "-s", 'F'),
    CurrencyNameRow("kina", "-s", 'M'),
    CurrencyNameRow("kip", "-s", 'M'),
    CurrencyNameRow("kuna", "-s", 'F'),
    CurrencyNameRow("kwacha", "-s", 'M'),
    CurrencyNameRow("kwanza", "-s", 'M'),
    CurrencyNameRow("kyat", "-s", 'M'),
    CurrencyNameRow("lari", "-s", 'M'),
    CurrencyNameRow("lats", "", 'M'),
    CurrencyNameRow("lek", "", 'M'),
    CurrencyNameRow("lempira", "-s", 'M'),
    CurrencyNameRow("leone", "-s", 'M'),
    CurrencyNameRow("leu", "lei", 'M'),
    CurrencyNameRow("lev", "leva", 'M'),
    CurrencyNameRow("lilangeni", "emalangeni", 'M'),
    CurrencyNameRow("litas", "", 'F'),
    CurrencyNameRow("livre", "-s", 'F'),
    CurrencyNameRow("loti", "maloti", 'M'),
    CurrencyNameRow("manat", "-s", 'M'),
    CurrencyNameRow("mark", "-s", 'M'),
    CurrencyNameRow("metical", "-s", 'M'),
    CurrencyNameRow("mvdol", "-s", 'M'),
    CurrencyNameRow("naira", "-s", 'M'),
    CurrencyNameRow("nakfa", "-s", 'M'),
    CurrencyNameRow("nouveau sol", "", 'M'),
    CurrencyNameRow("once", "-s", 'M'),
    CurrencyNameRow("ouguiya", "-s", 'M'),
    CurrencyNameRow("pa'anga", "-s", 'M'),
    CurrencyNameRow("pataca", "-s", 'M'),
    CurrencyNameRow("peso", "-s", 'M'),
    CurrencyNameRow("pula", "-s", 'M'),
    CurrencyNameRow("quetzal", "-s", 'M'),
    CurrencyNameRow("rand", "-s", 'M'),
    CurrencyNameRow("rial", "-s", 'M'),
    CurrencyNameRow("riel", "-s", 'M'),
    CurrencyNameRow("ringgit", "-s", 'M'),
    CurrencyNameRow("riyal", "-s", 'M'),
    CurrencyNameRow("rouble", "-s", 'M'),
    CurrencyNameRow("roupie", "-s", 'F'),
    CurrencyNameRow("rufiyaa", "", 'M'),
    CurrencyNameRow("r\xE9""al", "r\xE9""aux", 'M'),
    CurrencyNameRow("shekel", "-s", 'M'),
    CurrencyNameRow("shilling", "-s", 'M'),
    CurrencyNameRow("som", "-s", 'M'),
    CurrencyNameRow("somoni", "-s", 'M'),
    CurrencyNameRow("taka", "-s", 'M'),
    CurrencyNameRow("tala", "-s", 'M'),
    CurrencyNameRow("tengue", "-s", 'M'),
    CurrencyNameRow("tolar", "-s", 'M'),
    CurrencyNameRow("tugrik", "-s", 'M'),
    CurrencyNameRow("vatu", "-s", 'M'),
    CurrencyNameRow("won", "-s", 'M'),
    CurrencyNameRow("yen", "-s", 'M'),
    CurrencyNameRow("yuan", "-s", 'M'),
    CurrencyNameRow("zloty", "-s", 'M'),
};
// Counts distinct names, which is why it is smaller than the number of codes: "franc" has one row
// here but serves CHF, XAF and more. It goes up by one with each row added.
const int32_t CFRTPP_CURRENCY_FULLNAME_CI_TBLLEN = 82;

// The plural forms are already plural.
const char* const CFRTPP_CURRENCY_UNIT_TBL[] = {
    "billiard",  "billiards",   "billion",      "billions",   "mille",      "milliard",  "milliards", "million",
    "millions",  "quatrillion", "quatrillions", "trilliard",  "trilliards", "trillion",  "trillions",
};
// Seven words with a singular and a plural entry make 14, and "mille", which never takes an s,
// makes 15.
const int32_t CFRTPP_CURRENCY_UNIT_TBLLEN = 15;

// The words follow the French long scale: G is "milliard" (10^9), T is "billion" (10^12) and E is
// "trillion" (10^18), so the English words must not be put in their place. The order ignores case:
// 'k' stands between 'G' and 'M', although its byte value is above that of every capital. A search
// by plain byte value could therefore go wrong.
const StrMapRec CFRTPP_CURRENCY_SHORTUNIT_TBL[] = {
    {"E", "trillion", 0}, {"G", "milliard", 0}, {"k", "mille", 0},       {"M", "million", 0},
    {"P", "billiard", 0}, {"T", "billion", 0},  {"Y", "quatrillion", 0}, {"Z", "trilliard", 0},
};
// One row per letter; unlike the full words, these have no separate plural rows.
const int32_t CFRTPP_CURRENCY_SHORTUNIT_TBLLEN = 8;

// Turns the stored mark back into a letter, so callers get 'F' or 'M' and never zero. CZK was
// built with 'F' and gives 'F'; CAD holds zero and gives 'M'.
char CurrencyCodeGender(const CurMapRec& row) { return row.country[sizeof(row.country) - 1] == 'F' ? 'F' : 'M'; }

// The same reading for a name row, but from the end of the plural field: "couronne" gives 'F',
// "dollar" gives 'M'. The byte has to be fetched by index, because a string read of the plural
// stops before it.
char CurrencyNameGender(const CurNameRec& row) { return row.plural[sizeof(row.plural) - 1] == 'F' ? 'F' : 'M'; }

// A sign row carries its mark in the last byte of the name field, which also holds the plural, so
// that text must end before this byte.
char SignGender(const CharMapRec& row) { return row.name[sizeof(row.name) - 1] == 'F' ? 'F' : 'M'; }

// Returns a pointer into the row, not a copy, so it is valid only while the row exists; do not
// pass a temporary. The result is a plural field in the sense of MakeCurrencyPlural: for '$' it is
// "-s", from which "dollar" becomes "dollars". The offset has to match the place where the row's
// builder put the text.
const char* SignPlural(const CharMapRec& row) { return row.name + kSignPluralAt; }

}  // namespace qx::cfr
