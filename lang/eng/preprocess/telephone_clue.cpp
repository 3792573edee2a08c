/*
 * Looks for words beside a number that mark it as a telephone number: first among the words before
 * it, then among up to five tokens scanned behind it. A hit on either side is enough.
 */
#include "lang/eng/preprocess/telephone_clue.h"

#include "core/runtime/zr_clib.h"
#include "lang/eng/preprocess/table_search.h"
#include "lang/eng/preprocess/token_helpers.h"
#include "lang/eng/preprocess/token_scanner.h"

namespace qx::eng {
namespace {

constexpr int kRightTokens = 5;

}  // namespace

int32_t EngTPP_IsTelePhone_CLUE(EngTPPSent* sentence, const char* text, uint32_t offset, int32_t side,
                                uint32_t position, EngTPPToken* next_token) {
  int32_t found = 0;
  if (side == kClueLeft || side == kClueBoth) {
    char before[kPrevTokenListSize][kPrevTokenTextSize];
    if (GetPrevTokenList(before, text - offset, text, kScanTelephone) == 1) {
      const char* words[kPrevTokenListSize];
      for (int i = 0; i < kPrevTokenListSize; ++i) words[i] = before[i];
      // Only the first entry of the list is compared with "at"; the table search gets the whole
      // list.
      if (zr_strcasecmp(before[0], "at") == 0 ||
          BinSearchClueTable(ENGTPP_TELEPHONE_CLUE_TBL, words, ENGTPP_TELEPHONE_CLUE_TBLLEN, 'I',
                             kPrevTokenListSize) >= 0) {
        found = 1;
      }
    }
  }
  // A test of the left side alone still scans ahead when the caller wants the next token, but the
  // extension table is then not searched.
  if (side == kClueRight || side == kClueBoth || next_token != nullptr) {
    char after[kRightTokens][kTokenTextSize] = {};
    const char* words[kRightTokens] = {};
    int32_t count = 0;
    uint32_t at = position;
    for (; count < kRightTokens; ++count) {
      EngTPPToken token;
      const uint32_t taken =
          GetEojeolSameType(&token, text + at, offset + at, kScanTelephone, sentence->user_dict, text - offset);
      // Stopping early leaves `count` at the tokens really read, and the table search below looks
      // at no more than those.
      if (taken == 0 || token.length == 0 || token.type == kTokenParagraph || token.type == kTokenEnd) break;
      if (count == 0 && next_token != nullptr) *next_token = token;
      zr_strcpy(after[count], token.text);
      words[count] = after[count];
      at += taken;
    }
    if ((side == kClueRight || side == kClueBoth) && count > 0 &&
        BinSearchClueTable(ENGTPP_TELEPHONE_EXT_TBL, words, ENGTPP_TELEPHONE_EXT_TBLLEN, 'I', count) >= 0) {
      found = 1;
    }
  }
  return found;
}

}  // namespace qx::eng
