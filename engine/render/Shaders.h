#pragma once
// The GLSL 3.30 sources of the renderer's programs: lit and unlit meshes, camera-facing line and
// trail bands, and the sky gradient. Shading is done in linear light and written back in display
// (gamma 2.2) values, so an unlit colour comes out exactly as it was given.

namespace engine::shaders {

/// Most directional lights a mesh is lit by; further lights are ignored.
inline constexpr int MaxLights = 4;

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const LineVertex;
extern const char* const LineFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace engine::shaders
