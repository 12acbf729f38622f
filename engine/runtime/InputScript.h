#pragma once
// The runner's script language, one command a line, the same headless and in the window:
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
//   screenshot FILE                 write what the window shows now as a PNG (in the window only:
//                                   headless, where nothing is drawn, the line fails)
// Reading a line:
//   - A line whose first non-blank character is '#' is a comment; blank lines are skipped. A '#'
//     anywhere else is part of the command (`type a#1` types "a#1").
//   - Words are separated by blanks. A word in double quotes may hold blanks, '#' or nothing at all;
//     inside it \" is a quote and \\ a backslash: pref "bonus achieved" "NO WIND!".
//   - The commands ending in a NAME, KEY, TEXT or FILE (button, type, scene, print-pref, print-label,
//     screenshot) take the rest of the line as it stands, or one quoted word.
//   - pref, pref-int and pref-float take exactly two words.
// A line the runner cannot read exactly (an unknown command, a missing or extra word, an unclosed
// quote, a malformed number) stops the script with an error naming the line.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace ft {

class Harness;

class InputScript {
 public:
  // Where print commands write (the runner passes stdout).
  explicit InputScript(Harness& harness, std::ostream& out) : harness_(harness), out_(out) {}
  // Runs every line; the Error of the first line that fails reads "line N: why". Stops early, with
  // success, when the harness's window has been closed.
  Result<void> Run(std::istream& script);
  Result<void> RunLine(const std::string& line);

 private:
  Harness& harness_;
  std::ostream& out_;
};

// "key = value" for the named preference, as the runner prints it ("key = (absent)" when absent).
std::string DescribePref(const std::string& key);
// "name: text" with line breaks shown as \n and backslashes doubled, one line per label.
std::string DescribeLabel(const std::string& name, const std::string& text);
std::string EscapeNewlines(const std::string& text);
// A line's words under the quoting rule above; an Error for an unclosed quote or a quote that does not
// stand as a whole word.
Result<std::vector<std::string>> SplitScriptWords(const std::string& text);

}  // namespace ft
