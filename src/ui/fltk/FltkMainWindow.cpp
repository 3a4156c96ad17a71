#include "ui/fltk/FltkMainWindow.h"

#include <FL/Fl.H>

#include <cstdio>
#include <utility>

#include "desktop/DpiScale.h"
#include "ui/ErrorBox.h"
#include "ui/MainWindowLayout.h"
#include "ui/fltk/FltkBindingsDialog.h"
#include "ui/fltk/FltkDetailsDialog.h"
#include "ui/fltk/FltkJapaneseFont.h"
#include "ui/fltk/FltkProfilesDialog.h"
#include "ui/fltk/FltkX11.h"

namespace {

template <typename Widget>
Widget* Place(const layout::Control& control, Fl_Font font, int dpi,
              int fontHeight = layout::FontHeight) {
  const layout::Box box = ScaleForDpi(control.box, dpi);
  const int fontSize = ScaleForDpi(fontHeight, dpi);
  auto* widget = new Widget(box.left, box.top, box.width, box.height);
  widget->labelfont(font);
  widget->labelsize(fontSize);
  return widget;
}

}  // namespace

FltkMainWindow::FltkMainWindow(Session& session, EventDispatch& dispatch, TrayIcon& tray,
                               std::string applicationTitle, int dpi, unsigned long doubleClickMs)
    : Fl_Double_Window(ScaleForDpi(layout::ClientWidth, dpi),
                       ScaleForDpi(layout::ClientHeight, dpi), layout::InitialCaption),
      session_(session),
      runs_(session.runs()),
      dispatch_(dispatch),
      dpi_(dpi),
      applicationTitle_(std::move(applicationTitle)) {
  dispatch_.setRunner([this](const EventDispatch::Handler& handler) { runHandler(handler); });
  const Fl_Font font = font_ = InstallJapaneseFont();
  errorBox_ = std::make_unique<FltkErrorBox>(applicationTitle_, font, dpi_);
  errors_ = std::make_unique<ErrorQueue>([this](const std::string& text) { errorBox_->show(text); },
                                         [this](const std::string& text) {
                                           std::fprintf(stderr, "%s: %s\n",
                                                        applicationTitle_.c_str(), text.c_str());
                                         });

  // Created in tab order: FLTK moves the focus in the order of the children.
  cmbCheckKey_ = Place<Fl_Input_Choice>(layout::cmbCheckKey, font, dpi_);
  cmbPuncher_ = Place<Fl_Input_Choice>(layout::cmbPuncher, font, dpi_);
  auto* txtCheckKeyTime = Place<Fl_Input>(layout::txtCheckKeyTime, font, dpi_);
  auto* txtPunchTime = Place<Fl_Input>(layout::txtPunchTime, font, dpi_);
  for (Fl_Input_Choice* choice : {cmbCheckKey_, cmbPuncher_}) {
    choice->textfont(font);
    choice->textsize(ScaleForDpi(layout::FontHeight, dpi_));
    choice->menubutton()->textfont(font);
    choice->menubutton()->textsize(ScaleForDpi(layout::KeyListItemHeight, dpi_));
    // Tab goes from one key box to the next, not into the box's list button.
    choice->menubutton()->clear_visible_focus();
  }
  for (Fl_Input* input : {txtCheckKeyTime, txtPunchTime}) {
    input->textfont(font);
    input->textsize(ScaleForDpi(layout::FontHeight, dpi_));
    input->maximum_size(layout::IntervalMaxLength);
  }
  const layout::Box panelBox = ScaleForDpi(layout::pnlAct.box, dpi_);
  panel_ = new FltkStatusPanel(panelBox.left, panelBox.top, panelBox.width, panelBox.height,
                               ScaleForDpi(layout::shpOnOff, dpi_));
  panel_->labelfont(font);
  panel_->labelsize(ScaleForDpi(layout::FontHeight, dpi_));
  Fl_Check_Button* checks[3];
  const layout::Control* checkLayouts[] = {&layout::chkShift, &layout::chkCTRL, &layout::chkAlt};
  for (int i = 0; i < 3; ++i) {
    checks[i] = Place<Fl_Check_Button>(*checkLayouts[i], font, dpi_);
    checks[i]->copy_label(Say(checkLayouts[i]->caption, Language::Japanese));
  }
  Fl_Widget* labels[6];
  const layout::Control* labelLayouts[] = {&layout::Label1, &layout::Label2, &layout::Label3,
                                           &layout::Label4, &layout::lblKeyCode};
  for (int i = 0; i < 5; ++i) labels[i] = label(*labelLayouts[i], font);
  auto* button = button_ =
      Place<FltkButtonLabel>(layout::lblBtn, font, dpi_, layout::ButtonFontHeight);
  labels[5] = button;
  button->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  button->onClick = [this] { run(&TfrmMain::lblBtnClick); };
  button->clicks.doubleClick.setTime(doubleClickMs);
  button->onEnter = [this] { run(&TfrmMain::lblBtnMouseEnter); };
  button->onLeave = [this] { run(&TfrmMain::lblBtnMouseLeave); };
  end();
  placed_ = {{cmbCheckKey_, &layout::cmbCheckKey},
             {cmbPuncher_, &layout::cmbPuncher},
             {txtCheckKeyTime, &layout::txtCheckKeyTime},
             {txtPunchTime, &layout::txtPunchTime},
             {panel_, &layout::pnlAct},
             {checks[0], &layout::chkShift},
             {checks[1], &layout::chkCTRL},
             {checks[2], &layout::chkAlt},
             {button, &layout::lblBtn}};
  for (int i = 0; i < 5; ++i) placed_.push_back({labels[i], labelLayouts[i]});

  // A fixed window: not resizable.
  size_range(w(), h(), w(), h());
  callback(OnCloseRequest, this);

  form_ = std::make_unique<FltkForm>(
      *this, stayOnTop_, [this](Language language) { layOutFor(language); },
      [this] { Fl::add_timeout(0.0, CloseLater, this); });
  for (int i = 0; i < 6; ++i) labels_[i] = std::make_unique<FltkLabel>(*labels[i]);
  checkKeyBox_ = std::make_unique<FltkComboBox>(*cmbCheckKey_);
  puncherBox_ = std::make_unique<FltkComboBox>(*cmbPuncher_);
  scanBox_ = std::make_unique<FltkTextInput>(*txtCheckKeyTime);
  punchBox_ = std::make_unique<FltkTextInput>(*txtPunchTime);
  shiftBox_ = std::make_unique<FltkCheckBox>(*checks[0]);
  ctrlBox_ = std::make_unique<FltkCheckBox>(*checks[1]);
  altBox_ = std::make_unique<FltkCheckBox>(*checks[2]);
  frmMain_ = std::make_unique<TfrmMain>(
      MainWindowControls{*form_, *labels_[0], *labels_[1], *labels_[2], *labels_[3], *labels_[4],
                         *labels_[5], *panel_, *panel_, *checkKeyBox_, *puncherBox_, *scanBox_,
                         *punchBox_, *shiftBox_, *ctrlBox_, *altBox_, tray},
      session);
  run(&TfrmMain::FormCreate);
}

FltkMainWindow::~FltkMainWindow() {
  Fl::remove_timeout(CloseLater, this);
  dispatch_.setRunner(nullptr);
}

TrayClicks FltkMainWindow::trayClicks() {
  return {
      [this] { runHandler([this] { frmMain_->trayActivate(); }); },
      [this](int x, int y) { showTrayMenu(x, y); },
      [this] { return EntriesOf(frmMain_->TrayMenu()); },
      [this](int command) { runHandler([this, command] { frmMain_->mnuTrayChoose(command); }); }};
}

Fl_Menu_Item FltkMainWindow::menuItem(const char* text, int flags) const {
  return {text,    0,
          nullptr, nullptr,
          flags,   FL_NORMAL_LABEL,
          font_,   static_cast<Fl_Fontsize>(ScaleForDpi(layout::FontHeight, dpi_)),
          FL_BLACK};
}

void FltkMainWindow::showTrayMenu(int x, int y) {
  const std::vector<TrayMenuEntry> entries = EntriesOf(frmMain_->TrayMenu());
  std::vector<Fl_Menu_Item> items;
  std::vector<int> commandOfItem;
  for (const TrayMenuEntry& entry : entries) {
    // A separator is a line under the item before it.
    if (entry.text.empty()) {
      if (!items.empty()) items.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    int flags = entry.checkable ? FL_MENU_TOGGLE : 0;
    if (entry.checked) flags |= FL_MENU_VALUE;
    if (!entry.enabled) flags |= FL_MENU_INACTIVE;
    items.push_back(menuItem(entry.text.c_str(), flags));
    commandOfItem.push_back(entry.command);
  }
  items.push_back({});
  // A menu without a widget is placed from the last event's window: the point on the screen
  // is made relative to it.
  const Fl_Menu_Item* picked = popUp(items.front(), x - (Fl::event_x_root() - Fl::event_x()),
                                     y - (Fl::event_y_root() - Fl::event_y()));
  if (!picked) return;
  const int command = commandOfItem[static_cast<std::size_t>(picked - items.data())];
  runHandler([this, command] { frmMain_->mnuTrayChoose(command); });
}

namespace {
const Runs* g_menuRuns = nullptr;
// Whether the press that opened the menu is still a click, as the last event not the runs' own
// left it.
int g_menuClick = 0;

// A menu takes Enter for a choice, and a key event between the click's press and release makes
// the click a drag whose release closes it: the keys a run sends into this program's own window
// while a menu is up are no one's, and leave the click as it was.
int DropRunsOwnKeys(int event, Fl_Window* window) {
  const bool key = event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT;
  if (key && g_menuRuns && g_menuRuns->sends(fltk_x11::EventVirtualKey())) {
    Fl::e_is_click = g_menuClick;
    return 1;
  }
  const int handled = Fl::handle_(event, window);
  g_menuClick = Fl::e_is_click;
  return handled;
}
}  // namespace

const Fl_Menu_Item* FltkMainWindow::popUp(const Fl_Menu_Item& items, int x, int y) {
  g_menuRuns = &runs_;
  g_menuClick = Fl::e_is_click;
  Fl::event_dispatch(DropRunsOwnKeys);
  const Fl_Menu_Item* picked = items.popup(x, y);
  Fl::event_dispatch(nullptr);
  g_menuRuns = nullptr;
  return picked;
}

void FltkMainWindow::CloseLater(void* window) {
  static_cast<FltkMainWindow*>(window)->close();
}

void FltkMainWindow::show() {
  // FLTK moves a window inward so that a guessed frame would fit on the screen; the stored
  // position is taken as it is, even off every screen.
  const int left = x(), top = y();
  const bool mapping = !shown();
  Fl_Double_Window::show();
  if (mapping) stayOnTop_.windowMapped();
  fltk_x11::MoveTo(*this, left, top);
}

bool FltkMainWindow::IsOwnWindow(unsigned long window) {
  for (Fl_Window* own = Fl::first_window(); own; own = Fl::next_window(own)) {
    if (fltk_x11::IsWindowOf(*own, window)) return true;
  }
  return false;
}

void FltkMainWindow::showOptionMenu(int x, int y) {
  const std::vector<WindowMenuItem> lines = frmMain_->WindowMenu();
  std::vector<Fl_Menu_Item> items;
  for (const WindowMenuItem& line : lines) {
    int flags = line.checkable ? FL_MENU_TOGGLE : 0;
    if (line.checked) flags |= FL_MENU_VALUE;
    if (!line.enabled) flags |= FL_MENU_INACTIVE;
    // The dialogs come after a line under the last switch.
    if (!line.checkable && !items.empty() && (items.back().flags & FL_MENU_TOGGLE)) {
      items.back().flags |= FL_MENU_DIVIDER;
    }
    items.push_back(menuItem(line.text.c_str(), flags));
  }
  items.push_back({});
  const Fl_Menu_Item* picked = popUp(items.front(), x, y);
  if (!picked) return;
  const WindowMenuItem line = lines[static_cast<std::size_t>(picked - items.data())];
  switch (line.command) {
    case WindowCommand::Option:
      runHandler([this, option = line.option] { frmMain_->mnuOptionClick(option); });
      break;
    case WindowCommand::Details:
      showDetails();
      break;
    case WindowCommand::Profiles:
      showProfiles();
      break;
    case WindowCommand::Bindings:
      showBindings();
      break;
  }
}

void FltkMainWindow::showDetails() {
  if (!frmMain_->DetailsEnabled()) return;
  ShowFltkDetailsDialog(dialogLook(), frmMain_->Details(), [this](const auto& texts) {
    return runHandler([&] { frmMain_->mnuDetailsOk(texts); });
  });
}

void FltkMainWindow::showProfiles() {
  if (!frmMain_->ProfilesEnabled()) return;
  ShowFltkProfilesDialog(
      dialogLook(), frmMain_->Profiles(), frmMain_->ProfileDefaultsNow(), session_.frontWindows(),
      [this](const std::function<void()>& handler) { return runHandler(handler); },
      [this](const std::vector<Profile>& profiles) { frmMain_->mnuProfilesOk(profiles); });
}

void FltkMainWindow::showBindings() {
  ShowFltkBindingsDialog(
      dialogLook(), frmMain_->Bindings(), frmMain_->BindingDefaultsNow(),
      [this](const std::function<void()>& handler) { return runHandler(handler); },
      [this](const std::vector<Binding>& bindings) { frmMain_->mnuBindingsOk(bindings); });
}

Fl_Box* FltkMainWindow::label(const layout::Control& control, Fl_Font font) {
  auto* box = Place<Fl_Box>(control, font, dpi_);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  box->copy_label(Say(control.caption, Language::Japanese));
  return box;
}

void FltkMainWindow::layOutFor(Language language) {
  for (const auto& [widget, control] : placed_) {
    const layout::Box box = ScaleForDpi(layout::BoxFor(*control, language), dpi_);
    widget->resize(box.left, box.top, box.width, box.height);
  }
  button_->labelsize(ScaleForDpi(layout::ButtonFontHeightFor(language), dpi_));
  // Over the whole window: no control has a tip of its own.
  const std::string notice = frmMain_ ? frmMain_->InputNotice() : std::string();
  copy_tooltip(notice.empty() ? nullptr : notice.c_str());
  redraw();
}

Fl_Input_Choice* FltkMainWindow::focusedKeyBox() const {
  if (!Fl::focus()) return nullptr;
  for (Fl_Input_Choice* box : {cmbCheckKey_, cmbPuncher_}) {
    if (Fl::focus()->inside(box)) return box;
  }
  return nullptr;
}

int FltkMainWindow::handle(int event) {
  // The options: a right click anywhere in the window, or the Menu key or Shift+F10 anywhere
  // but in a key box, where they are keys to capture like any other.
  if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
    showOptionMenu(Fl::event_x(), Fl::event_y());
    return 1;
  }
  if (event == FL_KEYBOARD && !focusedKeyBox() &&
      (Fl::event_key() == FL_Menu || (Fl::event_key() == FL_F + 10 && Fl::event_shift()))) {
    const layout::Box below = ScaleForDpi(layout::pnlAct.box, dpi_);
    showOptionMenu(below.left, below.top + below.height);
    return 1;
  }
  // A key released in a key box, whichever of its parts has the focus; the box has already
  // handled the key as usual.
  if (event == FL_KEYUP) {
    if (Fl_Input_Choice* box = focusedKeyBox()) {
      const auto handler =
          box == cmbCheckKey_ ? &TfrmMain::cmbCheckKeyKeyUp : &TfrmMain::cmbPuncherKeyUp;
      const std::uint16_t key = fltk_x11::EventVirtualKey();
      runHandler([this, handler, key] { (frmMain_.get()->*handler)(key); });
      return 1;
    }
  }
  return Fl_Double_Window::handle(event);
}

void FltkMainWindow::OnCloseRequest(Fl_Widget*, void* data) {
  // Escape closes FLTK windows by default; this window closes only when asked to.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<FltkMainWindow*>(data)->close();
}

void FltkMainWindow::close() {
  run(&TfrmMain::FormCloseQuery);
  hide();
}

void FltkMainWindow::closeUnattended() {
  errors_->goUnattended();
  close();
  // A popup menu (the options, a key box's list) runs a loop of its own that shows its windows
  // again and keeps its grab until it is done: it is cancelled as Escape cancels it.
  if (Fl_Window* menu = Fl::grab()) {
    Fl::e_keysym = FL_Escape;
    Fl::handle(FL_KEYBOARD, menu);
  }
  // An error box that was already open would keep the loop running.
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

void FltkMainWindow::connectionLost() {
  errors_->goUnattended();
  run(&TfrmMain::FormSessionEnd);
}

void FltkMainWindow::suspend() {
  run(&TfrmMain::FormSuspend);
}

void FltkMainWindow::run(void (TfrmMain::*handler)()) {
  runHandler([this, handler] { (frmMain_.get()->*handler)(); });
}

bool FltkMainWindow::runHandler(const std::function<void()>& handler) {
  return RunHandler(
      handler, [this](const std::string& text) { errors_->show(text); },
      frmMain_ ? frmMain_->language() : Language::Japanese);
}
