// The settings file under the faults real machines produce. The writers run in child processes,
// so a fault (a lost right, a size limit, a kill) touches them alone.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "fakes/TemporaryFolder.h"
#include "platform/posix/PosixFileOwner.h"
#include "platform/posix/PosixFolderLock.h"
#include "settings/ConfIni.h"
#include "settings/IniDocument.h"
#include "settings/PortableProfileFile.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the body in a child process; its exit status (0 to 255) comes back.
int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

int DropToNobody() {
  return setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : 1;
}

class PortableProfileFileFaults : public ::testing::Test {
 protected:
  void SetUp() override { fs::permissions(dir_, fs::perms::all); }
  void put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  TemporaryFolder folder_{"faults"};
  const fs::path dir_ = folder_.path();
  const std::string file_ = (dir_ / "conf.ini").string();
};

// Written as a user without the right, since root writes a read-only file anyway.
TEST_F(PortableProfileFileFaults, ReadOnlyFileRefusesTheWriteAndStaysAsItWas) {
  put("[Main]\nTop=1\n");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int result = InChild([&] {
    if (DropToNobody() != 0) return 2;
    PortableProfileFile profile;
    try {
      ConfIni(profile, file_).WriteInteger("Main", "Top", 2);
    } catch (const IniWriteError& error) {
      return std::string(error.what()) == file_ + " に書き込めません" ? 0 : 3;
    }
    return 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Content(file_), "[Main]\nTop=1\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PortableProfileFileFaults, UnwritableFolderRefusesTheFirstWriteAndCreatesNothing) {
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const int result = InChild([&] {
    if (DropToNobody() != 0) return 2;
    PortableProfileFile profile;
    return profile.writeString(file_, "Main", "Top", "1") ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(entries(), 0u);
}

// A file a group shares (root's, writable by the group) written by a member who is not its
// owner: the owner cannot be kept, the group must be, or the other members lose the file.
TEST_F(PortableProfileFileFaults, AGroupMemberWhoIsNotTheOwnerKeepsTheFilesGroup) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr gid_t kShared = 4242;
  put("[Main]\nTop=1\n");
  ASSERT_EQ(chown(file_.c_str(), 0, kShared), 0);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write);
  const int result = InChild([&] {
    if (setgroups(1, &kShared) != 0 || DropToNobody() != 0) return 2;
    PosixFileOwner owner;
    PortableProfileFile profile(nullptr, &owner);
    return profile.writeString(file_, "Main", "Top", "2") ? 0 : 1;
  });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(Content(file_), "[Main]\nTop=2\n");
  struct stat written {};
  ASSERT_EQ(stat(file_.c_str(), &written), 0);
  EXPECT_EQ(written.st_gid, kShared);
  EXPECT_EQ(written.st_uid, kNobody) << "only root may give a file away";
  EXPECT_EQ(written.st_mode & 0777, 0660u);
}

TEST_F(PortableProfileFileFaults, FullDiskRefusesTheWriteAndKeepsTheOldFileWhole) {
  const std::string old = "[Main]\nTop=1\nLeft=2\n; padding to near the limit\n";
  put(old);
  const int result = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};  // bytes any file may grow to
    setrlimit(RLIMIT_FSIZE, &limit);
    PortableProfileFile profile;
    return profile.writeString(file_, "Main", "PnchT", "1234567890") ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Content(file_), old);
  EXPECT_EQ(entries(), 1u) << "the temporary file is cleaned up";
}

// Every round kills the writer at a random moment after its first write has landed, so every
// round finds a file to check, however busy the machine.
TEST_F(PortableProfileFileFaults, KillDuringWritesLeavesTheOldOrTheNewFileWhole) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> moment(0, 3000);
  for (int round = 0; round < 60; ++round) {
    fs::remove(file_);
    int firstWrite[2];
    ASSERT_EQ(pipe(firstWrite), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(firstWrite[0]);
      PortableProfileFile profile;
      for (int i = 1;; ++i) {
        // Each value is written twice, to two keys, so a whole file holds equal or adjacent.
        profile.writeString(file_, "Main", "ScanT", std::to_string(i));
        profile.writeString(file_, "Main", "PnchT", std::to_string(i));
        if (i == 1 && write(firstWrite[1], "w", 1) != 1) _exit(1);
      }
    }
    close(firstWrite[1]);
    char landed;
    ASSERT_EQ(read(firstWrite[0], &landed, 1), 1) << "the writer died before its first write";
    close(firstWrite[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const IniDocument document(Content(file_));
    const auto scan = document.value("Main", "ScanT");
    ASSERT_TRUE(scan.has_value()) << "round " << round << ": " << Content(file_);
    const int scanValue = std::stoi(*scan);
    const int punchValue = std::stoi(document.value("Main", "PnchT").value_or("0"));
    EXPECT_TRUE(punchValue == scanValue || punchValue == scanValue - 1)
        << "round " << round << ": " << Content(file_);
  }
}

// Each writer passes a token to the other after its write. The parent keeps no end of the
// pipes: a writer that dies closes its ends, and the other fails instead of waiting forever.
TEST_F(PortableProfileFileFaults, TwoInstancesWritingInTurnLoseNothing) {
  int toFirst[2], toSecond[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(toSecond), 0);
  constexpr int kTurns = 100;
  const auto writer = [&](const char* key, int inbox, int outbox, bool starts) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (int end : {toFirst[0], toFirst[1], toSecond[0], toSecond[1]}) {
      if (end != inbox && end != outbox) close(end);
    }
    signal(SIGPIPE, SIG_IGN);  // the last token finds its reader gone
    PortableProfileFile profile;
    char token = 0;
    for (int turn = 1; turn <= kTurns; ++turn) {
      if (!starts || turn > 1) {
        if (read(inbox, &token, 1) != 1) _exit(1);
      }
      if (!profile.writeString(file_, "Main", key, std::to_string(turn))) _exit(2);
      if (write(outbox, &token, 1) != 1 && turn < kTurns) _exit(3);
    }
    _exit(0);
  };
  const pid_t first = writer("Top", toFirst[0], toSecond[1], true);
  const pid_t second = writer("Left", toSecond[0], toFirst[1], false);
  for (int end : {toFirst[0], toFirst[1], toSecond[0], toSecond[1]}) close(end);
  for (pid_t pid : {first, second}) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(Content(file_), "[Main]\nTop=100\nLeft=100\n");
}

// Each writer reads, changes and replaces the whole file: unlocked, one of two writers at the
// same instant would replace the file with a copy that misses the other's last key.
TEST_F(PortableProfileFileFaults, TwoInstancesWritingAtTheSameInstantLoseNothing) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  constexpr int kWrites = 300;
  const auto writer = [&](const char* key) {
    const pid_t pid = fork();
    if (pid == 0) {
      char go;
      if (read(start[0], &go, 1) != 1) _exit(1);
      PosixFolderLock lock;
      PortableProfileFile profile(&lock);
      for (int i = 1; i <= kWrites; ++i) {
        if (!profile.writeString(file_, "Main", key, std::to_string(i))) _exit(2);
      }
      _exit(0);
    }
    return pid;
  };
  const pid_t first = writer("Top"), second = writer("Left");
  ASSERT_EQ(write(start[1], "gg", 2), 2);
  close(start[0]);
  close(start[1]);
  for (pid_t pid : {first, second}) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const IniDocument document(Content(file_));
  EXPECT_EQ(document.value("Main", "Top"), std::to_string(kWrites));
  EXPECT_EQ(document.value("Main", "Left"), std::to_string(kWrites));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PortableProfileFileFaults, ALockedWriteRemovesTheTemporaryFilesOfKilledWriters) {
  put("[Main]\nTop=1\n");
  for (const char* name :
       {"conf.ini.tmp123", "conf.ini.tmp4294967295", "conf.ini.tmpnotours", "other.ini.tmp5"}) {
    std::ofstream(dir_ / name) << "[Main]\nTop=";
  }
  PosixFolderLock lock;
  PortableProfileFile profile(&lock);
  ASSERT_TRUE(profile.writeString(file_, "Main", "Left", "2"));
  EXPECT_EQ(Content(file_), "[Main]\nTop=1\nLeft=2\n");
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini.tmp123"));
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini.tmp4294967295"));
  EXPECT_TRUE(fs::exists(dir_ / "conf.ini.tmpnotours")) << "not a name this program makes";
  EXPECT_TRUE(fs::exists(dir_ / "other.ini.tmp5")) << "another file's";
}

TEST_F(PortableProfileFileFaults, HugeJunkFileReadsAsDefaultsQuicklyAndAWriteKeepsTheJunk) {
  std::string junk;
  std::mt19937 random(3);
  while (junk.size() < 10 * 1024 * 1024) {
    const char byte = static_cast<char>(random() % 256);
    junk += byte == '[' ? '(' : byte;  // junk, but no section header by chance
  }
  put(junk);
  PortableProfileFile profile;
  ConfIni ini(profile, file_);
  const auto start = std::chrono::steady_clock::now();
  for (const char* key :
       {"Top", "Left", "ChkCode", "PncCode", "ScanT", "PnchT", "PShift", "PCtrl", "PAlt"}) {
    EXPECT_EQ(ini.ReadInteger("Main", key, -7), -7) << key;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Linear reading takes about a second, a few under the sanitizers on a busy machine;
  // anything quadratic in the file's size would take hours.
  std::printf("nine keys read from 10 MB of junk in %.2f s\n",
              std::chrono::duration<double>(elapsed).count());
  EXPECT_LT(elapsed, std::chrono::seconds(120));
  ini.WriteInteger("Main", "ScanT", 40);
  const std::string after = Content(file_);
  EXPECT_EQ(after.substr(0, junk.size()), junk);
  EXPECT_EQ(ini.ReadInteger("Main", "ScanT", 80), 40);
}

}  // namespace
