#pragma once
// The GLSL of every program the renderer uses, by job. Meshes share one vertex layout: position, normal and
// texture coordinates per vertex, then per instance the model matrix, the material's two colours and four
// shader-specific numbers (see MeshBatcher).
#include <string>
#include <string_view>

namespace skyrend::gl::shaders {

// A source with `name` defined after its version line: the programs with a variant say what it changes
// under "#ifdef" (SKYREND_PLANE: the mesh vertex and the two-tone fragment for a plane, from its normal;
// SKYREND_CLEAR_AIR: the lit programs without the haze, for a view that reaches nowhere near it).
std::string WithDefine(std::string_view source, std::string_view name);

extern const char* const MeshVertex;
extern const char* const PlaneVertex;   // the mesh vertex, passing on a plane's normal
extern const char* const ToonFragment;  // two-tone lit: "_Color" where the sun reaches, "_ColorDim" elsewhere
extern const char* const UnlitFragment;   // "_Color" as it is
extern const char* const WaterFragment;   // "_Color" shallow, "_ColorDim" deep, moving ripples
extern const char* const CloudsVertex;    // the mesh vertex, opening the cloud cover ring
extern const char* const CloudsFragment;  // opaque cover with a clear disc of radius "_Offset"
extern const char* const DepthVertex;     // the sun's shadow map
extern const char* const DepthFragment;
extern const char* const ProjectorVertex;
extern const char* const ProjectorFragment;  // shadow blob plus targeting circle ("_Radius", "_CircleActive")
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const RibbonVertex;
extern const char* const RibbonFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const FullScreenVertex;
extern const char* const CopyFragment;       // shows the frame, with a light vignette
extern const char* const CopyExactFragment;  // the same, for a frame of the window's size
extern const char* const GrayscaleFragment;  // "_Amount" from 0 (colour) to 1 (grey)
extern const char* const TintFragment;       // multiplies by "_Color"
extern const char* const VignetteFragment;   // "_Color" creeping in from the edges by "_Intensity"
extern const char* const UiVertex;
extern const char* const UiFragment;

}  // namespace skyrend::gl::shaders
