#pragma once
// The cloud cover drawn as a ring: the unit plane's square (-0.5..0.5 in x and z) with a hole its vertex
// shader opens to the clear disc of each cover. Only the ring is rasterised, so the software renderer never
// works out the pixels of the disc, which the cover's shader would throw away one by one (most of the
// screen in play).
//
// Each ray from the centre at one of `segments` even angles has two vertices, both on the square's edge:
// the outer one, and the inner one, marked by its texture coordinate u = -1, which the vertex shader pulls
// in along the ray to the disc's edge (never past the outer one). The angles include the square's corners,
// so the outer edge is the square itself; the hole is a polygon inside the disc.
#include <memory>

namespace skyrend {
class Mesh;
}

namespace skyrend::gl {

inline constexpr int CloudCoverSegments = 64;  // a multiple of 8, so the corners are rays of their own

std::shared_ptr<Mesh> BuildCloudCoverMesh(int segments = CloudCoverSegments);

}  // namespace skyrend::gl
