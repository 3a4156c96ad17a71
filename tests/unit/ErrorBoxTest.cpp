#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ErrorBox.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopUnlessTheMessageEndsInPunctuationOrSpace) {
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
      show));
  EXPECT_TRUE(RunHandler([] {}, show)) << "a handler that ends took its event";
  EXPECT_FALSE(RunHandler([] { throw 42; }, show));
  EXPECT_FALSE(afterError);
  EXPECT_EQ(shown, (std::vector<std::string>{"boom.", "Unexpected error."}));
}

}  // namespace
