// The headless runner's script reader, against any text, played on a small scene ("fuzz menu": a
// button "Play" that counts its presses in the store, a label "Status").
//
// Beyond not crashing: no exception escapes; a refused script names a line of the script and says
// why; the refused line changes nothing (the store and the frame count are as the lines before it
// left them) and nothing after it runs; the same script gives the same result every time. And the
// quoting rule round-trips: any two texts, quoted, split back into exactly those two words, and
// `pref "KEY" "VALUE"` stores exactly that value under exactly that key.
//
// Scripts that ask for waits beyond a few minutes of frames are skipped: they only make the run
// slow. The harness steps 10 frames a second for the same reason.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

using freetaker::fuzz::Check;

namespace {

constexpr double kMaxNumber = 300;

void RegisterScene() {
  ft::SceneManager::Register("fuzz menu", [](ft::Scene& s) {
    ft::Canvas* canvas = ft::UiFactory::CreateCanvas(s, "Canvas");
    ft::Button* play =
        ft::UiFactory::CreateButton(s, "Play", &canvas->transform(), {0, 0}, {300, 100}, "Play");
    play->AddListener([] { ft::Prefs::SetInt("plays", ft::Prefs::GetInt("plays") + 1); });
    ft::UiFactory::CreateText(s, "Status", &canvas->transform(), {0, 300}, {600, 100}, "Ready\nSet");
  });
}

// True when some word of the script reads as a number too large to play quickly.
bool AsksForLongWaits(const std::string& script) {
  std::istringstream in(script);
  for (std::string word; in >> word;) {
    if (word.size() > 1 && word.back() == 'f') word.pop_back();
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && std::fabs(v) > kMaxNumber) return true;
  }
  return false;
}

struct Outcome {
  bool ok = true;
  int line = 0;  // the refused line
  std::string error;
  std::vector<std::string> prefs;  // every key as the store describes it
  uint64_t frames = 0;
  std::string printed;
};

Outcome Play(const std::string& script) {
  ft::Harness harness;
  harness.SetFrameRate(10);
  Check(harness.Load("fuzz menu"), "the fuzz scene loads");
  std::ostringstream printed;
  ft::InputScript reader(harness, printed);
  std::istringstream in(script);
  const uint64_t start = ft::Time::frameCount();
  Outcome outcome;
  try {
    const ft::Result<void> result = reader.Run(in);
    if (!result) {
      outcome.ok = false;
      outcome.error = result.error().message;
      Check(std::sscanf(outcome.error.c_str(), "line %d: ", &outcome.line) == 1,
            "a refusal reads \"line N: why\"");
    }
  } catch (const std::exception& e) {
    Check(false, "no exception escapes the script reader");
  }
  outcome.frames = ft::Time::frameCount() - start;
  for (const std::string& key : harness.prefs().Keys())
    outcome.prefs.push_back(harness.prefs().Describe(key));
  outcome.printed = printed.str();
  return outcome;
}

// The first n lines of the script, each ended by a line break.
std::string FirstLines(const std::string& script, int n) {
  std::istringstream in(script);
  std::string out;
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) out += line + "\n";
  return out;
}

// A word in the script's quoting: in double quotes, with \" for a quote and \\ for a backslash.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void CheckQuoting(const std::string& input) {
  const std::string text = input.substr(0, input.find('\n'));
  const std::string key = text.substr(0, text.size() / 2), value = text.substr(text.size() / 2);
  const std::string line = Quoted(key) + " " + Quoted(value);
  auto words = ft::SplitScriptWords(line);
  Check(words && *words == std::vector<std::string>{key, value},
        "two quoted texts split back into those two");
  if (key.empty()) return;
  ft::Harness harness;
  std::ostringstream printed;
  ft::InputScript reader(harness, printed);
  const ft::Result<void> wrote = reader.RunLine("pref " + line);
  Check(wrote.has_value(), "a pref line of two quoted words is read");
  Check(harness.prefs().GetString(key, "\x01") == value,
        "pref stores exactly the quoted value under the quoted key");
}

int LineCount(const std::string& script) {
  std::istringstream in(script);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterScene(), true);
  (void)registered;
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (AsksForLongWaits(script)) return -1;

  CheckQuoting(script);
  const Outcome whole = Play(script);
  const Outcome again = Play(script);
  Check(again.ok == whole.ok && again.error == whole.error && again.prefs == whole.prefs &&
            again.frames == whole.frames && again.printed == whole.printed,
        "a script plays the same every time");
  if (whole.ok) return 0;

  Check(whole.line >= 1 && whole.line <= LineCount(script), "a refusal names a line of the script");
  const Outcome before = Play(FirstLines(script, whole.line - 1));
  Check(before.ok, "the lines before the refused one play");
  Check(before.prefs == whole.prefs && before.frames == whole.frames && before.printed == whole.printed,
        "the refused line changes nothing and nothing after it runs");
  return 0;
}
