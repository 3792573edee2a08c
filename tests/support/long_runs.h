// Texts made of one kind of token repeated: the generator behind the
// long-text benchmark. Each run is a unit (UTF-8) that is repeated to the
// length asked for; the units cover every class of token the scanners know
// (letters, digits, signs, blanks, line breaks) alone, glued into one long
// token and separated by blanks, and the patterns each language's
// recognisers read (numbers with separators, dates, times, counters, signs,
// currencies, markup tags, ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::test {

struct LongRun {
  const char* name;
  std::string_view unit_utf8;
};

// `unit` repeated until the text holds `bytes` bytes (whole units only).
inline std::string Repeat(std::string_view unit, size_t bytes) {
  std::string text;
  if (unit.empty()) return text;
  text.reserve(bytes + unit.size());
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

// The runs every language reads.
inline std::vector<LongRun> CommonLongRuns() {
  return {
      {"letters", "abcdefghij"},
      {"words", "word "},
      {"capitals", "ABC "},
      {"capital_run", "ABCDEFGHIJ"},
      {"digits", "1234567890"},
      {"numbers", "12 "},
      {"digit_commas", "123,"},
      {"number_commas", "1,234,567 "},
      {"decimals", "1.5."},
      {"decimal_words", "3.14 "},
      {"letters_digits", "a1"},
      {"periods", "."},
      {"commas", ","},
      {"hyphens", "-"},
      {"hyphen_words", "a-"},
      {"slashes", "/"},
      {"colons", ":"},
      {"slash_dates", "12/25/2024 "},
      {"times", "12:30 "},
      {"time_run", "1:2:"},
      {"ampersands", "&"},
      {"ampersand_words", "a & "},
      {"line_breaks", "\n"},
      {"crlf", "\r\n"},
      {"short_lines", "a\n"},
      {"blank_lines", "a\n\n"},
      {"tabs", "a\t"},
      {"parentheses", "("},
      {"bracket_words", "(a) "},
      {"quotes", "\""},
      {"apostrophes", "'"},
      {"percent", "5% "},
      {"dollars", "$5 "},
      {"sentences", "It is. "},
      {"questions", "Why? "},
      {"exclamations", "!"},
      {"urls", "www.a.com/"},
      {"dotted", "a."},
      {"emails", "a@b."},
      {"ats", "@"},
      {"signs", "#*+=|~^_"},
      {"angles", "<"},
      {"markup_like", "<a>"},
      {"phone_numbers", "555-1234 "},
      {"ordinals", "1st "},
      {"roman", "IV "},
      {"accented", "\xC3\xA9"},
      {"accented_words", "caf\xC3\xA9 "},
      {"iso_dates", "2024-03-05 "},
      {"dotted_dates", "2024.3.5 "},
      {"seconds", "12:30:45 "},
      {"digit_periods", "1.234.567 "},
      {"ranges", "1990-2000 "},
      {"tilde_ranges", "3~5 "},
      {"fractions", "1/2 "},
      {"number_pairs", "3x4 "},
      {"negatives", "-5 "},
      {"plus_numbers", "+1 "},
      {"hashes", "#1 "},
      {"units", "5kg "},
      {"degrees", "20\xC2\xB0" "C "},  // 20°C
      {"pounds", "\xC2\xA3" "5 "},      // £5
      {"euro_signs", "\xE2\x82\xAC" "5 "},  // €5
      {"acronyms", "U.S.A. "},
      {"decades", "1990s "},
      {"ellipses", "... "},
      {"dashes", "--"},
      {"punctuation_run", "?!"},
      {"mixed_signs", "a!?.,;:"},
      {"pause_tags", "<qxml_pause time=\"10\"/>a "},
      {"mark_tags", "<qxml_mark name=\"m\"/>a "},
      {"sayas_tags", "<qxml_sayas interpret-as=\"ssml:cardinal\">12</qxml_sayas> "},
      {"pitch_tags", "<qxml_pitch value=\"120\">a</qxml_pitch> "},
      {"sub_tags", "<qxml_sub alias=\"b\">a</qxml_sub> "},
      {"open_tags", "<qxml_pitch value=\"120\">a "},
  };
}

// The runs of one language ("eng", "bre", "kor", "cfr"): the common ones and
// the language's own patterns.
inline std::vector<LongRun> LongRuns(std::string_view language) {
  std::vector<LongRun> runs = CommonLongRuns();
  if (language == "kor") {
    runs.push_back({"hangul", "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4"});                  // 가나다
    runs.push_back({"hangul_words", "\xEA\xB0\x80\xEB\x82\x98 "});                       // 가나
    runs.push_back({"counters", "3\xEA\xB0\x9C "});                                      // 3개
    runs.push_back({"counter_run", "3\xEA\xB0\x9C"});                                    // 3개
    runs.push_back({"dates", "2024\xEB\x85\x84 3\xEC\x9B\x94 5\xEC\x9D\xBC "});          // 2024년 3월 5일
    runs.push_back({"date_run", "3\xEC\x9B\x94""5\xEC\x9D\xBC"});                       // 3월5일
    runs.push_back({"won", "12,500\xEC\x9B\x90 "});                                      // 12,500원
    runs.push_back({"hanja", "\xE5\xA4\xA7\xE9\x9F\x93"});                               // 大韓
    runs.push_back({"hangul_digits", "\xEA\xB0\x80""1"});                                // 가1
    runs.push_back({"jamo", "\xE3\x84\xB1"});                                            // ㄱ
    runs.push_back({"hangul_latin", "\xEA\xB0\x80" "a"});                                 // 가a
    runs.push_back({"hangul_signs", "\xEA\xB0\x80" "&"});                                 // 가&
    runs.push_back({"hangul_hashes", "\xEA\xB0\x80" "#"});                                // 가#
    runs.push_back({"hangul_ats", "\xEA\xB0\x80" "@"});                                   // 가@
    runs.push_back({"word_signs", "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4" "&"});             // 가나다&
    runs.push_back({"word_digits", "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4" "1"});            // 가나다1
    runs.push_back({"word_latin", "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4" "a"});             // 가나다a
    // Running text with a number in every other word: the sentence so far is
    // tagged again at each number.
    runs.push_back({"number_sentences", "2024\xEB\x85\x84 3\xEC\x9B\x94 5\xEC\x9D\xBC \xEC\x98\xA4\xED\x9B\x84 3\xEC\x8B\x9C 30\xEB\xB6\x84\xEC\x97\x90 1,250\xEB\xAA\x85\xEC\x9D\xB4 \xEB\xAA\xA8\xEC\x97\xAC 3.5km\xEB\xA5\xBC \xEA\xB1\xB8\xEC\x97\x88\xEA\xB3\xA0 \xEC\xB0\xB8\xEA\xB0\x80\xEB\xB9\x84\xEB\x8A\x94 12,000\xEC\x9B\x90\xEC\x9D\xB4\xEC\x97\x88\xEB\x8B\xA4. "});
    // 2024년 3월 5일 오후 3시 30분에 1,250명이 모여 3.5km를 걸었고 참가비는 12,000원이었다.
    runs.push_back({"korean_times", "3\xEC\x8B\x9C 30\xEB\xB6\x84 "});                 // 3시 30분
    runs.push_back({"native_counters", "\xEC\x84\xB8 \xEB\xAA\x85 "});                 // 세 명
    runs.push_back({"korean_phones", "010-1234-5678 "});
    runs.push_back({"hanja_glosses", "\xEB\x8C\x80\xED\x95\x9C(\xE5\xA4\xA7\xE9\x9F\x93) "});  // 대한(大韓)
    runs.push_back({"fullwidth_won", "\xEF\xBF\xA6" "1,000 "});                          // ￦1,000
    runs.push_back({"ideographic_blanks", "\xEA\xB0\x80\xE3\x80\x80"});               // 가 + U+3000
  } else if (language == "cfr") {
    runs.push_back({"french_words", "\xC3\xA9t\xC3\xA9 "});                              // été
    runs.push_back({"elisions", "l'homme "});
    runs.push_back({"spaced_thousands", "1 000 "});
    runs.push_back({"decimal_commas", "12,5 "});
    runs.push_back({"french_times", "3 h 30 "});
    runs.push_back({"french_dates", "3 mars 2024 "});
    runs.push_back({"first", "1er "});
    runs.push_back({"guillemets", "\xC2\xAB "});                                         // «
    runs.push_back({"euros", "5 \xE2\x82\xAC "});                                        // 5 €
    runs.push_back({"ordinal_e", "2e "});
    runs.push_back({"centuries", "XIXe "});
    runs.push_back({"titles", "M. "});
    runs.push_back({"compounds", "peut-\xC3\xAAtre "});                                   // peut-être
    runs.push_back({"dollars_after", "5 $ "});
  } else {
    runs.push_back({"dates", "March 3, 2024 "});
    runs.push_back({"money", "$1,250.75 "});
    runs.push_back({"abbreviations", "Dr. "});
    runs.push_back({"streets", "42nd St. "});
    runs.push_back({"titles", "Mr. "});
    runs.push_back({"scores", "24/7 "});
  }
  return runs;
}

}  // namespace qx::test
