#pragma once
// Device services the game calls: quitting, opening a web page in the browser, frame-rate and
// vertical-sync wishes, screen orientation. The window backend reads the settings and installs the
// browser opener; headless runs only record what was asked.
#include <functional>
#include <string>
#include <vector>

namespace ft {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Application {
  // Ends the frame loop after the current frame (the preference store is flushed at quit).
  static void Quit();

  // Opens an http or https address in the device's browser. Anything else (other schemes, no host,
  // spaces, control or non-ASCII characters) is refused and logged. Returns whether it was passed on.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);
  // Every address passed on, in order (headless runs and tests read them).
  static const std::vector<std::string>& openedUrls();
  static void ClearOpenedUrls();
  // The window backend's browser opener (SDL_OpenURL); unset headless.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  // Frames per second the window aims for; -1 = as fast as vertical sync allows.
  static inline int targetFrameRate = -1;
  // 0 = no vertical sync, 1 = every vertical blank, 2 = every second one.
  static inline int vSyncCount = 1;
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
  // The window clears it while it has no focus; always true headless.
  static inline bool isFocused = true;
};

}  // namespace ft
