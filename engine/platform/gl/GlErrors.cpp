/*
 * Drains the pending GL errors to the end, so a later check sees only newer ones, and logs their
 * codes until the caller's counter reaches ten.
 */
#include "engine/platform/gl/GlErrors.h"

#include <cstdio>
#include <string>

#include "engine/device/Debug.h"
#include "engine/platform/gl/GlApi.h"

namespace ft {

bool LogGlErrors(int& logged) {
  bool any = false;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    any = true;
    if (logged >= 10) continue;
    ++logged;
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%04x", unsigned(e));
    Debug::Log("render", std::string("GL error ") + hex);
  }
  return any;
}

}  // namespace ft
