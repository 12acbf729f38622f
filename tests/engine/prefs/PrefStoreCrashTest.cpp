#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefTestSupport.h"
#include "engine/prefs/PrefStore.h"

namespace ft {
namespace {

using test::TempDir;

std::string Key(const char* family, int i) {
  return family + std::to_string(i);
}

// Runs `child` in a forked process that tells the parent through a pipe when it reaches a point, and
// kills it with SIGKILL `delayUs` microseconds after the first signal. Returns once the child is dead.
template <typename Child>
void KillChildAfterSignal(Child child, useconds_t delayUs) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    child([&] { (void)!::write(fds[1], "x", 1); });
    for (;;) ::pause();
  }
  ::close(fds[1]);
  char c;
  ASSERT_EQ(::read(fds[0], &c, 1), 1);
  if (delayUs) ::usleep(delayUs);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(PrefStoreCrash, KillAfterFlushKeepsFlushedValuesAndLosesOnlyLaterWrites) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KillChildAfterSignal(
      [&](auto signal) {
        PrefStore store(path);
        for (int i = 0; i < 200; ++i) store.SetString(Key("flushed", i), "v1");
        static_cast<void>(store.Flush());
        for (int i = 0; i < 200; ++i) store.SetString(Key("flushed", i), "v2");
        store.SetInt("unflushed", 1);
        signal();
        for (;;) ::pause();  // killed here, before the store's destructor could flush
      },
      0);
  PrefStore store(path);
  EXPECT_TRUE(store.opened()) << MessageOf(store.opened());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(store.GetString(Key("flushed", i)), "v1") << i;
  EXPECT_FALSE(store.HasKey("unflushed"));
}

// A kill at any moment of a large flush leaves either the whole flush or none of it on disk, and never
// harms what an earlier flush wrote.
TEST(PrefStoreCrash, KillDuringALargeFlushIsAllOrNothing) {
  constexpr int kBase = 300, kBig = 20000;
  const std::string bigValue(200, 'b');
  // The flush takes about a tenth of a second; the kill points span it and the time after it.
  for (useconds_t delayUs : {0u, 10000u, 40000u, 80000u, 110000u, 140000u, 250000u}) {
    SCOPED_TRACE(delayUs);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    KillChildAfterSignal(
        [&](auto signal) {
          PrefStore store(path);
          for (int i = 0; i < kBase; ++i) store.SetInt(Key("base", i), 1);
          store.SetString("kept", "from the first flush");
          static_cast<void>(store.Flush());
          for (int i = 0; i < kBase; ++i) store.SetInt(Key("base", i), 2);
          for (int i = 0; i < kBig; ++i) store.SetString(Key("big", i), bigValue);
          signal();
          static_cast<void>(store.Flush());
        },
        delayUs);
    PrefStore store(path);
    EXPECT_TRUE(store.opened()) << MessageOf(store.opened());
    EXPECT_EQ(store.GetString("kept"), "from the first flush");
    const int generation = store.GetInt("base0");
    ASSERT_TRUE(generation == 1 || generation == 2);
    for (int i = 0; i < kBase; ++i) ASSERT_EQ(store.GetInt(Key("base", i)), generation) << i;
    for (int i = 0; i < kBig; ++i) {
      ASSERT_EQ(store.HasKey(Key("big", i)), generation == 2) << i;
      if (generation == 2) {
        ASSERT_EQ(store.GetString(Key("big", i)), bigValue);
      }
    }
  }
}

}  // namespace
}  // namespace ft
