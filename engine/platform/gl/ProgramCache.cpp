#include "engine/platform/gl/ProgramCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/device/Debug.h"
#include "engine/net/Md5.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/platform/gl/ProgramFiles.h"

namespace ft {

#ifdef __EMSCRIPTEN__

ProgramCache::ProgramCache(std::string) {}
ProgramCache::~ProgramCache() = default;
bool ProgramCache::Load(const std::string&, unsigned) {
  return false;
}
void ProgramCache::Store(const std::string&, unsigned) {}
std::string ProgramCache::PathFor(const std::string&) const {
  return "";
}

#else

namespace {

// A kept program: the magic, then the key (the driver's identity and the sources' digest, which must
// match exactly), the binary's format, its length and digest, and the binary.
constexpr char kMagic[8] = {'F', 'T', 'P', 'R', 'O', 'G', '1', '\n'};

void PutU32(std::string& out, uint32_t v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads a 32-bit value at `at`, moving past it; false when the text is too short.
bool TakeU32(const std::string& in, size_t& at, uint32_t& v) {
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

// Finds the binary in a kept file: its format, where it starts and its length; false unless the file
// is whole and was kept for `key`.
bool Parse(const std::string& file, const std::string& key, uint32_t& format, size_t& at, uint32_t& length) {
  if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
  at = sizeof kMagic;
  uint32_t keyLength = 0;
  if (!TakeU32(file, at, keyLength) || file.size() - at < keyLength || file.compare(at, keyLength, key) != 0)
    return false;
  at += keyLength;
  if (!TakeU32(file, at, format) || !TakeU32(file, at, length) || file.size() - at != 32 + size_t(length))
    return false;
  const std::string digest = file.substr(at, 32);
  at += 32;
  return digest == Md5Hex(std::string_view(file).substr(at));
}

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string GlText(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

void Say(const std::string& message) {
  Debug::Log("render", "program cache: " + message);
}

}  // namespace

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {
  // The folder is tidied beside the launch, on a thread of its own: listing it is cheap but is
  // still file-system work the first frame need not wait for.
  if (!folder_.empty())
    sweep_ = std::async(std::launch::async, [f = folder_] { return ProgramFiles::Sweep(f); });
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return;
  GLint count = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
  driverFormats_ = std::max(0, int(count));
  if (folder_.empty() || driverFormats_ == 0) return;
  formats_.resize(size_t(driverFormats_));
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats_.data());
  driver_ = GlText(GL_VENDOR) + "\n" + GlText(GL_RENDERER) + "\n" + GlText(GL_VERSION) + "\n" +
            GlText(GL_SHADING_LANGUAGE_VERSION) + "\n";
}

ProgramCache::~ProgramCache() {
  if (!sweep_.valid()) return;
  if (const int removed = sweep_.get(); removed > 0)
    Say(std::to_string(removed) + " old or abandoned files removed from " + folder_);
}

std::string ProgramCache::PathFor(const std::string& sources) const {
  return folder_ + "/" + ProgramFiles::ProgramName(Md5Hex(driver_ + Md5Hex(sources)));
}

bool ProgramCache::Load(const std::string& sources, unsigned program) {
  if (!enabled()) return false;
  const std::string path = PathFor(sources);
  std::string file;
  if (!ReadWhole(path, file)) return false;  // not kept yet
  uint32_t format = 0, length = 0;
  size_t at = 0;
  if (!Parse(file, driver_ + Md5Hex(sources), format, at, length)) {
    Say(path + " is damaged or not for these sources and this driver");
    return false;
  }
  if (std::find(formats_.begin(), formats_.end(), int(format)) == formats_.end()) {
    Say(path + " holds a format the driver no longer offers");
    return false;
  }
  glProgramBinary(program, GLenum(format), file.data() + at, GLsizei(length));
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    Say("the driver refused " + path);
    return false;
  }
  ProgramFiles::MarkUsed(path);
  ++loaded;
  return true;
}

void ProgramCache::Store(const std::string& sources, unsigned program) {
  if (!enabled()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::string binary(size_t(length), '\0');
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return;
  binary.resize(size_t(written));
  const std::string key = driver_ + Md5Hex(sources);
  std::string file(kMagic, sizeof kMagic);
  PutU32(file, uint32_t(key.size()));
  file += key;
  PutU32(file, uint32_t(format));
  PutU32(file, uint32_t(binary.size()));
  file += Md5Hex(binary);
  file += binary;

  // Written under a name of its own, then renamed over the kept one: a reader (or a launch after
  // this one was killed) finds the whole file or none.
  static std::atomic<unsigned> serial{0};
  const std::string path = PathFor(sources);
  const std::string temporary = ProgramFiles::TemporaryName(path, long(getpid()), serial++);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.data(), std::streamsize(file.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      Say("cannot write " + temporary);
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    Say("cannot keep " + path);
  }
}

#endif

}  // namespace ft
