/*
 * Converts points between world, view, viewport and screen space, and builds the matching view and
 * projection matrices. World points pass through view space to 0..1 viewport coordinates and then
 * to pixels; the reverse functions undo those steps, and the ray functions build on them. Both
 * directions take the viewport's size and aspect from PixelRect, so they agree as long as the
 * screen and camera settings stay the same between calls. Values are validated in the setters and
 * again in Awake.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {

std::string Owner(const Component& c) {
    return c.HasGameObject() ? "The camera on \"" + c.GetGameObject().Path() + "\"" : "A camera";
}

void CheckFieldOfView(const Component& c, float degrees) {
    // Written as a negated range test so that NaN is rejected too. Both ends are excluded: at 0
    // the tangent of the half angle is 0, and projecting would divide by it.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::invalid_argument(Owner(c) + " has a field of view of " +
                                    std::to_string(degrees) +
                                    " degrees; use a value between 0 and 180 (60 is usual).");
    }
}

void CheckClipPlanes(const Component& c, float near, float far) {
    if (!(near > 0.0f && far > near)) {
        throw std::invalid_argument(Owner(c) + " has clip planes near " + std::to_string(near) +
                                    " and far " + std::to_string(far) +
                                    "; they need 0 < near < far (0.3 and 1000 by default).");
    }
}

void CheckOrthographicSize(const Component& c, float halfHeight) {
    if (!(halfHeight > 0.0f)) {
        throw std::invalid_argument(Owner(c) + " has an orthographic size of " +
                                    std::to_string(halfHeight) + "; it must be positive.");
    }
}

void CheckRect(const Component& c, Rect r) {
    // Only the size is checked here; a rect may start or end outside the screen, since PixelRect
    // clips it.
    if (!(r.width > 0.0f && r.height > 0.0f)) {
        throw std::invalid_argument(Owner(c) + " has an empty viewport rect (" +
                                    std::to_string(r.width) + " x " + std::to_string(r.height) +
                                    "); width and height are parts of the screen in (0, 1].");
    }
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::_fieldOfView);
    t.Field("nearClipPlane", &Camera::_nearClipPlane);
    t.Field("farClipPlane", &Camera::_farClipPlane);
    t.Field("depth", &Camera::_depth);
    t.Field("clearFlags", &Camera::_clearFlags);
    t.Field("backgroundColor", &Camera::_backgroundColor);
    t.Field("orthographic", &Camera::_orthographic);
    t.Field("orthographicSize", &Camera::_orthographicSize);
    t.Field("rect", &Camera::_rect);
    t.Field("cullingMask", &Camera::_cullingMask);
}

void Camera::Awake() {
    // Files set the fields directly; this is where their values are first checked.
    CheckFieldOfView(*this, _fieldOfView);
    CheckClipPlanes(*this, _nearClipPlane, _farClipPlane);
    // Checked for perspective cameras too, because SetOrthographic can switch the mode later
    // without a check of its own.
    CheckOrthographicSize(*this, _orthographicSize);
    CheckRect(*this, _rect);
}

void Camera::SetFieldOfView(float degrees) {
    CheckFieldOfView(*this, degrees);
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float near, float far) {
    // The planes are taken as a pair because each limits the other; a rejected pair leaves the old
    // values in place.
    CheckClipPlanes(*this, near, far);
    _nearClipPlane = near;
    _farClipPlane = far;
}

void Camera::SetOrthographicSize(float halfHeight) {
    CheckOrthographicSize(*this, halfHeight);
    _orthographicSize = halfHeight;
}

void Camera::SetRect(Rect normalized) {
    CheckRect(*this, normalized);
    _rect = normalized;
}

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting by a negative count or by 32 is undefined. A
    // mask of 5 has bits 0 and 2 set, so layers 0 and 2 are seen.
    return layer >= 0 && layer < 32 &&
           (static_cast<unsigned>(_cullingMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

const Screen& Camera::GetScreen() const {
    // Static, so the returned reference stays valid after the call.
    static const Screen fallback;
    if (HasGameObject()) {
        if (const Screen* screen = GetGameObject().GetScene().Runtime().GetService<Screen>()) {
            return *screen;
        }
    }
    Log::Once(ELogLevel::Warning, "Camera.NoScreen",
              "[Camera] No Screen service is set on the scene runtime; projecting for 540x960. "
              "Attach a Renderer (Renderer::Attach) or set a Screen service with the real size.");
    return fallback;
}

Rect Camera::PixelRect() const {
    const Screen& s = GetScreen();
    const float w = static_cast<float>(s.Width());
    const float h = static_cast<float>(s.Height());
    // The viewport is clipped to the screen, as a rect partly outside it shows only its inside.
    const float x0 = Mathf::Clamp01(_rect.x) * w;
    const float y0 = Mathf::Clamp01(_rect.y) * h;
    const float x1 = Mathf::Clamp01(_rect.XMax()) * w;
    const float y1 = Mathf::Clamp01(_rect.YMax()) * h;
    // Edges at 0.5 and 1.5 on a 540-pixel-wide screen become 270 and 540, a width of 270. The
    // minimum of one pixel keeps Aspect and the screen conversions from dividing by zero when the
    // rect lies wholly outside.
    return {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)};
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.width / r.height;
}

float Camera::TanHalfFov() const {
    // Half the view's height at depth 1: a 90 degree field of view gives tan 45° = 1.
    return std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
}

Vector3 Camera::ViewportToView(Vector3 viewport) const {
    // Maps 0..1 to -1..1 with the viewport's centre at 0, so 0.75 becomes 0.5.
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    if (_orthographic) {
        return {nx * _orthographicSize * Aspect(), ny * _orthographicSize, viewport.z};
    }
    const float t = TanHalfFov();
    // The visible area grows with depth: with a tangent of 1, aspect 1 and depth 10, an nx of 0.5
    // lands 5 units to the right.
    return {nx * t * Aspect() * viewport.z, ny * t * viewport.z, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Undoes the translation first and then the rotation; the transform's scale takes no part.
    const Vector3 v = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float nx = 0.0f;
    float ny = 0.0f;
    if (_orthographic) {
        nx = v.x / (_orthographicSize * Aspect());
        ny = v.y / _orthographicSize;
    } else {
        // A point in the camera's own plane has no projection; keep it finite and far away.
        const float depth = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
        const float tanHalf = TanHalfFov();
        // Behind the camera the negative depth mirrors x and y: view point (1, 0, -2) with tangent
        // and aspect 1 gives nx = -0.5, viewport x 0.25. Callers must look at the returned z to
        // tell such a point from a visible one.
        nx = v.x / (depth * tanHalf * Aspect());
        ny = v.y / (depth * tanHalf);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToView(viewport);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    // Nothing is clamped, so points outside the view give pixels outside the viewport.
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // The viewport's origin is subtracted before dividing: in a viewport starting at 270 and 270
    // wide, pixel 405 is 0.5.
    return ViewportToWorldPoint(
        {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Transform& t = GetTransform();
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
    if (_orthographic) {
        // Orthographic rays are parallel; only their origin varies across the viewport.
        return {onNear, t.Forward()};
    }
    // Perspective rays fan out from the camera's position, so the direction runs from there to the
    // near-plane point. Its length is not 1 in general at this point.
    return {onNear, onNear - t.Position()};
}

Ray Camera::ScreenPointToRay(Vector2 screenPixels) const {
    const Rect r = PixelRect();
    return ViewportPointToRay(
        {(screenPixels.x - r.x) / r.width, (screenPixels.y - r.y) / r.height});
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps this in line with WorldToViewportPoint, which uses only position and
    // rotation.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        return Matrix4x4::Orthographic(_orthographicSize, Aspect(), _nearClipPlane, _farClipPlane);
    }
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

}  // namespace engine
