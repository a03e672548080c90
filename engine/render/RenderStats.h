#pragma once
// What the last frame drew, for benchmarks and tests.

namespace engine {

struct RenderStats {
    int Cameras = 0;
    int MeshDraws = 0;
    /// Draw calls of line and trail bands (neighbouring bands share one).
    int LineDraws = 0;
};

}  // namespace engine
