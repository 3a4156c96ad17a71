/*
 * Runs PortableProfileFile against real files in a temporary folder and checks both the text and
 * what is left in the folder. A write replaces the whole file, so the tests look for what a
 * replace could lose: comments, other keys, symbolic links, mode and owner, and for stray
 * temporary files. Refused writes return false and must leave what was there untouched. Reads of
 * missing or unreadable names give empty text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "fakes/TemporaryFolder.h"
#include "platform/posix/PosixFileOwner.h"
#include "settings/PortableProfileFile.h"

namespace fs = std::filesystem;

namespace {

// The members are initialised in the order they are declared: dir_ takes its path from folder_,
// and file_ is built from dir_, so they cannot be reordered.
class PortableProfileFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next call reads it.
  void put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string content() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Counts the names directly in the folder, without descending. With conf.ini alone it is 1, and
  // a temporary file left behind would make it 2.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  TemporaryFolder folder_{"profile"};
  const fs::path dir_ = folder_.path();
  const std::string file_ = (dir_ / "conf.ini").string();
  // Built with the defaults: no lock, no owner keeper and no making of folders. Tests that need
  // one of these build their own.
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
  // Section and key are found whatever their case, and the file's own spelling stays: "LEFT"
  // changes the line "Left=2" to "Left=-7".
  ASSERT_TRUE(profile_.writeString(file_, "main", "LEFT", "-7"));
  EXPECT_EQ(content(), "; mine\n[Main]\nTop=1\nLeft=-7\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PortableProfileFileTest, ASectionIsWrittenWholeAndRemovedInOneReplace) {
  put("[Main]\nTop=1\n[Profile1]\nName=Old\nExe=old.exe\n");
  // The given keys replace the section's old ones instead of merging with them, so Exe disappears.
  // The header keeps the file's spelling, Profile1.
  ASSERT_TRUE(profile_.writeSection(file_, "profile1", ProfileFile::SectionKeys{{"Name", "New"}}));
  EXPECT_EQ(content(), "[Main]\nTop=1\n[Profile1]\nName=New\n");
  // nullopt removes the section together with its header.
  ASSERT_TRUE(profile_.writeSection(file_, "Profile1", std::nullopt));
  EXPECT_EQ(content(), "[Main]\nTop=1\n");
  EXPECT_EQ(entries(), 1u);
  // Removing what is not there writes nothing, and makes no file.
  fs::remove(file_);
  // Success here means that the section is absent afterwards, not that something was written.
  ASSERT_TRUE(profile_.writeSection(file_, "Profile2", std::nullopt));
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PortableProfileFileTest, RefusedWhenTheNameIsAFolder) {
  // The inner folder shows that the refused write did not clear the folder to make room for a
  // file.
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

// The user's configuration folder is made at the first write, for the user alone.
TEST_F(PortableProfileFileTest, AskedToMakeFoldersTheFirstWriteMakesThem) {
  // The third argument allows missing folders to be made; without it the write is refused, as in
  // the test above.
  PortableProfileFile making(nullptr, nullptr, true);
  const fs::path file = dir_ / "config" / "keyhammer" / "conf.ini";
  EXPECT_EQ(making.readString(file.string(), "Main", "Top"), "");
  EXPECT_FALSE(fs::exists(dir_ / "config")) << "reading makes nothing";
  ASSERT_TRUE(making.writeString(file.string(), "Main", "Top", "5"));
  EXPECT_EQ(making.readString(file.string(), "Main", "Top"), "5");
  // Both levels are checked, since a parent made on the way needs the same 0700 mode as the last
  // folder.
  for (const fs::path& folder : {dir_ / "config", dir_ / "config" / "keyhammer"}) {
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  }
}

TEST_F(PortableProfileFileTest, APathWithSlashesKeepsItsBackslashes) {
  // On POSIX a backslash is an ordinary character in a name, so this is one folder, not b inside
  // a. Turning it into a slash would send the write to a/b, which does not exist.
  const fs::path folder = dir_ / "a\\b";
  fs::create_directories(folder);
  ASSERT_TRUE(profile_.writeString((folder / "conf.ini").string(), "Main", "Top", "6"));
  EXPECT_TRUE(fs::exists(folder / "conf.ini"));
}

TEST_F(PortableProfileFileTest, BackslashNamesResolveInTheCurrentDirectory) {
  // The current directory belongs to the whole process, so the results are kept in variables and
  // the old directory is restored before anything is checked.
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  const bool written = profile_.writeString(".\\conf.ini", "Main", "Top", "3");
  const std::string read = profile_.readString(".\\conf.ini", "Main", "Top");
  fs::current_path(previous);
  EXPECT_TRUE(written);
  EXPECT_EQ(read, "3");
  // content() reads through the absolute file_, which proves that ".\conf.ini" became conf.ini in
  // that directory and not a file with a backslash in its name.
  EXPECT_EQ(content(), "[Main]\nTop=3\n");
}

// A name that is a symbolic link (as dotfile managers keep settings) stays one: the file it
// leads to is written, keeps its mode and, where this process may set it, its owner.
TEST_F(PortableProfileFileTest, WriteThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  const fs::path kept = dir_ / "dotfiles" / "keyhammer.ini";
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << "[Main]\nTop=1\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  // Giving a file to another user needs root, so the owner is set and checked only then; the rest
  // of the test runs for any user.
  const bool root = getuid() == 0;
  if (root) {
    ASSERT_EQ(chown(kept.c_str(), 65534, 65534), 0);
  }
  // A chain: conf.ini -> relative link in another folder -> the file.
  fs::create_directories(dir_ / "links");
  // A relative target counts from the folder holding the link: from links, ../dotfiles is
  // dir_/dotfiles. Resolved from dir_ itself it would point outside the test's folder.
  fs::create_symlink("../dotfiles/keyhammer.ini", dir_ / "links" / "conf.ini");
  fs::create_symlink(dir_ / "links" / "conf.ini", file_);
  PosixFileOwner owner;
  PortableProfileFile profile(nullptr, &owner);

  ASSERT_TRUE(profile.writeString(file_, "Main", "Left", "2"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_TRUE(fs::is_symlink(dir_ / "links" / "conf.ini"));
  EXPECT_EQ(content(), "[Main]\nTop=1\nLeft=2\n");
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  struct stat written {};
  ASSERT_EQ(stat(kept.c_str(), &written), 0);
  if (root) {
    EXPECT_EQ(written.st_uid, 65534u);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), {}), 1)
      << "no temporary file is left beside it";
  // The three are dotfiles, links and the conf.ini link.
  EXPECT_EQ(entries(), 3u);
}

TEST_F(PortableProfileFileTest, ALinkLeadingNowhereCreatesTheFileItNames) {
  // The target does not exist yet, so the write has to create real.ini and leave the link in
  // place.
  fs::create_symlink("real.ini", file_);
  ASSERT_TRUE(profile_.writeString(file_, "Main", "Top", "4"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(content(), "[Main]\nTop=4\n");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "real.ini"));
}

TEST_F(PortableProfileFileTest, ALinkThatLoopsIsRefused) {
  // conf.ini leads to other.ini and back again, so following the links has to end in a refusal
  // instead of going round forever.
  fs::create_symlink("other.ini", file_);
  fs::create_symlink("conf.ini", dir_ / "other.ini");
  EXPECT_FALSE(profile_.writeString(file_, "Main", "Top", "4"));
  EXPECT_TRUE(fs::is_symlink(file_));
}

}  // namespace
