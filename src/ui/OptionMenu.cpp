#include "ui/OptionMenu.h"

namespace {

const char* TextOf(Option option) {
  switch (option) {
    case Option::ScanCodes:
      return "スキャンコードも送る";
    case Option::Hold:
      return "押している間だけ連打";
    case Option::TopMost:
      return "常に手前に表示";
    case Option::LockWindow:
      return "開始時のウィンドウだけに連打";
  }
  return "";
}

}  // namespace

std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            bool scanCodesAlwaysSent) {
  std::vector<OptionMenuItem> items;
  for (Option option : AllOptions) {
    OptionMenuItem item{option, TextOf(option), OptionFlag(options, option), !running};
    if (option == Option::TopMost) item.enabled = true;
    if (option == Option::ScanCodes && scanCodesAlwaysSent) {
      item.checked = true;
      item.enabled = false;
    }
    items.push_back(item);
  }
  return items;
}
