#include "text/Catalogue.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr Phrase kPhrases[] = {
    {Text::PausedCaption, "Keyhammer [休止中]", "Keyhammer [Paused]"},
    {Text::RunningCaption, "Keyhammer [連打中]", "Keyhammer [Running]"},
    {Text::PausedStatus, "休止中", "Paused"},
    {Text::RunningStatus, "連打中", "Running"},
    // A run locked to its window while another window is in front.
    {Text::WaitingStatus, "待機中", "Waiting"},
    {Text::CheckKeyLabel, "検出キー", "Hotkey"},
    {Text::PunchKeyLabel, "連打キー", "Fire key"},
    {Text::ScanIntervalLabel, "検出間隔(ms)", "Scan (ms)"},
    // One press and release.
    {Text::PunchIntervalLabel, "連打間隔(ms)", "Cycle (ms)"},
    {Text::KeyCodeLabel, "Code", "Code"},
    {Text::SettingsButton, "設定", "Settings"},
    {Text::ApplyButton, "適用", "Apply"},
    {Text::Shift, "Shift", "Shift"},
    {Text::Ctrl, "Ctrl", "Ctrl"},
    {Text::Alt, "Alt", "Alt"},
    {Text::ScanCodesOption, "スキャンコードも送る", "Send scan codes too"},
    {Text::HoldOption, "押している間だけ連打", "Repeat only while the hotkey is held"},
    {Text::TopMostOption, "常に手前に表示", "Always on top"},
    {Text::LockWindowOption, "開始時のウィンドウだけに連打", "Only into the window it started in"},
    {Text::MouseButtonsOption, "マウスボタンも使う", "Use mouse buttons too"},
    {Text::InstantCheckOption, "検出キーを即時に検出", "Detect the hotkey at once"},
    {Text::ProfilesOption, "ゲームごとの設定を使う", "Use per-game settings"},
    // The same in both, so that a reader of either finds it.
    {Text::EnglishOption, "English / 英語表示", "English / 英語表示"},
    {Text::TrayOption, "通知領域にアイコンを表示", "Show an icon in the notification area"},
    {Text::QuietOption, "音を鳴らさない", "No beeps"},
    {Text::BindingsOption, "複数の連打を使う", "Use several bindings"},
    {Text::PressTimeLabel, "押す時間(ms)", "Press (ms)"},
    {Text::PressTimeNote, "0: 間隔の半分", "0: half cycle"},
    {Text::CountLabel, "連打回数", "Press count"},
    {Text::CountNote, "0: 無制限", "0: no limit"},
    {Text::JitterLabel, "ゆらぎ(%)", "Variation (%)"},
    {Text::JitterNote, "0: なし", "0: none"},
    {Text::DetailsMenu, "連打の詳細...", "Rapid-fire details..."},
    {Text::ProfilesMenu, "ゲームごとの設定...", "Per-game settings..."},
    {Text::BindingsMenu, "複数の連打...", "Bindings..."},
    // The notification icon's menu.
    {Text::TrayStart, "連打開始", "Start"},
    {Text::TrayStop, "連打停止", "Stop"},
    {Text::TrayShowWindow, "ウィンドウを表示", "Show window"},
    {Text::TrayExit, "終了", "Exit"},
    {Text::DetailsTitle, "連打の詳細", "Rapid-fire details"},
    {Text::ProfilesTitle, "ゲームごとの設定", "Per-game settings"},
    {Text::BindingsTitle, "複数の連打", "Bindings"},
    {Text::Ok, "OK", "OK"},
    {Text::Cancel, "キャンセル", "Cancel"},
    {Text::AddProfile, "追加", "Add"},
    {Text::DeleteProfile, "削除", "Delete"},
    {Text::ProfileName, "名前", "Name"},
    {Text::ProfileProgram, "プログラム", "Program"},
    {Text::ProfileClass, "クラス", "Class"},
    {Text::ProfileTitle, "タイトル", "Title"},
    {Text::FromFrontWindow, "前面のウィンドウから", "From the front window"},
    {Text::Watching, "ゲームのウィンドウを前面に出してください",
     "Bring the game's window to the front"},
    {Text::NoWindow, "ウィンドウが前面に出ませんでした", "No window came to the front"},
    {Text::NewProfileName, "新しいゲーム", "New game"},
    {Text::NewBindingName, "新しい連打", "New binding"},
    // After a binding's name in the list: it lacks its check key or its punch key.
    {Text::IncompleteBinding, "(未完成)", "(incomplete)"},
    {Text::LeftButton, "左ボタン", "Left button"},
    {Text::RightButton, "右ボタン", "Right button"},
    {Text::MiddleButton, "中ボタン", "Middle button"},
    {Text::X1Button, "X1ボタン", "X1 button"},
    {Text::X2Button, "X2ボタン", "X2 button"},
    {Text::TimerUnavailable, "タイマーを取得できません", "Cannot get a timer"},
    {Text::CannotWrite, "%s に書き込めません", "Cannot write to %s"},
    {Text::NotAnInteger, "'%s' は整数ではありません", "'%s' is not a valid integer"},
    // The variation's field holds at most 50.
    {Text::JitterAboveLimit, "'%s' は 0 から 50 までの整数ではありません",
     "'%s' is not a valid integer from 0 to 50"},
    {Text::LineBreakInText, "%s に改行は使えません", "%s cannot hold a line break"},
    // Refusals of a key that would make two runs meet: %s names the other run.
    {Text::CheckKeyTakenBy, "この検出キーは %s が使っています", "This hotkey is taken by %s"},
    {Text::CheckKeyPressedBy, "この検出キーは %s が押しています", "This hotkey is pressed by %s"},
    {Text::PressesCheckKeyOf, "このキーは %s の検出キーです", "This key is the hotkey of %s"},
    {Text::MainWindowName, "メインウィンドウ", "the main window"},
    {Text::CycleOutOfRange, "'%s' は 2 から 999999 までの整数ではありません",
     "'%s' is not a valid integer from 2 to 999999"},
    {Text::NameTooLong, "名前は 240 バイトまでです", "A name holds at most 240 bytes"},
    {Text::NameTaken, "この名前は %s が使っています", "This name is taken by %s"},
    // What a list adds to the name of a binding or profile that does not run, and why.
    {Text::CycleOutOfRangeNote, "(連打間隔が範囲外)", "(cycle out of range)"},
    {Text::CheckKeyTakenNote, "(検出キーは %s が使用中)", "(hotkey taken by %s)"},
    {Text::CheckKeyPressedNote, "(検出キーを %s が押す)", "(hotkey pressed by %s)"},
    {Text::PressesCheckKeyNote, "(%s の検出キーを押す)", "(presses the hotkey of %s)"},
    {Text::NameTooLongNote, "(名前が長すぎます)", "(name too long)"},
    {Text::NameTakenNote, "(名前が重複)", "(name taken)"},
    // The window in front belongs to a program that runs as administrator: Windows drops every
    // key sent to it from a program that does not.
    {Text::KeysDroppedStatus, "管理者として実行中のウィンドウには送れません",
     "Cannot send to a window running as administrator"},
    // A Wayland session where no Wayland backend can serve: the keys go through XWayland.
    {Text::KeysReachXOnly, "キーはX11のプログラムにだけ届きます (README: Wayland)",
     "Keys reach X11 programs only (README: Wayland)"},
};

constexpr bool InTextOrder() {
  if (std::size(kPhrases) != static_cast<std::size_t>(Text::End) - 1) return false;
  for (std::size_t i = 0; i < std::size(kPhrases); ++i) {
    if (kPhrases[i].text != static_cast<Text>(i + 1)) return false;
  }
  return true;
}
static_assert(InTextOrder(), "one phrase per Text, in the enum's order");

}  // namespace

std::span<const Phrase> Catalogue() {
  return kPhrases;
}

const char* Say(Text text, Language language) {
  if (text == Text::Blank || text == Text::End) return "";
  const Phrase& phrase = kPhrases[static_cast<std::size_t>(text) - 1];
  return language == Language::English ? phrase.english : phrase.japanese;
}

std::string Say(Text text, Language language, std::string_view argument) {
  std::string said = Say(text, language);
  const auto mark = said.find("%s");
  if (mark != std::string::npos) said.replace(mark, 2, argument);
  return said;
}
