// The game can be killed at any moment (a crash, the system ending it, a power button): the
// store must come back whole, with every change that was committed before the kill.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::RawQuery;
using prefs_test::TempDir;

const char* const kSwitches[] = {"SoundEnabled", "MusicEnabled", "VibrationEnabled", "CameraEnabled", "LightEnabled"};

void Report(int fd, char kind, const std::string& key, int value) {
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%c %s %d\n", kind, key.c_str(), value);
  // One short write is atomic on a pipe, so the parent never sees half a line.
  if (write(fd, line, static_cast<size_t>(n)) != n) _exit(3);
}

// The child: reports what it finds, then flips switches and changes the balance for ever,
// saying what it is about to store ("w") and, once the store has committed it, "c".
[[noreturn]] void Churn(const std::string& file, int fd, unsigned seed) {
  PreferenceStore store(file);
  for (const char* key : kSwitches) Report(fd, 's', key, store.GetInt(key, -1));
  Report(fd, 's', "coin", store.GetInt("coin", -1));
  std::mt19937 random(seed);
  for (;;) {
    const bool coin = random() % 3 == 0;
    const std::string key = coin ? "coin" : kSwitches[random() % 5];
    const int value = coin ? store.GetInt(key) + static_cast<int>(random() % 50) - 20 : 1 - store.GetInt(key, 1);
    Report(fd, 'w', key, value);
    store.SetInt(key, value);
    if (!store.HasUnsavedChanges()) Report(fd, 'c', key, value);
  }
}

// What the parent knows of one key: the value certainly committed, and a newer one that the
// child may have committed just before it was killed.
struct Known {
  int committed = -1;  // -1: never set (reads as missing)
  std::set<int> maybe;
  bool Allows(int found) const { return found == committed || maybe.count(found) > 0; }
};

class ChildOutput {
 public:
  explicit ChildOutput(std::map<std::string, Known>& known) : known_(known) {}
  void Feed(const char* data, size_t size) {
    buffer_.append(data, size);
    for (size_t end; (end = buffer_.find('\n')) != std::string::npos; buffer_.erase(0, end + 1)) {
      Line(buffer_.substr(0, end));
    }
  }
  std::vector<std::string> problems;
  int commits = 0;

 private:
  void Line(const std::string& line) {
    std::istringstream in(line);
    char kind = 0;
    std::string key;
    int value = 0;
    in >> kind >> key >> value;
    Known& k = known_[key];
    if (kind == 's') {
      if (!k.Allows(value)) problems.push_back(key + " came back as " + std::to_string(value) + ", committed " + std::to_string(k.committed));
      k = Known{value, {}};
    } else if (kind == 'w') {
      k.maybe.insert(value);
    } else if (kind == 'c') {
      k = Known{value, {}};
      ++commits;
    }
  }
  std::map<std::string, Known>& known_;
  std::string buffer_;
};

// Reads the child's lines until `until`, then kills it and reads what is left in the pipe.
void RunAndKill(pid_t child, int fd, std::chrono::steady_clock::time_point until, ChildOutput& output) {
  char chunk[4096];
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1) <= 0) continue;
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    output.Feed(chunk, static_cast<size_t>(n));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) output.Feed(chunk, static_cast<size_t>(n));
}

TEST(PrefsCrashTest, KilledAtRandomMomentsTheStoreKeepsEveryCommittedChange) {
  TempDir dir;
  const std::string file = (dir.path() / "prefs.sqlite").string();
  std::map<std::string, Known> known;
  ChildOutput output(known);
  std::mt19937 random(20261223);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int kills = 0;
  for (; std::chrono::steady_clock::now() < deadline && kills < 400; ++kills) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Churn(file, pipeFds[1], static_cast<unsigned>(kills));
    }
    close(pipeFds[1]);
    const auto lifetime = std::chrono::microseconds(1000 + random() % 20000);
    RunAndKill(child, pipeFds[0], std::chrono::steady_clock::now() + lifetime, output);
    close(pipeFds[0]);
  }
  RecordProperty("kills", kills);
  RecordProperty("commits", output.commits);
  EXPECT_GE(kills, 20);
  EXPECT_GT(output.commits, 0) << "the children got to change things";
  for (const auto& problem : output.problems) ADD_FAILURE() << problem;

  EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  PreferenceStore store(file);
  ASSERT_TRUE(store.IsPersistent());
  for (const auto& [key, k] : known) {
    EXPECT_TRUE(k.Allows(store.GetInt(key, -1))) << key << " is " << store.GetInt(key, -1) << ", committed " << k.committed;
  }
}

}  // namespace
