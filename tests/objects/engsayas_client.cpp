// The English say-as readers through their entry points: the content of a
// request of each kind read into a fresh sentence record, as the words'
// texts, class letters and boundaries.
#include <cstring>
#include <string>

#include "lang/eng/preprocess/tpp_records.h"
#include "lang/eng/sayas/sayas_reader.h"
#include "objects/client_output.h"

using namespace qx::eng;
using qx::test::objects::Line;

int main() {
  struct Case {
    const char* name;
    SayAsKindReader reader;
    const char* content;
  };
  const Case cases[] = {
      {"date", EngTPP_IsSayAsDate_SSML, "12/25/2020"},
      {"time", EngTPP_IsSayAsTime_SSML, "10:30 pm"},
      {"telephone", EngTPP_IsSayAsTeleNum_SSML, "555-1234"},
      {"characters", EngTPP_IsSayAsCharacters_SSML, "IBM"},
      {"cardinal", EngTPP_IsSayAsCardinal_SSML, "1234"},
      {"ordinal", EngTPP_IsSayAsOrdinal_SSML, "21"},
      {"digits", EngTPP_IsSayAsDigits_VXML, "2048"},
      {"currency", EngTPP_IsSayAsCurrency_VXML, "USD12.50"},
      {"boolean", EngTPP_IsSayAsBoolean_VXML, "true"},
      {"rejected cardinal", EngTPP_IsSayAsCardinal_SSML, "abc"},
  };
  for (const Case& c : cases) {
    // The reader gets the content followed by a closing mark, and a pointer to the first byte of
    // that mark as the end. For "21" the pointer stands at offset 2, on the '<'.
    const std::string text = std::string(c.content) + "</\xA1\xDD>";
    // A new record for each case, so the words listed below come from this reader alone.
    EngTPPSent* sentence = CreateEngTPPSent();
    if (sentence == nullptr) return 1;
    const int32_t read = c.reader(sentence, text.c_str(), 0, text.c_str() + std::strlen(c.content));
    std::string words;
    // The words are listed whatever the reader returned, so anything left in the record by a
    // refused request shows in the line too.
    for (int32_t i = 0; i < sentence->word_count; ++i) {
      const EngTPPWord& word = sentence->words[i];
      words += ' ';
      words += word.text;
      words += ':';
      // The class codes go out as characters and the boundary as a decimal number, in the form "
      // text:XY/0".
      words += static_cast<char>(word.class1);
      words += static_cast<char>(word.class2);
      words += '/' + std::to_string(word.boundary);
    }
    Line(c.name, std::to_string(read) + words);
    FreeEngTPPSent(sentence);
  }
  return 0;
}
