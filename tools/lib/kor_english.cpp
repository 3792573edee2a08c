#include "lib/kor_english.h"

#include <cctype>
#include <set>

#include "lang/common/phone_set.h"
#include "lang/eng/analysis/phones.h"
#include "lang/kor/preprocess/eng_letter_sound.h"
#include "lang/kor/preprocess/hangul_codes.h"
#include "lib/eng_sources.h"

namespace qx::tools {

namespace kor_english {

// A phone of the dictionary: its name without the stress digit, in lower
// case as the loanword speller names it, and whether it is a vowel.
struct Phone {
  std::string name;
  bool vowel = false;
  bool stressed = false;
};

std::vector<Phone> Phones(const std::vector<uint8_t>& codes) {
  std::vector<Phone> out;
  for (const uint8_t code : codes) {
    if (code == 0 || code > eng::CMUPHONESETLEN) return {};
    const std::string_view full = eng::CMUPHONESET[code - 1];
    Phone phone;
    const char last = full.back();
    phone.vowel = last >= '0' && last <= '2';
    phone.stressed = last == '1' || last == '2';
    for (const char c : phone.vowel ? full.substr(0, full.size() - 1) : full) {
      phone.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The unstressed ah is the speller's schwa.
    if (phone.name == "ah" && !phone.stressed) phone.name = "ax";
    out.push_back(phone);
  }
  return out;
}

bool IsVowelLetter(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// A run of vowel letters (y only after a consonant letter): where it starts
// and its letters.
struct Group {
  size_t at;
  std::string letters;
};

// The word's runs of vowel letters, a final e that is silent left out when
// the phones have one vowel fewer.
std::vector<Group> VowelGroups(const std::string& word, size_t vowels) {
  std::vector<Group> groups;
  for (size_t i = 0; i < word.size(); ++i) {
    const bool vowel = IsVowelLetter(word[i]) && !(word[i] == 'y' && (i == 0 || IsVowelLetter(word[i - 1])));
    if (!vowel) continue;
    if (i > 0 && IsVowelLetter(word[i - 1]) && !groups.empty()) {
      groups.back().letters += word[i];
    } else {
      groups.push_back({i, std::string(1, word[i])});
    }
  }
  if (groups.size() == vowels + 1 && word.size() >= 2 && word.back() == 'e' && !IsVowelLetter(word[word.size() - 2])) {
    groups.pop_back();
  }
  // So is the e of -ed and -es said without a vowel (optimized, types).
  const size_t n = word.size();
  if (groups.size() == vowels + 1 && n >= 3 && groups.back().at == n - 2 && groups.back().letters == "e" &&
      (word.back() == 'd' || word.back() == 's') && !IsVowelLetter(word[n - 3])) {
    groups.pop_back();
  }
  // Two vowel letters said as two vowels (Olivia, fiona, video, neon, dual)
  // when that gives as many runs as the phones have vowels.
  if (groups.size() < vowels) {
    std::vector<Group> split;
    for (const Group& g : groups) {
      const std::string& l = g.letters;
      if (l == "ia" || l == "io" || l == "eo" || l == "ua" || l == "uo" || l == "iu") {
        split.push_back({g.at, l.substr(0, 1)});
        split.push_back({g.at + 1, l.substr(1)});
      } else {
        split.push_back(g);
      }
    }
    if (split.size() == vowels) return split;
  }
  return groups;
}

bool EndsWith(const std::string& word, std::string_view end) {
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

bool IsStop(const std::string& name) {
  return name == "p" || name == "b" || name == "t" || name == "d" || name == "k" || name == "g";
}

// The reduced e of a final -ent or -ence (-ment, and their -s) is ㅓ as
// Korean writes those suffixes (agent 에이전트, reference 레퍼런스, document
// 도큐먼트), not the ㅔ of another reduced e.
bool ReducedEnt(const std::string& word, const std::vector<Phone>& phones, size_t i) {
  const bool ences = EndsWith(word, "ences");
  const bool suffix = EndsWith(word, "ent") || EndsWith(word, "ents") || EndsWith(word, "ence") || ences;
  // Not -cent and -cence, which Korean writes 센트 and 센스 (decent 디센트,
  // innocence 이노센스).
  const size_t e = word.rfind("en");
  if (!suffix || e == 0 || e == std::string::npos || word[e - 1] == 'c') return false;
  if (i + 2 >= phones.size() || phones[i + 1].name != "n") return false;
  if (phones[i + 2].name != "t" && phones[i + 2].name != "s") return false;
  // Nothing said after it but the consonants of the plural, or -es.
  for (size_t k = i + 3; k < phones.size(); ++k) {
    if (phones[k].vowel && !ences) return false;
  }
  return true;
}

// The vowel Korean spelling takes where the dictionary has AA or a reduced
// vowel, from the letters that spell it: a short o (or au) is ㅗ (stop,
// audacity); a reduced vowel spelled i or ai is ㅣ (editor, captain), one
// spelled e is ㅔ (model, pixel; not after n: channel, kernel, but -ness is
// 니스), one before the sound of j is ㅣ (package, manager, integer 인티저;
// not a u: suggest 서제스트), and an a that
// ends the word is ㅏ (extra 엑스트라, Tilda 틸다, tetra, Olivia).
void SpellingVowels(const std::string& word, bool plural, bool common, std::vector<Phone>& phones) {
  size_t vowels = 0;
  for (const Phone& p : phones) vowels += p.vowel ? 1 : 0;
  const std::vector<Group> groups = VowelGroups(word, vowels);
  if (groups.size() != vowels) return;
  // A common word that ends in a (or in as, its plural) is mostly one of no
  // English origin, and Korean writes its short a ㅏ as the letter is said
  // (alpha 알파, magma 마그마, lambda 람다, panda 판다, mantra 만트라,
  // antenna 안테나, atlas 아틀라스), not the ㅐ of English; names keep it
  // (California 캘리포니아, Amanda 어맨다).
  if (common && word.size() >= 4 && (word.back() == 'a' || (plural && EndsWith(word, "as")))) {
    size_t k = 0;
    for (Phone& p : phones) {
      if (!p.vowel) continue;
      if (p.name == "ae" && groups[k].letters == "a") p.name = "aa";
      ++k;
    }
  }
  size_t first_stress = phones.size();
  bool ae = false;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (phones[i].vowel && phones[i].stressed && first_stress == phones.size()) first_stress = i;
    ae = ae || phones[i].name == "ae";
  }
  size_t v = 0;
  for (size_t i = 0; i < phones.size(); ++i) {
    Phone& p = phones[i];
    if (!p.vowel) continue;
    const Group& g = groups[v++];
    // The a of qua said as the short o is ㅝ, as Korean writes it (quality
    // 퀄리티, quantum 퀀텀, squad 스쿼드, squash 스쿼시).
    const bool qua = g.letters == "ua" && g.at > 0 && word[g.at - 1] == 'q';
    // So is the aw the dictionary says with AA (raw 로, paw, claw), not an a
    // before the w of the next syllable (Kawasaki).
    const bool aw = g.letters == "a" && g.at + 1 < word.size() && word[g.at + 1] == 'w' &&
                    (g.at + 2 == word.size() || !IsVowelLetter(word[g.at + 2]));
    // So is the a of wa before tch or sh said as the short o, as Korean
    // writes it after the British vowel (watch 워치, logwatch, wash 워시,
    // Washington 워싱턴; in a name only where the word begins with it or it
    // is watch: Baywatch, not Kawashima; not after s: swatch 스와치).
    const bool wa = g.letters == "a" && g.at > 0 && word[g.at - 1] == 'w' && (g.at == 1 || word[g.at - 2] != 's');
    const bool tch = word.compare(g.at + 1, 3, "tch") == 0;
    const bool wash = wa && (tch || word.compare(g.at + 1, 2, "sh") == 0) && (common || tch || g.at == 1);
    // The e of quer- before a vowel, said as i the American way, is ㅝ as
    // Korean writes it after the British ɪə (query 쿼리, queries, jQuery).
    const size_t r = g.at + g.letters.size();
    const bool quer = g.letters == "ue" && g.at > 0 && word[g.at - 1] == 'q' && r + 1 < word.size() &&
                      word[r] == 'r' && IsVowelLetter(word[r + 1]) && (p.name == "iy" || p.name == "ih");
    if (quer) p.name = "ao";
    if (p.name == "aa" && (g.letters[0] == 'o' || g.letters.rfind("au", 0) == 0 || qua || aw || wash)) {
      p.name = "ao";
    }
    if (p.name != "ax") continue;
    // In a name, not a common English word, a reduced vowel before the
    // stress spelled by one a, e or o is said as the letter is, as Korean
    // writes names after their spelling (America 아메리카, Dakota 다코타,
    // Amiga 아미가, Nebraska 네브래스카, Columbus 콜럼버스), not the
    // American ə; not an a where the name says another a as æ, the English
    // way, which Korean follows throughout (Amanda 어맨다).
    const bool as_spelled = g.letters == "e" || g.letters == "o" || (g.letters == "a" && !ae);
    if (!common && i < first_stress && as_spelled) {
      p.name = g.letters == "a" ? "aa" : g.letters == "e" ? "eh" : "ao";
      continue;
    }
    const std::string before = i > 0 ? phones[i - 1].name : "";
    const std::string after = i + 1 < phones.size() ? phones[i + 1].name : "";
    const bool ness = word.compare(g.at, std::string::npos, "ess") == 0 && g.at > 0 && word[g.at - 1] == 'n';
    // A reduced o between consonants, neither in the first syllable nor
    // the last, is ㅗ as Korean writes it (protocol 프로토콜, technology
    // 테크놀로지, microwave); not before n or m (national 내셔널). So is
    // one before a consonant in the first syllable (professional 프로페셔널,
    // political 폴리티컬, objective 오브젝티브), but not after c or t
    // (computer 컴퓨터; today, tonight) nor in occ- (occasion 어케이전).
    const bool consonant_after = g.at + 1 < word.size() && !IsVowelLetter(word[g.at + 1]);
    const bool inner_o = g.letters == "o" && v > 1 && v < vowels && consonant_after &&
                         !IsVowelLetter(word[g.at - 1]) && word[g.at + 1] != 'n' && word[g.at + 1] != 'm';
    const bool first_o = g.letters == "o" && v == 1 && vowels >= 2 && consonant_after &&
                         (g.at == 0 || (!IsVowelLetter(word[g.at - 1]) && word[g.at - 1] != 'c' && word[g.at - 1] != 't')) &&
                         word.rfind("occ", 0) != 0;
    // The a that ends the word, also before its plural -s (deltas 델타스).
    const bool final_a = g.letters == "a" && ((g.at + 1 == word.size() && i + 1 == phones.size()) ||
                                              (plural && g.at + 2 == word.size() && i + 2 == phones.size()));
    // The -es after s, z, ʃ, tʃ or dʒ is 이스 (languages 랭귀지스, caches).
    const bool sibilant_es = g.letters == "e" && g.at + 2 == word.size() && word.back() == 's' &&
                             (before == "s" || before == "z" || before == "sh" || before == "ch" || before == "jh");
    if (inner_o || first_o) {
      p.name = "ao";
    } else if (final_a) {
      p.name = "aa";
    } else if (before == "y" && g.letters == "u") {
      // A reduced u after the sound of y is ㅠ (calculate 캘큘레이트,
      // regular 레귤러, popular 파퓰러).
      p.name = "uw";
    } else if (g.letters == "i" || g.letters == "ai" || (after == "jh" && i > 0 && g.letters.back() != 'u') || ness ||
               sibilant_es) {
      p.name = "ih";
    } else if (g.letters == "e" && before != "n" && !(after == "n" && IsStop(before)) &&
               !ReducedEnt(word, phones, i)) {
      p.name = "eh";
    }
  }
  // A u after t, d or n that the dictionary says without the y, the
  // American way, takes it back in a common English word as Korean writes
  // it after the British vowel (student 스튜던트, tutorial 튜토리얼, new 뉴,
  // duty 듀티, aptitude 앱티튜드); not in names, which keep their u (Arturo
  // 아투로, Numidia), nor a u that ends the word (Hindu 힌두), nor oo and ou
  // (noodle, tour).
  v = 0;
  std::vector<size_t> yod;
  for (size_t i = 0; i < phones.size() && common; ++i) {
    if (!phones[i].vowel) continue;
    const Group& g = groups[v++];
    const std::string& l = g.letters;
    const bool ew = l == "e" && g.at + 1 < word.size() && word[g.at + 1] == 'w';
    const bool u = l == "u" || l == "ue" || l == "eu" || l == "ui" || ew;
    const bool last = l == "u" && g.at + 1 == word.size();
    if (i > 0 && u && !last && (phones[i].name == "uw" || phones[i].name == "uh") &&
        (phones[i - 1].name == "t" || phones[i - 1].name == "d" || phones[i - 1].name == "n")) {
      yod.push_back(i);
    }
  }
  for (auto k = yod.rbegin(); k != yod.rend(); ++k) {
    phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(*k), Phone{"y", false, false});
  }
  // So is the unstressed ɛ the dictionary gives some words in -ment after
  // an unstressed vowel (document 도큐먼트; not content 콘텐트, comment
  // 코멘트).
  for (size_t i = 0; i < phones.size(); ++i) {
    if (phones[i].name == "eh" && !phones[i].stressed && (EndsWith(word, "ment") || EndsWith(word, "ments")) &&
        i >= 2 && phones[i - 2].vowel && !phones[i - 2].stressed && ReducedEnt(word, phones, i)) {
      phones[i].name = "ax";
    }
  }
  // A final -ary said with a secondary ɛ after the stress, the American way,
  // is 어리 as Korean writes it after the British ə (library 라이브러리,
  // dictionary 딕셔너리, temporary 템퍼러리; not vary 베리).
  if (EndsWith(word, "ary") || EndsWith(word, "aries")) {
    size_t k = phones.size();
    if (k >= 1 && phones[k - 1].name == "z") --k;
    if (k >= 3 && phones[k - 1].name == "iy" && phones[k - 2].name == "r" && phones[k - 3].name == "eh") {
      bool stressed_before = false;
      for (size_t m = 0; m + 3 < k; ++m) stressed_before = stressed_before || (phones[m].vowel && phones[m].stressed);
      if (stressed_before) phones[k - 3].name = "ax";
    }
  }
  // A final ia said as one vowel after y or a consonant is 이아 (California
  // 캘리포니아, Julia, Russia 러시아).
  const size_t n = phones.size();
  if (EndsWith(word, "ia") && n >= 2 && phones[n - 1].name == "ax" && !phones[n - 2].vowel) {
    phones[n - 1].name = "aa";
    if (phones[n - 2].name == "y") {
      phones[n - 2] = {"iy", true, false};
    } else {
      phones.insert(phones.end() - 1, Phone{"iy", true, false});
    }
  }
}

// The a of a final -all the dictionary says as the short o is Korean's ɔː
// (firewall 파이어월, drywall, snowfall 스노폴, reinstall 리인스톨); in a
// name only in the words it ends with, not the name's own -all (Chagall 샤갈,
// Duvall).
void FinalAll(const std::string& word, bool common, std::vector<Phone>& phones) {
  const size_t all = EndsWith(word, "all") ? word.size() : EndsWith(word, "alls") ? word.size() - 1 : 0;
  const auto ends_in = [&](std::string_view end) { return all >= end.size() && EndsWith(word.substr(0, all), end); };
  if (all == 0 || !(common || ends_in("wall") || ends_in("ball") || ends_in("fall") || ends_in("call") ||
                    ends_in("stall"))) {
    return;
  }
  for (size_t i = phones.size(); i-- > 1;) {
    if (!phones[i - 1].vowel) continue;
    if (phones[i - 1].name == "aa" && phones[i].name == "l") phones[i - 1].name = "ao";
    return;
  }
}

// The vowels before an r that no vowel follows, as Korean spells them after
// the British vowel with its schwa: ɛə 에어 (care 케어, airport), iə 이어
// (here 히어, beard), uə 우어 (tour 투어, pure 퓨어), the au of hour and power
// 아워, and ɔə 오어 where the word ends in ore, oor or oar (store 스토어,
// door 도어; not four, for, war), aɪə 아이어 (fireworks); the r of an r-coloured vowel before a
// vowel is the next syllable's ㄹ (hurry 허리, courier 커리어).
void BritishVowelsBeforeR(const std::string& word, std::vector<Phone>& phones) {
  for (size_t i = 0; i + 1 < phones.size(); ++i) {
    if (phones[i].name == "er" && phones[i + 1].vowel) {
      phones[i].name = "ax";
      phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(i) + 1, Phone{"r", false, false});
    }
  }
  const bool ore = EndsWith(word, "ore") || EndsWith(word, "oor") || EndsWith(word, "oar") ||
                   EndsWith(word, "ores") || EndsWith(word, "oors") || EndsWith(word, "oars");
  for (size_t i = 0; i + 1 < phones.size(); ++i) {
    const std::string& v = phones[i].name;
    const std::string& next = phones[i + 1].name;
    const bool r_alone = next == "r" && (i + 2 == phones.size() || !phones[i + 2].vowel);
    const bool plural_after = i + 3 == phones.size() && (phones[i + 2].name == "z" || phones[i + 2].name == "s");
    const bool r_final = next == "r" && (i + 2 == phones.size() || plural_after);
    if (v == "aw" && (next == "er" || r_alone)) {
      phones[i].name = "aa";
      phones[i + 1] = {"w", false, false};
      phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(i) + 2, Phone{"ax", true, false});
      continue;
    }
    if (!r_alone) continue;
    // The r after ay that no vowel follows is the schwa of 아이어, as the
    // dictionary's ay er is (fireworks 파이어워크스, like fire 파이어).
    if (v == "ay") {
      phones[i + 1] = {"ax", true, false};
      continue;
    }
    if (v == "eh" || v == "ih" || v == "iy" || v == "uh") {
      phones[i].name = v == "eh" ? "ea" : v == "uh" ? "ua" : "ia";
      phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else if (v == "ao" && ore && r_final) {
      phones[i + 1] = {"ax", true, false};
    }
  }
}

bool SyllabicN(const std::string& before, const std::string& word, bool en, bool on, bool common) {
  if (before == "s" || before == "z") return en || on;
  // So after v or f in a common word (seven 세븐, heaven 헤븐, often 오픈,
  // hyphen 하이픈), not in a name, which may keep its e (Leuven 루벤).
  const bool fricative = common && (before == "v" || before == "f");
  return (en && (IsStop(before) || fricative)) || (on && before == "t" && word.find("tton") != std::string::npos);
}

// The dictionary reads the word letter by letter (abc, ibm): the front end
// spells it with its own names of the letters.
bool ReadAsLetters(const std::string& word, const std::vector<uint8_t>& codes) {
  std::string spelled;
  for (const char c : word) {
    if (c < 'a' || c > 'z') return false;
    spelled += std::string(eng::phones_detail::kSpellings[c - 'a']) + " ";
  }
  std::string said;
  for (const uint8_t code : codes) said += std::string(eng::CMUPHONESET[code - 1]) + " ";
  const auto unstressed = [](std::string text) {
    std::string out;
    for (const char c : text) {
      if (c < '0' || c > '2') out += c;
    }
    return out;
  };
  return unstressed(spelled) == unstressed(said);
}

}  // namespace kor_english

std::string KorReadingOfCmuWord(std::string_view word_in, const std::vector<uint8_t>& codes, bool plural, bool common) {
  using namespace kor_english;
  std::string word;
  for (const char c : word_in) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<Phone> phones = Phones(codes);
  if (phones.empty()) return {};
  // A syllabic l (-le, -les, -led), m (-sm, -sms; -thm, -thms: rhythm 리듬)
  // or n (-en after a stop: open 오픈, token 토큰; -son, -zon, -sen after s
  // or z: season 시즌, person 퍼슨; -tton: button 버튼): no vowel before it.
  const bool syllabic_l = EndsWith(word, "le") || EndsWith(word, "les") || EndsWith(word, "led");
  const bool syllabic_m =
      EndsWith(word, "sm") || EndsWith(word, "sms") || EndsWith(word, "thm") || EndsWith(word, "thms");
  const bool en = EndsWith(word, "en") || EndsWith(word, "ens");
  const bool on = EndsWith(word, "on") || EndsWith(word, "ons");
  for (size_t i = 1; i + 1 < phones.size(); ++i) {
    const std::string& next = phones[i + 1].name;
    // At the word's end, or before the s or d of an ending (kindles,
    // seasons); not inside the word (presentation 프레젠테이션).
    const std::string& after = i + 2 < phones.size() ? phones[i + 2].name : "";
    const bool end = i + 2 == phones.size() ||
                     (i + 3 == phones.size() && (after == "s" || after == "z" || after == "d"));
    if (phones[i].name == "ax" && !phones[i - 1].vowel && end &&
        ((next == "l" && syllabic_l) || (next == "m" && syllabic_m) ||
         (next == "n" && SyllabicN(phones[i - 1].name, word, en, on, common)))) {
      phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  SpellingVowels(word, plural, common, phones);
  FinalAll(word, common, phones);
  BritishVowelsBeforeR(word, phones);
  // The plural -s is 스 whatever the dictionary says it with (tools 툴스,
  // Beatles 비틀스, as Korean spells names in -s).
  if (plural && phones.back().name == "z") phones.back().name = "s";
  std::string names;
  for (const Phone& p : phones) names += p.name + " ";
  int32_t spelled[kor::kAutoeMaxPhones + 1];
  const int32_t count = kor::arrange_phone(names.c_str(), spelled);
  if (count <= 0) return {};
  kor::HanSlot slots[kor::kAutoeSlots];
  char johab[kor::kAutoeOutSize];
  const int32_t syllables = kor::english_phone_to_korean(johab, count, slots, spelled);
  if (syllables <= 0) return {};
  char cp949[kor::kAutoeOutSize];
  kor::KorTPP_Johab2Wan(johab, cp949, 2 * syllables);
  return std::string(cp949, 2 * static_cast<size_t>(syllables));
}

namespace kor_english {

// A word's phones as names with the stress said or not (0, or 1 and 2 alike),
// for comparing a word with the words it may be made of.
std::string StressedNames(const std::vector<uint8_t>& codes) {
  std::string out;
  for (const uint8_t code : codes) {
    if (code == 0 || code > eng::CMUPHONESETLEN) return {};
    std::string name(eng::CMUPHONESET[code - 1]);
    if (name.back() == '2') name.back() = '1';
    out += name + " ";
  }
  return out;
}

// A word made of two words of the dictionary (two letters or more each) and
// said as the two are said, each with its stress (upload: up load; logout,
// backup, offline, database; not button, whose ton is unstressed): their
// readings joined, as Korean writes such compounds (업로드, 로그아웃, 백업),
// a part's hand-made reading first (popup 팝업, hotline 핫라인).
void JoinCompounds(const std::vector<CmuEntry>& entries, const std::map<std::string, std::string>& hand,
                   std::map<std::string, std::string>& out) {
  std::map<std::string, std::string> said;
  for (const CmuEntry& entry : entries) {
    if (entry.variant == 1) said[entry.word] = StressedNames(entry.phones);
  }
  const auto reading_of = [&](const std::string& word) -> std::string {
    std::string key;
    for (const char c : word) key += static_cast<char>(c - 'a' + 'A');
    const auto h = hand.find(key);
    if (h != hand.end()) return h->second;
    const auto r = out.find(key);
    return r != out.end() ? r->second : std::string();
  };
  std::map<std::string, std::string> joined;
  for (const auto& [word, names] : said) {
    // A word in the suffix -ary is none (primary is not pri mary, dictionary
    // not diction ary).
    if (names.empty() || word.size() < 4 || EndsWith(word, "ary")) continue;
    for (size_t k = 2; k + 2 <= word.size(); ++k) {
      const auto first = said.find(word.substr(0, k));
      const auto second = said.find(word.substr(k));
      // A part that is a vowel alone (er, oh) is no word of a compound
      // (power is not pow er).
      const auto vowel_alone = [](const std::string& n) {
        return n.size() >= 2 && n.find(' ') + 1 == n.size() && n[n.size() - 2] >= '0' && n[n.size() - 2] <= '2';
      };
      if (first == said.end() || second == said.end() || first->second.empty() || second->second.empty() ||
          vowel_alone(first->second) || vowel_alone(second->second) || first->second + second->second != names) {
        continue;
      }
      const std::string a = reading_of(first->first);
      const std::string b = reading_of(second->first);
      if (a.empty() || b.empty()) continue;
      std::string key;
      for (const char c : word) key += static_cast<char>(c - 'a' + 'A');
      if (out.count(key) != 0) joined[key] = a + b;
      break;
    }
  }
  for (const auto& [key, reading] : joined) out[key] = reading;
}

// A common English word, or one made of it with an ending or the prefix
// un- that the list of common words leaves out (collectivized, as the list
// writes collectivised; affined, aversive, unaffiliated), which is no name
// either.
bool IsCommon(const std::string& word, const std::set<std::string>& common) {
  if (common.count(word) != 0) return true;
  if (word.rfind("un", 0) == 0 && word.size() > 5 && IsCommon(word.substr(2), common)) return true;
  const size_t iz = word.find("iz");
  if (iz != std::string::npos && common.count(word.substr(0, iz) + "is" + word.substr(iz + 2)) != 0) return true;
  static constexpr std::string_view kEndings[] = {"s", "es", "ed", "d", "ing", "able", "ive", "ment", "ly", "er", "ers"};
  for (const std::string_view end : kEndings) {
    if (word.size() < end.size() + 3 || !EndsWith(word, end)) continue;
    const std::string stem = word.substr(0, word.size() - end.size());
    if (common.count(stem) != 0 || common.count(stem + "e") != 0) return true;
  }
  return false;
}

}  // namespace kor_english

std::map<std::string, std::string> KorReadingsOfCmu(std::string_view cmu_module, int* skipped,
                                                    const std::map<std::string, std::string>& hand,
                                                    const std::set<std::string>& common) {
  std::map<std::string, std::string> out;
  if (skipped != nullptr) *skipped = 0;
  SourceStats stats;
  const std::vector<CmuEntry> entries = ReadCmuDictionary(cmu_module, &stats);
  std::set<std::string> words;
  for (const CmuEntry& entry : entries) words.insert(entry.word);
  for (const CmuEntry& entry : entries) {
    if (entry.variant != 1) continue;
    // Words of letters with a vowel letter: the dictionary's abbreviations
    // (wm, jr, usb) are spelled.
    bool letters = !entry.word.empty();
    bool vowel = false;
    for (const char c : entry.word) {
      letters = letters && c >= 'a' && c <= 'z';
      vowel = vowel || kor_english::IsVowelLetter(c);
    }
    if (!letters || !vowel || kor_english::ReadAsLetters(entry.word, entry.phones)) continue;
    // A plural: the word less its -s or -es is a word of the dictionary too.
    const std::string& w = entry.word;
    const bool plural = w.size() >= 4 && w.back() == 's' && w[w.size() - 2] != 's' &&
                        (words.count(w.substr(0, w.size() - 1)) != 0 ||
                         (kor_english::EndsWith(w, "es") && words.count(w.substr(0, w.size() - 2)) != 0));
    const std::string reading = KorReadingOfCmuWord(entry.word, entry.phones, plural, kor_english::IsCommon(w, common));
    if (reading.empty()) {
      if (skipped != nullptr) ++*skipped;
      continue;
    }
    std::string key;
    for (const char c : entry.word) key += static_cast<char>(c - 'a' + 'A');
    out[key] = reading;
  }
  kor_english::JoinCompounds(entries, hand, out);
  // The prefix super- is 슈퍼 wherever Korean writes it (supermarket
  // 슈퍼마켓, supernova, supercollider), whatever vowel the dictionary
  // gives it.
  const std::string su = "\xBC\xF6";      // 수 in CP949
  const std::string syu = "\xBD\xB4";     // 슈
  for (auto& [key, reading] : out) {
    if (key.size() > 5 && key.rfind("SUPER", 0) == 0 && reading.rfind(su, 0) == 0) reading.replace(0, su.size(), syu);
  }
  return out;
}

}  // namespace qx::tools
