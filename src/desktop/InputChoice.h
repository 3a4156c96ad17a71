#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An input backend as this session offers it: its name, and why it cannot serve here (nothing
// where it can). A backend that sends to Wayland's programs is a Wayland session's choice; one
// that sends to X's alone is the choice of any other, and the last resort of a Wayland one.
struct InputOffer {
  std::string name;
  std::optional<std::string> whyNot;
  bool forWayland = false;
};

// Which backend a start takes: the one named (where one has that name and can serve), else
// in a Wayland session the first of the Wayland ones that can serve, else X11's. A refusal says
// why nothing can be taken.
struct InputChoice {
  std::optional<std::size_t> chosen;
  std::string refusal;
  // A Wayland session's keys that go through XWayland: its own programs never see them.
  bool keysReachXOnly = false;
};
InputChoice ChooseInput(const std::vector<InputOffer>& offers, bool waylandSession,
                        std::string_view named = {});

// What --list-inputs prints: a line for each backend, whether it can serve here and why not,
// then which one a start would take.
std::string InputList(const std::vector<InputOffer>& offers, bool waylandSession);
