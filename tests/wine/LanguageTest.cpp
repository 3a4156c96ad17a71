// The interface in English: the option, every text switching at once, each text fitting its
// control, and the error box.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "WineDriver.h"
#include "text/Catalogue.h"
#include "text/Utf16.h"

namespace {

std::wstring English(Text text) {
  const std::u16string wide = Utf16FromUtf8(Say(text, Language::English));
  return {wide.begin(), wide.end()};
}

std::string Utf8(const std::wstring& text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

// Text measured as the program draws it: GetTextExtentPoint32W in the window's face, at its
// character height (at 96 dots per inch, as the tests run).
class TextMeasure {
 public:
  TextMeasure() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TextMeasure() {
    for (HFONT font : fonts_) DeleteObject(font);
    DeleteDC(dc_);
  }
  int width(const std::wstring& text, int height) {
    const std::u16string face = Utf16FromUtf8(layout::FontFace);
    const HFONT font =
        CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<const wchar_t*>(face.c_str()));
    fonts_.push_back(font);
    SelectObject(dc_, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
  }

 private:
  HDC dc_;
  std::vector<HFONT> fonts_;
};

// One control's text and the room its control leaves it.
struct Fit {
  std::wstring text;
  int room;
  int height = layout::FontHeight;
};

// The room a child control of a dialog leaves its text: a label all of it, a push button a
// margin each side, a check box what its square leaves.
int RoomIn(HWND control) {
  RECT rect;
  GetClientRect(control, &rect);
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  if (std::wstring(kind) != L"Button") return rect.right;
  const LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) return rect.right - 16;
  return rect.right - 8;
}

std::vector<Fit> DialogTexts(HWND dialog) {
  std::vector<Fit> fits;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring text = KeyhammerProcess::TextOf(child);
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (text.empty() || std::wstring(kind) == L"Edit" || std::wstring(kind) == L"ComboBox") {
      continue;
    }
    fits.push_back({text, RoomIn(child)});
  }
  return fits;
}

HWND OpenDialog(KeyhammerProcess& app, int item, const wchar_t* className) {
  ChooseFromSystemMenu(app, item);
  HWND dialog = nullptr;
  WaitFor([&] { return (dialog = FindWindowW(className, nullptr)) != nullptr; }, 3000);
  return dialog;
}

// Each English text the program shows, read from its controls and measured against their
// room, in the main window (its key lists with the mouse buttons) and in both dialogs.
TEST_F(KeyhammerWine, EveryEnglishTextFitsItsControl) {
  writeConf("[Options]\nEnglish=1\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  std::vector<Fit> fits;
  const auto box = [](const layout::Control& control) {
    return layout::BoxFor(control, Language::English);
  };
  for (const layout::Control* label :
       {&layout::Label1, &layout::Label2, &layout::Label3, &layout::Label4}) {
    fits.push_back({app->text(label->id), box(*label).width});
  }
  for (const layout::Control* check : {&layout::chkShift, &layout::chkCTRL, &layout::chkAlt}) {
    fits.push_back({app->text(check->id), box(*check).width - 16});
  }
  fits.push_back({app->text(layout::lblBtn.id), box(layout::lblBtn).width,
                  layout::ButtonFontHeightFor(Language::English)});
  fits.push_back({English(Text::ApplyButton), box(layout::lblBtn).width,
                  layout::ButtonFontHeightFor(Language::English)});
  // The status, centred, clears the indicator on both sides.
  const int indicatorEnd = layout::shpOnOff.left + layout::shpOnOff.width + 1;
  for (const Text status : {Text::PausedStatus, Text::RunningStatus, Text::WaitingStatus}) {
    fits.push_back({English(status), box(layout::pnlAct).width - 2 * indicatorEnd});
  }
  EXPECT_EQ(app->text(layout::pnlAct.id), English(Text::PausedStatus));
  // The key list's items beside the drop-down button, a square.
  const int beside = layout::cmbPuncher.box.width - layout::cmbPuncher.box.height;
  const HWND list = app->control(layout::cmbPuncher.id);
  const int items = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  ASSERT_EQ(items, 105);
  for (int i = 100; i < items; ++i) {
    wchar_t item[64] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    fits.push_back({item, beside});
  }
  EXPECT_EQ(fits.back().text, L"X2 button");

  const HWND details = OpenDialog(*app, kDetailsItem, L"KeyhammerDetails");
  ASSERT_TRUE(details) << "no details dialog";
  EXPECT_EQ(KeyhammerProcess::TextOf(details), English(Text::DetailsTitle));
  for (const Fit& fit : DialogTexts(details)) fits.push_back(fit);
  PostMessageW(details, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerDetails", nullptr); }, 3000));

  const HWND profiles = OpenDialog(*app, kProfilesItem, L"KeyhammerProfiles");
  ASSERT_TRUE(profiles) << "no per-program settings dialog";
  EXPECT_EQ(KeyhammerProcess::TextOf(profiles), English(Text::ProfilesTitle));
  for (const Fit& fit : DialogTexts(profiles)) fits.push_back(fit);
  // The texts the dialog shows later, in the room they will have.
  const RECT watch = [&] {
    RECT rect;
    GetClientRect(GetDlgItem(profiles, 319), &rect);
    return rect;
  }();
  fits.push_back({English(Text::Watching), watch.right});
  fits.push_back({English(Text::NoWindow), watch.right});
  PostMessageW(profiles, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerProfiles", nullptr); }, 3000));

  TextMeasure measure;
  int spare = 1 << 20;
  std::wstring tightest;
  for (const Fit& fit : fits) {
    const bool english =
        std::all_of(fit.text.begin(), fit.text.end(), [](wchar_t c) { return c < 0x80; });
    EXPECT_TRUE(english && !fit.text.empty()) << Utf8(fit.text);
    const int width = measure.width(fit.text, fit.height);
    EXPECT_LE(width, fit.room) << Utf8(fit.text);
    if (fit.room - width < spare) {
      spare = fit.room - width;
      tightest = fit.text;
    }
  }
  std::printf("%zu texts measured; the tightest: \"%s\", %d px to spare\n", fits.size(),
              Utf8(tightest).c_str(), spare);
  // The window keeps its size.
  const RECT client = app->clientRect();
  EXPECT_EQ(client.right - client.left, layout::ClientWidth);
  EXPECT_EQ(client.bottom - client.top, layout::ClientHeight);
  RECT button;
  GetWindowRect(app->control(layout::lblBtn.id), &button);
  MapWindowPoints(nullptr, app->window(), reinterpret_cast<POINT*>(&button), 2);
  EXPECT_LE(button.right, layout::ClientWidth) << "the button runs out of the window";
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
