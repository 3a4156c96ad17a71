#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ports/EventDispatch.h"
#include "ui/ErrorQueue.h"
#include "ui/MainWindowLayout.h"
#include "ui/Unit1.h"
#include "ui/fltk/FltkButtonLabel.h"
#include "ui/fltk/FltkControls.h"
#include "ui/fltk/FltkErrorBox.h"
#include "ui/fltk/FltkModalDialog.h"
#include "ui/fltk/FltkStatusPanel.h"
#include "ui/fltk/FltkStayOnTop.h"

// The one window of the program: the window layout in FLTK widgets, every event routed to the
// window logic. No error raised by a handler crosses an FLTK callback: each shows in the
// common error box.
class FltkMainWindow : public Fl_Double_Window {
 public:
  // Creates the window on FLTK's display, laid out for the screen's dots per inch, and runs
  // the creation handler; the window is not shown yet. The system's events run through the
  // dispatch as the window's own handlers do.
  FltkMainWindow(Session& session, EventDispatch& dispatch, TrayIcon& tray,
                 std::string applicationTitle, int dpi, unsigned long doubleClickMs);
  ~FltkMainWindow() override;

  void show() override;
  // The close path: the close query, then the window goes away and the loop ends.
  void close();
  // The close path when nobody may be there to answer (a signal): an error goes to standard
  // error instead of a box, and every window goes, so the program ends.
  void closeUnattended();
  // The display connection is gone: the position is written, errors to standard error. The
  // program ends after this.
  void connectionLost();
  // The program is about to be stopped for a while (job control): nothing stays held.
  void suspend();
  // What the notification icon's clicks do, for each icon that shows the program.
  TrayClicks trayClicks();
  // Whether the X window is one of this program's windows, or inside one.
  static bool IsOwnWindow(unsigned long window);

 protected:
  int handle(int event) override;

 private:
  static void OnCloseRequest(Fl_Widget* window, void*);
  static void CloseLater(void* window);
  // The notification icon's menu, popped up at this point of the screen.
  void showTrayMenu(int x, int y);
  Fl_Menu_Item menuItem(const char* text, int flags) const;
  void run(void (TfrmMain::*handler)());
  // The options menu, popped up at this place in the window.
  void showOptionMenu(int x, int y);
  // A menu popped up here; the item chosen, or nothing. The keys the runs send meanwhile do
  // not reach it.
  const Fl_Menu_Item* popUp(const Fl_Menu_Item& items, int x, int y);
  // The details dialog and the per-program settings, modal, while no run is on.
  void showDetails();
  void showProfiles();
  void showBindings();
  // Runs one handler of the window logic; its error shows in the box. Answers whether it took
  // the event (ran to its end).
  bool runHandler(const std::function<void()>& handler);
  // The key box that has the keyboard, if one has.
  Fl_Input_Choice* focusedKeyBox() const;
  Fl_Box* label(const layout::Control& control, Fl_Font font);
  // Places the controls whose boxes depend on the language.
  void layOutFor(Language language);
  DialogLook dialogLook() const { return {font_, dpi_, frmMain_->language()}; }

  Session& session_;
  Runs& runs_;
  EventDispatch& dispatch_;
  int dpi_;
  std::string applicationTitle_;
  std::unique_ptr<FltkErrorBox> errorBox_;
  std::unique_ptr<ErrorQueue> errors_;
  Fl_Input_Choice* cmbCheckKey_;
  Fl_Input_Choice* cmbPuncher_;
  Fl_Font font_;

  FltkStayOnTop stayOnTop_{*this};
  std::unique_ptr<FltkForm> form_;
  std::unique_ptr<FltkLabel> labels_[6];  // Label1-4, lblKeyCode, lblBtn
  FltkStatusPanel* panel_;
  FltkButtonLabel* button_;
  // Every control with its place in the layout, to place again for a language.
  std::vector<std::pair<Fl_Widget*, const layout::Control*>> placed_;
  std::unique_ptr<FltkComboBox> checkKeyBox_, puncherBox_;
  std::unique_ptr<FltkTextInput> scanBox_, punchBox_;
  std::unique_ptr<FltkCheckBox> shiftBox_, ctrlBox_, altBox_;
  std::unique_ptr<TfrmMain> frmMain_;
};
