#include <gtest/gtest.h>

#include "text/Wildcard.h"

namespace {

TEST(Wildcard, MatchesTheWholeTextWithStarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"game.exe", "game.exe", true},
      {"GAME.EXE", "Game.exe", true},  // ASCII letters without regard to case
      {"game", "game.exe", false},     // the whole text
      {"*.exe", "game.exe", true},
      {"*", "", true},
      {"", "", true},
      {"", "x", false},
      {"g*e", "game.exe", true},
      {"g*x", "game.exe", false},
      {"*Quest*", "Dragon Quest X", true},
      {"game?.exe", "game2.exe", true},
      {"game?.exe", "game.exe", false},  // ? is exactly one character
      {"?", "ド", true},                 // a UTF-8 sequence is one character
      {"??", "ド", false},
      {"ドラゴン*", "ドラゴンクエスト", true},
      {"*ｸｴｽﾄ", "ﾄﾞﾗｺﾞﾝｸｴｽﾄ", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"**a", "bba", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
  }
}

// The backtracking stays linear in practice: a pattern that would take exponential time with
// naive recursion answers at once.
TEST(Wildcard, ManyStarsAgainstALongTextAnswerAtOnce) {
  const std::string text(2000, 'a');
  EXPECT_FALSE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*b", text));
  EXPECT_TRUE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*", text));
}

}  // namespace
