#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The languages of the interface. Japanese is the program's own; English is an option.
enum class Language { Japanese, English };

// Every text the interface shows, by what it is for.
enum class Text {
  Blank,  // no text (a field, a list)
  PausedCaption,
  RunningCaption,
  PausedStatus,
  RunningStatus,
  WaitingStatus,
  CheckKeyLabel,
  PunchKeyLabel,
  ScanIntervalLabel,
  PunchIntervalLabel,
  KeyCodeLabel,
  SettingsButton,
  ApplyButton,
  Shift,
  Ctrl,
  Alt,
  ScanCodesOption,
  HoldOption,
  TopMostOption,
  LockWindowOption,
  MouseButtonsOption,
  InstantCheckOption,
  ProfilesOption,
  EnglishOption,
  TrayOption,
  QuietOption,
  BindingsOption,
  PressTimeLabel,
  PressTimeNote,
  CountLabel,
  CountNote,
  JitterLabel,
  JitterNote,
  DetailsMenu,
  ProfilesMenu,
  BindingsMenu,
  TrayStart,
  TrayStop,
  TrayShowWindow,
  TrayExit,
  DetailsTitle,
  ProfilesTitle,
  BindingsTitle,
  Ok,
  Cancel,
  AddProfile,
  DeleteProfile,
  ProfileName,
  ProfileProgram,
  ProfileClass,
  ProfileTitle,
  FromFrontWindow,
  Watching,
  NoWindow,
  NewProfileName,
  NewBindingName,
  IncompleteBinding,
  LeftButton,
  RightButton,
  MiddleButton,
  X1Button,
  X2Button,
  TimerUnavailable,
  CannotWrite,
  NotAnInteger,
  JitterAboveLimit,
  LineBreakInText,
  CheckKeyTakenBy,
  CheckKeyPressedBy,
  PressesCheckKeyOf,
  MainWindowName,
  CycleOutOfRange,
  NameTooLong,
  NameTaken,
  CycleOutOfRangeNote,
  CheckKeyTakenNote,
  CheckKeyPressedNote,
  PressesCheckKeyNote,
  NameTooLongNote,
  NameTakenNote,
  KeysDroppedStatus,
  KeysReachXOnly,
  End
};

// One text in both languages. A text with an argument marks its place with "%s".
struct Phrase {
  Text text;
  const char* japanese;
  const char* english;
};

// Every phrase, in the order of Text (Blank and End have none).
std::span<const Phrase> Catalogue();

const char* Say(Text text, Language language);
// The text with the argument in place of its "%s".
std::string Say(Text text, Language language, std::string_view argument);

// An error whose message is a catalogue text: raised in Japanese, shown in the language of the
// interface when it reaches the user.
class InterfaceError : public std::runtime_error {
 public:
  explicit InterfaceError(Text text, std::string argument = {})
      : std::runtime_error(Say(text, Language::Japanese, argument)),
        text_(text),
        argument_(std::move(argument)) {}
  // An argument that is a text of its own, said in the same language.
  InterfaceError(Text text, Text argument)
      : std::runtime_error(Say(text, Language::Japanese, Say(argument, Language::Japanese))),
        text_(text),
        argumentText_(argument) {}
  std::string message(Language language) const {
    return Say(text_, language,
               argumentText_ == Text::Blank ? argument_ : Say(argumentText_, language));
  }

 private:
  Text text_;
  std::string argument_;
  Text argumentText_ = Text::Blank;
};
