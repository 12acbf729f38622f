/*
 * Turns a scene into GL draw calls, camera by camera. Render picks one light and the camera order
 * and keeps them in a Frame, which DrawCamera completes with its own matrices and eye before it
 * clears, draws the sky, sorts the meshes and sends each mesh and material pair to DrawRenderer.
 * GL state carries over from one step to the next, so each step sets what it relies on and puts
 * back what a later clear or draw would trip over. Init must have succeeded before Render is
 * called.
 */
#include "engine/platform/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/GpuCache.h"
#include "engine/platform/ShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/Cloth.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ft {

namespace {

// Used when a scene has no light: a high sun from behind the viewer's left.
constexpr glm::vec3 kDefaultLightDir{0.3f, 0.85f, -0.45f};

// The number goes to the mesh shader as uMode, so a change here needs the same change there. Kinds
// not listed share mode 1.
int ModeOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Lit:
      return 0;
    case ShaderKind::RadialFill:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

// Light and time are set once per Render and shared by its cameras; viewProj and eye are
// overwritten by each camera, and stats adds up over them all.
struct SceneRenderer::Frame {
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 lightDir = glm::normalize(kDefaultLightDir);
  glm::vec3 lightColor{1.0f};
  float time = 0.0f;
  RenderStats stats;
};

bool SceneRenderer::Init(std::string& error) {
  if (!mesh_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
  if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  // The sky is drawn without vertex buffers, but a core profile context still wants a vertex array
  // bound for a draw.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

RenderStats SceneRenderer::Render(Scene& scene, int width, int height, float time) {
  Frame frame;
  frame.time = time;
  // The first enabled light found wins and the others are ignored. Its forward axis is negated
  // because lightDir points towards the light, as the default does; with no light the Frame's
  // defaults stay.
  for (Light* l : scene.FindObjectsOfType<Light>()) {
    if (!l->enabled) continue;
    frame.lightDir = -l->transform().forward();
    frame.lightColor = l->color * l->intensity;
    break;
  }
  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled) cameras.push_back(c);
  // Lower depth draws first, so higher cameras paint over it; a stable sort keeps cameras of equal
  // depth in the order found.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // glClear ignores the viewport but obeys the scissor box, so this is what keeps a camera's clear
  // inside its own rect.
  glEnable(GL_SCISSOR_TEST);
  if (cameras.empty()) {  // nothing looks at the scene: a plain background, as a phone shows
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) DrawCamera(scene, *c, width, height, frame);
  glDisable(GL_SCISSOR_TEST);
  frame.stats.cameras = int(cameras.size());
  return frame.stats;
}

void SceneRenderer::DrawCamera(Scene& scene, Camera& camera, int width, int height, Frame& frame) {
  // Adding 0.5 rounds to the nearest pixel: half of 1081 is 540.5, which becomes 541. The size is
  // at least 1, so the aspect ratio below never divides by zero.
  const int x = int(camera.rect.x * width + 0.5f), y = int(camera.rect.y * height + 0.5f);
  const int w = std::max(1, int(camera.rect.z * width + 0.5f)),
            h = std::max(1, int(camera.rect.w * height + 0.5f));
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear leaves depth untouched while depth writes are off, so they go on first.
  glDepthMask(GL_TRUE);
  const Material* sky = RenderSettings::skybox.get();
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky will cover the colour of the whole rect, so only depth needs clearing. Without a
      // sky material the camera falls back to its background colour.
      if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];
    case CameraClearFlags::SolidColor: {
      const glm::vec4 bg = camera.backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const glm::mat4 projection = camera.ProjectionMatrix(float(w) / float(h));
  if (camera.clearFlags == CameraClearFlags::Skybox && sky) DrawSky(camera, projection, *sky);

  const glm::mat4 view = camera.ViewMatrix();
  frame.viewProj = projection * view;
  frame.eye = camera.transform().position();

  struct Item {
    const MeshRenderer* renderer;
    const Material* material;
    float distance;
  };
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled || !r->mesh || r->materials.empty() || !camera.Sees(r->layer)) continue;
    const glm::vec3 centre =
        r->transform().TransformPoint((r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f);
    const float d = glm::length(centre - frame.eye);
    // Each material draws the whole mesh once more, so a renderer with one opaque and one
    // transparent material lands in both lists. Empty slots are skipped.
    for (auto& m : r->materials) {
      if (!m) continue;
      (m->transparent ? transparent : opaque).push_back({r, m.get(), d});
    }
  }
  // Blending needs the far surfaces drawn first. Materials of one renderer share a distance, and
  // the stable sort keeps them in their listed order.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });

  // DrawSky may have left its own program in use. The uniforms set here stay with the program for
  // all of this camera's draws.
  mesh_.Use();
  glUniformMatrix4fv(mesh_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProj));
  glUniform3fv(mesh_.Uniform("uLightDir"), 1, glm::value_ptr(frame.lightDir));
  glUniform3fv(mesh_.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
  glUniform3fv(mesh_.Uniform("uAmbient"), 1, glm::value_ptr(RenderSettings::ambientLight));
  glUniform4f(mesh_.Uniform("uFog"), RenderSettings::fogColor.r, RenderSettings::fogColor.g,
              RenderSettings::fogColor.b, RenderSettings::fogDensity);
  glUniform3fv(mesh_.Uniform("uEye"), 1, glm::value_ptr(frame.eye));
  glUniform1i(mesh_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);

  // The view mirrors z (the scene's axes are left-handed), so outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  // Equal depth must pass, or a second opaque material on the same mesh would be rejected by the
  // depth the first one wrote.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& it : opaque) DrawRenderer(*it.renderer, *it.material, frame);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque background stays opaque: 0.5 over 1 gives 0.5 + 1
  // * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes are still hidden by opaque ones but write no depth, so they do not cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  for (const Item& it : transparent) DrawRenderer(*it.renderer, *it.material, frame);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawSky(const Camera& camera, const glm::mat4& projection, const Material& sky) {
  // Dropping the translation leaves only the view direction, so the sky does not shift as the
  // camera moves. The inverse leads from clip space back to such directions.
  const glm::mat4 rotationOnly = glm::mat4(glm::mat3(camera.ViewMatrix()));
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(projection * rotationOnly)));
  const glm::vec3 zenith(sky.color);
  const glm::vec3 horizon(sky.GetColor("_HorizonColor", glm::vec4(0.78f, 0.86f, 0.95f, 1.0f)));
  const glm::vec3 ground(sky.GetColor("_GroundColor", glm::vec4(0.35f, 0.4f, 0.35f, 1.0f)));
  glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(sky_.Uniform("uGround"), 1, glm::value_ptr(ground));
  // With no depth test or depth writes, the sky fills the rect and any mesh drawn later can cover
  // it. Culling may still be on from an earlier camera's meshes.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Expects mesh_ in use with the camera's uniforms set. A mesh without indices is left out of the
// draw call count too.
void SceneRenderer::DrawRenderer(const MeshRenderer& r, const Material& m, Frame& frame) {
  const GpuMesh& g = cache_.MeshFor(r.mesh);
  if (g.indexCount == 0) return;
  const glm::mat4 model = r.transform().localToWorldMatrix();
  // The inverse transpose keeps normals perpendicular under uneven scale: scale (2, 1, 1) turns
  // the direction (1, 1, 0) into (0.5, 1, 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(mesh_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(mesh_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(mesh_.Uniform("uColor"), 1, glm::value_ptr(m.color));
  glUniform4f(mesh_.Uniform("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
              m.textureOffset.y);
  glUniform1i(mesh_.Uniform("uMode"), ModeOf(m.shader));
  glUniform1f(mesh_.Uniform("uProgress"), m.GetFloat("_Progress"));
  // -1 tells a material without a cutoff from one whose cutoff is 0.
  glUniform1f(mesh_.Uniform("uAlphaClip"), m.HasFloat("_Cutoff") ? m.GetFloat("_Cutoff") : -1.0f);
  glUniform1f(mesh_.Uniform("uUseTexture"), m.mainTexture ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.mainTexture));

  const Cloth* cloth = r.gameObject()->GetComponent<Cloth>();
  if (cloth && cloth->enabled) {
    const glm::vec3 a = cloth->externalAcceleration;
    glUniform4f(mesh_.Uniform("uCloth"), a.x, a.y, a.z, frame.time);
    glUniform4f(mesh_.Uniform("uClothParams"), 1.0f, cloth->pinning == ClothPinning::Border ? 1.0f : 0.0f,
                glm::length(cloth->randomAcceleration), cloth->stiffness);
  } else {
    // Uniforms outlive a draw, so the leading 0 must be sent again, or a mesh drawn after a cloth
    // would keep the cloth's parameters.
    glUniform4f(mesh_.Uniform("uClothParams"), 0.0f, 0.0f, 0.0f, 1.0f);
  }
  // Culling is set for every draw because the previous one may have left it either way. A Cloth
  // component shows both sides even while disabled.
  if (m.doubleSided || cloth) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++frame.stats.drawCalls;
}

}  // namespace ft
