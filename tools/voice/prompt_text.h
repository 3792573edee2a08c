// The texts of recorded prompts: the transcript list of a prompt collection
// ("path: text" lines, ';' comments, as asterisk's core sounds list them)
// with the numbers of the texts spelled out as words, so that the front end
// reads them as the speaker did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::voice {

struct Prompt {
  std::string path;  // relative, without extension: "digits/1", "agent-pass"
  std::string text;
};

// The prompts of a transcript list, without the descriptions in brackets or
// parentheses ("[beep]", "(simple tone sound plays)"). Lines without
// "path: text", and texts that are only a description, are skipped and
// counted. Without `spell_numbers` the numbers stay as written (for a front
// end that reads them in its own language).
std::vector<Prompt> ParsePromptList(std::string_view list, int* skipped, bool spell_numbers = true);

// The text with every number spelled out: whole numbers below 10000 as
// cardinals ("forty two", "one thousand two hundred"), longer ones digit by
// digit, a decimal point between digits as "point", and digits written
// against letters set apart ("3D" is "three D").
std::string SpellNumbers(std::string_view text);

// The command "prompts" of the voice tools: reads the transcript list at
// `list_path` and prints "id<TAB>path<TAB>text" for each prompt whose
// recording "<sounds_folder>/<path>.wav" exists (the id is the path with '/'
// as '-'); counts go to standard error under the name `program`. Returns the
// exit code.
int PrintRecordedPrompts(const char* program, const std::string& list_path, const std::string& sounds_folder,
                         bool spell_numbers);

}  // namespace qx::voice
