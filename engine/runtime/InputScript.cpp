#include "engine/runtime/InputScript.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/SceneManager.h"

namespace ft {

namespace {

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Everything after the command word, trimmed.
std::string Rest(const std::string& line, const std::string& cmd) {
  return Trim(Trim(line).substr(cmd.size()));
}

bool ParseDouble(const std::string& s, double* out) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseInt(const std::string& s, int* out) {
  double d;
  if (!ParseDouble(s, &d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
  *out = static_cast<int>(d);
  return true;
}

}  // namespace

std::string EscapeNewlines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

std::string DescribeLabel(const std::string& name, const std::string& text) {
  return name + ": " + EscapeNewlines(text);
}

std::string DescribePref(const std::string& key) {
  if (!Prefs::HasKey(key)) return key + " = (absent)";
  return Prefs::Store().Describe(key);
}

ScriptResult InputScript::Run(std::istream& script) {
  std::string line;
  int n = 0;
  while (std::getline(script, line)) {
    ++n;
    ScriptResult r = RunLine(line);
    if (!r.ok) {
      r.line = n;
      return r;
    }
  }
  return {};
}

ScriptResult InputScript::RunLine(const std::string& raw) {
  const std::string line = Trim(raw.substr(0, raw.find('#')));
  if (line.empty()) return {};
  const std::vector<std::string> w = Words(line);
  const std::string& cmd = w[0];
  auto fail = [&](const std::string& why) { return ScriptResult{false, 0, why}; };
  auto needArgs = [&](size_t minArgs, size_t maxArgs) {
    return w.size() >= minArgs + 1 && w.size() <= maxArgs + 1;
  };
  auto num = [&](size_t i, double* out) { return i < w.size() && ParseDouble(w[i], out); };
  // A duration longer than a whole number of frames can count would not be played as written.
  auto fitsInFrames = [&](double seconds) {
    return seconds / harness_.frameTime() < std::numeric_limits<int>::max() - 1;
  };

  if (cmd == "wait" || cmd == "hold") {
    if (!needArgs(1, 1)) return fail(cmd + " takes SECONDS or Nf");
    const std::string& a = w[1];
    int frames;
    if (a.size() > 1 && a.back() == 'f' && ParseInt(a.substr(0, a.size() - 1), &frames) && frames >= 0) {
      harness_.Frames(frames);
      return {};
    }
    double s;
    if (!ParseDouble(a, &s) || s < 0) return fail("bad duration \"" + a + "\"");
    if (!fitsInFrames(s)) return fail("duration \"" + a + "\" is too long");
    harness_.Seconds(s);
    return {};
  }
  if (cmd == "tap" || cmd == "press" || cmd == "move") {
    double x, y;
    if (!needArgs(2, 3) || !num(1, &x) || !num(2, &y))
      return fail(cmd + " takes X Y" + (cmd == "tap" ? "" : " [FINGER]"));
    int finger = 0;
    if (w.size() == 4 && !ParseInt(w[3], &finger)) return fail("bad finger \"" + w[3] + "\"");
    const Vector2 p(static_cast<float>(x), static_cast<float>(y));
    if (cmd == "tap") harness_.Tap(p, finger);
    if (cmd == "press") harness_.Press(p, finger);
    if (cmd == "move") harness_.Move(p, finger);
    return {};
  }
  if (cmd == "release") {
    int finger = 0;
    if (!needArgs(0, 1) || (w.size() == 2 && !ParseInt(w[1], &finger))) return fail("release takes [FINGER]");
    harness_.Release(finger);
    return {};
  }
  if (cmd == "swipe") {
    double x1, y1, x2, y2, s;
    if (!needArgs(5, 5) || !num(1, &x1) || !num(2, &y1) || !num(3, &x2) || !num(4, &y2) || !num(5, &s) ||
        s < 0)
      return fail("swipe takes X1 Y1 X2 Y2 SECONDS");
    if (!fitsInFrames(s)) return fail("swipe duration \"" + w[5] + "\" is too long");
    harness_.Swipe({x1, y1}, {x2, y2}, s);
    return {};
  }
  if (cmd == "key") {
    if (!needArgs(1, 1)) return fail("key takes NAME");
    const KeyCode k = KeyFromName(w[1]);
    if (k == KeyCode::None) return fail("unknown key \"" + w[1] + "\"");
    harness_.Key(k);
    return {};
  }
  if (cmd == "button") {
    const std::string name = Rest(line, cmd);
    if (name.empty()) return fail("button takes an OBJECT NAME");
    if (!harness_.PressButton(name)) return fail("no active, interactable button named \"" + name + "\"");
    return {};
  }
  if (cmd == "type") {
    harness_.Type(Rest(line, cmd));
    return {};
  }
  if (cmd == "pref" || cmd == "pref-int" || cmd == "pref-float") {
    if (w.size() < 3) return fail(cmd + " takes KEY VALUE");
    // Keys may contain spaces: the value is the last word, the key everything between.
    const std::string value = w.back();
    const std::string rest = Rest(line, cmd);
    const std::string key = Trim(rest.substr(0, rest.size() - value.size()));
    if (cmd == "pref") {
      Prefs::SetString(key, value);
    } else if (cmd == "pref-int") {
      int v;
      if (!ParseInt(value, &v)) return fail("bad whole number \"" + value + "\"");
      Prefs::SetInt(key, v);
    } else {
      double v;
      if (!ParseDouble(value, &v)) return fail("bad number \"" + value + "\"");
      Prefs::SetFloat(key, static_cast<float>(v));
    }
    return {};
  }
  if (cmd == "scene") {
    const std::string name = Rest(line, cmd);
    if (!harness_.Load(name)) return fail("no scene named \"" + name + "\"");
    return {};
  }
  if (cmd == "print-pref") {
    out_ << DescribePref(Rest(line, cmd)) << "\n";
    return {};
  }
  if (cmd == "print-label") {
    const std::string name = Rest(line, cmd);
    out_ << DescribeLabel(name, harness_.LabelText(name)) << "\n";
    return {};
  }
  if (cmd == "expect-label") {
    const std::string rest = Rest(line, cmd);
    const size_t eq = rest.find(" = ");
    if (eq == std::string::npos) return fail("expect-label takes OBJECT NAME = TEXT");
    const std::string name = Trim(rest.substr(0, eq)), want = rest.substr(eq + 3);
    const std::string got = EscapeNewlines(harness_.LabelText(name));
    if (got != want) return fail("label \"" + name + "\" reads \"" + got + "\", expected \"" + want + "\"");
    return {};
  }
  return fail("unknown command \"" + cmd + "\"");
}

}  // namespace ft
