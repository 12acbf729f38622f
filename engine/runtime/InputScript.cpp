/*
 * Plays a text script on a Harness, one command a line. Run() reads until the input ends, the
 * window closes or a line fails, and puts the line number in front of the error. RunLine() picks
 * the command by its first word. Some commands take the rest of the line as one argument; others
 * split it into words, which need quotes when they hold blanks. Gestures, waits and clicks go to
 * the harness, settings to Prefs and printed values to `out_`.
 */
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

// The carriage return counts as blank because getline leaves it at the end of a line in a script
// with CRLF endings.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool ParseDouble(const std::string& s, double* out) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole string must be a finite number: "" converts nothing, "12px" stops at the p, and
  // "1e999" overflows to infinity. On failure `out` is left untouched.
  if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Goes through a double, which holds every int exactly, so "2.0" and "1e3" pass as whole numbers
// while "2.5" does not. The limit is the same on both sides, so -2147483648 is refused.
bool ParseInt(const std::string& s, int* out) {
  double d;
  if (!ParseDouble(s, &d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
  *out = static_cast<int>(d);
  return true;
}

}  // namespace

// Backslashes are doubled so that a real line break stays distinct from a backslash followed by an
// n in the text.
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

// Splits at blanks, with quotes around words that hold some: a "b c" "" gives three words, the
// last one empty. A bare word may not contain a quote.
Result<std::vector<std::string>> SplitScriptWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] != '"') {
      for (; i < text.size() && !IsBlank(text[i]); ++i) {
        if (text[i] == '"')
          return Error{"a quote inside the word starting " + word + "; quote the whole word"};
        word += text[i];
      }
      words.push_back(std::move(word));
      continue;
    }
    bool closed = false;
    for (++i; i < text.size(); ++i) {
      const char c = text[i];
      // A backslash escapes just a quote or another backslash; before other characters it is kept
      // as written.
      if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else if (c == '"') {
        closed = true;
        ++i;
        break;
      } else {
        word += c;
      }
    }
    if (!closed) return Error{"unclosed quote"};
    // Refuses "a"b instead of quietly making two words of it.
    if (i < text.size() && !IsBlank(text[i])) return Error{"a closing quote must end the word"};
    words.push_back(std::move(word));
  }
  return words;
}

// A window closed midway ends the run without an error, leaving the remaining lines unread. Blank
// and comment lines are counted too, so the number in an error matches the script.
Result<void> InputScript::Run(std::istream& script) {
  std::string line;
  int n = 0;
  while (!harness_.closed() && std::getline(script, line)) {
    ++n;
    if (Result<void> r = RunLine(line); !r)
      return Error{"line " + std::to_string(n) + ": " + r.error().message};
  }
  return {};
}

Result<void> InputScript::RunLine(const std::string& raw) {
  const std::string line = Trim(raw);
  // A # starts a comment only as the first character of the trimmed line; further along it belongs
  // to the arguments.
  if (line.empty() || line[0] == '#') return {};
  size_t cmdEnd = 0;
  while (cmdEnd < line.size() && !IsBlank(line[cmdEnd])) ++cmdEnd;
  const std::string cmd = line.substr(0, cmdEnd);
  const std::string rest = Trim(line.substr(cmdEnd));
  auto fail = [](const std::string& why) -> Result<void> { return Error{why}; };

  // NAME, KEY, TEXT and FILE arguments: the rest of the line as it stands, or one quoted word.
  auto restArg = [&]() -> Result<std::string> {
    // Unquoted text keeps its inner blanks and quotes, so type say "hi" types the quotes as well.
    if (rest.empty() || rest[0] != '"') return rest;
    Result<std::vector<std::string>> words = SplitScriptWords(rest);
    if (!words) return words.error();
    if (words->size() != 1)
      return Error{"the quoted " + cmd + " argument must be the whole rest of the line"};
    return words->front();
  };
  // Handled before the word split below, which would refuse free text with a quote inside a word.
  if (cmd == "button" || cmd == "type" || cmd == "scene" || cmd == "print-pref" || cmd == "print-label" ||
      cmd == "screenshot") {
    Result<std::string> arg = restArg();
    if (!arg) return arg.error();
    const std::string& a = *arg;
    if (cmd == "button") {
      if (a.empty()) return fail("button takes an OBJECT NAME");
      if (!harness_.PressButton(a)) return fail("no active, interactable button named \"" + a + "\"");
    } else if (cmd == "type") {
      harness_.Type(a);
    } else if (cmd == "scene") {
      // This steps no frame itself: the new scene's start hooks run in the next one.
      if (!harness_.Load(a)) return fail("no scene named \"" + a + "\"");
    } else if (cmd == "print-pref") {
      out_ << DescribePref(a) << "\n" << std::flush;  // each line seen as it is printed
    } else if (cmd == "print-label") {
      out_ << DescribeLabel(a, harness_.LabelText(a)) << "\n" << std::flush;
    } else {
      if (a.empty()) return fail("screenshot takes a FILE");
      return harness_.Screenshot(a);
    }
    return {};
  }
  if (cmd == "expect-label") {
    // Splits at the first " = ", so the expected text may contain another but the name may not:
    // Sum = a = b expects "a = b".
    const size_t eq = rest.find(" = ");
    if (eq == std::string::npos) return fail("expect-label takes OBJECT NAME = TEXT");
    const std::string name = Trim(rest.substr(0, eq)), want = rest.substr(eq + 3);
    // Just the label is escaped, so the script writes a line break as \n and a backslash as \\.
    const std::string got = EscapeNewlines(harness_.LabelText(name));
    if (got != want) return fail("label \"" + name + "\" reads \"" + got + "\", expected \"" + want + "\"");
    return {};
  }

  Result<std::vector<std::string>> split = SplitScriptWords(rest);
  if (!split) return split.error();
  std::vector<std::string> w = std::move(*split);
  // With the command at index 0, arguments count from 1, which is why needArgs adds 1 to its
  // bounds.
  w.insert(w.begin(), cmd);
  auto needArgs = [&](size_t minArgs, size_t maxArgs) {
    return w.size() >= minArgs + 1 && w.size() <= maxArgs + 1;
  };
  auto num = [&](size_t i, double* out) { return i < w.size() && ParseDouble(w[i], out); };
  // A duration longer than a whole number of frames can count would not be played as written.
  auto fitsInFrames = [&](double seconds) {
    // At 60 frames a second the limit is about 35.8 million seconds.
    return seconds / harness_.frameTime() < std::numeric_limits<int>::max() - 1;
  };

  if (cmd == "wait" || cmd == "hold") {
    if (!needArgs(1, 1)) return fail(cmd + " takes SECONDS or Nf");
    const std::string& a = w[1];
    int frames;
    // "30f" is 30 frames and "0.5" is half a second. A lone "f", "-3f" or "1.5f" fails here, then
    // fails as a number of seconds too, and is reported as a bad duration.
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
    // Four words mean that a finger was given after the command, X and Y; otherwise it is finger
    // 0.
    if (w.size() == 4 && !ParseInt(w[3], &finger)) return fail("bad finger \"" + w[3] + "\"");
    const Vector2 p(static_cast<float>(x), static_cast<float>(y));
    if (cmd == "tap") harness_.Tap(p, finger);
    // Press and move take one frame each and send no release, so a drag is a press, some moves and
    // then a release line.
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
    // The checks run left to right, so `s` is compared only after num has set it.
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
  // The command, not the look of the value, decides the stored type: pref level 5 stores the text
  // "5", pref-int the number. An empty value is allowed if written as "".
  if (cmd == "pref" || cmd == "pref-int" || cmd == "pref-float") {
    if (!needArgs(2, 2))
      return fail(
          cmd + " takes KEY VALUE, " + std::to_string(w.size() - 1) +
          " words given (quote a key or value that holds blanks: pref \"bonus achieved\" \"NO WIND!\")");
    const std::string& key = w[1];
    const std::string& value = w[2];
    if (key.empty()) return fail(cmd + " takes a KEY that is not empty");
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
  // Command names are matched by exact case, so "Tap" ends up here.
  return fail("unknown command \"" + cmd + "\"");
}

}  // namespace ft
