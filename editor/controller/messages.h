// What the editors say: the questions with the buttons that answer them, and
// the messages, each naming its cause in plain words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/controller/dictionary_file.h"
#include "editor/platform/codec.h"

namespace qx::editor::message {

// Text in curly quotes: “cat”.
std::string Quoted(std::string_view text);

// ---- questions and their buttons ----
// Save: "Save the table over /home/me/mine.csv?"
std::string SaveOver(std::string_view path);
inline constexpr std::string_view kSave = "Save";
inline constexpr std::string_view kCancel = "Cancel";
// Close and quit with changes not saved since the last Open or save.
std::string UnsavedChanges(std::string_view path);
inline constexpr std::string_view kSaveAs = "Save As\u2026";
inline constexpr std::string_view kDiscard = "Discard";
// Delete: "Delete the entry “cat” from the table?"
std::string DeleteEntry(std::string_view source);
inline constexpr std::string_view kDelete = "Delete";
inline constexpr std::string_view kKeep = "Keep";
// Save As while lines of the opened file are left out of the table.
std::string LeavesOut(const std::vector<SkippedLine>& skipped, std::string_view from, std::string_view to);
inline constexpr std::string_view kSaveWithout = "Save Without Them";

// ---- the sheet ----
inline constexpr std::string_view kSelectToModify = "Select the entry to modify in the table first.";
inline constexpr std::string_view kSelectToDelete = "Select the entry to delete in the table first.";
inline constexpr std::string_view kInsertSource = "Type the source: the word or words the entry is for.";
inline constexpr std::string_view kInsertTarget = "Type the target: what the source is read as.";
// "The source is too long: it takes 52 bytes in Windows-1252, and a source
// takes at most 49 (one byte a character)."
std::string TooLong(std::string_view what, size_t bytes, int limit, TextEncoding encoding);
std::string TypedTooLong(size_t characters, int limit);
std::string PhonesTooLong(std::string_view phones, int limit);
// "The target holds “😀” (U+1F600), which Windows-1252, the encoding of the
// dictionary file, has no form for."
std::string NoForm(std::string_view what, std::string_view character, TextEncoding encoding);
std::string PronUnreadable(std::string_view why);
// The engine refuses the phones a pronunciation gives.
std::string PhonesRefused(std::string_view phones, std::string_view why);
std::string TargetRefused(std::string_view target, std::string_view why);
std::string SourceRefused(std::string_view source, std::string_view why);
std::string SameWord(std::string_view source);

// ---- files ----
// "Not saved: /x/mine.csv: Permission denied. The file is as it was."
std::string SaveFailed(std::string_view path, std::string_view reason);
std::string SaveRefused(const std::vector<SkippedLine>& skipped, std::string_view path);
std::string SkippedAtOpen(const std::vector<SkippedLine>& skipped, std::string_view path);
std::string NotADictionary(std::string_view path, int fields);
std::string CannotOpen(std::string_view path, std::string_view reason);
std::string EmptyFile(std::string_view path);
// "line 2", "lines 2 and 5", "lines 2, 5 and 7"; past ten numbers, "lines
// 1, 2, ... 10 and 4 more".
std::string LineList(const std::vector<SkippedLine>& skipped);

// ---- the engine ----
// Open when the engine does not start: the library is not found (the
// reason follows), or its voice does not load from the engine root.
inline constexpr std::string_view kNoLibrary = "The engine library could not be loaded: ";
inline constexpr std::string_view kNoVoiceLead = "The voice could not be loaded from ";
inline constexpr std::string_view kNoVoiceEnd =
    ". Give the folder that holds data-common and the voices with --root or QX_ROOT.";
// A reading that cannot start the engine, or whose synthesis fails (`code`
// the engine's answer).
std::string EngineNotStarted(std::string_view why);
std::string NotSpoken(std::string_view text, int code);
// A reading whose table cannot be written for the engine.
std::string TableNotHanded(std::string_view reason);

}  // namespace qx::editor::message
