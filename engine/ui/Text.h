#pragma once
// A text label, drawn inside its rectangle with the given alignment.
#include <string>

#include "engine/ui/Graphic.h"

namespace ft {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;   // UTF-8; "\n" breaks lines
  int fontSize = 40;  // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;  // break long lines at the rectangle's width
};

}  // namespace ft
