#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/ErrorQueue.h"

namespace {

// Boxes that record what they showed; while one is open, the test may raise more errors.
class ErrorQueueTest : public ::testing::Test {
 protected:
  ErrorQueue queue{[this](const std::string& text) {
                     shown.push_back(text);
                     if (whileOpen) {
                       const auto act = std::move(whileOpen);
                       whileOpen = nullptr;
                       act();
                     }
                   },
                   [this](const std::string& text) { reported.push_back(text); }};
  std::function<void()> whileOpen;
  std::vector<std::string> shown, reported;
};

TEST_F(ErrorQueueTest, AnErrorRaisedWhileABoxIsOpenWaitsForIt) {
  whileOpen = [this] {
    queue.show("second");
    queue.show("third");
    EXPECT_EQ(shown.size(), 1u) << "a second box opened over the first";
  };
  queue.show("first");
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(reported.empty());
}

// A signal's close while a box is open: the boxes that waited never open.
TEST_F(ErrorQueueTest, UnattendedReportsWhatWaitedAndEveryLaterErrorAndOpensNoBox) {
  whileOpen = [this] {
    queue.show("waiting 1");
    queue.show("waiting 2");
    queue.goUnattended();
    queue.show("at the close");
  };
  queue.show("open");
  EXPECT_EQ(shown, (std::vector<std::string>{"open"}));
  EXPECT_EQ(reported, (std::vector<std::string>{"waiting 1", "waiting 2", "at the close"}));
  queue.show("later");
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(reported.back(), "later");
}

}  // namespace
