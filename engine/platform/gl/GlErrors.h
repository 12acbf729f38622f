#pragma once
// GL errors are faults of this backend: they go to the debug log, a few times, not every frame.

namespace ft {

// Takes every pending GL error, writing it to the debug log while `logged` (counted up) is under 10;
// returns whether there was one.
bool LogGlErrors(int& logged);

}  // namespace ft
