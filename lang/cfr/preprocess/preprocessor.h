// The French preprocessor's sentence entry and its recogniser chain: the
// next sentence of filtered text is cut into at most 100 words, each
// recogniser in turn offered the text at the current position, and the
// French analyser then reads the words.
#pragma once

#include <cstdint>

#include "lang/cfr/preprocess/token_scanner.h"
#include "lang/cfr/preprocess/tpp_sent.h"

namespace qx::cfr {

// Analyses the next sentence of `text` into the record and runs the
// analyser on it; returns 1. consumed 0 means the text is exhausted.
int32_t CFrTPP_TextPreprocessing(const char* text, void* record);
// The analyser alone: 1, or -1 when it fails.
int32_t CFrTPP_TextAnal(CFrTPPSent* record);
// The recogniser chain: 1 when the record holds a word, else -1.
int32_t TextPreprocessing(CFrTPPSent* record, const char* text);
// The plain tokeniser of user-dictionary alias targets: 1 when it made a
// word, 0 when the record filled up, -1 otherwise.
int32_t TextPreprocessing4UserDict(CFrTPPSent* record, const char* text);
// Makes the record read its sentences through the full recogniser chain (a
// call's record); the attached dictionary is left untouched.
void CFrTPP_SetLoadUserDic(CFrTPPSent* record);

}  // namespace qx::cfr
