#pragma once
// The rendering components content can place (meshes, renderers, lines, trails, particle effects, ground
// projectors, off-screen indicators), with their enums and records.
namespace skyrend {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace skyrend
