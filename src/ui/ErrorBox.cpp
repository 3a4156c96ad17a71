/*
 * Turns errors raised by event handlers into message boxes and derives the application's title
 * from its path. RunHandler is the boundary: what a handler throws is caught there, worded,
 * punctuated by ErrorBoxText and passed to the callback.
 */
#include "ui/ErrorBox.h"

#include <exception>

#include "text/AsciiCase.h"

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  const auto last = static_cast<unsigned char>(text.back());
  // "?" is 63, above the 46 of ".", so "Done?" becomes "Done?."; "!" is 33, so "Done!" stays.
  if (last >= 0x80 || last > '.') text += '.';
  return text;
}

std::string ApplicationTitle(std::string_view executablePath) {
  const auto folderEnd = executablePath.find_last_of("\\/");
  std::string_view name =
      folderEnd == std::string_view::npos ? executablePath : executablePath.substr(folderEnd + 1);
  // "C:\Tools\MyApp.v2.exe" is cut to "MyApp" here and becomes "Myapp" below.
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = LowerAscii(title[i]);
  }
  return title;
}

bool RunHandler(const std::function<void()>& handler,
                const std::function<void(const std::string& text)>& showErrorBox,
                Language language) {
  try {
    handler();
    // Must precede std::exception, its base, or the Japanese what() would be shown in every
    // language.
    return true;
  } catch (const InterfaceError& error) {
    showErrorBox(ErrorBoxText(error.message(language)));
  } catch (const std::exception& error) {
    showErrorBox(ErrorBoxText(error.what()));
  } catch (...) {
    showErrorBox(ErrorBoxText("Unexpected error"));
  }
  return false;
}
