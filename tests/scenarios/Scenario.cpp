#include "Scenario.h"

namespace {
ScenarioDriver* g_driver = nullptr;
}  // namespace

ScenarioDriver& Driver() {
  return *g_driver;
}

void UseDriver(ScenarioDriver& driver) {
  g_driver = &driver;
}

std::unique_ptr<ProgramUnderTest> Scenario::start(const std::vector<std::string>& arguments) {
  auto app = d.start(arguments);
  EXPECT_TRUE(app->started()) << "the window did not appear";
  return app;
}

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

double Scenario::MedianCycle(int vk) const {
  return Median(PressesIn(recorded({vk}), &RecordedKey::stampMs).cycles);
}

void Scenario::Tap(int vk) {
  d.press(vk, false);
  d.sleep(30);
  d.press(vk, true);
}

std::size_t Scenario::DownsOf(int vk) const {
  std::size_t downs = 0;
  bool down = false;
  for (const RecordedKey& event : d.recorded({vk})) {
    downs += !event.up && !down;
    down = !event.up;
  }
  return downs;
}
