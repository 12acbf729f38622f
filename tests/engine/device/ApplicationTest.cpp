// Device services: which addresses open in the browser, and quitting the frame loop.
#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/runtime/Harness.h"

namespace ft {
namespace {

// The list of opened addresses and the opener are static. The destructor drops the opener because
// a test's lambda may refer to locals of that test, which are gone by then.
class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() { Application::ClearOpenedUrls(); }
  ~ApplicationTest() override { Application::SetUrlOpener(nullptr); }
};

TEST_F(ApplicationTest, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=1&c=%20#top", true},
      {"http://127.0.0.1:8080/master/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"mailto:someone@example.org", false},
      {"example.org", false},
      {"http://", false},
      {"https:///path", false},
      {"http://user@/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://exämple.org/", false},
      {"", false},
  };
  std::vector<std::string> passedOn;
  Application::SetUrlOpener([&](const std::string& u) {
    passedOn.push_back(u);
    return true;
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  // Refused addresses reach neither the opener nor the list, and accepted ones arrive unchanged
  // and in order.
  EXPECT_EQ(passedOn, expected);
  EXPECT_EQ(Application::openedUrls(), expected);
}

TEST_F(ApplicationTest, BrowserFailureIsReported) {
  Application::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://example.org/"));
  Application::SetUrlOpener(nullptr);
  EXPECT_TRUE(Application::OpenURL("https://example.org/")) << "headless: recorded only";
  // The address is recorded on both calls, even when the opener reports failure.
  EXPECT_EQ(Application::openedUrls().size(), 2u);
}

TEST_F(ApplicationTest, QuitEndsTheFrameLoop) {
  Harness h;
  int frames = 0;
  h.engine().renderHook = [&](Scene&) {
    // Quit is called from inside the third frame, which still completes; no fourth begins, though
    // Run was given 100.
    if (++frames == 3) Application::Quit();
  };
  h.engine().Run(100, 1.0 / 60);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace
}  // namespace ft
