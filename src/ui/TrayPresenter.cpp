#include "ui/TrayPresenter.h"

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
  return tip;
}
