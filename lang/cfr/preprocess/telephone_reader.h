// Telephone numbers of North-American style: two to four digit groups with
// an optional "+", parentheses, '-', '.', '/' or blanks between them, an
// optional marker before ("Tél:", "(Fax)", "téléphone") and an optional
// extension after ("ext. 22"). Each group is spoken as a unit, with a
// telephone boundary between groups.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_tables.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// The group patterns ('N' a digit group, any other character a separator),
// the marker abbreviations with their reading, the clue words and the
// extension words.
extern const char* const CFRTPP_TELEPHONE_PTN_TBL[];
extern const int32_t CFRTPP_TELEPHONE_PTN_TBLLEN;
extern const StrMapRec CFRTPP_TELEPHONE_MARKER_TBL[];
extern const int32_t CFRTPP_TELEPHONE_MARKER_TBLLEN;
extern const char* const CFRTPP_TELEPHONE_CLUE_TBL[];
extern const int32_t CFRTPP_TELEPHONE_CLUE_TBLLEN;
extern const char* const CFRTPP_TELEPHONE_EXT_TBL[];
extern const int32_t CFRTPP_TELEPHONE_EXT_TBLLEN;

// The side entries of a number: the marker, the "+" sign, the extension
// word and the extension number (empty text: absent).
struct CFrTPPTelephoneSide {
  CFrTPPTppStr marker{};
  CFrTPPTppStr plus{};
  CFrTPPTppStr ext_word{};
  CFrTPPTppStr ext_number{};
};

// The recogniser: the bytes from the position to the end of the number (its
// extension included), 0 when the sentence is full, -1 when there is none.
int32_t CFrTPP_IsTelephone(CFrTPPSent* record, CFrTPPToken* token, const char* text, uint32_t offset);

// The length of a marker at the token ("Tél", "Tél:", "(Fax)"), with the
// marker entry filled (span, text, reading); 0 when there is none.
int32_t CFrTPP_IsTelephone_Marker(CFrTPPTppStr* marker, CFrTPPToken* token, const char* text, uint32_t offset);

// The length of an extension at `text` (offset `offset`, just after the
// number), with the word and number entries filled; 0 when there is none.
int32_t CFrTPP_IsTelephone_Extension(CFrTPPTppStr* word, CFrTPPTppStr* number, const char* text, uint32_t offset);

// 1 when a telephone clue lies around the number at `text` (offset
// `offset`, `length` bytes): mode 'L' the two words before, 'R' the two
// tokens after, 'B' both.
int32_t CFrTPP_IsTelePhone_CLUE(const char* text, uint32_t offset, int32_t mode, uint32_t length);

// 1 when the groups of the list (the row's pattern) have acceptable lengths.
int32_t CFrTPP_IsTelephonePattern(const CFrTPPTppStrList& list, int32_t row, int32_t marker_flag);

// Writes the number: 1 done, 0 when the sentence is full.
int32_t CFrTPP_Telephone_Insert2Sent(CFrTPPSent* record, const CFrTPPTppStrList& list,
                                     const CFrTPPTelephoneSide& side, int32_t row);

// The words of one digit group into `out` (cleared first): "14" "quatorze",
// "800" "huit cents", "514" "cinq quatorze", other groups digit by digit.
void Convert2PhoneNum(char* out, size_t capacity, const char* digits);

}  // namespace qx::cfr
