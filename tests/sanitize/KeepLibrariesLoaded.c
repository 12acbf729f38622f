// Preloaded into every program of the sanitizer run: libraries are never unloaded. LeakSanitizer
// reports at exit, and a leak inside a library that is gone by then (Mesa unloads its GL driver when
// the display closes) can be neither named in the report nor matched by a suppression.
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
