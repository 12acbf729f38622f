#pragma once
// Clips the drawing and the touches of every element below this one to this element's rectangle
// (a scroll view's viewport). Nested masks intersect.
#include "engine/scene/Component.h"

namespace ft {

class RectMask2D : public Component {};

}  // namespace ft
