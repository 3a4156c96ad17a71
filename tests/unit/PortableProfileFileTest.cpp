#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "settings/PortableProfileFile.h"

namespace fs = std::filesystem;

namespace {

class PortableProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process's own folder: two trees running their tests at once do not meet.
    dir_ = fs::temp_directory_path() /
           ("keyhammer-profile-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "conf.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string content() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
  std::string file_;
  PortableProfileFile profile_;
};

TEST_F(PortableProfileFileTest, ReadingAMissingFileGivesEmptyTextAndCreatesNothing) {
  EXPECT_EQ(profile_.readString(file_, "Main", "Top"), "");
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PortableProfileFileTest, FirstWriteCreatesTheFile) {
  ASSERT_TRUE(profile_.writeString(file_, "Main", "Top", "12"));
  EXPECT_EQ(content(), "[Main]\nTop=12\n");
  EXPECT_EQ(profile_.readString(file_, "Main", "Top"), "12");
}

TEST_F(PortableProfileFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  put("; mine\n[Main]\nTop=1\nLeft=2\n");
  ASSERT_TRUE(profile_.writeString(file_, "main", "LEFT", "-7"));
  EXPECT_EQ(content(), "; mine\n[Main]\nTop=1\nLeft=-7\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PortableProfileFileTest, RefusedWhenTheNameIsAFolder) {
  fs::create_directories(fs::path(file_) / "inside");
  EXPECT_FALSE(profile_.writeString(file_, "Main", "Top", "1"));
  EXPECT_TRUE(fs::is_directory(fs::path(file_) / "inside"));
  EXPECT_EQ(profile_.readString(file_, "Main", "Top"), "");
}

TEST_F(PortableProfileFileTest, RefusedWhenTheFolderIsMissing) {
  const std::string nowhere = (dir_ / "missing" / "conf.ini").string();
  EXPECT_FALSE(profile_.writeString(nowhere, "Main", "Top", "1"));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(PortableProfileFileTest, BackslashNamesResolveInTheCurrentDirectory) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  const bool written = profile_.writeString(".\\conf.ini", "Main", "Top", "3");
  const std::string read = profile_.readString(".\\conf.ini", "Main", "Top");
  fs::current_path(previous);
  EXPECT_TRUE(written);
  EXPECT_EQ(read, "3");
  EXPECT_EQ(content(), "[Main]\nTop=3\n");
}

}  // namespace
