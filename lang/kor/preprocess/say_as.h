// The Korean in-text say-as element and its readers. The markup filter's
// say-as converters write "<say-as type=KIND>content</say-as>" into the
// filtered text; KorTPP_IsSayAs (recognisers.h) reads it at the head of the
// recogniser chain and hands the content to the reader of its KIND.
//
// Every reader takes the content (the byte after the opening tag), the
// content's offset in the sentence text and the record, and returns -1 when
// the closing "</say-as>" is missing or the content is not of its KIND, 0 when
// the record is full, else the bytes from the content to the end of the
// closing text.
#pragma once

#include <cstdint>

#include "lang/kor/preprocess/kortpp.h"

namespace qx::kor {

inline constexpr char kSayAsClose[] = "</say-as>";
inline constexpr int32_t kSayAsCloseBytes = 9;
inline constexpr char kSayAsPause[] = "<qx_pause>";
inline constexpr int32_t kSayAsPauseBytes = 10;
// The bytes of the say-as opening tag at text, 0 when none begins there.
int32_t SayAsTagBytes(const char* text);

// The longest "number:f" numerator or denominator.
inline constexpr int32_t kFractionPartLimit = 29;

int32_t KorTPP_InsertAddress(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertCurrency(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertDate(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertDuration(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertMeasure(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertName(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNet(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberO(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberD(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberF(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberS(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertTelephone(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertTime(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertBoolean(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertCharacters(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberSS(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberSF(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberSD(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberCD(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberCC(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertNumberP(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterKS(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterKN(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterES(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterED(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterSW(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertLetterSC(const char* content, int32_t offset, KortppStruct* record);
int32_t KorTPP_InsertCarNum(const char* content, int32_t offset, KortppStruct* record);

}  // namespace qx::kor
