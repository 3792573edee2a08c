/*
 * Runs the current language's preprocessor hooks: the first call reads a sentence into the
 * per-call record, the second fills the view from it.
 */
#include "core/prosody/front_end.h"

#include <cstring>

#include "core/prosody/prosody_hooks.h"

namespace qx {

int32_t RunTextPreprocessing(const char* text, void* preprocessor) {
  const ProsodyHooks& hooks = CurrentProsodyHooks();
  if (hooks.text_preprocessing == nullptr || text == nullptr) return 0;
  return hooks.text_preprocessing(text, preprocessor);
}

int32_t ReadPreprocessedSentence(const void* preprocessor, PreprocessedSentence* sentence) {
  // Clearing first leaves zero words when no reader exists.
  std::memset(sentence, 0, sizeof *sentence);
  const ProsodyHooks& hooks = CurrentProsodyHooks();
  if (hooks.read_sentence == nullptr) return 0;
  hooks.read_sentence(preprocessor, sentence);
  // The reader's count decides how many entries the pipeline reads.
  if (sentence->word_count < 0) sentence->word_count = 0;
  // A count of 130 becomes 100, the size of `words`.
  if (sentence->word_count > kMaxPreprocessedWords) sentence->word_count = kMaxPreprocessedWords;
  return 1;
}

}  // namespace qx
