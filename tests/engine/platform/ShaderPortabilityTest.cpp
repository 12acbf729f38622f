// Every shader variant compiles as GLSL ES 3.00 (a phone or browser backend only swaps the header)
// and as desktop GLSL 3.30 core, checked offline with glslangValidator when it is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/ShaderSources.h"
#include "tests/support/TempDir.h"

namespace {

namespace sh = ft::shaders;

constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr const char* kFeatures[] = {"LIT", "RADIAL", "TEXTURED",  "ALPHA_CLIP",
                                     "FOG", "CLOTH",  "TWO_SIDED", "FLAT_LIGHT"};
constexpr unsigned kFeatureCount = sizeof(kFeatures) / sizeof(kFeatures[0]);

bool HaveValidator() {
  return std::system("glslangValidator --version > /dev/null 2>&1") == 0;
}

// Compiles every source (name with the stage's extension, text) in one run of the validator; "" when
// all compile, else the validator's report (which names the failing files).
std::string CheckAll(const std::vector<std::pair<std::string, std::string>>& sources) {
  const ft::test::TempDir folder("freetaker-shaders");
  const std::string dir = folder.path().string();
  std::string command = "glslangValidator";
  for (const auto& [name, text] : sources) {
    std::ofstream(dir + "/" + name) << text;
    command += " " + dir + "/" + name;
  }
  const std::string log = dir + "/log";
  const int rc = std::system((command + " > " + log + " 2>&1").c_str());
  std::ifstream in(log);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return rc == 0 ? "" : out;
}

TEST(ShaderPortability, EveryVariantCompilesForGlesAndDesktop) {
  if (!HaveValidator()) GTEST_SKIP() << "glslangValidator is not installed (glslang-tools)";
  for (const char* header : {kEsHeader, ft::kShaderHeader}) {
    std::vector<std::pair<std::string, std::string>> sources;
    for (unsigned mask = 0; mask < (1u << kFeatureCount); ++mask) {
      std::string defines;
      for (unsigned i = 0; i < kFeatureCount; ++i)
        if (mask >> i & 1) defines += std::string("#define ") + kFeatures[i] + "\n";
      const std::string name = "mesh" + std::to_string(mask);
      sources.push_back({name + ".vert", header + defines + sh::kMeshVertex});
      sources.push_back({name + ".frag", header + defines + sh::kMeshFragment});
    }
    sources.push_back({"sky.vert", std::string(header) + sh::kSkyVertex});
    sources.push_back({"sky.frag", std::string(header) + sh::kSkyFragment});
    sources.push_back({"ui.vert", std::string(header) + sh::kUiVertex});
    sources.push_back({"ui.frag", std::string(header) + sh::kUiFragment});
    EXPECT_EQ(CheckAll(sources), "") << header;
  }
}

}  // namespace
