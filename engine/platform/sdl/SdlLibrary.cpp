// SDL is loaded when the program first calls it, not at start: a headless game, a bot or a script run
// never opens a window, and SDL with the display, sound and input libraries it needs took most of the
// dynamic linker's work at every start. Each SDL function the engine calls is defined here and passes
// the call on to the library's own. Without the library, SDL_InitSubSystem fails and SDL_GetError says
// why; any other call then is a programming error and stops the program.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
  void* handle = nullptr;
  std::string error;
};

const Library& Loaded() {
  static const Library library = [] {
    Library l;
    l.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
      const char* why = dlerror();
      l.error = why ? why : std::string(kLibrary) + " could not be loaded";
    }
    return l;
  }();
  return library;
}

void* Symbol(const char* name) {
  const Library& l = Loaded();
  void* symbol = l.handle ? dlsym(l.handle, name) : nullptr;
  if (!symbol) {
    std::fprintf(stderr, "freetaker: %s has no %s (%s)\n", kLibrary, name, l.error.c_str());
    std::abort();
  }
  return symbol;
}

template <class F>
F* Real(const char* name) {
  return reinterpret_cast<F*>(Symbol(name));
}

}  // namespace

// The library's own function `name`, looked up once.
#define FT_SDL_REAL(name) static auto* const real = Real<decltype(::name)>(#name)

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
  if (!Loaded().handle) return -1;
  FT_SDL_REAL(SDL_InitSubSystem);
  return real(flags);
}

const char* SDL_GetError(void) {
  if (!Loaded().handle) return Loaded().error.c_str();
  FT_SDL_REAL(SDL_GetError);
  return real();
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
  if (!Loaded().handle) return SDL_FALSE;
  FT_SDL_REAL(SDL_SetHint);
  return real(name, value);
}

// The rest are only called once SDL_InitSubSystem has succeeded.
#define FT_SDL_FORWARD(result, name, params, args) \
  result name params {                             \
    FT_SDL_REAL(name);                             \
    return real args;                              \
  }

FT_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FT_SDL_FORWARD(void, SDL_TLSCleanup, (void), ())
FT_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
FT_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
FT_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
FT_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
FT_SDL_FORWARD(void, SDL_StartTextInput, (void), ())
FT_SDL_FORWARD(void, SDL_StopTextInput, (void), ())
FT_SDL_FORWARD(int, SDL_OpenURL, (const char* url), (url))
FT_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
FT_SDL_FORWARD(int, SDL_GetCurrentDisplayMode, (int display, SDL_DisplayMode* mode), (display, mode))
FT_SDL_FORWARD(int, SDL_GetDisplayBounds, (int display, SDL_Rect* rect), (display, rect))
FT_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
FT_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
FT_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
FT_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
FT_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FT_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
FT_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
FT_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
FT_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
FT_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
FT_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
FT_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FT_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
FT_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
FT_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))

}  // extern "C"
