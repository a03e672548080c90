#pragma once
// Keeps the GL driver's libraries loaded for the life of the process, where the platform loads
// them (engine/render/desktop); the browser's WebGL has nothing to pin (engine/render/browser).

namespace engine {

/// Called once the first GL context is current.
void PinGlDriver();

}  // namespace engine
