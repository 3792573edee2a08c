// Every variable of the language front ends that lives for the whole process
// and can change, with what keeps its readers and writers apart; the core's
// own are listed in core/runtime/shared_state.h, with the meaning of the
// guards. Each entry below starts with "// name:" (the check of the list,
// tests/runtime/check_shared_state.cmake, looks for that line in the
// libraries' symbol tables). Several live in unnamed namespaces, so this list
// names them instead of declaring them.
//
// Nothing a call does to read its text is kept here: a call's choices (the
// reader of its user dictionary, the parenthesis and English-reading
// options it was handed) live in its own preprocessor record.
#pragma once

// --- US and British English (lang/eng) -------------------------------------

// EngTppDic: the preprocessing dictionary's tables (lang/eng/preprocess/tpp_dict.h).
//   Load lock: filled by the common load and emptied by the last unload; only
//   read by calls in between.

// EtaTextAnalDic: the analyser's dictionaries (lang/eng/analysis/tagger_dict.h).
//   Load lock, as EngTppDic.

// --- Korean (lang/kor) ------------------------------------------------------

// g_input_code: the code of text the Hangul converters read (lang/kor/analysis/hangul_code.cpp).
//   Atomic.
// g_output_code: the code they write. Atomic.
// g_input_johab: whether the input is Johab. Atomic.
// g_output_johab: whether the output is Johab. Atomic.

// g_sino_syllables: the syllables Sino-Korean words are made of
//   (lang/kor/analysis/sino_syllables.cpp), read with the tagger dictionary.
//   Load lock, as EngTppDic.
// g_sino_syllable_count: how many of them are loaded. Load lock, likewise.
// g_tagger_generation: the count of the tagger's starts and closes
//   (lang/kor/analysis/tagger_dict.cpp), which a thread's kept lattice is
//   checked against. Atomic; changed under the load lock.

// table: the fixed-point tables of lang/kor/fixed_point.cpp, each a constant
//   computed once on first use (the compiler's guard makes that one thread).
// model: the tag-bigram model of lang/kor/analysis/tag_set.cpp, likewise.

// --- Canadian French (lang/cfr) ---------------------------------------------

// CFrTppDic: the preprocessing dictionary's descriptors (lang/cfr/preprocess/tpp_dict.h).
//   Load lock, as EngTppDic.
// CtaTextDic: the analyser's word list (lang/cfr/analysis/tagger_dict.cpp).
//   Load lock, as EngTppDic.
// english_letter_trees: the English letter trees of the words no dictionary
//   holds (lang/cfr/analysis/english_letters.cpp). Load lock, as EngTppDic.
// english_letter_trees_loaded: whether they are loaded. Load lock, as EngTppDic.
// english_shape: the letter groups that score how English a word no
//   dictionary holds is spelled (lang/cfr/analysis/english_shape.cpp). Load
//   lock, as EngTppDic.

// The built-in measure abbreviation sets of lang/cfr/preprocess/measure_reader.cpp,
// searched while the dictionaries are absent, are constants (kBuiltIn...).
