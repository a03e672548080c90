#pragma once
// A camera component: it looks along its transform's forward (+Z) and draws the scene into its
// viewport; it also turns screen points into rays and projects world points to the screen. The
// projections are plain maths on the runtime's Screen, so they work in headless runs with nothing
// drawn. Screen points are pixels from the bottom-left corner.

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/NamedEnumField.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera does to its viewport before drawing (numbered as scene files write them).
enum class ECameraClearFlags {
    Skybox = 1,      ///< a soft vertical sky gradient behind everything
    SolidColor = 2,  ///< the background colour
    DepthOnly = 3,   ///< keeps what earlier cameras drew; for overlay (UI) cameras
    Nothing = 4,     ///< keeps colour and depth
};

template <>
struct EnumNames<ECameraClearFlags> {
    static constexpr std::array<std::pair<std::string_view, ECameraClearFlags>, 4> Items{{
        {"Skybox", ECameraClearFlags::Skybox},
        {"SolidColor", ECameraClearFlags::SolidColor},
        {"DepthOnly", ECameraClearFlags::DepthOnly},
        {"Nothing", ECameraClearFlags::Nothing},
    }};
};
template <>
struct FieldTraits<ECameraClearFlags> : NamedEnumTraits<ECameraClearFlags> {};

class Camera : public ComponentT<Camera> {
public:
    static constexpr std::string_view TypeName = "Camera";
    static void Describe(TypeBuilder<Camera>& t);

    /// Vertical field of view in degrees, in (0, 180).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Distances along the view axis in world units; 0 < near < far.
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetClipPlanes(float near, float far);
    /// Draw order: cameras with a lower depth draw first.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    ECameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(ECameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the viewport's height in world units, for orthographic cameras.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    /// The viewport as a part of the screen, in 0..1 from the bottom-left.
    Rect GetRect() const { return _rect; }
    void SetRect(Rect normalized);
    /// Layers drawn: bit n set draws objects on layer n (-1: every layer).
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const;

    /// The viewport in screen pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Viewport width over height.
    float Aspect() const;

    /// The ray from the near plane through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(Vector2 screenPixels) const;
    /// A world point on the screen: x and y in pixels from the bottom-left, z its distance in
    /// front of the camera along its forward, in world units (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Like WorldToScreenPoint, with x and y in 0..1 across the viewport.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    /// World to view space (left-handed, +Z forward); the transform's scale is ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    /// View space to clip space for this camera's viewport.
    Matrix4x4 ProjectionMatrix() const;

    /// The screen this camera projects onto: the runtime's Screen service, or a default
    /// 540x960 one (with a warning logged once) when none is set.
    const Screen& GetScreen() const;

protected:
    void Awake() override;

private:
    // View-space point of a viewport point (x, y in 0..1, z the view depth).
    Vector3 ViewportToView(Vector3 viewport) const;
    float TanHalfFov() const;

    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _depth = 0.0f;
    ECameraClearFlags _clearFlags = ECameraClearFlags::Skybox;
    Color _backgroundColor = Color::FromRgba8(49, 77, 121);
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    int _cullingMask = -1;
};

}  // namespace engine
