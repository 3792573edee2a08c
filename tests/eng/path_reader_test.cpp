// The file-name and path reader: paths and dotted names said sign by sign,
// and the texts it leaves to the other readers.
#include <gtest/gtest.h>

#include "entity_cases.h"
#include "lang/eng/entities/path_reader.h"

namespace qx::test::eng::path_reader_test {
namespace {

using namespace qx::eng;
using PathReader = EntityReaders;

TEST_F(PathReader, PathsAndDottedNames) {
  ExpectWords({
      {"/etc/apt/sources.list", "slash|etc|slash|apt|slash|sources|dot|list"},
      {"see /usr/sbin/sendmail.", "see|slash|user|slash|S|bin|slash|sendmail/2"},
      {"~/.bashrc", "tilde|slash|dot|bashrc"},
      {"/path/to/old/", "slash|path|slash|to|slash|old|slash"},
      {"(/dev/sda1)", "slash|dev|slash|sda|one"},
      {"httpd.conf", "httpd|dot|conf"},
      {"archive.tar.gz", "archive|dot|tar|dot|gz"},
      {"multi-user.target", "multi|user|dot|target"},
      {"NAME.ZONE.PROJECT", "NAME|dot|ZONE|dot|PROJECT"},
      {"io.Writer", "io|dot|Writer"},
      {"smtp.example.dom:587", "smtp|dot|example|dot|dom|colon|five|eight|seven"},
      // A name opening with its dot, also inside quotes.
      {"edit .bashrc", "edit|dot|bashrc"},
      {"\".tar.gz\" files", "dot|tar|dot|gz|files"},
  });
}

// File endings that letter rules would misread are spelled.
TEST_F(PathReader, SpelledEndings) {
  ExpectSpans({
      {"setup.exe", "setup:AD:16@0-9|dot:SD:16@0-9|exe:AS:16@0-9"},
      {"clip.avi", "clip:AD:16@0-8|dot:SD:16@0-8|avi:AS:16@0-8"},
      {"data.json", "data:AD:16@0-9|dot:SD:16@0-9|json:AD:16@0-9"},
  });
}

// Initials, numbers, versions, words joined by a slash and a sentence run
// into the next are not file names.
TEST_F(PathReader, NotNames) {
  for (const char* text : {"e.g", "i.e.", "Ph.D.", "U.S.", "a.m.", "1.5", "3.10", "v1.2", "python3.10", "and/or",
                           "TCP/IP", "1/2", "/", "/2", "//x", "done.The", "etc.", "Jan.-Feb."}) {
    EXPECT_EQ(PathLength(text), 0u) << text;
  }
  EXPECT_EQ(Words("and/or"), "and|or");
  EXPECT_EQ(Words("It was done.The end"), "It|was|done/2|The|end");
}

}  // namespace
}  // namespace qx::test::eng::path_reader_test
