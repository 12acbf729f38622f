#pragma once
// The headless runner's script language, one command a line ('#' starts a comment):
//   wait SECONDS | wait Nf          step frames for that long (Nf: N frames)
//   tap X Y                         press and release at pixel (X, Y), origin bottom left
//   press X Y [FINGER] | move X Y [FINGER] | release [FINGER]
//   hold SECONDS                    alias of wait, reads better after press
//   swipe X1 Y1 X2 Y2 SECONDS       press, drag, release
//   key NAME                        press and release a key (r, s, escape, space, a..z, 0..9)
//   button OBJECT NAME              click the named object's button
//   type TEXT                       type text (into the focused input field)
//   pref KEY VALUE | pref-int KEY N | pref-float KEY X      write a preference
//   scene NAME                      load a scene
//   print-pref KEY | print-label OBJECT NAME              print now
//   expect-label OBJECT NAME = TEXT fail unless the label reads TEXT (a line break written as \n)
// Unknown commands and malformed arguments stop the script with an error naming the line.
#include <functional>
#include <iosfwd>
#include <string>

namespace ft {

class Harness;

struct ScriptResult {
  bool ok = true;
  int line = 0;
  std::string error;
};

class InputScript {
 public:
  // Where print commands write (the runner passes stdout).
  explicit InputScript(Harness& harness, std::ostream& out) : harness_(harness), out_(out) {}
  ScriptResult Run(std::istream& script);
  ScriptResult RunLine(const std::string& line);

 private:
  Harness& harness_;
  std::ostream& out_;
};

// "key = value" for the named preference, as the runner prints it ("key = (absent)" when absent).
std::string DescribePref(const std::string& key);
// "name: text" with line breaks shown as \n and backslashes doubled, one line per label.
std::string DescribeLabel(const std::string& name, const std::string& text);
std::string EscapeNewlines(const std::string& text);

}  // namespace ft
