#pragma once
// A line through a few points (ropes use two), drawn as a band that always faces the camera.
// Widths are in world units and never thinner than a pixel and a half on screen; the colour and
// the width blend from the first point to the last. The rope shading rounds the band with darker
// edges and twisted strands.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/NamedEnumField.h"
#include "engine/scene/Component.h"

namespace engine {

/// How the band of a line or a trail is shaded across its width.
enum class ELineShading {
    Flat = 0,  ///< one colour across, with soft edges
    Rope = 1,  ///< rounded, darker at the edges, with twisted strands
};

template <>
struct EnumNames<ELineShading> {
    static constexpr std::array<std::pair<std::string_view, ELineShading>, 2> Items{{
        {"Flat", ELineShading::Flat},
        {"Rope", ELineShading::Rope},
    }};
};
template <>
struct FieldTraits<ELineShading> : NamedEnumTraits<ELineShading> {};

class LineRenderer : public ComponentT<LineRenderer> {
public:
    static constexpr std::string_view TypeName = "LineRenderer";
    static void Describe(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Resizes the point list; new points sit at the origin. Throws for a negative count.
    void SetPositionCount(int count);
    /// Throws std::out_of_range for an index outside 0..PositionCount()-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return _positions; }

    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    void SetEndWidth(float width) { _endWidth = width; }
    /// Sets both widths (world units).
    void SetWidth(float width) { _startWidth = _endWidth = width; }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetEndColor(Color color) { _endColor = color; }
    /// Sets both colours.
    void SetColor(Color color) { _startColor = _endColor = color; }
    /// World-space points (the default), or points in the object's local space.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    ELineShading Shading() const { return _shading; }
    void SetShading(ELineShading shading) { _shading = shading; }

    /// The point in world space, whichever space the points are kept in.
    Vector3 WorldPosition(int index) const;

private:
    void CheckIndex(int index) const;

    std::vector<Vector3> _positions{Vector3::Zero(), Vector3::Zero()};
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::FromRgba8(164, 124, 82);
    Color _endColor = Color::FromRgba8(164, 124, 82);
    bool _useWorldSpace = true;
    ELineShading _shading = ELineShading::Rope;
};

}  // namespace engine
