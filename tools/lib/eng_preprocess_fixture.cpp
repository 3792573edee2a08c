#include "lib/eng_preprocess_fixture.h"

namespace qx::tools {
namespace {

// City items (class C) carry one '1' per word and one more; a '0' at word
// i + 1 forbids the abbreviated spelling of word i ("N Platte").
constexpr char kPreprocessDictionary[] = R"(# class	key	value
G	time	19
G	state	19
G	day	19
F	well-known	14
F	state-of-the-art	15
C	Boston	11
C	New York	111
C	Salt Lake City	1111
C	Springfield	11
C	Mount Vernon	111
C	Mt Vernon	111
C	North Platte	101
C	Austin	11
C	IBM	11
C	Winston-Salem	111
)";

constexpr char kStreetAbbr[] = R"(Ave|Avenue
Blvd|Boulevard
Dr|Drive
Hwy|Highway
Rd|Road
St|Street
)";

constexpr char kStreetFull[] = R"(Avenue
Boulevard
Drive
Highway
Road
Street
)";

// City-word abbreviations and their spoken words ("citya_sort.txt2").
constexpr char kCityNames[] = R"(Ft|Fort
Mt|Mount
St|Saint
)";

// Word classes: 12 "the" (class 0), 13 "and" (8), 20 "he" (3), 6 "to" (17).
constexpr char kSbdClasses[] = R"(the|12
and|13
he|20
to|6
)";

constexpr char kAbbrFirst[] = R"(Dr|2
Mr|2
Mrs|2
St|2
U.S|1
)";

constexpr char kAbbrSecond[] = R"(Inc|2
Jr|2
etc|2
)";

constexpr char kAbbrThird[] = R"(a.m|2
e.g|2
i.e|2
p.m|2
)";

// Feature 8 is the case type of the next token (2: small letters only),
// feature 4 whether the token before the mark is a listed abbreviation.
constexpr char kSbdTree[] = R"(tree features 16
feature 8 in {2}
  leaf 0
  feature 4 in {1}
    leaf 0
    leaf 1
)";

}  // namespace

const EngPreprocessData& FixtureEngPreprocessData() {
  static const EngPreprocessData data{kPreprocessDictionary, kStreetAbbr, kStreetFull, kCityNames, kSbdClasses,
                                      kAbbrFirst,  kAbbrSecond, kAbbrThird,  kSbdTree};
  return data;
}

}  // namespace qx::tools
