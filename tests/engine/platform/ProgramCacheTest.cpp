// Linked programs kept as the driver's binaries: a second launch loads every program the first one
// compiled and draws the same picture; a damaged, short, foreign or refused file, or a folder that
// cannot be written, only means compiling from source (same picture, no GL error); a changed shader
// misses; a launch tidying the folder still loads every program it uses. Skipped where the driver
// offers no binary format.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "engine/device/Debug.h"
#include "engine/net/Md5.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/ProgramCache.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/FileAge.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Launch {
  bool opened = false;
  std::string problem;  // why the window did not open
  int formats = 0;
  int compiled = 0, loaded = 0;
  std::vector<uint8_t> picture;
};

// A sky, a lit box, an unlit one and a textured one: four programs besides the interface's.
void BuildScene(ft::Scene& s) {
  ft::RenderSettings::Reset();
  auto sky = ft::Material::Make({0.2f, 0.4f, 0.9f, 1.0f}, ft::ShaderKind::Sky);
  ft::RenderSettings::skybox = sky;
  ft::GameObject* cam = s.CreateObject("cam");
  cam->transform().SetLocalPosition({0, 1, -6});
  cam->transform().LookAt({0, 1, 0});
  cam->AddComponent<ft::Camera>();
  const struct {
    float x;
    ft::ShaderKind kind;
    bool textured;
  } boxes[] = {
      {-2, ft::ShaderKind::Lit, false}, {0, ft::ShaderKind::Unlit, false}, {2, ft::ShaderKind::Lit, true}};
  for (const auto& b : boxes) {
    ft::GameObject* o = s.CreateObject("box");
    o->transform().SetLocalPosition({b.x, 1, 0});
    auto m = ft::Material::Make({0.9f, 0.3f, 0.2f, 1.0f}, b.kind);
    if (b.textured) m->mainTexture = ft::Texture::Solid({0.2f, 0.9f, 0.3f, 1.0f});
    o->AddComponent<ft::MeshRenderer>(ft::Mesh::Box({1, 1, 1}), m);
  }
}

// The test display's server now and then refuses a connection on a loaded machine: a few tries.
bool OpenWindow(ft::GameWindow& window, const ft::WindowConfig& config, std::string& problem) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const ft::Result<void> opened = window.Open(config);
    if (opened) return true;
    problem = opened.error().message;
    SDL_Delay(100);
  }
  return false;
}

// Opens the window with its programs kept in `folder`, draws two frames of the scene and closes it.
Launch OpenDrawClose(const std::string& folder) {
  Launch l;
  ft::WindowConfig config;
  config.vsync = false;
  config.audio = false;
  config.programFolder = folder;
  ft::GameWindow window;
  l.opened = OpenWindow(window, config, l.problem);
  if (!l.opened) return l;
  l.formats = window.programs()->driverFormats();
  ft::EngineConfig ec;
  ec.screenWidth = window.pixelSize().x;
  ec.screenHeight = window.pixelSize().y;
  {
    ft::Engine engine(ec);
    window.Attach(engine);
    ft::SceneManager::Register("program cache", BuildScene);
    engine.LoadScene("program cache");
    for (int i = 0; i < 2; ++i) {
      window.PumpEvents();
      engine.Step(1.0 / 60.0);
    }
    int w = 0, h = 0;
    l.picture = window.ReadPixels(w, h);
    window.Detach();
  }
  l.compiled = window.programs()->compiled;
  l.loaded = window.programs()->loaded;
  return l;
}

class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    folder_ = temp_.File("programs");
    ft::Debug::Clear();
    first_ = OpenDrawClose(folder_);
    if (!first_.opened) GTEST_SKIP() << "no GL window: " << first_.problem;
    if (first_.formats == 0) GTEST_SKIP() << "the driver offers no program binary format";
    ASSERT_GE(first_.compiled, 5);
    ASSERT_EQ(first_.loaded, 0);
  }
  void TearDown() override {
    for (const std::string& line : ft::Debug::Lines())
      EXPECT_EQ(line.find("GL error"), std::string::npos) << line;
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder_)) files.push_back(e.path());
    return files;
  }

  const ft::test::TempDir temp_{"freetaker-programs"};
  std::string folder_;
  Launch first_;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(ProgramCacheTest, ASecondLaunchLoadsEveryProgramAndDrawsTheSamePicture) {
  const std::vector<fs::path> files = Files();
  EXPECT_EQ(int(files.size()), first_.compiled);
  for (const fs::path& f : files) EXPECT_EQ(f.extension(), ".bin") << f;  // no temporary file left
  const Launch second = OpenDrawClose(folder_);
  ASSERT_TRUE(second.opened) << second.problem;
  EXPECT_EQ(second.compiled, 0);
  EXPECT_EQ(second.loaded, first_.compiled);
  EXPECT_TRUE(second.picture == first_.picture);
}

// The file's layout (magic, key length, key, format, binary length, digest, binary) is read only to
// damage it where each check must catch it.
TEST_F(ProgramCacheTest, ABadFileIsCompiledFromSourceAndReplaced) {
  const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"one byte less", [](std::string b) { return b.substr(0, b.size() - 1); }},
      {"a byte flipped in the binary", [](std::string b) { return b[b.size() - 7] ^= 0x5a, b; }},
      {"kept by another driver", [](std::string b) { return b[12] ^= 0x20, b; }},  // in the vendor's name
      {"not a kept program", [](std::string b) { return std::string(b.size(), 'x'); }},
      {"a binary the driver refuses, with a digest that matches it",
       [](const std::string& kept) {
         std::string b = kept;
         uint32_t keyLength = 0;
         for (int i = 3; i >= 0; --i) keyLength = keyLength << 8 | uint8_t(kept.at(8 + size_t(i)));
         const size_t binary = 12 + keyLength + 8 + 32;
         for (size_t i = binary + 16; i < b.size(); i += 3) b[i] = char(b[i] ^ 0x33);
         return b.replace(binary - 32, 32, ft::Md5Hex(std::string_view(b).substr(binary)));
       }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    const std::vector<fs::path> files = Files();
    std::vector<std::string> good;
    for (const fs::path& f : files) good.push_back(ReadAll(f));
    for (size_t i = 0; i < files.size(); ++i) WriteAll(files[i], damage(good[i]));
    const Launch damaged = OpenDrawClose(folder_);
    ASSERT_TRUE(damaged.opened) << damaged.problem;
    EXPECT_EQ(damaged.loaded, 0);
    EXPECT_EQ(damaged.compiled, first_.compiled);
    EXPECT_TRUE(damaged.picture == first_.picture);
    // Each program was kept again, whole: the next launch loads them all.
    const Launch next = OpenDrawClose(folder_);
    EXPECT_EQ(next.loaded, first_.compiled);
    EXPECT_TRUE(next.picture == first_.picture);
  }
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenKeepsNothing) {
  const std::string file = temp_.File("not-a-folder");
  WriteAll(file, "x");
  const Launch l = OpenDrawClose(file + "/programs");
  ASSERT_TRUE(l.opened) << l.problem;
  EXPECT_EQ(l.compiled, first_.compiled);
  EXPECT_EQ(l.loaded, 0);
  EXPECT_TRUE(l.picture == first_.picture);
}

// The folder as a player has it after an update and a killed write: the programs in use (last used
// two days ago), one of an older game, temporary files of a killed write and of a write in progress,
// and a file that is not the cache's.
TEST_F(ProgramCacheTest, ALaunchTidiesTheFolderAndStillLoadsEveryProgramItUses) {
  using namespace std::chrono_literals;
  const std::vector<fs::path> inUse = Files();
  ASSERT_FALSE(inUse.empty());
  for (const fs::path& f : inUse) ft::test::SetAge(f.string(), 48h);
  const std::string kept = inUse.front().string();
  const struct {
    std::string path;
    std::chrono::seconds age;
    bool remains;
  } others[] = {
      {folder_ + "/" + std::string(32, '0') + ".bin", 48h + 40 * 24h, false},
      {kept + ".99999.0.tmp", 3h, false},
      {kept + ".99999.1.tmp", 5s, true},
      {folder_ + "/notes.txt", 400 * 24h, true},
  };
  for (const auto& o : others) {
    WriteAll(o.path, ReadAll(kept));
    ft::test::SetAge(o.path, o.age);
  }
  const Launch l = OpenDrawClose(folder_);
  ASSERT_TRUE(l.opened) << l.problem;
  EXPECT_EQ(l.compiled, 0);
  EXPECT_EQ(l.loaded, first_.compiled);
  EXPECT_TRUE(l.picture == first_.picture);
  for (const auto& o : others) EXPECT_EQ(fs::exists(o.path), o.remains) << o.path;
  for (const fs::path& f : inUse) EXPECT_LT(ft::test::AgeOf(f.string()), 1h) << f << " not marked as used";
  const Launch next = OpenDrawClose(folder_);
  EXPECT_EQ(next.loaded, first_.compiled);
  EXPECT_EQ(next.compiled, 0);
}

TEST_F(ProgramCacheTest, AChangedShaderMissesAndTheOldOneStillLoads) {
  ft::WindowConfig config;
  config.vsync = false;
  config.audio = false;
  ft::GameWindow window;
  std::string problem;
  ASSERT_TRUE(OpenWindow(window, config, problem)) << problem;
  ft::ProgramCache cache(folder_);
  const std::string fragment = std::string(ft::shaders::kMeshFragment) + "\n// changed\n";
  ft::GlProgram a, changed, defines, again;
  const char* const litBox = "#define LIT\n#define FLAT_LIGHT\n";  // the lit box's variant (faceted)
  ASSERT_TRUE(a.Build(cache, "mesh", ft::shaders::kMeshVertex, ft::shaders::kMeshFragment, litBox));
  EXPECT_EQ(cache.loaded, 1);  // kept by the launch in SetUp
  ASSERT_TRUE(changed.Build(cache, "mesh", ft::shaders::kMeshVertex, fragment.c_str(), litBox));
  ASSERT_TRUE(defines.Build(cache, "mesh", ft::shaders::kMeshVertex, ft::shaders::kMeshFragment,
                            "#define LIT\n#define FOG\n#define CLOTH\n"));
  EXPECT_EQ(cache.compiled, 2);
  EXPECT_EQ(cache.loaded, 1);
  ASSERT_TRUE(again.Build(cache, "mesh", ft::shaders::kMeshVertex, fragment.c_str(), litBox));
  EXPECT_EQ(cache.loaded, 2);
  EXPECT_EQ(cache.compiled, 2);
}

}  // namespace
