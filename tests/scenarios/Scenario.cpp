/*
 * Runs the suite against one driver and gives the fixture its waiting, key pressing and event
 * reading. RunScenarios stores the driver, lets the registered makers add their cases, then starts
 * the tests, whose fixtures reach the desktop through Driver().
 */
#include "Scenario.h"

#include <algorithm>
#include <vector>

namespace {

ScenarioDriver* g_driver = nullptr;

// A function's static is built at first use, so a maker can be added during another file's static
// initialization.
std::vector<void (*)(const ScenarioDriver&)>& CaseMakers() {
  static std::vector<void (*)(const ScenarioDriver&)> makers;
  return makers;
}

}  // namespace

bool AddCasesOfTheSystem(void (*make)(const ScenarioDriver& driver)) {
  CaseMakers().push_back(make);
  return true;
}

// Valid only once RunScenarios has set the pointer.
ScenarioDriver& Driver() {
  return *g_driver;
}

int RunScenarios(ScenarioDriver& driver) {
  g_driver = &driver;
  for (const auto make : CaseMakers()) make(driver);
  return RUN_ALL_TESTS();
}

std::unique_ptr<ProgramUnderTest> Scenario::start(const std::vector<std::string>& arguments) {
  auto app = d.start(arguments);
  EXPECT_TRUE(app->started()) << "the window did not appear";
  return app;
}

// The condition is looked at before the deadline, so it gets one look even with a timeout of 0.
bool Scenario::WaitFor(const std::function<bool()>& condition, double timeoutMs) const {
  const double deadline = d.now() + timeoutMs;
  while (!condition()) {
    if (d.now() > deadline) return false;
    d.sleep(10);
  }
  return true;
}

void Scenario::PressCheckKey(ProgramUnderTest& app, int vk) {
  const std::string before = app.caption();
  d.press(vk, false);
  EXPECT_TRUE(WaitFor([&] { return app.caption() != before; }, 2000)) << "press not seen";
  // Reached after a timeout too, as EXPECT_TRUE does not return, so the key is not left held.
  d.press(vk, true);
}

void Scenario::ExpectStatus(const ProgramUnderTest& app, const std::string& text) const {
  if (const auto status = app.status()) {
    EXPECT_EQ(*status, text);
  }
}

void Scenario::ExpectGuardReleased(ProgramUnderTest& app) const {
  if (const auto outcome = app.guardOutcome(1000)) {
    EXPECT_EQ(*outcome, 2) << "the guard released nothing";
  }
}

// 0 with fewer than two downs, which make no cycle.
double Scenario::MedianCycle(int vk) const {
  return Median(PressesIn(recorded({vk}), &RecordedKey::stampMs).cycles);
}

void Scenario::Tap(int vk) {
  d.press(vk, false);
  d.sleep(30);
  d.press(vk, true);
}

std::vector<RecordedKey> Scenario::recordedSince(double moment,
                                                 std::initializer_list<int> vks) const {
  std::vector<RecordedKey> since;
  for (const RecordedKey& event : d.recorded(vks)) {
    if (event.ms > moment) since.push_back(event);
  }
  return since;
}

bool Scenario::AnyDown(std::initializer_list<int> keys) const {
  return std::any_of(keys.begin(), keys.end(), [&](int key) { return d.isDown(key); });
}

std::size_t Scenario::DownsOf(int vk) const {
  std::size_t downs = 0;
  bool down = false;
  for (const RecordedKey& event : d.recorded({vk})) {
    // Down, down, up, down counts 2: the second down finds the key already down.
    downs += !event.up && !down;
    down = !event.up;
  }
  return downs;
}
