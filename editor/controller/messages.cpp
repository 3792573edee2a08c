/*
 * Builds the sentences the editor shows, from values its callers have already worked out. Nothing
 * here keeps state or touches a file, so the functions can be called in any order. Small helpers
 * shorten paths, trim phones and describe byte costs, and LineList supplies the line numbers that
 * LeavesOut and SaveRefused build on. Messages about skipped lines choose singular or plural by
 * the list's size and are worded for at least one line.
 */
#include "editor/controller/messages.h"

namespace qx::editor::message {
namespace {

// The part after the last slash, or the whole path without one: in /home/me/mine.csv that slash is
// at index 8, so mine.csv starts at 9.
std::string FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// How many bytes a character takes in the encoding, for the length
// messages.
std::string_view BytesPerCharacter(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kWindows1252: return "one byte a character";
    case TextEncoding::kCp949: return "two bytes a Hangul syllable, one a Latin letter, digit or sign";
    case TextEncoding::kUtf8: break;
  }
  return "one to four bytes a character";
}

// Cuts only spaces and tabs. The result is a view into the caller's text and must not outlive it;
// text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Changes only an ASCII letter a to z, so a multi-byte UTF-8 character at the start stays whole.
// LeavesOut needs this because LineList begins in lower case.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "\u201c";
  quoted.append(text);
  quoted.append("\u201d");
  return quoted;
}

std::string SaveOver(std::string_view path) { return "Save the table over " + std::string(path) + "?"; }

std::string UnsavedChanges(std::string_view path) {
  return "The table has changes that are not saved in " + FileName(path) + ". Save them in a file?";
}

std::string DeleteEntry(std::string_view source) { return "Delete the entry " + Quoted(source) + " from the table?"; }

std::string LeavesOut(const std::vector<SkippedLine>& skipped, std::string_view from, std::string_view to) {
  return Capitalised(LineList(skipped)) + " of " + FileName(from) + (skipped.size() == 1 ? " is" : " are") +
         " not in the table and will not be in " + FileName(to) + ".";
}

// The limit is exclusive, so a limit of 50 is told to the user as at most 49. The caller counts
// the bytes in the dictionary's encoding, which is why the message adds what a character costs
// there.
std::string TooLong(std::string_view what, size_t bytes, int limit, TextEncoding encoding) {
  return "The " + std::string(what) + " is too long: it takes " + std::to_string(bytes) + " bytes in " +
         std::string(EncodingName(encoding)) + ", and a " + std::string(what) + " takes at most " +
         std::to_string(limit - 1) + " (" + std::string(BytesPerCharacter(encoding)) + ").";
}

std::string TypedTooLong(size_t characters, int limit) {
  return "The pronunciation is too long: it has " + std::to_string(characters) + " symbols, and one has at most " +
         std::to_string(limit - 1) + ".";
}

// The phones are quoted without their outer blanks, but the size counts those blanks too, so the
// number can be larger than the quoted text suggests.
std::string PhonesTooLong(std::string_view phones, int limit) {
  return "The pronunciation is too long: its phones " + Quoted(Trimmed(phones)) + " take " +
         std::to_string(phones.size()) + " bytes, and the dictionary holds at most " + std::to_string(limit - 1) +
         ".";
}

// The character goes in without added quotes: CharWithoutForm already returns it quoted with its
// code, or names a byte that is not UTF-8.
std::string NoForm(std::string_view what, std::string_view character, TextEncoding encoding) {
  return "The " + std::string(what) + " holds " + std::string(character) + ", which " +
         std::string(EncodingName(encoding)) + ", the encoding of the dictionary file, has no form for.";
}

std::string PronUnreadable(std::string_view why) {
  return "The pronunciation cannot be read: " + std::string(why) + ".";
}

std::string PhonesRefused(std::string_view phones, std::string_view why) {
  // Empty or blank phones get their own message and the engine's reason is dropped, since there
  // would be nothing to quote.
  if (Trimmed(phones).empty()) return "The pronunciation gives no phone: type at least one sound.";
  return "The pronunciation gives the phones " + Quoted(Trimmed(phones)) + ", which the engine refuses: " +
         std::string(why) + ".";
}

std::string TargetRefused(std::string_view target, std::string_view why) {
  return "The target " + Quoted(target) + " cannot be used: " + std::string(why) + ".";
}

std::string SourceRefused(std::string_view source, std::string_view why) {
  return "The source " + Quoted(source) + " cannot be used: " + std::string(why) + ".";
}

std::string SameWord(std::string_view source) {
  return "The table has an entry for " + Quoted(source) + " already: modify that one instead.";
}

// The last sentence holds only for a save that writes whole or not at all, as SaveCsvFile
// promises; a writer that can stop halfway must not use this message.
std::string SaveFailed(std::string_view path, std::string_view reason) {
  return "Not saved: " + std::string(path) + ": " + std::string(reason) + ". The file is as it was.";
}

std::string SaveRefused(const std::vector<SkippedLine>& skipped, std::string_view path) {
  return "Not saved: " + LineList(skipped) + " of " + std::string(path) +
         (skipped.size() == 1 ? " is" : " are") +
         " not in the table and would be lost. Save As writes the table to another file.";
}

std::string SkippedAtOpen(const std::vector<SkippedLine>& skipped, std::string_view path) {
  constexpr size_t kListed = 10;
  std::string text = std::to_string(skipped.size()) + (skipped.size() == 1 ? " line of " : " lines of ") +
                     FileName(path) + (skipped.size() == 1 ? " is" : " are") + " not in the table:\n";
  for (size_t i = 0; i < skipped.size() && i < kListed; ++i) {
    text += "line " + std::to_string(skipped[i].number) + ": " + skipped[i].reason + "\n";
  }
  if (skipped.size() > kListed) text += "and " + std::to_string(skipped.size() - kListed) + " more\n";
  return text + "The file is not saved over while " + (skipped.size() == 1 ? "it is" : "they are") +
         " left out; Save As writes the table to another file.";
}

// Only a count of 2 gets the two-name list; any other is described as source, target, type, so a
// format with other columns needs its own wording.
std::string NotADictionary(std::string_view path, int fields) {
  return std::string(path) + " is not a user dictionary of comma-separated lines: its first line holds fewer than " +
         std::to_string(fields) + " fields (" + (fields == 2 ? "source, target" : "source, target, type") + ").";
}

std::string CannotOpen(std::string_view path, std::string_view reason) {
  return "Cannot open " + std::string(path) + ": " + std::string(reason) + ".";
}

std::string EmptyFile(std::string_view path) {
  return std::string(path) + " is empty: a user dictionary holds at least one entry.";
}

std::string LineList(const std::vector<SkippedLine>& skipped) {
  constexpr size_t kListed = 10;
  if (skipped.size() == 1) return "line " + std::to_string(skipped[0].number);
  std::string text = "lines ";
  const size_t listed = skipped.size() > kListed ? kListed : skipped.size();
  for (size_t i = 0; i < listed; ++i) {
    // The last number is joined by "and" only when the list is complete. For 2, 5 and 7, i = 1
    // adds a comma and i = 2 adds "and"; with 14 numbers the tenth still gets a comma, because
    // "and 4 more" follows.
    if (i > 0) text += i + 1 == listed && skipped.size() <= kListed ? " and " : ", ";
    text += std::to_string(skipped[i].number);
  }
  if (skipped.size() > kListed) text += " and " + std::to_string(skipped.size() - kListed) + " more";
  return text;
}

std::string EngineNotStarted(std::string_view why) {
  return "The engine could not be started to read the entry: " + std::string(why);
}

std::string NotSpoken(std::string_view text, int code) {
  std::string why;
  switch (code) {
    case -3: why = "the engine finds nothing to read aloud in " + Quoted(text); break;
    case -4: why = "there is no source to read"; break;
    case -5:
    case -6: why = "the voice is not loaded, or the sound file cannot be written"; break;
    // A code without a wording of its own keeps its number, so -9 reads "the engine answered error
    // -9".
    default: why = "the engine answered error " + std::to_string(code); break;
  }
  return "Nothing was spoken: " + why + ".";
}

std::string TableNotHanded(std::string_view reason) {
  return "Nothing was spoken: the table could not be written for the engine: " + std::string(reason) + ".";
}

}  // namespace qx::editor::message
