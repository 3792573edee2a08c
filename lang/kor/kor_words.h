// Korean words and lists the break rules and the selection's helpers read,
// in CP949 (the comment after each gives the word). The searched lists are
// sorted by their bytes, each with its count.
#pragma once

#include <array>
#include <string_view>

namespace qx::kor::words {

inline constexpr std::string_view kO = "\xBF\xC0";  // 오
inline constexpr std::string_view kHa = "\xC7\xCF";  // 하
inline constexpr std::string_view kMyeo = "\xB8\xE7";  // 며
inline constexpr std::string_view kMyeon = "\xB8\xE9";  // 면
inline constexpr std::string_view kAn = "\xBE\xC8";  // 안
inline constexpr std::string_view kMot = "\xB8\xF8";  // 못
inline constexpr std::string_view kJalmot = "\xC0\xDF\xB8\xF8";  // 잘못
inline constexpr std::string_view kYeodeol = "\xBF\xA9\xB4\xFC";  // 여덟
inline constexpr std::string_view kGeon = "\xB0\xC7";  // 건
inline constexpr std::string_view kJul = "\xC1\xD9";  // 줄
inline constexpr std::string_view kDeung = "\xB5\xEE";  // 등
inline constexpr std::string_view kJom = "\xC1\xBB";  // 좀
inline constexpr std::string_view kMal = "\xB8\xBB";  // 말
inline constexpr std::string_view kSeon = "\xBC\xB1";  // 선
inline constexpr std::string_view kDae = "\xB4\xEB";  // 대
inline constexpr std::string_view kPointeu = "\xC6\xF7\xC0\xCE\xC6\xAE";  // 포인트
inline constexpr std::string_view kDo = "\xB5\xB5";  // 도
inline constexpr std::string_view kJeon = "\xC0\xFC";  // 전
inline constexpr std::string_view kNeun = "\xB4\xC2";  // 는
inline constexpr std::string_view kWa = "\xBF\xCD";  // 와
inline constexpr std::string_view kGwa = "\xB0\xFA";  // 과
inline constexpr std::string_view kByeoldo = "\xBA\xB0\xB5\xB5";  // 별도
inline constexpr std::string_view kKkok = "\xB2\xC0";  // 꼭
inline constexpr std::string_view kBoda = "\xBA\xB8\xB4\xD9";  // 보다
inline constexpr std::string_view kGeudaero = "\xB1\xD7\xB4\xEB\xB7\xCE";  // 그대로
inline constexpr std::string_view kBudeugi = "\xBA\xCE\xB5\xE6\xC0\xCC";  // 부득이
inline constexpr std::string_view kYeo = "\xBF\xA9";  // 여
inline constexpr std::string_view kGo = "\xB0\xED";  // 고
inline constexpr std::string_view kBaek = "\xB9\xE9";  // 백
inline constexpr std::string_view kCheon = "\xC3\xB5";  // 천
inline constexpr std::string_view kSip = "\xBD\xCA";  // 십
inline constexpr std::string_view kJjeom = "\xC2\xC0";  // 쩜
inline constexpr std::string_view kGong = "\xB0\xF8";  // 공

// One-syllable nouns.
inline constexpr int kOneSyllableNounsCount = 17;
inline constexpr std::array<std::string_view, kOneSyllableNounsCount> kOneSyllableNouns = {
    "\xB0\xE2",  // 겸
    "\xB3\xA1",  // 끝
    "\xB3\xAF",  // 날
    "\xB3\xBB",  // 내
    "\xB5\xA5",  // 데
    "\xB5\xDA",  // 뒤
    "\xB9\xD8",  // 밑
    "\xB9\xD9",  // 바
    "\xB9\xE3",  // 밤
    "\xBE\xD5",  // 앞
    "\xBF\xB7",  // 옆
    "\xBF\xDC",  // 외
    "\xC0\xA7",  // 위
    "\xC1\xA1",  // 점
    "\xC1\xDF",  // 중
    "\xC3\xCA",  // 초
    "\xC7\xD8",  // 해
};

// Nouns that follow a time.
inline constexpr int kTimeFollowersCount = 10;
inline constexpr std::array<std::string_view, kTimeFollowersCount> kTimeFollowers = {
    "\xB5\xBF\xBE\xC8",  // 동안
    "\xB5\xDA",  // 뒤
    "\xBB\xE7\xC0\xCC",  // 사이
    "\xC0\xCC\xB3\xBB",  // 이내
    "\xC0\xCC\xB7\xA1",  // 이래
    "\xC0\xCC\xBB\xF3",  // 이상
    "\xC0\xCC\xC0\xFC",  // 이전
    "\xC0\xCC\xC8\xC4",  // 이후
    "\xC0\xFC",  // 전
    "\xC8\xC4",  // 후
};

// Last syllables of a number that binds to what follows.
inline constexpr int kCountingSyllablesCount = 13;
inline constexpr std::array<std::string_view, kCountingSyllablesCount> kCountingSyllables = {
    "\xB0\xE6",  // 경
    "\xB3\xE2",  // 년
    "\xB8\xB8",  // 만
    "\xBA\xD0",  // 분
    "\xBC\xAD",  // 서
    "\xBD\xC3",  // 시
    "\xBE\xBE",  // 씨
    "\xBE\xE7",  // 양
    "\xBE\xEF",  // 억
    "\xBF\xF9",  // 월
    "\xC1\xB6",  // 조
    "\xC2\xC0",  // 쩜
    "\xC7\xD8",  // 해
};

// Last syllables of a connective ending that breaks.
inline constexpr int kBreakEomiLastCount = 5;
inline constexpr std::array<std::string_view, kBreakEomiLastCount> kBreakEomiLast = {
    "\xB3\xAA",  // 나
    "\xB4\xCF",  // 니
    "\xB8\xB8",  // 만
    "\xB8\xE7",  // 며
    "\xC0\xDA",  // 자
};

// Whole connective endings that break.
inline constexpr int kBreakEomiWholeCount = 4;
inline constexpr std::array<std::string_view, kBreakEomiWholeCount> kBreakEomiWhole = {
    "\xA4\xA4\xB5\xA5",  // ㄴ데
    "\xA4\xA4\xC1\xF6",  // ㄴ지
    "\xB4\xC2\xB5\xA5",  // 는데
    "\xB4\xC2\xC1\xF6",  // 는지
};

// The forms of the adnominal endings, which the tagger may read as particles
// after a verb stem (가는 read 가/vb + 는/pt).
inline constexpr int kAdnominalFormCount = 6;
inline constexpr std::array<std::string_view, kAdnominalFormCount> kAdnominalForms = {
    "\xA4\xA4",  // ㄴ
    "\xA4\xA9",  // ㄹ
    "\xB4\xC2",  // 는
    "\xB4\xF8",  // 던
    "\xC0\xBA",  // 은
    "\xC0\xBB",  // 을
};

// The first morphemes of the words that ask a WH question (what, where,
// when, who, why, how, which, how many, how much, how long).
inline constexpr int kQuestionWordCount = 15;
inline constexpr std::array<std::string_view, kQuestionWordCount> kQuestionWords = {
    "\xB4\xA9",  // 누
    "\xB4\xA9\xB1\xB8",  // 누구
    "\xB8\xEE",  // 몇
    "\xB9\xAB\xBD\xBC",  // 무슨
    "\xB9\xAB\xBE\xF9",  // 무엇
    "\xB9\xB9",  // 뭐
    "\xBE\xEE\xB4\xC0",  // 어느
    "\xBE\xEE\xB5\xF0",  // 어디
    "\xBE\xEE\xB6\xB2",  // 어떤
    "\xBE\xEE\xB6\xBB",  // 어떻
    "\xBE\xEE\xC2\xB0\xBC\xAD",  // 어째서
    "\xBE\xF0\xC1\xA6",  // 언제
    "\xBE\xF3\xB8\xB6",  // 얼마
    "\xBE\xF3\xB8\xB6\xB3\xAA",  // 얼마나
    "\xBF\xD6",  // 왜
};

// The particles that make a question word indefinite (누구나 anyone,
// 언제든지 whenever): the question it stands in asks yes or no.
inline constexpr int kIndefiniteParticleCount = 5;
inline constexpr std::array<std::string_view, kIndefiniteParticleCount> kIndefiniteParticles = {
    "\xB3\xAA",  // 나
    "\xB3\xAA\xB8\xB6",  // 나마
    "\xB5\xE7",  // 든
    "\xB5\xE7\xC1\xF6",  // 든지
    "\xB6\xF3\xB5\xB5",  // 라도
};

// Time nouns and their rank (a higher rank is a finer unit). A word listed
// twice keeps its first rank first.
struct RankedWord {
  std::string_view text;
  int rank;
};
inline constexpr int kTimeNounCount = 59;
inline constexpr std::array<RankedWord, kTimeNounCount> kTimeNouns = {{
    {"\xB0\xA1\xC0\xBB", 2},  // 가을
    {"\xB0\xDC\xBF\xEF", 2},  // 겨울
    {"\xB1\xDD", 4},  // 금
    {"\xB1\xDD\xBF\xE4\xC0\xCF", 4},  // 금요일
    {"\xB3\xB7", 5},  // 낮
    {"\xB3\xBB\xB3\xE2", 1},  // 내년
    {"\xB3\xE2", 1},  // 년
    {"\xB4\xD9\xC0\xBD\xB4\xDE", 2},  // 다음달
    {"\xB4\xD9\xC0\xBD\xC7\xD8", 1},  // 다음해
    {"\xB5\xBF\xBF\xF9", 2},  // 동월
    {"\xB8\xBB", 3},  // 말
    {"\xB8\xC5\xB3\xE2", 1},  // 매년
    {"\xB8\xC5\xBF\xF9", 2},  // 매월
    {"\xB8\xC5\xC0\xCF", 3},  // 매일
    {"\xB8\xF1", 4},  // 목
    {"\xB8\xF1\xBF\xE4\xC0\xCF", 4},  // 목요일
    {"\xB9\xE3", 5},  // 밤
    {"\xBA\xB8\xB8\xA7", 3},  // 보름
    {"\xBA\xBD", 2},  // 봄
    {"\xBA\xD0", 7},  // 분
    {"\xBB\xF3\xB9\xDD\xB1\xE2", 2},  // 상반기
    {"\xBB\xF3\xBC\xF8", 3},  // 상순
    {"\xBB\xF5\xBA\xAE", 5},  // 새벽
    {"\xBC\xBC\xB1\xE2", 1},  // 세기
    {"\xBC\xF6", 4},  // 수
    {"\xBC\xF6\xBF\xE4\xC0\xCF", 4},  // 수요일
    {"\xBD\xC3", 6},  // 시
    {"\xBE\xC6\xC4\xA7", 5},  // 아침
    {"\xBF\xA9\xB8\xA7", 2},  // 여름
    {"\xBF\xC0\xC0\xFC", 5},  // 오전
    {"\xBF\xC0\xC8\xC4", 5},  // 오후
    {"\xBF\xC3\xC7\xD8", 1},  // 올해
    {"\xBF\xF9", 2},  // 월
    {"\xBF\xF9", 4},  // 월
    {"\xBF\xF9\xBF\xE4\xC0\xCF", 4},  // 월요일
    {"\xC0\xCC\xB4\xDE", 2},  // 이달
    {"\xC0\xCC\xB9\xF8\xB4\xDE", 2},  // 이번달
    {"\xC0\xCF", 3},  // 일
    {"\xC0\xCF", 4},  // 일
    {"\xC0\xCF\xBF\xE4\xC0\xCF", 4},  // 일요일
    {"\xC0\xDA\xC1\xA4", 6},  // 자정
    {"\xC0\xFA\xB3\xE1", 5},  // 저녁
    {"\xC1\xA1\xBD\xC9", 5},  // 점심
    {"\xC1\xA4\xB0\xA2", 5},  // 정각
    {"\xC1\xA4\xBF\xC0", 6},  // 정오
    {"\xC1\xD6", 3},  // 주
    {"\xC1\xDF\xBC\xF8", 3},  // 중순
    {"\xC1\xF6\xB3\xAD\xB4\xDE", 2},  // 지난달
    {"\xC1\xF6\xB3\xAD\xC7\xD8", 1},  // 지난해
    {"\xC3\xCA", 8},  // 초
    {"\xC3\xCA\xBC\xF8", 3},  // 초순
    {"\xC5\xE4", 4},  // 토
    {"\xC5\xE4\xBF\xE4\xC0\xCF", 4},  // 토요일
    {"\xC7\xCF\xB9\xDD\xB1\xE2", 2},  // 하반기
    {"\xC7\xCF\xBC\xF8", 3},  // 하순
    {"\xC7\xD8", 1},  // 해
    {"\xC7\xF6\xC0\xE7", 8},  // 현재
    {"\xC8\xAD", 4},  // 화
    {"\xC8\xAD\xBF\xE4\xC0\xCF", 4},  // 화요일
}};

// Dependent nouns with the tag they must carry.
struct TaggedWord {
  std::string_view text;
  std::string_view tag;
};
inline constexpr int kDependentNounCount = 24;
inline constexpr std::array<TaggedWord, kDependentNounCount> kDependentNouns = {{
    {"\xB0\xA1\xBF\xEE\xB5\xA5", "nc"},  // 가운데
    {"\xB0\xE1\xB0\xFA", "nc"},  // 결과
    {"\xB0\xE6\xBF\xEC", "nc"},  // 경우
    {"\xB4\xD9\xC0\xBD", "nc"},  // 다음
    {"\xB4\xEB\xBD\xC5", "nc"},  // 대신
    {"\xB5\xDA", "nc"},  // 뒤
    {"\xB5\xED", "nd"},  // 듯
    {"\xB5\xEE", "nd"},  // 등
    {"\xB6\xA7", "nc"},  // 때
    {"\xB8\xB8\xC5\xAD", "nd"},  // 만큼
    {"\xB9\xAB\xB7\xC6", "nd"},  // 무렵
    {"\xB9\xDD\xB8\xE9", "nc"},  // 반면
    {"\xBB\xD3", "nd"},  // 뿐
    {"\xBE\xE7", "nd"},  // 양
    {"\xC0\xCC\xBB\xF3", "nc"},  // 이상
    {"\xC0\xCC\xC8\xC4", "nc"},  // 이후
    {"\xC0\xCF", "nc"},  // 일
    {"\xC0\xFC", "nc"},  // 전
    {"\xC1\xA1", "nc"},  // 점
    {"\xC1\xDF", "nc"},  // 중
    {"\xC3\xA4", "nd"},  // 채
    {"\xC7\xD1", "nd"},  // 한
    {"\xC7\xD1\xC6\xED", "nc"},  // 한편
    {"\xC8\xC4", "nc"},  // 후
}};

// Idiom pairs: blank-framed lists of left and right morphemes.
struct IdiomPair {
  std::string_view left;
  std::string_view right;
};
inline constexpr std::array<IdiomPair, 21> kIdioms = {{
    {"\x20\xBF\xCD\x20\xB0\xFA\x20", "\x20\xC7\xD4\xB2\xB2\x20\xB0\xFC\xB7\xC3\x20\xB8\xB6\xC2\xF9\xB0\xA1\xC1\xF6\x20\xB4\xF5\xBA\xD2\xBE\xEE\x20\xBA\xB0\xB5\xB5\x20"},  // 와 과/함께 관련 마찬가지 더불어 별도
    {"\x20\xBB\xD3\x20\xC0\xBA\x20\xB4\xC2\x20", "\x20\xBE\xC6\xB4\xCF\x20"},  // 뿐 은 는/아니
    {"\x20\xB0\xE6\xBF\xEC\x20", "\x20\xC0\xCC\xBF\xDC\x20\xBF\xDC\x20"},  // 경우/이외 외
    {"\x20\xBF\xA1\x20", "\x20\xB5\xFB\xB8\xA3\x20\xBA\xD2\xB0\xFA\x20\xBE\xD5\xBC\xAD\x20"},  // 에/따르 불과 앞서
    {"\x20\xB5\xB5\x20", "\x20\xBA\xD2\xB1\xB8\x20"},  // 도/불구
    {"\x20\xB6\xA7\x20", "\x20\xC0\xCC\xBF\xDC\x20\xBF\xDC\x20\xB8\xB8\xC5\xAD\x20"},  // 때/이외 외 만큼
    {"\x20\x25\x20\xC6\xDB\xBC\xBE\xC6\xAE\x20", "\x20\xC0\xCC\xBB\xF3\x20\xC0\xCC\xC7\xCF\x20\xB0\xA1\xB7\xAE\x20\xC1\xA4\xB5\xB5\x20\xBC\xF6\xC1\xD8\x20"},  // % 퍼센트/이상 이하 가량 정도 수준
    {"\x20\xB0\xCD\x20\xBF\xCD\x20\xB0\xFA\x20", "\x20\xB0\xB0\xC0\xCC\x20\xB0\xB0\x20"},  // 것 와 과/같이 같
    {"\x20\xB6\xC7\x20\xB0\xA1\xBF\xEE\xB5\xA5\x20", "\x20\xC7\xCF\xB3\xAA\x20"},  // 또 가운데/하나
    {"\x20\xC0\xBA\x20\xB4\xC2\x20", "\x20\xB9\xB0\xB7\xD0\x20"},  // 은 는/물론
    {"\x20\xB5\xA5\x20\xA4\xA4\xB5\xA5\x20\xBF\xA1\x20\xB4\xC2\xB5\xA5\x20", "\x20\xC0\xCC\xBE\xEE\x20\xB4\xEB\xC7\xCF\x20\xBA\xF1\xC7\xCF\x20\xB5\xFB\xB8\xA3\x20\xC7\xCA\xBF\xE4\x20\xC0\xD6\x20"},  // 데 ㄴ데 에 는데/이어 대하 비하 따르 필요 있
    {"\x20\xA4\xA4\x20\xB4\xC2\x20", "\x20\xB0\xA1\xBF\xEE\xB5\xA5\x20\xC2\xCA\x20"},  // ㄴ 는/가운데 쪽
    {"\x20\xB7\xCE\x20", "\x20\xC7\xCF\xBF\xA9\xB1\xDD\x20"},  // 로/하여금
    {"\x20\xA4\xA9\xC1\xF6\x20\xA4\xA4\xC1\xF6\x20\xB4\xC2\xC1\xF6\x20", "\x20\xBF\xA9\xBA\xCE\x20\xB8\xF0\xB8\xA3\x20"},  // ㄹ지 ㄴ지 는지/여부 모르
    {"\x20\xA4\xA4\xB5\xA5\x20", "\x20\xB9\xDD\xC7\xCF\x20\xB5\xA4\xC4\xA1\x20\xB4\xFE\xC4\xA1\x20\xC0\xD6\x20"},  // ㄴ데/반하 덮치 덥치 있
    {"\x20\xB8\xE9\x20\xBE\xEE\xB5\xB5\x20\xBE\xC6\xB5\xB5\x20", "\x20\xC1\xC1\x20"},  // 면 어도 아도/좋
    {"\x20\xBF\xCD\x20\xB0\xFA\x20\xB4\xC2\x20", "\x20\xB4\xDE\xB8\xAE\x20"},  // 와 과 는/달리
    {"\x20\xB3\xE2\x20", "\x20\xB8\xB8\x20"},  // 년/만
    {"\x20\xB4\xCF\x20", "\x20\xB8\xB8\xC5\xAD\x20"},  // 니/만큼
    {"\x20\xC0\xCC\xB6\xF5\x20", "\x20\xC1\xA1\x20"},  // 이란/점
    {"\x20\xB4\xD9\xB0\xED\x20", "\x20\xC7\xCF\xC1\xF6\xB8\xB8\x20"},  // 다고/하지만
}};

// The Sino-Korean digit syllables in digit order.
inline constexpr std::array<std::string_view, 10> kDigitSyllables = {
    "\xBF\xB5",  // 영
    "\xC0\xCF",  // 일
    "\xC0\xCC",  // 이
    "\xBB\xEF",  // 삼
    "\xBB\xE7",  // 사
    "\xBF\xC0",  // 오
    "\xC0\xB0",  // 육
    "\xC4\xA5",  // 칠
    "\xC6\xC8",  // 팔
    "\xB1\xB8",  // 구
};

}  // namespace qx::kor::words
