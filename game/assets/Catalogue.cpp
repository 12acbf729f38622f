/*
 * Turns asset names into shared objects through tables of maker functions. Texture, Mesh and
 * Material go through Cached, which runs a maker on the first request and returns the stored
 * pointer afterwards; Sound does the same with its own cache over the sound specs. A textured
 * material asks Texture for its picture, so both share one object. Textures and sounds are handed
 * out before their contents exist and are filled in later. The caches are plain static maps
 * without a lock, so lookups belong on one thread.
 */
#include "game/assets/Catalogue.h"

#include <functional>
#include <map>

#include "engine/device/Debug.h"
#include "game/assets/BallTextures.h"
#include "game/assets/BonusTextures.h"
#include "game/assets/Counties.h"
#include "game/assets/CountyTextures.h"
#include "game/assets/IconTextures.h"
#include "game/assets/MenuTextures.h"
#include "game/assets/MeshBuilder.h"
#include "game/assets/Palette.h"
#include "game/assets/PitchMeshes.h"
#include "game/assets/PitchTextures.h"
#include "game/assets/PropMeshes.h"
#include "game/assets/SoundSynth.h"

namespace game::assets {

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a string.
// The map's ordering also makes the name lists come out sorted.
template <class T>
using Makers = std::map<std::string, std::function<std::shared_ptr<T>()>, std::less<>>;

std::string SportSuffix(bool hurling) {
  return hurling ? "_hurling" : "_football";
}

// The table is built once, on the first call, and holds functions only, so building it paints
// nothing. The keys are the public asset names, and the materials below refer to their pictures by
// these same strings.
const Makers<ft::Texture>& TextureMakers() {
  static const Makers<ft::Texture> makers = [] {
    Makers<ft::Texture> m{
        {"grass", [] { return GrassTexture(); }},
        {"net", NetTexture},
        {"sky", SkyTexture},
        {"crowd", [] { return CrowdTexture(); }},
        {"clouds", [] { return CloudTexture(); }},
        {"sliotar", SliotarTexture},
        {"football", FootballTexture},
        {"icon_sliotar", [] { return BallIconTexture(true); }},
        {"icon_football", [] { return BallIconTexture(false); }},
        {"wind_arrow", WindArrowTexture},
        {"icon_sound_on", [] { return SoundIconTexture(false); }},
        {"icon_sound_off", [] { return SoundIconTexture(true); }},
        {"splash_hurling", [] { return SplashTexture(true); }},
        {"splash_football", [] { return SplashTexture(false); }},
        {"menu_background", MenuBackgroundTexture},
        {"button_face", ButtonFaceTexture},
        {"star_lit", [] { return StarTexture(true); }},
        {"star_unlit", [] { return StarTexture(false); }},
    };
    // Capturing the string_view by value is enough here, because it points at a string literal
    // that lives as long as the program.
    for (std::string_view icon : {"play", "profile", "stats", "star", "board", "gear"})
      m["icon_" + std::string(icon)] = [icon] { return MenuIconTexture(icon); };
    for (int i = 0; i < kBonusFaceCount; ++i)
      m["bonus_" + std::to_string(i)] = [i] { return BonusFaceTexture(i); };
    for (bool hurling : {true, false})
      m["hoardings" + SportSuffix(hurling)] = [hurling] { return HoardingAtlas(hurling); };
    for (int d = 0; d < kHoardingDesignCount; ++d)
      for (bool hurling : {true, false})
        m["hoarding_" + std::to_string(d) + SportSuffix(hurling)] = [d, hurling] {
          return HoardingTexture(d, hurling);
        };
    // Each maker keeps a copy of the county's index and looks the county up again when it runs.
    // Cork, index 5, yields "flag_cork", "jersey_cork" and "map_cork".
    for (const County& c : Counties()) {
      m["flag_" + std::string(c.id)] = [i = c.index] { return CountyFlagTexture(i); };
      m["jersey_" + std::string(c.id)] = [i = c.index] { return CountyJerseyTexture(i); };
      m["map_" + std::string(c.id)] = [i = c.index] { return CountyMapTexture(i); };
    }
    return m;
  }();
  return makers;
}

// Renames the mesh it is given, not a copy, so pass only a mesh that nobody else holds yet.
std::shared_ptr<ft::Mesh> Renamed(std::shared_ptr<ft::Mesh> m, const char* name) {
  m->name = name;
  return m;
}

const Makers<ft::Mesh>& MeshMakers() {
  static const Makers<ft::Mesh> makers{
      {"ground", GroundMesh},
      {"pitch_lines_hurling", [] { return PitchLinesMesh(true); }},
      {"pitch_lines_football", [] { return PitchLinesMesh(false); }},
      {"post",
       [] {
         // The cylinder is centred on the origin, so lifting it by half its height puts its foot
         // at y = 0.
         return Transformed(*ft::Mesh::Cylinder(0.06f, pitch::kPostHeight, 16),
                            Trs({0, pitch::kPostHeight / 2, 0}), "post");
       }},
      {"crossbar",
       [] {
         // The cylinder stands along y, and a quarter turn about z lays it along x.
         return Transformed(*ft::Mesh::Cylinder(0.055f, -pitch::kPostLeftX, 16), Trs({}, {0, 0, 90}),
                            "crossbar");
       }},
      {"goal_net", [] { return GoalNetMesh(-pitch::kPostLeftX, pitch::kCrossbarY, 1.6f, 0.15f); }},
      {"hoarding",
       [] {
         // Raising the 0.9 m board by 0.45 m stands its lower edge on y = 0.
         return Transformed(*ft::Mesh::Quad(6.0f, 0.9f), Trs({0, 0.45f, 0}), "hoarding");
       }},
      {"terrace", [] { return TerraceMesh(60.0f, 14); }},
      {"cloud", CloudBankMesh},
      {"sliotar", [] { return Renamed(ft::Mesh::Sphere(0.5f, 24, 16), "sliotar"); }},
      {"football", [] { return Renamed(ft::Mesh::Sphere(0.5f, 28, 18), "football"); }},
      {"sliotar_ridge", [] { return SliotarRidgeMesh(0.5f); }},
      {"hurley", HurleyWoodMesh},
      {"hurley_band", HurleyBandMesh},
      {"boot", BootUpperMesh},
      {"boot_sole", BootSoleMesh},
      {"boot_sock", BootSockMesh},
      {"flag_pole",
       [] {
         return Transformed(*ft::Mesh::Cylinder(0.012f, 0.75f, 8), Trs({0, 0.375f, 0}), "flag_pole");
       }},
      {"flag_cloth",
       [] {
         // With a width of 0.45 and its centre at 0.235, the cloth runs from x = 0.01 to 0.46, so
         // its inner edge sits just inside the pole's radius of 0.012. Its height runs from 0.42
         // to 0.74, just under the pole's top at 0.75.
         return Transformed(*ft::Mesh::Quad(0.45f, 0.32f, 6, 4), Trs({0.235f, 0.58f, 0}), "flag_cloth");
       }},
  };
  return makers;
}

// Goes through the catalogue's own Texture for the picture, so materials naming the same texture
// share it. A null texture name leaves the material with its plain colour.
std::shared_ptr<ft::Material> Lit(const char* name, glm::vec4 colour, const char* texture = nullptr) {
  auto m = ft::Material::Make(colour);
  m->name = name;
  if (texture) m->mainTexture = Texture(texture);
  return m;
}

// Changes the material in place and returns it so that calls can be nested. Flags need it because
// they are seen from both sides.
std::shared_ptr<ft::Material> TwoSided(std::shared_ptr<ft::Material> m) {
  m->doubleSided = true;
  return m;
}

// Making a textured material looks up its texture, so the lambdas put that off until the material
// is asked for. A texture name that is missing from the texture table gives a log line and a
// material without a picture.
const Makers<ft::Material>& MaterialMakers() {
  static const Makers<ft::Material> makers = [] {
    Makers<ft::Material> m{
        {"grass", [] { return Lit("grass", glm::vec4(1.0f), "grass"); }},
        {"line", [] { return Lit("line", palette::kLineWhite); }},
        {"post", [] { return Lit("post", palette::kPostWhite); }},
        {"net",
         [] {
           auto n = Lit("net", glm::vec4(1.0f), "net");
           n->shader = ft::ShaderKind::Unlit;
           n->transparent = true;
           n->doubleSided = true;
           return n;
         }},
        {"crowd", [] { return Lit("crowd", glm::vec4(1.0f), "crowd"); }},
        {"clouds",
         [] {
           auto c = Lit("clouds", glm::vec4(1.0f), "clouds");
           c->shader = ft::ShaderKind::Unlit;
           c->transparent = true;
           return c;
         }},
        {"stand", [] { return Lit("stand", palette::kConcrete); }},
        {"roof", [] { return Lit("roof", palette::kRoof); }},
        {"sky",
         [] {
           // Bypasses Lit because the sky needs its own shader kind. The zenith is the main
           // colour, and the horizon and ground colours travel as named shader properties.
           auto s = ft::Material::Make(palette::kSkyZenith, ft::ShaderKind::Sky);
           s->name = "sky";
           s->SetColor("_HorizonColor", palette::kSkyHorizon);
           s->SetColor("_GroundColor", palette::kSkyGround);
           return s;
         }},
        {"sliotar", [] { return Lit("sliotar", glm::vec4(1.0f), "sliotar"); }},
        {"sliotar_ridge", [] { return Lit("sliotar_ridge", palette::Scaled(palette::kLeather, 0.88f)); }},
        {"football", [] { return Lit("football", glm::vec4(1.0f), "football"); }},
        {"hurley", [] { return Lit("hurley", palette::kAsh); }},
        {"hurley_band", [] { return Lit("hurley_band", palette::kBand); }},
        {"boot", [] { return Lit("boot", palette::kBoot); }},
        {"boot_sole", [] { return Lit("boot_sole", palette::kBootTrim); }},
        {"boot_sock", [] { return Lit("boot_sock", palette::kSock); }},
        {"flag_goal", [] { return TwoSided(Lit("flag_goal", palette::kFlagGreen)); }},
        {"flag_point", [] { return TwoSided(Lit("flag_point", palette::kFlagWhite)); }},
        {"flag_pole", [] { return Lit("flag_pole", palette::kBand); }},
    };
    for (int d = 0; d < kHoardingDesignCount; ++d)
      for (bool hurling : {true, false}) {
        const std::string name = "hoarding_" + std::to_string(d) + SportSuffix(hurling);
        // The closure owns a copy of the name, so c_str() is still valid when the maker runs long
        // after this loop. The material and its texture share the name.
        m[name] = [name] { return Lit(name.c_str(), glm::vec4(1.0f), name.c_str()); };
      }
    for (bool hurling : {true, false}) {
      const std::string name = "hoardings" + SportSuffix(hurling);
      m[name] = [name] { return Lit(name.c_str(), glm::vec4(1.0f), name.c_str()); };
    }
    // The bonus marks: unlit so each colour reads the same in any light, cut out round the disc.
    for (int i = 0; i < kBonusFaceCount; ++i) {
      const std::string name = "bonus_" + std::to_string(i);
      m[name] = [name] {
        auto b = TwoSided(Lit(name.c_str(), glm::vec4(1.0f), name.c_str()));
        b->shader = ft::ShaderKind::Unlit;
        // The face has alpha 0 outside the disc and 1 on it, so a threshold of 0.5 cuts halfway
        // along the blend between them.
        b->SetFloat("_Cutoff", 0.5f);
        return b;
      };
    }
    for (const County& c : Counties()) {
      // Only the flags get a material per county; jerseys and maps exist as textures alone.
      const std::string name = "flag_" + std::string(c.id);
      m[name] = [name] { return TwoSided(Lit(name.c_str(), glm::vec4(1.0f), name.c_str())); };
    }
    return m;
  }();
  return makers;
}

// The static cache belongs to the type T, not to the table passed in, so each T must be used with
// a single table. An unknown name is logged and not stored, so asking again logs again. Whatever a
// maker returns is kept for the rest of the run, even a null.
template <class T>
std::shared_ptr<T> Cached(const Makers<T>& makers, std::string_view name, const char* kind) {
  static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto maker = makers.find(name);
  if (maker == makers.end()) {
    ft::Debug::Log("assets", std::string("no ") + kind + " named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // A material's maker comes back into this template for its texture, but that call uses the cache
  // of another type, so the two lookups do not disturb each other.
  auto made = maker->second();
  cache.emplace(std::string(name), made);
  return made;
}

// Reads only the keys, so listing the names makes no assets.
template <class T>
std::vector<std::string> Names(const Makers<T>& makers) {
  std::vector<std::string> out;
  for (const auto& [name, make] : makers) out.push_back(name);
  return out;
}

// The catalogue's textures are painted when first drawn (or read): headless runs paint none.
const Makers<ft::Texture>& DeferredTextureMakers() {
  static const Makers<ft::Texture> makers = [] {
    Makers<ft::Texture> m;
    // Wraps each painter in one that returns a deferred texture under the same name. The name and
    // the painter are copied into the closure. Cached then stores the deferred object itself, so
    // the pointer callers hold stays the same before and after painting.
    for (const auto& entry : TextureMakers())
      m[entry.first] = [name = entry.first, paint = entry.second] {
        return ft::Texture::Deferred(name, paint);
      };
    return m;
  }();
  return makers;
}

}  // namespace

std::shared_ptr<ft::Texture> Texture(std::string_view name) {
  return Cached(DeferredTextureMakers(), name, "texture");
}
std::shared_ptr<ft::Mesh> Mesh(std::string_view name) {
  return Cached(MeshMakers(), name, "mesh");
}
std::shared_ptr<ft::Material> Material(std::string_view name) {
  return Cached(MaterialMakers(), name, "material");
}

// Keeps its own cache because sounds come from a list of specs and not from a maker table. The
// behaviour matches Cached: one clip per name, and a log line with null for an unknown one.
std::shared_ptr<ft::AudioClip> Sound(std::string_view name) {
  static std::map<std::string, std::shared_ptr<ft::AudioClip>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const SoundSpec* spec = nullptr;
  // The loop does not stop at a match, so names in the list should be unique; of two equal ones
  // the last would win.
  for (const SoundSpec& s : SoundSpecs())
    if (s.name == name) spec = &s;
  if (!spec) {
    ft::Debug::Log("assets", "no sound named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Synthesised when first heard (or by a worker once the game shows): building a scene makes none.
  auto clip = std::make_shared<ft::AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = kSampleRate;
  // The length comes from the spec, so it is known before there are any samples. The closure
  // copies the name because the caller's string_view may be gone by then, and it does not capture
  // the clip, which would then own itself through its lazy samples.
  clip->lazy = std::make_shared<ft::LazySamples>(SampleCount(spec->seconds),
                                                 [n = clip->name] { return SynthesizeSound(n); });
  cache.emplace(std::string(name), clip);
  return clip;
}

std::vector<std::string> TextureNames() {
  return Names(TextureMakers());
}
std::vector<std::string> MeshNames() {
  return Names(MeshMakers());
}
std::vector<std::string> MaterialNames() {
  return Names(MaterialMakers());
}
// Follows the order of the specs, unlike the other name lists, which are sorted.
std::vector<std::string> SoundNames() {
  std::vector<std::string> out;
  for (const SoundSpec& s : SoundSpecs()) out.emplace_back(s.name);
  return out;
}

// Creates and caches the missing clips without synthesising them. Call it on the thread that uses
// the catalogue and hand the result to the worker, which then needs no lookup.
std::vector<std::shared_ptr<const ft::AudioClip>> AllSounds() {
  std::vector<std::shared_ptr<const ft::AudioClip>> out;
  for (const std::string& name : SoundNames()) out.push_back(Sound(name));
  return out;
}

}  // namespace game::assets
