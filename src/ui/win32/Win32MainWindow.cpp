#include "ui/win32/Win32MainWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "desktop/DpiScale.h"
#include "text/WideText.h"
#include "ui/ErrorBox.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/Win32BindingsDialog.h"
#include "ui/win32/Win32DetailsDialog.h"
#include "ui/win32/Win32ProfilesDialog.h"
#include "ui/win32/Win32SystemMenu.h"
#include "ui/win32/Win32WindowObject.h"

namespace {

constexpr const wchar_t* kClassName = L"TfrmMain";
constexpr const wchar_t* kApplicationClassName = L"TApplication";
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// A fixed single border; the title bar has the system menu and close button only.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// A close request that arrived while a handler was running, carried out after it (wParam: the
// original message).
constexpr UINT kDeferredRequest = WM_APP + 1;
constexpr int kDropDownItems = 8;

HFONT CreateLayoutFont(int height, int dpi) {
  return CreateFontW(-ScaleForDpi(height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(layout::FontFace).c_str());
}

}  // namespace

void Win32MainWindow::RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Route<&Win32MainWindow::handle>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon, at the sizes of the title bar and the task bar.
  windowClass.hIcon =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  windowClass.lpfnWndProc = Route<&Win32MainWindow::handleApplication>;
  windowClass.lpszClassName = kApplicationClassName;
  RegisterClassExW(&windowClass);
  Win32StatusPanel::RegisterClass(instance);
}

Win32MainWindow::Win32MainWindow(HINSTANCE instance, Session& session, EventDispatch& dispatch,
                                 TrayIcon& tray, const std::string& applicationTitle)
    : instance_(instance),
      session_(session),
      dispatch_(dispatch),
      tray_(tray),
      applicationTitle_(Widen(applicationTitle)) {
  dispatch_.setRunner([this](const EventDispatch::Handler& handler) { runHandler(handler); });
  // No size: only its task-bar button shows.
  application_ = CreateWindowExW(0, kApplicationClassName, applicationTitle_.c_str(),
                                 kApplicationStyle, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  window_ = CreateWindowExW(kWindowExStyle, kClassName, Widen(layout::InitialCaption).c_str(),
                            kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, application_, nullptr,
                            instance, this);
  createControls();
  applyScale(static_cast<int>(GetDpiForWindow(window_)));

  form_ = std::make_unique<Win32Form>(window_, application_, [this](Language language) {
    language_ = language;
    applyScale(dpi_);
  });
  for (int i = 0; i < 6; ++i) labels_[i] = std::make_unique<Win32Label>(labelWindows_[i]);
  checkKeyBox_ = std::make_unique<Win32ComboBox>(cmbCheckKey_);
  puncherBox_ = std::make_unique<Win32ComboBox>(cmbPuncher_);
  scanBox_ = std::make_unique<Win32TextInput>(txtCheckKeyTime_);
  punchBox_ = std::make_unique<Win32TextInput>(txtPunchTime_);
  shiftBox_ = std::make_unique<Win32CheckBox>(chkShift_);
  ctrlBox_ = std::make_unique<Win32CheckBox>(chkCTRL_);
  altBox_ = std::make_unique<Win32CheckBox>(chkAlt_);
  tray_.setClicks(
      {[this] { runHandler([this] { frmMain_->trayActivate(); }); }, nullptr,
       [this] { return EntriesOf(frmMain_->TrayMenu()); },
       [this](int command) { runHandler([this, command] { frmMain_->mnuTrayChoose(command); }); }});
  frmMain_ = std::make_unique<TfrmMain>(
      MainWindowControls{*form_, *labels_[0], *labels_[1], *labels_[2], *labels_[3], *labels_[4],
                         *labels_[5], *panel_, *panel_, *checkKeyBox_, *puncherBox_, *scanBox_,
                         *punchBox_, *shiftBox_, *ctrlBox_, *altBox_, tray_},
      session);
  run(&TfrmMain::FormCreate);
  AddOptionsToSystemMenu(window_, frmMain_->WindowMenu());
}

Win32MainWindow::~Win32MainWindow() {
  dispatch_.setRunner(nullptr);
  // The icon may outlive the window a moment: its clicks have nobody to reach.
  tray_.setClicks({});
  if (IsWindow(window_)) DestroyWindow(window_);
  if (IsWindow(application_)) DestroyWindow(application_);
  DeleteObject(font_);
  DeleteObject(buttonFont_);
}

void Win32MainWindow::createControls() {
  const auto create = [this](DWORD exStyle, const wchar_t* windowClass, DWORD style,
                             const layout::Control& control) {
    return CreateWindowExW(exStyle, windowClass, Widen(Say(control.caption, language_)).c_str(),
                           WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_,
                           nullptr);
  };
  // Created in tab order: the dialog manager walks the controls in creation order.
  constexpr DWORD comboStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
  cmbCheckKey_ = create(0, WC_COMBOBOXW, comboStyle, layout::cmbCheckKey);
  cmbPuncher_ = create(0, WC_COMBOBOXW, comboStyle, layout::cmbPuncher);
  constexpr DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL;
  txtCheckKeyTime_ = create(WS_EX_CLIENTEDGE, L"EDIT", editStyle, layout::txtCheckKeyTime);
  txtPunchTime_ = create(WS_EX_CLIENTEDGE, L"EDIT", editStyle, layout::txtPunchTime);
  pnlAct_ = create(0, Win32StatusPanel::ClassName, 0, layout::pnlAct);
  chkShift_ = create(0, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, layout::chkShift);
  chkCTRL_ = create(0, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, layout::chkCTRL);
  chkAlt_ = create(0, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, layout::chkAlt);
  // Labels are single lines and never wrap.
  constexpr DWORD labelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  labelWindows_[0] = create(0, L"STATIC", labelStyle, layout::Label1);
  labelWindows_[1] = create(0, L"STATIC", labelStyle, layout::Label2);
  labelWindows_[2] = create(0, L"STATIC", labelStyle, layout::Label3);
  labelWindows_[3] = create(0, L"STATIC", labelStyle, layout::Label4);
  labelWindows_[4] = create(0, L"STATIC", labelStyle, layout::lblKeyCode);
  // The label that acts as a button: SS_NOTIFY gives it the mouse (a plain label lets clicks
  // through to the window); its clicks are taken from the mouse messages themselves.
  labelWindows_[5] = create(0, L"STATIC", labelStyle | SS_NOTIFY, layout::lblBtn);
  button_ = std::make_unique<Win32ButtonLabel>(
      labelWindows_[5], [this] { run(&TfrmMain::lblBtnClick); },
      [this] { run(&TfrmMain::lblBtnMouseEnter); }, [this] { run(&TfrmMain::lblBtnMouseLeave); });

  panel_ = std::make_unique<Win32StatusPanel>(pnlAct_);
  for (HWND edit : {txtCheckKeyTime_, txtPunchTime_}) {
    SendMessageW(edit, EM_LIMITTEXT, layout::IntervalMaxLength, 0);
  }
  for (HWND combo : {cmbCheckKey_, cmbPuncher_}) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    SetWindowSubclass(info.hwndItem, KeyBoxProc, static_cast<UINT_PTR>(GetDlgCtrlID(combo)),
                      reinterpret_cast<DWORD_PTR>(this));
  }
}

void Win32MainWindow::showDetails() {
  if (!frmMain_->DetailsEnabled()) return;
  ShowDetailsDialog(instance_, window_, font_, dpi_, frmMain_->language(), frmMain_->Details(),
                    [this](const std::vector<std::string>& texts) {
                      return runHandler([&] { frmMain_->mnuDetailsOk(texts); });
                    });
}

void Win32MainWindow::showProfiles() {
  if (!frmMain_->ProfilesEnabled()) return;
  ShowProfilesDialog(
      instance_, window_, font_, dpi_, frmMain_->Profiles(), frmMain_->ProfileDefaultsNow(),
      session_.frontWindows(),
      [this](const std::function<void()>& handler) { return runHandler(handler); },
      [this](const std::vector<Profile>& profiles) { frmMain_->mnuProfilesOk(profiles); });
}

void Win32MainWindow::showBindings() {
  ShowBindingsDialog(
      instance_, window_, font_, dpi_, frmMain_->Bindings(), frmMain_->BindingDefaultsNow(),
      [this](const std::function<void()>& handler) { return runHandler(handler); },
      [this](const std::vector<Binding>& bindings) { frmMain_->mnuBindingsOk(bindings); });
}

void Win32MainWindow::applyScale(int dpi) {
  dpi_ = dpi;
  const HFONT oldFont = font_;
  const HFONT oldButtonFont = buttonFont_;
  font_ = CreateLayoutFont(layout::FontHeight, dpi);
  buttonFont_ = CreateLayoutFont(layout::ButtonFontHeightFor(language_), dpi);
  panel_->setScale(dpi);

  const auto place = [dpi](HWND control, const layout::Box& box, int extraHeight = 0) {
    MoveWindow(control, ScaleForDpi(box.left, dpi), ScaleForDpi(box.top, dpi),
               ScaleForDpi(box.width, dpi), ScaleForDpi(box.height + extraHeight, dpi), TRUE);
  };
  // A drop-down combo box's height includes its list.
  const int listHeight = kDropDownItems * layout::KeyListItemHeight + 2;
  place(cmbCheckKey_, layout::BoxFor(layout::cmbCheckKey, language_), listHeight);
  place(cmbPuncher_, layout::BoxFor(layout::cmbPuncher, language_), listHeight);
  place(txtCheckKeyTime_, layout::BoxFor(layout::txtCheckKeyTime, language_));
  place(txtPunchTime_, layout::BoxFor(layout::txtPunchTime, language_));
  place(pnlAct_, layout::BoxFor(layout::pnlAct, language_));
  place(chkShift_, layout::BoxFor(layout::chkShift, language_));
  place(chkCTRL_, layout::BoxFor(layout::chkCTRL, language_));
  place(chkAlt_, layout::BoxFor(layout::chkAlt, language_));
  const layout::Control* labelLayouts[] = {&layout::Label1, &layout::Label2,     &layout::Label3,
                                           &layout::Label4, &layout::lblKeyCode, &layout::lblBtn};
  for (int i = 0; i < 6; ++i) place(labelWindows_[i], layout::BoxFor(*labelLayouts[i], language_));

  for (HWND control : {cmbCheckKey_, cmbPuncher_, txtCheckKeyTime_, txtPunchTime_, pnlAct_,
                       chkShift_, chkCTRL_, chkAlt_, labelWindows_[0], labelWindows_[1],
                       labelWindows_[2], labelWindows_[3], labelWindows_[4]}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  SendMessageW(labelWindows_[5], WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), TRUE);
  for (HWND label : labelWindows_) FitLabelToText(label);
  for (HWND combo : {cmbCheckKey_, cmbPuncher_}) {
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, ScaleForDpi(layout::KeyListItemHeight, dpi));
  }

  RECT frame{0, 0, ScaleForDpi(layout::ClientWidth, dpi), ScaleForDpi(layout::ClientHeight, dpi)};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, static_cast<UINT>(dpi));
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DeleteObject(oldFont);
  DeleteObject(oldButtonFont);
}

void Win32MainWindow::show(int showCommand) {
  const bool minimised = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                         showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_FORCEMINIMIZE;
  ShowWindow(application_, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
  // Minimised, the program is its task-bar button alone; a restore shows the window.
  ShowWindow(window_, minimised ? SW_HIDE : showCommand);
}

LRESULT Win32MainWindow::handleApplication(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Close on the task-bar button's menu closes the program as its window's close does.
      SendMessageW(window_, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        const LRESULT result = DefWindowProcW(application_, message, wParam, lParam);
        if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        return result;
      }
      break;
    case WM_ACTIVATE:
      // Activated through its task-bar button: the user means the main window.
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(application_)) SetActiveWindow(window_);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(application_, message, wParam, lParam);
}

// Both windows' messages reach their handler through the object in GWLP_USERDATA; until the
// window logic exists, and for anything a handler lets escape, the default processing.
template <LRESULT (Win32MainWindow::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Win32MainWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = WindowObject<Win32MainWindow>(window, message, lParam);
  if (!self || !self->frmMain_) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return (self->*Handle)(message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The window has no minimise button of its own; minimising it minimises the program.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(application_, SW_MINIMIZE);
        return 0;
      }
      if (const auto item = ChosenItem(wParam, frmMain_->WindowMenu())) {
        switch (item->command) {
          case WindowCommand::Option:
            runHandler([this, option = item->option] { frmMain_->mnuOptionClick(option); });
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
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) {
        UpdateOptionItems(reinterpret_cast<HMENU>(wParam), frmMain_->WindowMenu());
      }
      break;
    case WM_SETCURSOR:
      button_->pointerOver(reinterpret_cast<HWND>(wParam) == button_->handle());
      if (LOWORD(lParam) == HTCLIENT && isOwnSurface(reinterpret_cast<HWND>(wParam))) {
        SetCursor(form_->cursorHandle());
        return TRUE;
      }
      break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      // A request sent while a handler waits inside a system call (a key event waits for every
      // low-level keyboard hook, and meanwhile takes sent messages) is carried out once that
      // handler is done: a stop in the middle of a press would leave its last keys held. The
      // session may end before then: its position is written before the answer.
      if (handlerRunning_) {
        if (message == WM_QUERYENDSESSION) run(&TfrmMain::FormSessionEnd);
        PostMessageW(window_, kDeferredRequest, message, 0);
        return message == WM_QUERYENDSESSION ? TRUE : 0;
      }
      closeRequest(static_cast<UINT>(message));
      return message == WM_QUERYENDSESSION ? TRUE : 0;
    case kDeferredRequest:
      closeRequest(static_cast<UINT>(wParam));
      return 0;
    case WM_DPICHANGED: {
      applyScale(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32MainWindow::KeyBoxProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_KEYUP || message == WM_SYSKEYUP) {
    auto* self = reinterpret_cast<Win32MainWindow*>(data);
    self->runKeyUp(id == static_cast<UINT_PTR>(layout::cmbCheckKey.id) ? &TfrmMain::cmbCheckKeyKeyUp
                                                                       : &TfrmMain::cmbPuncherKeyUp,
                   LOWORD(wParam));
  }
  return result;
}

// The close query always agrees. On a close the window goes; when the system asks whether
// the session may end, what a run holds is released now and the position written.
void Win32MainWindow::closeRequest(UINT message) {
  run(&TfrmMain::FormCloseQuery);
  if (message == WM_CLOSE) DestroyWindow(window_);
}

// The error box of a failed handler shows after the handler has ended: only the handler's own
// code counts as running.
void Win32MainWindow::run(void (TfrmMain::*handler)()) {
  runHandler([this, handler] { (frmMain_.get()->*handler)(); });
}

void Win32MainWindow::runKeyUp(void (TfrmMain::*handler)(std::uint16_t), std::uint16_t key) {
  runHandler([this, handler, key] { (frmMain_.get()->*handler)(key); });
}

bool Win32MainWindow::runHandler(const std::function<void()>& handler) {
  return RunHandler(
      [this, &handler] {
        const HandlerScope scope(handlerRunning_);
        handler();
      },
      [this](const std::string& text) { showErrorBox(text); },
      frmMain_ ? frmMain_->language() : Language::Japanese);
}

void Win32MainWindow::showErrorBox(const std::string& text) {
  // Owned by the window the user sees, titled as the application's task-bar button.
  MessageBoxW(window_, Widen(text).c_str(), applicationTitle_.c_str(), MB_OK | MB_ICONERROR);
}

// The labels are drawn on the window's own surface and show the window's pointer.
bool Win32MainWindow::isOwnSurface(HWND window) const {
  return window == window_ || std::find(std::begin(labelWindows_), std::end(labelWindows_),
                                        window) != std::end(labelWindows_);
}
