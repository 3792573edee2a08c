// The file-name and path reader of the English preprocessor's chain, tried
// right after the URL reader: a path ("/etc/apt/sources.list",
// "~/.bashrc") and a dotted name that is no URL ("httpd.conf",
// "archive.tar.gz", "sci.physics", "NAME.ZONE.PROJECT"), written token by
// token like a URL (category 16): letter runs as words (spelled below three
// letters), digits one by one, every sign but the hyphen that joins words by
// its name ("slash", "dot", "underscore", "tilde").
#pragma once

#include <cstdint>

#include "lang/eng/preprocess/tpp_records.h"

namespace qx::eng {

// The recogniser: the bytes taken, 0 when the record is full, negative when
// the text at the token is no path or dotted name.
int32_t EngTPP_IsPath(EngTPPSent* sentence, EngTPPToken* token, const char* text, uint32_t offset);

// The length of the path or dotted name at the start of `text` (white space
// and signs that end a sentence or a clause after it left out), or 0 when
// there is none.
uint32_t PathLength(const char* text);

}  // namespace qx::eng
