// The loudness of a built voice as the engine speaks it: the voice loaded
// from its data root through the library's interface (the language's table
// in force), texts it holds no recording of spoken, their loudness measured
// together (ITU-R BS.1770). Speech on new text takes other units than the
// recordings hold in turn, often quieter ones (up to 1.6 LU below the
// units' level): the voice builder corrects its level by this measure.
#pragma once

#include <string>
#include <vector>

namespace qx::voice {

struct VoiceLanguage;

// The integrated loudness (LUFS) of the texts (in the library's code page)
// spoken by the voice `key` below `data_root`; false with a message when
// the voice does not load or speaks none of them.
bool SpokenLoudness(const std::string& data_root, const std::string& key, const VoiceLanguage* language,
                    const std::vector<std::string>& texts, double* loudness, std::string* error);

}  // namespace qx::voice
