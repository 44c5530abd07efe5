/*
 * Holds the GLSL of the renderer's programs as string constants, with a helper that makes variants
 * of them. The lit fragment shaders paste a shared block for shadow and haze right after their
 * version line, so a name added by WithDefine is seen by that block too. A vertex and a fragment
 * shader meet through varyings of the same name and type, and the attribute locations written here
 * must match the vertex buffers. Some shaders also share numbers, which have to change together.
 */
#include "platform/gl/ShaderSources.h"

#include <fmt/format.h>

namespace skyrend::gl::shaders {

// GLSL wants the version line first, so the define goes in just after it: "#version 330 core\nA"
// becomes "#version 330 core\n#define NAME 1\nA". A source without a newline gets the define at
// its very front, since npos + 1 wraps to 0.
std::string WithDefine(std::string_view source, std::string_view name) {
  const size_t line = source.find('\n') + 1;
  return fmt::format("{}#define {} 1\n{}", source.substr(0, line), name, source.substr(line));
}

// The model matrix arrives as four columns per instance, the last being the translation that
// becomes vOrigin. For an unrotated plane the cross product of z (0,0,1) and x (1,0,0) gives
// (0,1,0); swapping the two would point it down. SKYREND_PLANE has to be defined for the fragment
// shader as well, or its vPlaneNormal has no matching partner.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColorDim;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vColorDim;
out vec4 vParams;
out vec4 vLight;
flat out vec3 vOrigin;
#ifdef SKYREND_PLANE
flat out vec3 vPlaneNormal;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = iColor;
  vColorDim = iColorDim;
  vParams = iParams;
  vOrigin = iModel3.xyz;
  vLight = uLightViewProj * world;
#ifdef SKYREND_PLANE
  // The plane's up axis: its local z across its x.
  vPlaneNormal = normalize(cross(iModel2.xyz, iModel0.xyz));
#endif
  gl_Position = uViewProj * world;
}
)";

// Shared by the lit programs: the sun, its shadow map and the haze towards the horizon.
#define SKYREND_LIGHTING                                                                                    \
  "uniform vec3 uSunDirection;\n"                                                                           \
  "uniform vec3 uCameraPosition;\n"                                                                         \
  "uniform vec3 uFogColor;\n"                                                                               \
  "uniform vec2 uFogRange;\n"                                                                               \
  "uniform float uFogScale;\n" /* 1 / the length of the fog's range */                                      \
  "uniform int uShadows;\n"                                                                                 \
  "uniform sampler2DShadow uShadowMap;\n"                                                                   \
  "uniform vec2 uShadowTexel;\n"                                                                            \
  "float SunShadow(vec4 lightPos, float bias) {\n"                                                          \
  "  if (uShadows == 0) return 1.0;\n"                                                                      \
  "  vec3 p = lightPos.xyz * 0.5 + 0.5;\n" /* the sun's projection is orthographic: w is 1 */               \
  "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"                 \
  "  return texture(uShadowMap, vec3(p.xy, p.z - bias));\n" /* the linear filter blends four depth tests */ \
  "}\n"                                                                                                     \
  "vec3 Haze(vec3 color, vec3 world) {\n"                                                                   \
  "#ifdef SKYREND_CLEAR_AIR\n" /* nothing in view is as far as the haze starts */                           \
  "  return color;\n"                                                                                       \
  "#else\n"                                                                                                 \
  "  float d = distance(world, uCameraPosition);\n"                                                         \
  "  float f = clamp((d - uFogRange.x) * uFogScale, 0.0, 1.0);\n"                                           \
  "  return mix(color, uFogColor, f * f);\n"                                                                \
  "#endif\n"                                                                                                \
  "}\n"

// The normal is turned towards the camera, so both sides of a face are lit by the side that is
// seen. With ndl at 0.05, the middle of the band, lit is 0.5 before the shadow. The shadow bias
// grows from 0.0015 facing the sun to 0.0035 at a grazing angle, where a surface would most easily
// shadow itself. Haze comes last, so distance hides both tones alike.
const char* const ToonFragment = "#version 330 core\n" SKYREND_LIGHTING R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vColorDim;
in vec4 vParams;
in vec4 vLight;
#ifdef SKYREND_PLANE
flat in vec3 vPlaneNormal;
#endif
layout(location = 0) out vec4 fragColor;
layout(location = 1) out float fragLayer;
void main() {
  fragLayer = vParams.w;
#ifdef SKYREND_PLANE
  // A plane is one facet: its normal is known without the slope.
  vec3 n = vPlaneNormal;
#else
  // Faces are shaded flat from the screen-space slope of the surface: every mesh reads as cut facets, the
  // smooth primitives included.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#endif
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float ndl = dot(n, uSunDirection);
  // A narrow band between the tones keeps the low-poly faces crisp without aliasing on the terminator.
  float lit = smoothstep(-0.02, 0.12, ndl);
  lit *= SunShadow(vLight, 0.0015 + 0.002 * (1.0 - clamp(ndl, 0.0, 1.0)));
  vec3 color = mix(vColorDim.rgb, vColor.rgb, lit);
  // Faces turned differently to the sun read apart, even within one tone.
  color *= mix(0.94, 1.04, clamp(ndl, 0.0, 1.0) * lit) * (0.97 + 0.03 * n.y);
  fragColor = vec4(Haze(color, vWorld), vColor.a);
}
)";

// Takes only Haze from the shared block, so sun and shadow leave the colour alone. The haze factor
// is squared and so starts gently: halfway through the fog's range a quarter of the fog colour is
// mixed in.
const char* const UnlitFragment = "#version 330 core\n" SKYREND_LIGHTING R"(
in vec3 vWorld;
in vec4 vColor;
in vec4 vParams;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out float fragLayer;
void main() {
  fragLayer = vParams.w;
  fragColor = vec4(Haze(vColor.rgb, vWorld), vColor.a);
}
)";

// Three sines add up to w, between -2 and 2. A w of 0.3 gives 0.65 * 4 = 2.6, stepped down to a
// band of 0.5 and a mix weight of 0.6. Glints sit in square cells two thirds of a unit wide; each
// cell has its own phase and is lit for 3% of a cycle of 4 units of uTime. Full shadow removes the
// glint and pulls the colour 40% towards the darkened deep tone.
const char* const WaterFragment = "#version 330 core\n" SKYREND_LIGHTING R"(
uniform float uTime;
in vec3 vWorld;
in vec4 vColor;
in vec4 vColorDim;
in vec4 vLight;
flat in vec3 vOrigin;
out vec4 fragColor;
void main() {
  vec2 p = vWorld.xz;
  float w = sin(p.x * 0.9 + uTime * 1.3) * 0.5 + sin(p.y * 1.1 - uTime * 1.1) * 0.5 +
            sin((p.x + p.y) * 0.45 + uTime * 0.7);
  // Facets of a low-poly sea: the wave value is stepped, not smooth.
  float band = floor((w * 0.5 + 0.5) * 4.0) / 4.0;
  vec3 color = mix(vColorDim.rgb, vColor.rgb, 0.35 + 0.5 * band);
  float glint = step(0.97, fract(sin(dot(floor(p * 1.5), vec2(12.9898, 78.233))) * 43758.5453 + uTime * 0.25));
  color += glint * 0.25 * SunShadow(vLight, 0.002);
  color = mix(vColorDim.rgb * 0.8, color, 0.6 + 0.4 * SunShadow(vLight, 0.002));
  fragColor = vec4(Haze(color, vWorld), max(vColor.a, 0.75));
}
)";

// The mesh vertex with one addition for the cloud cover's ring (CloudCoverMesh): a vertex marked u = -1 is
// pulled in along its ray from the cover's centre to the edge of the disc the fragment shader clears without
// a look at the noise (the offset less 9.5), never past where it is stored.
const char* const CloudsVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColorDim;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vColorDim;
out vec4 vParams;
out vec4 vLight;
flat out vec3 vOrigin;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  if (aUv.x < -0.5) {
    vec3 ray = world.xyz - iModel3.xyz;
    float reach = length(ray.xz);
    float clear = max(iParams.x - 9.5, 0.0);
    world.xyz = iModel3.xyz + ray * (min(clear, reach) / max(reach, 1e-6));
  }
  vWorld = world.xyz;
  vUv = aUv;
  vColor = iColor;
  vColorDim = iColorDim;
  vParams = iParams;
  vOrigin = iModel3.xyz;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

const char* const CloudsFragment = "#version 330 core\n" SKYREND_LIGHTING R"(
uniform float uTime;
in vec3 vWorld;
in vec4 vColor;
in vec4 vColorDim;
in vec4 vParams;
flat in vec3 vOrigin;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
float Fbm(vec2 p) {
  float s = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) { s += a * Noise(p); p *= 2.03; a *= 0.5; }
  return s;
}
void main() {
  vec2 d = vWorld.xz - vOrigin.xz;
  // Well inside the disc no puff can reach (the ragged edge moves it in by 7 at most, and the cover only
  // starts 2 beyond that): clear without working out the noise, which is most of the screen. The renderer
  // skips a cover whose disc holds the whole view by the same margin.
  if (dot(d, d) < (vParams.x - 9.5) * (vParams.x - 9.5) && vParams.x > 9.5) discard;
  vec2 drift = vec2(uTime * 0.6, uTime * 0.25);
  float puff = Fbm((vWorld.xz + drift) * 0.06);
  // The edge of the clear disc is ragged, as a cloud bank would be.
  float edge = length(d) - vParams.x + (puff - 0.5) * 14.0;
  float cover = smoothstep(-2.0, 5.0, edge);
  if (cover <= 0.001) discard;
  float shade = smoothstep(0.35, 0.75, Fbm((vWorld.xz + drift * 1.3) * 0.11 + 3.7));
  vec3 color = mix(vColorDim.rgb, vColor.rgb, shade);
  fragColor = vec4(color, cover);
}
)";

// Uses the mesh layout's locations for position and model matrix, and the same transform as vLight
// in MeshVertex; if the two differed, the shadow test would compare unrelated depths.
const char* const DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the depth is written without any help from the shader.
const char* const DepthFragment = R"(#version 330 core
void main() {}
)";

// Draws the projector's box merely to pick the pixels for ProjectorFragment to test.
const char* const ProjectorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uBox;  // unit cube to the projector's box in the world
void main() {
  gl_Position = uViewProj * uBox * vec4(aPosition, 1.0);
}
)";

// Rebuilds the world point behind each pixel from the scene's depth, then tests it in the
// projector's frame. A stored 4/255 decodes to layer 3; a stored 0 becomes -1, which no ignore bit
// can match. With uNearFar at 0 and 10, a point 7.5 along has a fade of 0.5. The ring is measured
// in world units, so an oblong uHalfSize does not stretch it as it does the blob. Where blob and
// circle overlap, the larger alpha wins and the colours mix by their shares, so the overlap is no
// denser than either.
const char* const ProjectorFragment = R"(#version 330 core
uniform sampler2D uSceneDepth;
uniform sampler2D uSceneLayers;  // (layer + 1) / 255 of what each pixel shows; 0 where no solid mesh
uniform int uIgnoreLayers;       // bits
uniform vec2 uViewport;
uniform mat4 uInverseViewProj;
uniform mat4 uWorldToProjector;  // world to the projector's frame: x, y across, z along its axis
uniform vec2 uHalfSize;  // across x and y
uniform vec2 uNearFar;
uniform vec4 uColor;
uniform vec4 uCircleColor;
uniform float uRadius;
uniform float uCircleActive;
uniform float uTime;
out vec4 fragColor;
void main() {
  vec2 uv = gl_FragCoord.xy / uViewport;
  if (uIgnoreLayers != 0) {
    int layer = int(texelFetch(uSceneLayers, ivec2(gl_FragCoord.xy), 0).r * 255.0 + 0.5) - 1;
    if (layer >= 0 && ((uIgnoreLayers >> layer) & 1) != 0) discard;
  }
  float depth = texture(uSceneDepth, uv).r;
  vec4 ndc = vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec4 world = uInverseViewProj * ndc;
  world /= world.w;
  vec3 p = (uWorldToProjector * world).xyz;
  vec2 q = p.xy / uHalfSize;
  float along = (p.z - uNearFar.x) / (uNearFar.y - uNearFar.x);
  if (any(greaterThan(abs(q), vec2(1.0))) || along < 0.0 || along > 1.0) discard;
  float r = length(q);
  // Fainter the further the ground is below.
  float fade = 1.0 - smoothstep(0.5, 1.0, along);
  float blob = (1.0 - smoothstep(0.25, 0.6, r)) * uColor.a * fade;
  vec4 color = vec4(uColor.rgb, blob);
  float worldR = length(p.xy);
  if (uCircleActive > 0.5 && uRadius > 0.05) {
    float ring = 1.0 - smoothstep(0.06, 0.16, abs(worldR - uRadius));
    // Dashes that turn slowly, so the circle reads as a sight rather than a shadow.
    float a = atan(p.y, p.x);
    float dash = step(0.35, fract(a * 24.0 / 6.2831853 + uTime * 0.5));
    float inner = (1.0 - smoothstep(0.0, uRadius, uRadius - worldR)) * 0.1 * step(worldR, uRadius);
    float c = max(ring * mix(0.55, 1.0, dash), inner) * uCircleColor.a * fade;
    color.rgb = mix(color.rgb, uCircleColor.rgb, c / max(c + color.a, 0.0001));
    color.a = max(color.a, c);
  }
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

// Needs no corner buffer: vertices 0 to 3 become (-1,-1), (1,-1), (-1,1) and (1,1), the order of a
// triangle strip. iCenterSize.w is the full width, hence the half.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 iCenterSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = iCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * iCenterSize.w * 0.5;
  vCorner = corner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Expects blending that adds the colour as it is and keeps 1 - alpha of the background: at full
// strength 40% of what lies behind still shows through.
const char* const ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  if (r >= 1.0) discard;
  float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, r));
  // Premultiplied and half additive: flames and sparks glow, smoke still covers.
  fragColor = vec4(vColor.rgb * a, a * 0.6);
}
)";

const char* const RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The middle 60% of the width is at full strength; at v = 0.9 the alpha is halved. The colour is
// not premultiplied, so it needs other blending than ParticleFragment.
const char* const RibbonFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  // Soft across the ribbon's width.
  float across = 1.0 - smoothstep(0.6, 1.0, abs(vUv.y * 2.0 - 1.0));
  fragColor = vec4(vColor.rgb, vColor.a * across);
}
)";

// One triangle, (-1,-1), (3,-1), (-1,3), covers the screen without a vertex buffer. Its depth is
// exactly the far plane, so a strict "less" test against a buffer cleared to 1 would reject it.
const char* const SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient follows the height on the screen, not the view direction, so it stays put when the
// camera turns.
const char* const SkyFragment = R"(#version 330 core
uniform vec3 uTop;
uniform vec3 uBottom;
in vec2 vNdc;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uBottom, uTop, smoothstep(-1.0, 1.0, vNdc.y)), 1.0);
}
)";

// The same large triangle as the sky's; vUv reaches 2 at its far corners, which makes it run from
// 0 to 1 across the visible part.
const char* const FullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The squared distance, doubled, is 0.5 at the middle of an edge and 1 in a corner. With uVignette
// at 0.2 the edge's middle keeps 90% of its light and the corner 80%.
const char* const CopyFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform float uVignette;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  vec2 d = vUv - 0.5;
  c *= 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
  fragColor = vec4(c, 1.0);
}
)";

// The copy of a frame of the window's own size: each pixel read as it is, which spares the software renderer
// the filter's arithmetic (the filter would weigh one texel alone anyway).
const char* const CopyExactFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform float uVignette;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).rgb;
  vec2 d = vUv - 0.5;
  c *= 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
  fragColor = vec4(c, 1.0);
}
)";

// The weights add up to 1, so greys and white come out unchanged. The clamp matters because mix
// would overshoot beyond 0 to 1.
const char* const GrayscaleFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform float _Amount;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float g = dot(c, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c, vec3(g), clamp(_Amount, 0.0, 1.0)), 1.0);
}
)";

// White leaves the frame as it is; the alpha of _Color has no effect.
const char* const TintFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec4 _Color;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uSource, vUv).rgb * _Color.rgb, 1.0);
}
)";

// Distance is taken in texture coordinates, so the clear middle is an oval on a wide screen. The
// strength is half at 0.35 from the centre and full from 0.6, which only the corners reach.
const char* const VignetteFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec4 _Color;
uniform float _Intensity;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  vec2 d = vUv - 0.5;
  float v = smoothstep(0.1, 0.6, length(d)) * clamp(_Intensity, 0.0, 1.0);
  fragColor = vec4(mix(c, _Color.rgb, v * _Color.a), 1.0);
}
)";

// On a screen 1920 wide, x = 960 lands at 0 in clip space. Both systems count y upwards, so
// nothing is flipped. The slot is rounded before the cast, which would otherwise cut 0.999 down to
// 0.
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSlot = int(floor(aSlot + 0.5));
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Two textures and plain colour in one draw, each quad naming its own (slot -1: plain). The software
// renderer runs every branch for every pixel, so each slot costs a texture read per pixel: two cover the
// common HUD of panels, text and one more picture.
const char* const UiFragment = R"(#version 330 core
uniform sampler2D uTextures[2];
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
void main() {
  vec4 t = vec4(1.0);
  if (vSlot == 0) t = texture(uTextures[0], vUv);
  else if (vSlot == 1) t = texture(uTextures[1], vUv);
  fragColor = t * vColor;
}
)";

}  // namespace skyrend::gl::shaders
