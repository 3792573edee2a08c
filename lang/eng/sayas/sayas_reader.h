// The reader of say-as tags in the English preprocessor's recogniser chain:
// it finds the tag's close, dispatches on the kind letter and writes the
// words of the content into the sentence record.
//
// A tag's words all carry the content's span (the start of the content after
// the blanks behind the open tag, to the close tag). A tag whose reading
// does not fit into what is left of the sentence is read again by the next
// sentence; a tag that does not fit even an empty sentence is read as far as
// whole tokens go, and the next sentence goes on reading it there.
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: the bytes of the whole tag (blanks before it, open tag,
// content and close tag) when it was read; 0 when the sentence record filled
// up (the tag is read again in the next sentence); -1 when the text at the
// position is no tag that can be read. When an empty sentence cannot hold
// the whole reading, the bytes read up to the last whole token are returned
// and the sentence's say-as resume is set: the sentence is to end there.
int32_t EngTPP_IsSayAs(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// Goes on reading the tag pending in the sentence's say-as resume, at the
// start of a new sentence (text at `offset`): the bytes read, close tag
// included, when the rest was read (the resume is cleared); the bytes read
// with the resume set again when the rest does not fit either; -1 when
// nothing can be read (the resume is cleared and the text is read as usual).
int32_t EngTPP_ContinueSayAs(EngTPPSent* sentence, const char* text, uint32_t offset);

// The readers of the kinds. Each reads the content from `content` (offset
// `contentOffset` in the sentence's text) up to `closeTag` and returns the
// bytes read (a pause prefix included), 0 when the sentence filled up, -1
// when the content is rejected.
using SayAsKindReader = int32_t (*)(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t EngTPP_IsSayAsDate_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                const char* closeTag);
int32_t EngTPP_IsSayAsTime_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                const char* closeTag);
int32_t EngTPP_IsSayAsTeleNum_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t EngTPP_IsSayAsCharacters_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                      const char* closeTag);
int32_t EngTPP_IsSayAsCardinal_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t EngTPP_IsSayAsOrdinal_SSML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t EngTPP_IsSayAsBoolean_VXML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t EngTPP_IsSayAsDigits_VXML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                  const char* closeTag);
int32_t EngTPP_IsSayAsCurrency_VXML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t EngTPP_IsSayAsPhone_VXML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                 const char* closeTag);
int32_t EngTPP_IsSayAsCurrency_SAPI(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                    const char* closeTag);
int32_t EngTPP_IsSayAsNumber_SAPI(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                  const char* closeTag);
int32_t EngTPP_IsSayAsNet_SAPI(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                               const char* closeTag);
int32_t EngTPP_IsSayAsAddress_SAPI(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                   const char* closeTag);
int32_t EngTPP_IsSayAsSub(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag);
int32_t EngTPP_IsSayAsPron(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag);
int32_t EngTPP_IsSayAsPOS(EngTPPSent* sentence, const char* content, uint32_t contentOffset, const char* closeTag);
int32_t EngTPP_IsSayAsDuration_QXML(EngTPPSent* sentence, const char* content, uint32_t contentOffset,
                                    const char* closeTag);

}  // namespace qx::eng
