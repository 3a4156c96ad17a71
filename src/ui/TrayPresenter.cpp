#include "ui/TrayPresenter.h"

#include "text/Utf16.h"

#include "ui/TrayPicture.h"

void TrayPresenter::show(const Look& look) {
  if (shown_ == look) return;
  tray_.show({TrayPictures(look.state, look.lit), look.tip});
  shown_ = look;
}

void TrayPresenter::hide() {
  if (shown_) tray_.hide();
  shown_.reset();
}

std::string TrayTip(const std::string& caption, const std::string& profile,
                    const std::vector<std::string>& bindings) {
  std::string tip = profile.empty() ? caption : caption + "\n" + profile;
  for (const std::string& name : bindings) tip += "\n+ " + name;
  // A name read from the file may be any bytes; a tip goes to D-Bus, which takes UTF-8 alone.
  return ValidUtf8(tip);
}
