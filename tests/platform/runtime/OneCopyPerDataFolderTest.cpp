// Two copies of the game started on one data folder: the second is refused in one line with
// status 2 while the first plays, and nothing the first stored is lost, even when the first is
// killed; the next start after that plays as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Earns three rewards of 50 coins in test mode, then plays on until it is stopped (or, with
// kQuitLine after it, ends).
constexpr const char* kEarningScript =
    "at 1.0 tap agree\n"
    "at 1.5 tap coins_for_ad\nat 2.0 tap popup_yes\n"
    "at 2.5 tap coins_for_ad\nat 3.0 tap popup_yes\n"
    "at 3.5 tap coins_for_ad\nat 4.0 tap popup_yes\n";
constexpr const char* kQuitLine = "at 5.0 quit\n";

fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "glassful"; }

// A copy of the game started with `args`, its output (both streams) going to `log`. One still
// running when the test ends (a failed check) is killed, so nothing outlives the test.
class Game {
 public:
  Game(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), GameProgram().string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Game() {
    if (pid_ > 0) Kill();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    const bool reaped = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    if (!reaped) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    return Wait();
  }

 private:
  pid_t pid_ = -1;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StoredCoins(const fs::path& store) {
  const auto rows = prefs_test::RawQuery(store, "SELECT value FROM prefs WHERE key = 'coin'");
  return rows.empty() ? "" : rows[0];
}

TEST(OneCopyPerDataFolderTest, ASecondCopyIsRefusedAndTheFirstKeepsEveryCoin) {
  ASSERT_TRUE(fs::exists(GameProgram())) << GameProgram();
  testsupport::TempDir dir;
  const fs::path data = dir.path() / "data", store = data / "prefs.sqlite";
  const std::string script = dir.Write("earn.txt", kEarningScript);
  const std::vector<std::string> earning = {"--headless", "--ads", "test-mode", "--data-dir", data.string(),
                                            "--script", script};
  std::vector<std::string> earnAndQuit = earning;
  earnAndQuit.back() = dir.Write("earn-and-quit.txt", std::string(kEarningScript) + kQuitLine);
  std::vector<std::string> longRun = earning;
  longRun.insert(longRun.end(), {"--frames", "1000000000"});  // plays on until killed

  Game first(longRun, dir.path() / "first.log");
  ASSERT_TRUE(first.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (StoredCoins(store) != "150" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(StoredCoins(store), "150") << ReadAll(dir.path() / "first.log");

  // The second copy would earn as much again; it is refused before it plays.
  Game second(earnAndQuit, dir.path() / "second.log");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.Wait(), 2);
  const std::string said = ReadAll(dir.path() / "second.log");
  EXPECT_NE(said.find("[error] Glassful is already running on the data folder " + data.string()), std::string::npos)
      << said;
  EXPECT_EQ(said.find("[info]"), std::string::npos) << "one line, nothing of a start before it: " << said;

  EXPECT_EQ(first.Kill(), 128 + SIGKILL);
  EXPECT_EQ(StoredCoins(store), "150");

  // The killed copy's lock went with it: the next start plays and earns on top.
  Game third(earnAndQuit, dir.path() / "third.log");
  ASSERT_TRUE(third.started());
  EXPECT_EQ(third.Wait(), 0) << ReadAll(dir.path() / "third.log");
  EXPECT_EQ(StoredCoins(store), "300");
}

}  // namespace
