/*
 * Covers the way from a thrown error to the text a user reads. RunHandler runs a handler, catches
 * what it throws and hands one finished text to the show callback, which here appends to a vector
 * instead of opening a box. The full stop and the program's title are checked on their own,
 * without a handler.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ports/Timer.h"
#include "settings/ConfIni.h"
#include "settings/IntegerText.h"
#include "ui/ErrorBox.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopUnlessTheMessageEndsInPunctuationOrSpace) {
  // An empty message stays empty. The stop is left out after ASCII punctuation such as a comma or
  // hyphen, but a slash, a digit or the Japanese full stop still gets one.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abc", "abc."},
      {"abc.", "abc."},
      {"abc,", "abc,"},
      {"abc ", "abc "},
      {"abc!", "abc!"},
      {"abc-", "abc-"},
      {"abc/", "abc/."},
      {"abc9", "abc9."},
      {".\\conf.ini に書き込めません", ".\\conf.ini に書き込めません."},
      {"'' は整数ではありません", "'' は整数ではありません."},
      {"全角。", "全角。."},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestLowerCase) {
  // Only dots in the file name count, not the one in the folder a.b. The first letter keeps its
  // case: KEYHAMMER gives Keyhammer, while keyhammer stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Program Files\\Keyhammer\\Keyhammer.exe", "Keyhammer"},
      {"C:\\tools\\KEYHAMMER.EXE", "Keyhammer"},
      {"/usr/bin/keyhammer", "keyhammer"},
      {"Z:\\a.b\\My.Tool.v2.exe", "My"},
      {"keyhammer", "keyhammer"},
      {"", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(ApplicationTitle(path), title) << path;
}

TEST(RunHandler, ShowsAnErrorAsTheBoxTextAndCarriesOn) {
  std::vector<std::string> shown;
  const auto show = [&](const std::string& text) { shown.push_back(text); };
  bool afterError = false;
  EXPECT_FALSE(RunHandler(
      [&] {
        throw std::runtime_error("boom");
        afterError = true;
      },
      show, Language::Japanese));
  EXPECT_TRUE(RunHandler([] {}, show, Language::Japanese)) << "a handler that ends took its event";
  // An int carries no message, so a fixed text is shown, in English even with Japanese chosen.
  EXPECT_FALSE(RunHandler([] { throw 42; }, show, Language::Japanese));
  EXPECT_FALSE(afterError);
  EXPECT_EQ(shown, (std::vector<std::string>{"boom.", "Unexpected error."}));
}

// The program's own errors are raised in Japanese and shown in the interface's language.
TEST(RunHandler, ShowsTheProgramsErrorsInTheInterfacesLanguage) {
  struct Case {
    Language language;
    const char* writeError;
    const char* conversionError;
    const char* timerError;
  };
  const Case cases[] = {
      {Language::Japanese, ".\\conf.ini に書き込めません.", "'' は整数ではありません.",
       "タイマーを取得できません."},
      {Language::English, "Cannot write to .\\conf.ini.", "'' is not a valid integer.",
       "Cannot get a timer."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    RunHandler([] { throw IniWriteError(".\\conf.ini"); }, show, c.language);
    RunHandler([] { StrToInt(""); }, show, c.language);
    RunHandler([] { throw TimerUnavailableError(); }, show, c.language);
    // One text per handler, in the order they ran.
    EXPECT_EQ(shown, (std::vector<std::string>{c.writeError, c.conversionError, c.timerError}));
  }
  EXPECT_STREQ(IniWriteError(".\\conf.ini").what(), ".\\conf.ini に書き込めません")
      << "raised in Japanese, whatever shows it";
}

}  // namespace
