/*
 * Carries out the shared scenarios' steps on the real Windows program under Wine. The driver gives
 * each test a folder, writes its settings there and starts a WineProgram in it; that object turns
 * the scenario's questions and actions into window messages, menu keys and process calls. Input
 * goes in as system-wide key and mouse events, and what comes out is read back from the global
 * recorder. The control pipe's name is derived from the same folder, so beginTest must run before
 * anything else uses the driver.
 */
#include "WineScenarioDriver.h"

#include <tlhelp32.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "OtherPrograms.h"
#include "control/RemoteControl.h"
#include "keys/KeySides.h"
#include "keys/MouseButtons.h"
#include "platform/win32/Win32ControlPipe.h"
#include "text/Utf16.h"

namespace {

std::string Narrowed(const std::wstring& text) {
  // wchar_t is 16 bits wide on Windows, so copying unit by unit keeps surrogate pairs whole;
  // Widened relies on the same in the other direction.
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

std::wstring Widened(const std::string& text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return std::wstring(wide.begin(), wide.end());
}

// Each thread of the process suspended, or resumed.
void SuspendThreadsOf(DWORD process, bool suspend) {
  // A thread snapshot covers the whole system whatever process is named, which is why the loop
  // picks out the owner itself.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 entry{};
  // Thread32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    // A thread may have ended since the snapshot was taken; it is passed over.
    if (!thread) continue;
    // Windows counts suspensions for each thread, so every call that suspends needs one that
    // resumes, or the program stays frozen.
    if (suspend) {
      SuspendThread(thread);
    } else {
      ResumeThread(thread);
    }
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
}

const wchar_t* ClassOf(Dialog dialog) {
  return dialog == Dialog::Details ? L"KeyhammerDetails" : L"KeyhammerProfiles";
}

// Wraps one running program for the scenarios. Most questions are answered afresh from its windows
// at each call, so a caller that expects a change has to wait for it.
class WineProgram : public ProgramUnderTest {
 public:
  explicit WineProgram(const fs::path& folder) {
    // Under Wine on a display without a window manager, a window that opens under the pointer
    // can take no key events until the pointer moves; a user starts it from elsewhere anyway.
    SetCursorPos(900, 700);
    process_ = std::make_unique<KeyhammerProcess>(g_executable, folder);
  }
  bool started() const override { return process_->window() != nullptr; }
  std::string caption() const override { return Narrowed(process_->caption()); }
  std::optional<std::string> status() const override {
    return Narrowed(process_->text(layout::pnlAct.id));
  }
  // The switches end the system menu, before the three dialogs' items; the arrow keys walk
  // every item, greyed or not.
  void chooseOption(Option option, bool) override {
    // The options that take a number follow the switches, so the first one's value is the count of
    // switches. With eleven switches, the one of value 0 is 11 - 0 + 3 = 14 items from the menu's
    // end and the one of value 10 is 4 from it, just before the three dialog items. A new switch
    // needs no change here as long as the menu keeps the order of the enum.
    const int switches = static_cast<int>(NumberOptions().front());
    ChooseFromSystemMenu(*process_, switches - static_cast<int>(option) + 3);
  }
  bool shows(const layout::Control& control, Language, const std::string& text) const override {
    return process_->text(control.id) == Widened(text);
  }
  bool openDialog(Dialog dialog) override {
    ChooseFromSystemMenu(*process_, dialog == Dialog::Details ? kDetailsItem : kProfilesItem);
    // The menu closes before the dialog is up, so its window is waited for.
    return WaitFor([&] { return dialogOpen(dialog); }, 2000);
  }
  bool dialogOpen(Dialog dialog) const override {
    return FindWindowW(ClassOf(dialog), nullptr) != nullptr;
  }
  void clickInDialog(Dialog dialog, const layout::Control& control) override {
    ClickControl(FindWindowW(ClassOf(dialog), nullptr), control.id);
  }
  bool dialogShows(Dialog dialog, const layout::Control& field,
                   const std::string& text) const override {
    const HWND window = FindWindowW(ClassOf(dialog), nullptr);
    // The window is checked first, so a dialog that is not open shows no text rather than an empty
    // one.
    return window && KeyhammerProcess::TextOf(GetDlgItem(window, field.id)) == Widened(text);
  }
  bool errorBoxOpen() const override { return process_->errorBox().has_value(); }
  bool errorBoxSays(const std::string& message) const override {
    const auto box = process_->errorBox();
    return box && box->text == Widened(message);
  }
  void dismissErrorBox() override {
    if (const auto box = process_->errorBox()) process_->dismiss(*box);
  }
  // Posted, not sent: the call returns at once and the scenario can watch the closing through
  // exited().
  void requestClose() override { PostMessageW(process_->window(), WM_CLOSE, 0, 0); }
  bool exited(int timeoutMs) override { return process_->exited(static_cast<DWORD>(timeoutMs)); }
  int exitCode() const override { return static_cast<int>(process_->exitCode()); }
  void kill() override { process_->terminate(); }
  bool killGuardAndAwaitAnother(int timeoutMs) override {
    return process_->killGuardAndAwaitAnother(static_cast<DWORD>(timeoutMs));
  }
  std::optional<int> guardOutcome(int timeoutMs) override {
    const auto code = process_->guardExitCode(static_cast<DWORD>(timeoutMs));
    // No code within the time allowed is reported as no outcome, which is different from any exit
    // code, 0 included.
    if (!code) return std::nullopt;
    return static_cast<int>(*code);
  }
  void holdUp(int ms) override {
    // Freezes every thread found, as a very busy machine might, and blocks the calling test for
    // the same time before letting them go on.
    SuspendThreadsOf(process_->processId(), true);
    Sleep(static_cast<DWORD>(ms));
    SuspendThreadsOf(process_->processId(), false);
  }

  // The session's end as Windows asks it of each program: the program agrees, and goes on until
  // the system ends it.
  void logOff() {
    // Stays 0 if the program does not answer within five seconds, so a hung program fails the
    // check below just as one that refuses does.
    DWORD_PTR agreed = 0;
    SendMessageTimeoutW(process_->window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK,
                        5000, &agreed);
    EXPECT_EQ(agreed, TRUE) << "the program refused the end of the session";
  }
  void crash() { process_->crash(); }

 private:
  std::unique_ptr<KeyhammerProcess> process_;
};

// Another program, known by its window class and title; it counts as running while such a window
// can be found.
class WineOtherProgram : public OtherProgram {
 public:
  WineOtherProgram(const fs::path& file, const std::string& windowClass, const std::string& title)
      : window_(file, Widened(windowClass), Widened(title)) {}
  bool running() const override { return window_.handle() != nullptr; }
  bool bringToFront() const override { return window_.bringToFront(); }

 private:
  ProgramWindow window_;
};

// The pipe of the program that runs with the settings of this folder, named as the program
// names it: its settings file's full path in lower case.
std::wstring PipeFor(const fs::path& folder) {
  // Only A to Z are lowered, other letters stay as they are: "Z:\Work\T1\conf.ini" becomes
  // "z:\work\t1\conf.ini". This must match the program's own rule exactly, or the name leads to no
  // pipe.
  std::wstring path = fs::absolute(folder / "conf.ini").wstring();
  for (wchar_t& c : path) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  const std::u16string wide(path.begin(), path.end());
  return L"\\\\.\\pipe\\" + Widened(ControlName(Utf8FromUtf16(wide)));
}

// A raw connection to the control pipe that sends single bytes, so a scenario can stop in the
// middle of a message. It owns the handle and cannot be copied, which would close the handle
// twice.
class PipeClient : public ControlClient {
 public:
  explicit PipeClient(HANDLE pipe) : pipe_(pipe) {}
  ~PipeClient() override { CloseHandle(pipe_); }
  PipeClient(const PipeClient&) = delete;
  PipeClient& operator=(const PipeClient&) = delete;
  bool send(char byte) override {
    DWORD written = 0;
    return WriteFile(pipe_, &byte, 1, &written, nullptr) && written == 1;
  }
  bool answered() override {
    // Peeking neither waits nor takes bytes out, so the question can be repeated while an answer
    // is pending. It is also false when the pipe can no longer be read.
    DWORD available = 0;
    return PeekNamedPipe(pipe_, nullptr, 0, nullptr, &available, nullptr) && available > 0;
  }

 private:
  HANDLE pipe_;
};

}  // namespace

ControlReply WineScenarioDriver::sendControl(const std::string& message) {
  return SendControlRequest(PipeFor(folder_), message, kRemoteMessageMax);
}

std::unique_ptr<ControlClient> WineScenarioDriver::connectControl() {
  // Opens only a pipe that already exists. Where no program serves it, or no instance is free, the
  // caller gets null.
  const HANDLE pipe = CreateFileW(PipeFor(folder_).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<PipeClient>(pipe);
}

std::unique_ptr<OtherProgram> WineScenarioDriver::startOther(const std::string& file,
                                                             const std::string& windowClass,
                                                             const std::string& title) {
  return std::make_unique<WineOtherProgram>(folder_ / (file + ".exe"), windowClass, title);
}

std::string WineScenarioDriver::programName(const std::string& file) const {
  // Keeps the last part of the path only: "sub/game" gives "game.exe".
  return fs::path(file).filename().string() + ".exe";
}

void WineScenarioDriver::blockConf() {
  // A folder takes the place of the settings file, so the program can neither read nor write a
  // file of that name. The folder inside keeps it from being empty, and an empty one could be
  // removed by a plain delete.
  fs::remove(folder_ / "conf.ini");
  fs::create_directories(folder_ / "conf.ini" / "inside");
}

std::vector<RunEnding> WineScenarioDriver::endings() const {
  using Kind = RunEnding::Kind;
  // Ways for a run to end without the user closing it, each with whether the program survives and,
  // where it is fixed, the exit code. The casts hold because start() creates nothing but
  // WineProgram objects.
  return {
      {"LogOff", Kind::Stays, std::nullopt,
       [](ProgramUnderTest& app) { static_cast<WineProgram&>(app).logOff(); }},
      {"TerminateProcess", Kind::Dies, 1, [](ProgramUnderTest& app) { app.kill(); }},
      {"Crash", Kind::Dies, std::nullopt,
       [](ProgramUnderTest& app) { static_cast<WineProgram&>(app).crash(); }},
  };
}

// Must come first in each test: the folder set here is used by the settings, the program and the
// pipe name alike. Clearing the recorder keeps the keys of the test before out of this one's
// results.
void WineScenarioDriver::beginTest() {
  folder_ = g_workRoot / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  g_recorder->clear();
}

void WineScenarioDriver::endTest() {
  EXPECT_TRUE(WaitFor([] { return KeyhammerProcessCount() == 0; }, 2000))
      << "a Keyhammer.exe outlived its test";
}

void WineScenarioDriver::writeConf(const std::string& text) {
  // Binary mode writes the bytes just as the scenario gives them, with no line end turned into a
  // carriage return and a line feed.
  std::ofstream(folder_ / "conf.ini", std::ios::binary) << text;
}

std::string WineScenarioDriver::readConf() const {
  std::ifstream in(folder_ / "conf.ini", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // Carriage returns are dropped so scenarios can compare against plain line feeds. A missing file
  // reads as empty text.
  std::erase(text, '\r');
  return text;
}

std::unique_ptr<ProgramUnderTest> WineScenarioDriver::start(
    const std::vector<std::string>& arguments) {
  EXPECT_TRUE(arguments.empty()) << "the Windows program opens its window without arguments";
  auto app = std::make_unique<WineProgram>(folder_);
  return app;
}

CommandRun WineScenarioDriver::command(const std::vector<std::string>& arguments,
                                       bool otherFolder) {
  // The settings file is looked for in the folder of the run, so running from "elsewhere"
  // addresses a program that is not the one under test.
  const fs::path folder = otherFolder ? folder_ / "elsewhere" : folder_;
  fs::create_directories(folder);
  std::wstring line;
  for (const std::string& argument : arguments) {
    // Each argument is put in quotes to keep its spaces, with a blank before all but the first:
    // start and now become "start" "now". Quotes inside an argument are not escaped, so it must
    // contain none.
    line += (line.empty() ? L"\"" : L" \"") + Widened(argument) + L"\"";
  }
  const Ran ran = RunKeyhammer(g_executable, folder, line);
  return {static_cast<int>(ran.status), ran.out, ran.err};
}

std::string WineScenarioDriver::noProgramMessage(bool otherFolder) const {
  const fs::path folder = otherFolder ? folder_ / "elsewhere" : folder_;
  wchar_t full[MAX_PATH * 2] = {};
  // Makes the path absolute without needing the file to exist. Its letter case is kept here,
  // unlike in the pipe's name, because the message shows the path as it is.
  GetFullPathNameW((folder / "conf.ini").wstring().c_str(), MAX_PATH * 2, full, nullptr);
  return "Keyhammer: no Keyhammer runs with " + Narrowed(full) + "\n";
}

void WineScenarioDriver::press(int vk, bool up) {
  // Mouse buttons have virtual-key codes too, but are sent as mouse input so that they reach
  // windows as clicks.
  if (!IsMouseButton(vk)) {
    PressKey(static_cast<WORD>(vk), up);
    return;
  }
  INPUT input{};
  input.type = INPUT_MOUSE;
  switch (vk) {
    case 1:
      input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
      break;
    case 2:
      input.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
      break;
    case 4:
      input.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
      break;
    default:
      // Both extra buttons share the same two flags and are told apart by mouseData: 5 is the
      // first, the remaining code the second.
      input.mi.dwFlags = up ? MOUSEEVENTF_XUP : MOUSEEVENTF_XDOWN;
      input.mi.mouseData = vk == 5 ? XBUTTON1 : XBUTTON2;
      break;
  }
  SendInput(1, &input, sizeof input);
}

void WineScenarioDriver::movePointer(int x, int y) {
  SetCursorPos(x, y);
  Sleep(50);
}

bool WineScenarioDriver::isDown(int vk) const {
  // The top bit tells whether the key is down now; the low bit, which only hints at an earlier
  // press, is left out.
  return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

// Wine rings MessageBeep as an X bell; the counter beside Wine writes a line for each.
std::optional<int> WineScenarioDriver::bellsRung() const {
  std::ifstream file(g_workRoot / "bells");
  // No file means that no counter is running, which is not the same as a count of zero bells.
  if (!file) return std::nullopt;
  int bells = 0;
  for (std::string line; std::getline(file, line);) ++bells;
  return bells;
}

std::vector<RecordedKey> WineScenarioDriver::recorded(std::initializer_list<int> vks) const {
  std::vector<RecordedKey> recorded;
  for (const KeyRecorder::Event& event : g_recorder->events()) {
    const bool button = IsMouseButton(static_cast<std::int32_t>(event.vk));
    // An event is matched to the first key asked for that it can belong to, mouse buttons only
    // with mouse buttons.
    const auto wanted = std::find_if(vks.begin(), vks.end(), [&](int key) {
      return IsMouseButton(key) == button &&
             IsEventOfKey(key, static_cast<std::uint16_t>(event.vk));
    });
    if (wanted != vks.end())
      recorded.push_back({*wanted, event.up, event.ms, double(event.tick), event.injected});
  }
  return recorded;
}
