#pragma once

#include <cstdint>
#include <memory>

#include "guard/HeldKeyRecord.h"
#include "platform/evdev/EvdevSender.h"
#include "platform/wayland/WaylandConnection.h"

struct org_kde_kwin_fake_input;

// Keys and buttons through KWin's fake input (org_kde_kwin_fake_input, version 4). KWin offers
// it only to a program whose desktop entry names it (X-KDE-Wayland-Interfaces), and passes its
// keys through the seat's own keymap, so Shift, Ctrl and Alt are keys like any other. Every key
// and button held is kept in the record, for the guard to let go.
class KdeFakeInput : public EvdevSender {
 public:
  // Nothing where KWin does not offer it to this program.
  static std::unique_ptr<KdeFakeInput> Make(WaylandConnection& connection, HeldKeyRecord& held);
  ~KdeFakeInput() override;
  KdeFakeInput(const KdeFakeInput&) = delete;
  KdeFakeInput& operator=(const KdeFakeInput&) = delete;

 protected:
  void emitKey(std::uint16_t key, bool up) override;
  void emitButton(std::uint16_t button, bool up) override;

 private:
  KdeFakeInput(WaylandConnection& connection, HeldKeyRecord& held, org_kde_kwin_fake_input* input);

  WaylandConnection& connection_;
  org_kde_kwin_fake_input* input_;
};

// The protocol KWin must offer this program for it.
inline constexpr const char* kKdeFakeInputProtocol = "org_kde_kwin_fake_input";
