#include "engine/platform/gl/ShaderSources.h"

namespace ft::shaders {

// Starts the shaders whose corners all have w = 1 (the sky's and the interface's): values passed on
// with SCREEN_LINEAR are interpolated linearly on the screen, which for such triangles gives what a
// perspective-correct interpolation gives, bit for bit, and costs the software rasteriser far less.
// GLSL ES 3.00 has no such qualifier: there it is left out.
#define SCREEN_LINEAR_PRELUDE \
  "#ifdef GL_ES\n#define SCREEN_LINEAR\n#else\n#define SCREEN_LINEAR noperspective\n#endif\n"

// Meshes, in variants chosen by defines: LIT (one directional light plus ambient), TWO_SIDED (lit
// meshes whose back faces show too: the light of both faces), FLAT_LIGHT (lit meshes whose
// triangles each have one normal: the light is the same at a triangle's corners, so it is passed on
// flat, not interpolated), RADIAL (unlit, clockwise from the top
// up to uProgress of a turn), TEXTURED, ALPHA_CLIP, FOG, CLOTH. A cloth waves
// its vertices: uCloth xyz the world acceleration, w the time; uClothParams x pinning (0 left edge,
// 1 border), y flutter, z stiffness. aTint multiplies uColor: the material colour of meshes drawn
// together in one call, white for the others.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uCloth;
uniform vec4 uClothParams;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec2 vRawUv;
out vec3 vWorld;
#ifdef FLAT_LIGHT
flat out vec3 vLight;
#ifdef TWO_SIDED
flat out vec3 vLightBack;
#endif
#else
out vec3 vLight;
#ifdef TWO_SIDED
out vec3 vLightBack;
#endif
#endif
flat out vec4 vTint;  // one colour a mesh: nothing to interpolate
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
#ifdef CLOTH
  float freedom = uClothParams.x < 0.5 ? aUv.x : sin(3.14159 * aUv.x) * sin(3.14159 * aUv.y);
  float t = uCloth.w;
  float strength = length(uCloth.xyz);
  float wave = sin(t * 5.0 + aUv.x * 9.0 + aUv.y * 2.0) + 0.5 * sin(t * 8.3 + aUv.y * 7.0);
  vec3 offset = uCloth.xyz * 0.015 + n * wave * (0.02 + 0.004 * strength + 0.02 * uClothParams.y);
  world.xyz += offset * freedom / max(uClothParams.z, 0.05);
#endif
#ifdef LIT
  // Lit at the vertices: one sun and no highlights vary too slowly across a face to show the
  // difference, and the rasteriser then only multiplies. Both faces' light only where back faces are
  // drawn: every value passed on is interpolated at every pixel.
  float facing = dot(n, uLightDir);
  vLight = uAmbient + uLightColor * max(facing, 0.0);
#ifdef TWO_SIDED
  vLightBack = uAmbient + uLightColor * max(-facing, 0.0);
#endif
#else
  vLight = vec3(1.0);
#endif
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vRawUv = aUv;
  vTint = aTint;
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec2 vUv;
in vec2 vRawUv;
in vec3 vWorld;
#ifdef FLAT_LIGHT
flat in vec3 vLight;
#ifdef TWO_SIDED
flat in vec3 vLightBack;
#endif
#else
in vec3 vLight;
#ifdef TWO_SIDED
in vec3 vLightBack;
#endif
#endif
flat in vec4 vTint;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uProgress;
uniform float uAlphaClip;
uniform vec4 uFog;
uniform vec3 uEye;
void main() {
  vec4 c = uColor * vTint;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef RADIAL
  vec2 d = vRawUv - vec2(0.5);
  float a = atan(d.x, d.y);
  if (a < 0.0) a += 6.2831853;
  if (a > uProgress * 6.2831853) discard;
#endif
#ifdef ALPHA_CLIP
  if (c.a < uAlphaClip) discard;
#endif
#ifdef TWO_SIDED
  c.rgb *= gl_FrontFacing ? vLight : vLightBack;
#elif defined(LIT)
  c.rgb *= vLight;
#endif
#ifdef FOG
  float f = 1.0 - exp(-uFog.a * length(vWorld - uEye));
  c.rgb = mix(c.rgb, uFog.rgb, f);
#endif
  fragColor = c;
}
)";

// The sky: one triangle over the viewport, on the far plane. The view direction is linear across
// the far plane, so it is interpolated from the corners exactly and each pixel takes its colour from
// the height of its own direction: one pass of simple arithmetic, and the rasteriser sets up a single
// triangle.
const char* const kSkyVertex = SCREEN_LINEAR_PRELUDE R"(
uniform mat4 uInvViewProj;
SCREEN_LINEAR out vec3 vDirection;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 p = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vDirection = p.xyz / p.w;
  gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFragment = SCREEN_LINEAR_PRELUDE R"(
SCREEN_LINEAR in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
  float h = vDirection.y * inversesqrt(dot(vDirection, vDirection));  // the unit direction's height
  // Above the horizon the zenith's share is h^0.55, here a cubic in sqrt(h) within 0.002 of it (a
  // third of a colour level at most): a power costs the software rasteriser several times as much.
  float t = sqrt(max(h, 0.0));
  float k = clamp(((-0.1466155 * t + 0.3511337) * t + 0.7954802) * t - 0.0018417, 0.0, 1.0);
  // Below the horizon the ground's share grows to 1 at h = -1/6. One mix of the chosen colour and
  // share: the same sums, pixel for pixel, as mixing both and choosing, with one mix fewer.
  bool above = h >= 0.0;
  fragColor = vec4(mix(uHorizon, above ? uZenith : uGround, above ? k : clamp(-h * 6.0, 0.0, 1.0)), 1.0);
}
)";

// Interface quads in screen pixels; uAlphaOnly reads a one-channel glyph atlas as coverage.
const char* const kUiVertex = SCREEN_LINEAR_PRELUDE R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
SCREEN_LINEAR out vec2 vUv;
SCREEN_LINEAR out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = SCREEN_LINEAR_PRELUDE R"(
SCREEN_LINEAR in vec2 vUv;
SCREEN_LINEAR in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

}  // namespace ft::shaders
