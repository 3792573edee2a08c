// The Korean preprocessor through its entry points: the sentences of CP949
// texts cut into words with their class letters and morphemes (no
// dictionaries loaded: the tagger falls back to its error analysis), with
// the record's options set.
#include <string>

#include "lang/kor/preprocess/kortpp.h"
#include "objects/client_output.h"

using namespace qx::kor;
using qx::test::objects::Line;

int main() {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"digits", "1234"},
      {"latin words", "hello world."},
      {"two sentences", "abc. def!"},
      {"hangul", "\xC7\xD1\xB1\xB9 \xB8\xBB"},
      {"number and unit", "3kg 5%"},
      {"parenthesis", "\xC7\xD1(abcd) 12"},
      {"empty text", ""},
  };
  for (const Case& c : cases) {
    KortppStruct* record = CreateKortppStruct();
    if (record == nullptr) return 1;
    KorTPP_SetParenthesisProcessCharNumber(record, 3);
    KorTPP_SetEngPronCharNumber(record, 0);
    std::string out;
    const std::string text = c.text;
    size_t offset = 0;
    int32_t url = 0;
    for (int turn = 0; turn < 8 && offset < text.size(); ++turn) {
      const int32_t more = KorTPP_TextPreProcessing(text.c_str() + offset, record, url);
      url = record->url_continues;
      out += " [" + std::to_string(more) + "/" + std::to_string(record->consumed) + "]";
      for (int32_t w = 0; w < record->word_count; ++w) {
        const KortppWord& word = record->words[w];
        out += ' ' + qx::test::objects::Hex(word.text, static_cast<size_t>(word.text_length)) + ':' +
               std::string(word.classes, static_cast<size_t>(word.text_length)) + '/' +
               std::to_string(word.morpheme_count) + std::string(word.tags, static_cast<size_t>(word.morpheme_count));
      }
      if (record->consumed <= 0) break;
      offset += static_cast<size_t>(record->consumed);
    }
    FreeKortppStruct(record);
    Line(c.name, out);
  }
  return 0;
}
