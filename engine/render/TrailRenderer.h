#pragma once
// A trail left behind a moving object: the renderer samples the object's position once per frame
// while the trail is emitting, and each sample lives for `time` seconds, its width and colour
// blending from the start values (new) to the end values (old; transparent by default, so the
// trail fades). Switching emitting off stops new samples while the old ones fade; switching it
// back on starts a new stroke, never a streak across the gap. Disabling the component clears it.

#include <deque>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public ComponentT<TrailRenderer> {
public:
    static constexpr std::string_view TypeName = "TrailRenderer";
    static void Describe(TypeBuilder<TrailRenderer>& t);

    struct Sample {
        Vector3 Position;
        /// Seconds since the sample was taken.
        float Age = 0.0f;
        /// First sample after a pause in emitting: the trail is not joined across it.
        bool StartsStroke = false;
    };

    /// How long a sample lives, in seconds.
    float Time() const { return _time; }
    void SetTime(float seconds);
    bool Emitting() const { return _emitting; }
    /// Stops or resumes taking samples; what is there fades out either way.
    void SetEmitting(bool emitting);
    /// Forgets every sample at once.
    void Clear();
    /// A new sample is taken only this far (world units) from the last one.
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    void SetEndWidth(float width) { _endWidth = width; }
    void SetWidth(float width) { _startWidth = _endWidth = width; }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetEndColor(Color color) { _endColor = color; }
    ELineShading Shading() const { return _shading; }
    void SetShading(ELineShading shading) { _shading = shading; }

    /// The live samples, oldest first.
    const std::deque<Sample>& Samples() const { return _samples; }
    int PositionCount() const { return static_cast<int>(_samples.size()); }
    /// Ages the samples by deltaTime seconds, drops the expired ones and, while emitting, takes
    /// the object's position. The renderer calls it once per frame.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnDisable() override { Clear(); }

private:
    void TakeSample(Vector3 position);

    float _time = 0.35f;
    float _minVertexDistance = 0.05f;
    float _startWidth = 0.3f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    ELineShading _shading = ELineShading::Flat;
    bool _emitting = true;
    bool _strokeBroken = true;
    std::deque<Sample> _samples;
};

}  // namespace engine
