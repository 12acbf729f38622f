#pragma once
// The scene renderer's cache of the still part of a picture: a framebuffer of the window's size and
// formats (colour and depth) that is drawn into now and then and copied into the window every frame.
// Mesa keeps a window's rows top to bottom and a framebuffer's bottom to top, and rasterises each in
// its own rows; where the driver offers it (glClipControl), the cache is drawn upside down so that its
// pixels come out as the window's would, and copied back the right way up. The first time a
// framebuffer is used, its copy is checked against drawing straight into the window, pixel for pixel;
// one that does not match in either orientation is not used. Used only for a window framebuffer
// without multisampling or sRGB writes whose depth is 16, 24 or 32 bits fixed point (so not the
// browser's antialiased canvas: there nothing is cached).
#include <vector>

namespace ft {

class CacheFramebuffer {
 public:
  CacheFramebuffer() = default;
  CacheFramebuffer(const CacheFramebuffer&) = delete;
  CacheFramebuffer& operator=(const CacheFramebuffer&) = delete;
  ~CacheFramebuffer();  // in the context

  // Makes the framebuffer for `window` (the framebuffer bound for drawing) of `width` x `height`
  // pixels, or keeps the one made; false when the window's cannot take an exact copy or making it
  // failed: then nothing is cached, and usable() says so from then on.
  bool Prepare(unsigned window, int width, int height);
  // False once the window was found unable to take an exact copy: then nothing need be planned.
  bool usable() const { return !unusable_; }
  // Whether its copy was found exact (else CheckCopy must come first).
  bool checked() const { return checked_; }
  // Binds it for drawing, the right way up for the window; rows of rects drawn into it go through Row.
  void BeginDrawing() const;
  // Binds the window's framebuffer for drawing again.
  void EndDrawing() const;
  // The bottom row, in this framebuffer, of the rect of `h` rows whose bottom row in the window is `y`.
  int Row(int y, int h) const { return flipped_ ? height_ - y - h : y; }
  // Copies the rect's colour and depth into the window's framebuffer and binds that for drawing;
  // false when the copy failed (then it is not used again).
  bool CopyToWindow(int x, int y, int w, int h);
  // With the same picture drawn into it and straight into the window's rect (the scissor's): clears
  // the window's rect, copies it there and keeps it (true) when that gives back every pixel, colour
  // and depth. When it does, the
  // other orientation is tried next (false; the window's rect then holds the copy, not its picture).
  bool CheckCopy(int x, int y, int w, int h);
  void Release();

 private:
  bool Make(int width, int height);
  // The window's colour and depth in the rect, as read back.
  void ReadWindow(int x, int y, int w, int h, std::vector<unsigned>& colour,
                  std::vector<unsigned>& depth) const;
  void Unusable(const char* why);

  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  unsigned depthFormat_ = 0;  // matching the window's
  unsigned window_ = 0;
  int width_ = 0, height_ = 0;
  bool probed_ = false;    // the window's formats were looked at
  bool unusable_ = false;  // no exact copy can be had
  bool canFlip_ = false;   // glClipControl is there
  bool flipped_ = false;   // drawn upside down
  bool checked_ = false;   // its copy was found exact
  bool copied_ = false;    // a copy was made since it was made (the first one's GL errors are looked at)
  int errorsLogged_ = 0;
};

}  // namespace ft
