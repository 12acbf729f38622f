#include "engine/platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/device/Debug.h"
#include "engine/platform/gl/GlApi.h"
#include "engine/platform/gl/GpuCache.h"
#include "engine/platform/gl/MeshBatch.h"
#include "engine/platform/gl/ShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/Cloth.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

namespace {

// Used when a scene has no light: a high sun from behind the viewer's left.
constexpr glm::vec3 kDefaultLightDir{0.3f, 0.85f, -0.45f};

struct FeatureName {
  unsigned bit;
  const char* define;
};

// The six planes of a view volume (inside: dot(plane.xyz, p) + plane.w >= 0), from its matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = t[3] + t[i];
      planes[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Touches(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// Cloth vertices move off the mesh by up to this much (see the CLOTH vertex shader).
constexpr float kClothReach = 0.5f;

// The sky's colours; below the horizon it fades to the ground colour, which it reaches where the view
// direction's height (of a unit vector) is -kSkyFadeDepth (the sky's fragment shader: 1 / 6).
struct SkyColours {
  glm::vec3 zenith, horizon, ground;
  explicit SkyColours(const Material& sky)
      : zenith(sky.color),
        horizon(sky.GetColor("_HorizonColor", glm::vec4(0.78f, 0.86f, 0.95f, 1.0f))),
        ground(sky.GetColor("_GroundColor", glm::vec4(0.35f, 0.4f, 0.35f, 1.0f))) {}
};
constexpr float kSkyFadeDepth = 1.0f / 6.0f;

// How many rows of a viewport `rows` high, from its bottom, show only the sky's ground colour, given
// the inverse of the sky's view-projection: those rows are cleared to that colour and left out of the
// sky's triangle, whose pixels cost the rasteriser even where meshes cover them. The view direction
// is affine across the viewport (the shader interpolates it from the corners), so each row's highest
// unit direction is bounded from the row's ends.
int GroundOnlyRows(const glm::mat4& invViewProj, int rows) {
  const auto at = [&](float x, float y) {
    const glm::vec4 p = invViewProj * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::vec3(p) / p.w;
  };
  const glm::vec3 d0 = at(-1, -1), across = (at(3, -1) - d0) / 4.0f, up = (at(-1, 3) - d0) / 4.0f;
  const glm::vec3 middle = d0 + across + up;  // the direction at the viewport's centre
  constexpr float kMargin = 1e-3f;            // well clear of the shader's own rounding
  int row = 0;
  for (; row < rows; ++row) {
    const glm::vec3 d = middle + up * (-1.0f + (2.0f * float(row) + 1.0f) / float(rows));
    // Along the row the direction is d + t * across, t in [-1, 1]: its height is at most `highest`
    // and, while that is below zero, its unit height at most highest / the longest length, reached
    // at an end (the squared length is convex in t).
    const float highest = d.y + std::abs(across.y);
    const float longest = std::max(glm::length(d - across), glm::length(d + across));
    if (!(highest < (-kSkyFadeDepth - kMargin) * longest)) break;
  }
  return row;
}

}  // namespace

struct SceneRenderer::Frame {
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 lightDir = glm::normalize(kDefaultLightDir);
  glm::vec3 lightColor{1.0f};
  float time = 0.0f;
  GlProgram* current = nullptr;
  unsigned currentFeatures = ~0u;
  RenderStats stats;
};

struct SceneRenderer::Item {
  const MeshRenderer* renderer;
  const Material* material;
  const Cloth* cloth;
  unsigned features;
  float distance;
  unsigned slot;  // which of the renderer's materials
  glm::mat4 model;
};

// Opaque meshes that can share a draw call: one shader variant, texture and face culling.
struct SceneRenderer::Group {
  unsigned features;
  unsigned texture;
  bool doubleSided;
  std::vector<const Item*> items;
};

// The opaque draws in drawing order: `units` are items on their own or groups (by index), `draws`
// every item as drawn, with whether it shares its group's call.
struct SceneRenderer::Order {
  std::vector<Group> groups;
  std::vector<std::pair<const Item*, int>> units;
  std::vector<std::pair<const Item*, bool>> draws;
};

Result<void> SceneRenderer::Init() {
  // Programs are built when first drawn with: a scene builds only those it uses.
  glGenVertexArrays(1, &emptyVao_);
  return {};
}

bool SceneRenderer::SkyProgram() {
  if (sky_.id() || skyFailed_) return !skyFailed_;
  if (Result<void> built = sky_.Build(programs_, "sky", shaders::kSkyVertex, shaders::kSkyFragment); !built) {
    Debug::Log("render", built.error().message);
    skyFailed_ = true;
  }
  return !skyFailed_;
}

GlProgram* SceneRenderer::Variant(unsigned features) {
  features &= kVariants - 1;
  if (variants_[features]) return variants_[features].get();
  if (failed_[features]) return nullptr;
  static constexpr FeatureName kNames[] = {
      {kLit, "LIT"}, {kRadial, "RADIAL"}, {kTextured, "TEXTURED"},  {kAlphaClip, "ALPHA_CLIP"},
      {kFog, "FOG"}, {kCloth, "CLOTH"},   {kTwoSided, "TWO_SIDED"}, {kFlatLight, "FLAT_LIGHT"}};
  std::string defines;
  for (const FeatureName& f : kNames)
    if (features & f.bit) defines += std::string("#define ") + f.define + "\n";
  auto p = std::make_unique<GlProgram>();
  if (Result<void> built = p->Build(programs_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment, defines);
      !built) {
    Debug::Log("render", built.error().message);
    failed_[features] = true;
    return nullptr;
  }
  variants_[features] = std::move(p);
  return variants_[features].get();
}

// Makes the variant current, giving it the camera pass's shared uniforms the first time in a pass.
GlProgram* SceneRenderer::Use(unsigned features, Frame& frame) {
  if (features == frame.currentFeatures) return frame.current;
  GlProgram* p = Variant(features);
  if (!p) return nullptr;
  p->Use();
  frame.current = p;
  frame.currentFeatures = features;
  if (pass_[features] != passCount_) {
    pass_[features] = passCount_;
    glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniform3fv(p->Uniform("uLightDir"), 1, glm::value_ptr(frame.lightDir));
    glUniform3fv(p->Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(p->Uniform("uAmbient"), 1, glm::value_ptr(RenderSettings::ambientLight));
    glUniform4f(p->Uniform("uFog"), RenderSettings::fogColor.r, RenderSettings::fogColor.g,
                RenderSettings::fogColor.b, RenderSettings::fogDensity);
    glUniform3fv(p->Uniform("uEye"), 1, glm::value_ptr(frame.eye));
    glUniform1i(p->Uniform("uTexture"), 0);
  }
  return p;
}

RenderStats SceneRenderer::Render(Scene& scene, int width, int height, float time) {
  Frame frame;
  frame.time = time;
  for (Light* l : scene.FindObjectsOfType<Light>()) {
    if (!l->enabled) continue;
    frame.lightDir = -l->transform().forward();
    frame.lightColor = l->color * l->intensity;
    break;
  }
  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  glEnable(GL_SCISSOR_TEST);
  if (cameras.empty()) {  // nothing looks at the scene: a plain background, as a phone shows
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  GLint window = 0;
  if (cacheOn_ && still_.usable()) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  for (size_t i = 0; i < cameras.size(); ++i) {
    // The first camera's pixels in its rect are its own alone, when it clears them.
    const CameraClearFlags clears = cameras[i]->clearFlags;
    const bool cacheable = cacheOn_ && still_.usable() && i == 0 &&
                           (clears == CameraClearFlags::Skybox || clears == CameraClearFlags::SolidColor);
    DrawCamera(scene, *cameras[i], width, height, frame, unsigned(window), cacheable);
  }
  glDisable(GL_SCISSOR_TEST);
  frame.stats.cameras = int(cameras.size());
  return frame.stats;
}

void SceneRenderer::SetCache(bool on) {
  cacheOn_ = on;
  if (!on) {
    planner_.Forget();
    still_.Release();
  }
}

void SceneRenderer::DrawCamera(Scene& scene, Camera& camera, int width, int height, Frame& frame,
                               unsigned window, bool cacheable) {
  const int x = int(camera.rect.x * width + 0.5f), y = int(camera.rect.y * height + 0.5f);
  const int w = std::max(1, int(camera.rect.z * width + 0.5f)),
            h = std::max(1, int(camera.rect.w * height + 0.5f));
  SetRect(x, y, w, h, true);
  const Material* sky = RenderSettings::skybox.get();
  const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && sky;
  // The sky covers the pixels left after the opaque meshes, but for rows below it that show only its
  // ground colour: those take it from the clear.
  const glm::vec4 clearColour = drawSky ? glm::vec4(SkyColours(*sky).ground, 1.0f) : camera.backgroundColor;
  const glm::mat4 projection = camera.ProjectionMatrix(float(w) / float(h));
  frame.viewProj = projection * camera.ViewMatrix();
  frame.eye = camera.transform().position();
  frame.current = nullptr;
  frame.currentFeatures = ~0u;
  ++passCount_;

  const unsigned fog = RenderSettings::fogDensity > 0.0f ? kFog : 0u;
  const Frustum frustum(frame.viewProj);
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled || !r->mesh || r->materials.empty() || !camera.Sees(r->layer)) continue;
    const Cloth* cloth = r->gameObject()->GetComponent<Cloth>();
    if (cloth && !cloth->enabled) cloth = nullptr;
    // Meshes wholly outside the view are skipped (a bounding sphere against the view's planes).
    const glm::mat4 model = r->transform().localToWorldMatrix();
    const glm::vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
    const glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = glm::length(hi - lo) * 0.5f * scale + (cloth ? kClothReach : 0.0f);
    if (!frustum.Touches(centre, radius)) continue;
    const float d = glm::length(centre - frame.eye);
    const unsigned flat = cache_.MeshFor(r->mesh).faceted ? kFlatLight : 0u;
    for (size_t slot = 0; slot < r->materials.size(); ++slot) {
      const Material* m = r->materials[slot].get();
      if (!m) continue;
      unsigned f = fog | (cloth ? kCloth : 0u) | (m->mainTexture ? kTextured : 0u) |
                   (m->HasFloat("_Cutoff") ? kAlphaClip : 0u);
      if (m->shader == ShaderKind::Lit) f |= kLit | flat | (m->doubleSided || cloth ? kTwoSided : 0u);
      if (m->shader == ShaderKind::RadialFill) f |= kRadial;
      (m->transparent ? transparent : opaque).push_back({r, m, cloth, f, d, unsigned(slot), model});
    }
  }
  // Opaque near to far, so that hidden pixels fail the depth test before shading; blended far to near.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
  // Textures not painted yet (a scene's first frame) are painted several at once beside the drawing.
  std::vector<Texture*> unpainted;
  for (const std::vector<Item>* items : {&opaque, &transparent})
    for (const Item& it : *items)
      if (Texture* t = it.material->mainTexture.get(); t && !t->painted()) unpainted.push_back(t);
  Texture::PaintAhead(unpainted);
  const Order order = OpaqueOrder(opaque);

  // Which opaque draws the cache of the still picture holds, if it is used this frame.
  std::vector<bool> held;
  CachePlanner::Step step = CachePlanner::Step::Off;
  if (cacheable) {
    CachePass pass;
    pass.viewProj = frame.viewProj;
    pass.eye = glm::vec4(frame.eye, 0.0f);
    pass.lightDir = glm::vec4(frame.lightDir, 0.0f);
    pass.lightColor = glm::vec4(frame.lightColor, 0.0f);
    pass.ambient = glm::vec4(RenderSettings::ambientLight, 0.0f);
    pass.fog = glm::vec4(RenderSettings::fogColor, RenderSettings::fogDensity);
    pass.clear = clearColour;
    if (drawSky) {
      const SkyColours colours(*sky);
      pass.zenith = glm::vec4(colours.zenith, 1.0f);
      pass.horizon = glm::vec4(colours.horizon, 1.0f);
      pass.ground = glm::vec4(colours.ground, 1.0f);
    }
    pass.viewport = {x, y, w, h};
    pass.target = {width, height, int(camera.clearFlags), drawSky ? 1 : 0};
    step = planner_.Plan(pass, CacheDraws(order), held);
    if (step != CachePlanner::Step::Off && !still_.Prepare(window, width, height)) {
      planner_.Forget();
      step = CachePlanner::Step::Off;
    }
  }

  // The still part: the clear, the opaque meshes (near to far), the sky where none of them covers it.
  const auto drawStill = [&](const std::vector<bool>& which) {
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor:
        glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
    BeginOpaque();
    DrawOpaque(order, which, true, frame);
    if (drawSky) DrawSky(camera, projection, *sky, x, y, w, h);
    frame.currentFeatures = ~0u;  // the sky changed the program
  };
  // The still part drawn into the cache, in its rows.
  const auto drawCache = [&](const std::vector<bool>& which) {
    still_.BeginDrawing();
    drawingCache_ = true;
    SetRect(x, y, w, h, true);
    drawStill(which);
    drawingCache_ = false;
    still_.EndDrawing();
    SetRect(x, y, w, h, true);
  };
  bool stillDrawn = false;
  if (step != CachePlanner::Step::Off && !still_.checked()) {
    // A cache not used yet: its copy must give the pixels of the still part drawn into the window.
    drawCache({});
    drawStill({});
    if (!still_.CheckCopy(x, y, w, h)) drawStill({});
    planner_.Forget();  // it holds every opaque draw this time
    step = CachePlanner::Step::Off;
    stillDrawn = true;
  }
  if (step == CachePlanner::Step::Build) {
    drawCache(held);
    frame.stats.cacheDrawn = true;
  }
  if (step != CachePlanner::Step::Off && !still_.CopyToWindow(x, y, w, h)) {
    planner_.Forget();
    step = CachePlanner::Step::Off;
  }
  if (step == CachePlanner::Step::Off) {
    if (!stillDrawn) drawStill({});
  } else {  // the opaque meshes the cache does not hold, over it
    BeginOpaque();
    DrawOpaque(order, held, false, frame);
    frame.stats.cached += int(std::count(held.begin(), held.end(), true));
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& it : transparent) DrawItem(it, frame);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetRect(int x, int y, int w, int h, bool viewport) {
  const int row = drawingCache_ ? still_.Row(y, h) : y;
  if (viewport) glViewport(x, row, w, h);
  glScissor(x, row, w, h);
}

void SceneRenderer::BeginOpaque() {
  glActiveTexture(GL_TEXTURE0);
  // The view mirrors z (the scene's axes are left-handed), so outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glVertexAttrib4f(MeshBatch::kTintAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
}

std::vector<CacheDraw> SceneRenderer::CacheDraws(const Order& order) {
  std::vector<CacheDraw> draws;
  draws.reserve(order.draws.size());
  for (const auto& [it, batched] : order.draws) {
    const Material& m = *it->material;
    CacheDraw d;
    d.renderer = it->renderer;
    d.slot = it->slot;
    d.mesh = &it->renderer->mesh;
    d.still = it->cloth == nullptr;  // a cloth waves with the time
    DrawLook& look = d.look;
    look.model = it->model;
    look.color = m.color;
    if (it->features & kTextured) {
      d.texture = &m.mainTexture;
      look.uv = glm::vec4(m.textureScale, m.textureOffset);
      look.textureVersion = m.mainTexture->version();
    }
    if (it->features & kRadial) look.progress = m.GetFloat("_Progress");
    if (it->features & kAlphaClip) look.cutoff = m.GetFloat("_Cutoff");
    look.features = it->features;
    look.flags = (m.doubleSided ? 1u : 0u) | (batched ? 2u : 0u);
    look.meshVersion = it->renderer->mesh->version();
    draws.push_back(d);
  }
  return draws;
}

// Small meshes go into groups that are drawn together, each where its nearest member falls in the
// near-to-far order (the depth test keeps the picture whatever the order).
SceneRenderer::Order SceneRenderer::OpaqueOrder(const std::vector<Item>& opaque) {
  constexpr unsigned kOwnCall = kCloth | kRadial | kAlphaClip;  // uniforms of their own at each draw
  Order order;
  for (const Item& it : opaque) {
    const Mesh& mesh = *it.renderer->mesh;
    if ((it.features & kOwnCall) || mesh.positions.size() > MeshBatch::kMaxVertices) {
      order.units.emplace_back(&it, -1);
      continue;
    }
    const unsigned texture = (it.features & kTextured) ? cache_.TextureFor(it.material->mainTexture) : 0u;
    const bool doubleSided = it.material->doubleSided;
    auto g = std::find_if(order.groups.begin(), order.groups.end(), [&](const Group& g) {
      return g.features == it.features && g.texture == texture && g.doubleSided == doubleSided;
    });
    if (g == order.groups.end()) {
      order.units.emplace_back(nullptr, int(order.groups.size()));
      g = order.groups.insert(order.groups.end(), Group{it.features, texture, doubleSided, {}});
    }
    g->items.push_back(&it);
  }
  for (const auto& [item, group] : order.units) {
    if (item) {
      order.draws.emplace_back(item, false);
      continue;
    }
    const std::vector<const Item*>& items = order.groups[size_t(group)].items;
    for (const Item* it : items) order.draws.emplace_back(it, items.size() > 1);
  }
  return order;
}

void SceneRenderer::DrawOpaque(const Order& order, const std::vector<bool>& held, bool which, Frame& frame) {
  size_t next = 0;  // the index of the next draw in order.draws
  const auto take = [&] {
    const size_t i = next++;
    return held.empty() || held[i] == which;
  };
  std::vector<const Item*> members;
  for (const auto& [item, group] : order.units) {
    if (item) {
      if (take()) DrawItem(*item, frame);
      continue;
    }
    const Group& g = order.groups[size_t(group)];
    if (g.items.size() == 1) {  // alone, it takes no share of a call
      if (take()) DrawItem(*g.items[0], frame);
      continue;
    }
    members.clear();
    for (const Item* it : g.items)
      if (take()) members.push_back(it);
    if (!members.empty()) DrawGroup(g, members, frame);
  }
}

void SceneRenderer::DrawGroup(const Group& group, const std::vector<const Item*>& items, Frame& frame) {
  GlProgram* p = Use(group.features, frame);
  if (!p) return;
  for (const Item* it : items) {
    if (cache_.MeshFor(it->renderer->mesh).indexCount == 0) continue;
    ++frame.stats.meshes;
    batch_.Add(*it->renderer->mesh, it->model, *it->material, group.features & kTextured);
  }
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(p->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform4f(p->Uniform("uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
  if (group.features & kTextured) {
    glUniform4f(p->Uniform("uUvTransform"), 1.0f, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, group.texture);
  }
  if (group.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  const int triangles = batch_.Draw();
  ++frame.stats.drawCalls;
  frame.stats.triangles += triangles;
}

void SceneRenderer::DrawSky(const Camera& camera, const glm::mat4& projection, const Material& sky, int x,
                            int y, int w, int h) {
  if (!SkyProgram()) return;
  const glm::mat4 rotationOnly = glm::mat4(glm::mat3(camera.ViewMatrix()));
  const glm::mat4 invViewProj = glm::inverse(projection * rotationOnly);
  const int groundRows = GroundOnlyRows(invViewProj, h);
  if (groundRows >= h) return;  // the clear has drawn it all
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
  const SkyColours colours(sky);
  glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(colours.zenith));
  glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(colours.horizon));
  glUniform3fv(sky_.Uniform("uGround"), 1, glm::value_ptr(colours.ground));
  SetRect(x, y + groundRows, w, h - groundRows, false);
  // Depth-tested on the far plane, not written: only the pixels no mesh covered are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);  // one triangle over the whole viewport, cut by the scissor
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  SetRect(x, y, w, h, false);
}

void SceneRenderer::DrawItem(const Item& it, Frame& frame) {
  const MeshRenderer& r = *it.renderer;
  const Material& m = *it.material;
  const GpuMesh& g = cache_.MeshFor(r.mesh);
  if (g.indexCount == 0) return;
  GlProgram* p = Use(it.features, frame);
  if (!p) return;
  const glm::mat4& model = it.model;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(p->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(p->Uniform("uColor"), 1, glm::value_ptr(m.color));
  if (it.features & kTextured) {
    glUniform4f(p->Uniform("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                m.textureOffset.y);
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.mainTexture));
  }
  if (it.features & kRadial) glUniform1f(p->Uniform("uProgress"), m.GetFloat("_Progress"));
  if (it.features & kAlphaClip) glUniform1f(p->Uniform("uAlphaClip"), m.GetFloat("_Cutoff"));
  if (it.cloth) {
    const glm::vec3 a = it.cloth->externalAcceleration;
    glUniform4f(p->Uniform("uCloth"), a.x, a.y, a.z, frame.time);
    glUniform4f(p->Uniform("uClothParams"), it.cloth->pinning == ClothPinning::Border ? 1.0f : 0.0f,
                glm::length(it.cloth->randomAcceleration), it.cloth->stiffness, 0.0f);
  }
  if (m.doubleSided || it.cloth) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++frame.stats.drawCalls;
  ++frame.stats.meshes;
  frame.stats.triangles += g.indexCount / 3;
}

}  // namespace ft
