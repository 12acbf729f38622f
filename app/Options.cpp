/*
 * Turns the argument list into AppOptions and picks the start scene. ParseOptions walks the
 * arguments once, sending each flag that takes a value through a table of handlers that both check
 * and store it. When all are read it fills in the defaults that depend on other flags, then
 * refuses combinations in which a flag would do nothing. The first problem ends the parse with a
 * message, and the options may then be partly filled, so they are usable only when the result is
 * ok and help was not asked for.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/runtime/Settings.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuNames.h"

namespace {

// The whole text must be one number within lo to hi: "12x" stops at the x, so p is not the end,
// and a number too big for long long sets ec. An empty text, a leading space or a plus sign is
// refused too. A number out of range is still written to `out`, so callers may read it only after
// true.
bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// std::stod throws when there is no number or it is too large for a double, and the catch turns
// both into false. It also stops quietly at the first character it cannot use, so "60fps" gives
// used = 2 against a size of 5 and is refused. It accepts "inf" and "nan", which the finite check
// keeps out.
bool ToFloat(const std::string& s, double& out) {
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && std::isfinite(out);
}

// "KEY=VALUE" split at the first '='; the key must not be empty.
bool SplitPair(const std::string& s, std::string& key, std::string& value) {
  // Later '=' signs belong to the value: "a=b=c" gives key "a" and value "b=c". "a=" is accepted
  // with an empty value, while "=b" is refused.
  const size_t eq = s.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = s.substr(0, eq);
  value = s.substr(eq + 1);
  return true;
}

// A flag that would have no effect in the mode the others choose, with why; "" when every flag counts.
std::string FlagWithoutEffect(const AppOptions& o) {
  // ParseOptions has already set headless for a bot, so the rules that test o.headless cover --bot
  // as well.
  const bool bot = !o.botMode.empty(), script = !o.scriptPath.empty(), shot = !o.screenshotPath.empty();
  struct Rule {
    bool refused;
    const char* flag;
    const char* why;
  };
  // The order decides which flag is named when several are refused: --bot main --script s --frames
  // 10 breaks two rules, and the message is about --frames because its rule comes first.
  const Rule rules[] = {
      {o.headless, "--screenshot", "needs the window: it cannot go with --headless or --bot"},
      {o.headless, "--width", "sizes the window: it cannot go with --headless or --bot"},
      {o.headless, "--height", "sizes the window: it cannot go with --headless or --bot"},
      {o.headless, "--fullscreen", "is for the window: it cannot go with --headless or --bot"},
      {!o.headless, "--fps", "sets the headless frame rate: it works only with --headless"},
      {!o.headless, "--print-pref", "prints at the end of a headless run: it works only with --headless"},
      {!o.headless, "--print-label", "prints at the end of a headless run: it works only with --headless"},
      {!o.headless, "--print-log", "prints at the end of a headless run: it works only with --headless"},
      {!o.headless, "--real-time", "paces the headless frames: it works only with --headless"},
      {shot && script, "--screenshot",
       "cannot go with --script: the script's own screenshot command writes one where it stands"},
      {o.headless && (script || bot), "--frames",
       "counts frames to run with no script: it cannot go with --script or --bot"},
      {!o.headless && !shot, "--frames",
       "counts the frames before a screenshot: in the window it needs --screenshot"},
      {bot, "--script", "cannot go with --bot: the bot plays the game itself"},
      {bot, "--scene", "cannot go with --bot: the bot plays the game scene"},
      {!bot, "--bot-policy", "chooses what the bot aims for: it needs --bot"},
  };
  // A rule counts only if its flag was typed. The options alone could not tell, since fps is 60
  // both by default and after --fps 60.
  for (const Rule& rule : rules)
    if (rule.refused && o.given.count(rule.flag)) return std::string(rule.flag) + " " + rule.why;
  return "";
}

}  // namespace

std::string Usage() {
  return R"(Usage: freetaker [options]

Play:
  --mode MODE            main | long | sudden | timed | training (default: the stored choice)
  --sport SPORT          hurling | football (default: the stored choice)
  --width N --height N   window size in pixels (default 540 x 960)
  --fullscreen           full-screen window
  --screenshot FILE      render --frames N frames, write them as a PNG and exit
  --scene NAME           start in this scene (default: the splash screen; with --mode or --sport,
                         or headless, "game scene")
  --list-scenes          print the scene names and exit

Scripts and the headless runner:
  --script FILE          play an input script ("-" reads standard input), in the window (its frames
                         drawn and shown at 60 per second) or with --headless
  --headless             no window, no sound; fixed frame steps with scripted input
  --frames N             frames to run when there is no script (default 600)
  --fps N                frame rate of the fixed steps (default 60)
  --real-time            each headless frame waits for real time to catch up, so that game time keeps
                         pace with other programs talking to the same server (--bot match always does)
  --seed N               random seed (default 1)
  --print-pref KEY       print a preference at the end (repeatable)
  --print-label NAME     print the text of the named label at the end (repeatable)
  --print-log            print the debug log at the end

  --bot MODE             the bot plays a whole game (main | long | sudden | timed) of --sport to game over
                         and prints the result, the shots per band and the records; --bot match plays
                         one side of a head-to-head match against whoever the server pairs it with
                         (another bot started beside it), in real time, and ends with the line
                         "opponent NAME (COUNTY) G-P (T), own NAME (COUNTY) G-P (T): VERDICT"
  --bot-policy POLICY    what the bot aims for: points | goals | mixed (default mixed)

Preferences and settings:
  --prefs FILE           preference store (default: ~/.local/share/freetaker/prefs.sqlite windowed,
                         in memory headless)
  --pref KEY=TEXT        set a text preference before the scene loads (repeatable)
  --pref-int KEY=N       set an integer preference
  --pref-float KEY=X     set a float preference
  --settings FILE        JSON settings file (default: ~/.config/freetaker/settings.json if present)
  --server URL           base address of the game's web server (setting "server")
  --secret-file FILE     file holding the leaderboard's shared secret (setting "secret")
  --help                 this text

Environment: FREETAKER_SERVER, FREETAKER_SECRET, FREETAKER_SECRET_FILE, FREETAKER_FONT,
FREETAKER_DEBUG_LOG=1 (echo the debug log to stderr).
)";
}

std::string StartScene(const AppOptions& o) {
  if (!o.scene.empty()) return o.scene;
  if (o.headless || !o.mode.empty() || !o.sport.empty()) return std::string(game::names::kGameScene);
  return std::string(game::names::kSplashScene);
}

ParseResult ParseOptions(const std::vector<std::string>& args, AppOptions& o) {
  ParseResult r;
  // Writes into the shared result and returns a copy of it, so a caller can leave with one
  // statement.
  auto fail = [&](const std::string& msg) {
    r.ok = false;
    r.error = msg;
    return r;
  };
  using Handler = std::function<bool(const std::string&)>;
  // Flags that take a value; each handler returns false when the value is unusable.
  const std::map<std::string, Handler> valued = {
      {"--mode",
       [&](const std::string& v) {
         // Text handlers store the value before judging it. That does no harm to a good parse,
         // because a false return ends the parse with an error.
         o.mode = v;
         return v == "main" || v == "long" || v == "sudden" || v == "timed" || v == "training";
       }},
      {"--sport",
       [&](const std::string& v) {
         o.sport = v;
         return v == "hurling" || v == "football";
       }},
      {"--width",
       [&](const std::string& v) {
         long long n;
         // The assignment runs only after the check has passed, and the comma makes the expression
         // true whatever number was stored.
         return ToInt(v, 64, 16384, n) && (o.width = int(n), true);
       }},
      {"--height",
       [&](const std::string& v) {
         long long n;
         return ToInt(v, 64, 16384, n) && (o.height = int(n), true);
       }},
      {"--frames",
       [&](const std::string& v) {
         long long n;
         // Zero is allowed here, and without the ", true" the stored 0 would read as false and be
         // reported as a bad value.
         return ToInt(v, 0, 100000000, n) && (o.frames = int(n), true);
       }},
      {"--seed",
       [&](const std::string& v) {
         long long n;
         // The upper limit is the largest uint32_t, so the cast loses nothing; 4294967296 is
         // refused and does not wrap to 0.
         return ToInt(v, 0, 4294967295LL, n) && (o.seed = uint32_t(n), true);
       }},
      {"--fps",
       [&](const std::string& v) {
         double d;
         return ToFloat(v, d) && d >= 1 && d <= 10000 && (o.fps = d, true);
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshotPath = v;
         return !v.empty();
       }},
      {"--scene",
       [&](const std::string& v) {
         o.scene = v;
         return !v.empty();
       }},
      {"--bot",
       [&](const std::string& v) {
         o.botMode = v;
         return v == "main" || v == "long" || v == "sudden" || v == "timed" || v == "match";
       }},
      {"--bot-policy",
       [&](const std::string& v) {
         o.botPolicy = v;
         return v == "points" || v == "goals" || v == "mixed";
       }},
      {"--script",
       [&](const std::string& v) {
         o.scriptPath = v;
         return !v.empty();
       }},
      {"--print-pref",
       [&](const std::string& v) {
         // Repeated flags add to the list, and the keys are printed in the order given.
         o.printPrefs.push_back(v);
         return !v.empty();
       }},
      {"--print-label",
       [&](const std::string& v) {
         o.printLabels.push_back(v);
         return !v.empty();
       }},
      {"--prefs",
       [&](const std::string& v) {
         o.prefsPath = v;
         return !v.empty();
       }},
      {"--settings",
       [&](const std::string& v) {
         o.settingsPath = v;
         return !v.empty();
       }},
      {"--server",
       [&](const std::string& v) {
         o.server = v;
         return !v.empty();
       }},
      {"--secret-file",
       [&](const std::string& v) {
         o.secretFile = v;
         return !v.empty();
       }},
      {"--pref",
       [&](const std::string& v) {
         std::string k, val;
         // The same key given twice keeps the last value. Text, integer and float preferences go
         // into separate maps, so one key can stand in more than one of them.
         return SplitPair(v, k, val) && (o.prefs[k] = val, true);
       }},
      {"--pref-int",
       [&](const std::string& v) {
         std::string k, val;
         long long n;
         // The limits are those of int32_t, so the cast below keeps the value.
         return SplitPair(v, k, val) && ToInt(val, INT32_MIN, INT32_MAX, n) &&
                (o.prefInts[k] = int32_t(n), true);
       }},
      {"--pref-float",
       [&](const std::string& v) {
         std::string k, val;
         double d;
         return SplitPair(v, k, val) && ToFloat(val, d) && (o.prefFloats[k] = float(d), true);
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    if (a.rfind("--", 0) == 0) {
      // Only a flag from the table is split at '='. "--pref=k=v" becomes "--pref" with the value
      // "k=v", which SplitPair divides again; "--headless=1" stays whole and ends as an unknown
      // option.
      if (size_t eq = a.find('='); eq != std::string::npos && valued.count(a.substr(0, eq))) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        inlineValue = true;
      }
    }
    // Help wins at once: later arguments are not read and the checks after the loop are skipped. A
    // bad argument before it has already failed the parse.
    if (a == "--help" || a == "-h") {
      r.help = true;
      return r;
    }
    // Recorded after the split, so "--fps=30" is stored as "--fps", the spelling that
    // FlagWithoutEffect looks up.
    o.given.insert(a);
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--print-log") {
      o.printLog = true;
    } else if (a == "--real-time") {
      o.realTime = true;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (auto it = valued.find(a); it != valued.end()) {
      if (!inlineValue) {
        // The next argument is taken as it stands, even if it begins with a dash, which is what
        // lets "--script -" work. Stepping i past it keeps the loop from reading it as a flag.
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        value = args[++i];
      }
      // An inline value can be empty, as in "--scene=", and it is left to the handler to refuse
      // it.
      if (!it->second(value)) return fail("bad value for " + a + ": \"" + value + "\"");
    } else {
      return fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  // A screenshot without a positive frame count gets 60 frames, one second at the window's 1/60 s
  // step. The flag is not added to `given`, so no rule takes it for a typed one.
  if (!o.screenshotPath.empty() && o.frames <= 0) o.frames = 60;
  // This must come before the check below: with headless still false, --bot main --fps 30 would be
  // refused as needing --headless.
  if (!o.botMode.empty()) o.headless = true;
  if (std::string unused = FlagWithoutEffect(o); !unused.empty()) return fail(unused);
  return r;
}
