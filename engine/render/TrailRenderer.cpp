/*
 * Keeps a queue of ageing positions, oldest in front, which Advance expires and then extends,
 * while _strokeBroken carries a pause or a clear over to the next sample taken.
 */
#include "engine/render/TrailRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

void CheckTime(const Component& c, float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0f)) {
        const std::string where =
            c.HasGameObject() ? " on \"" + c.GetGameObject().Path() + "\"" : "";
        throw std::invalid_argument("The trail" + where + " has a time of " +
                                    std::to_string(seconds) +
                                    " seconds; use 0 or more (how long a sample stays).");
    }
}

}  // namespace

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::_time);
    t.Field("minVertexDistance", &TrailRenderer::_minVertexDistance);
    t.Field("startWidth", &TrailRenderer::_startWidth);
    t.Field("endWidth", &TrailRenderer::_endWidth);
    t.Field("startColor", &TrailRenderer::_startColor);
    t.Field("endColor", &TrailRenderer::_endColor);
    t.Field("shading", &TrailRenderer::_shading);
    t.Field("emitting", &TrailRenderer::_emitting);
}

// The time field can be set through Describe without passing SetTime, so it is checked here.
void TrailRenderer::Awake() {
    CheckTime(*this, _time);
}

void TrailRenderer::SetTime(float seconds) {
    CheckTime(*this, seconds);
    _time = seconds;
}

void TrailRenderer::SetEmitting(bool emitting) {
    if (emitting && !_emitting) {
        _strokeBroken = true;
    }
    _emitting = emitting;
}

void TrailRenderer::Clear() {
    _samples.clear();
    _strokeBroken = true;
}

void TrailRenderer::TakeSample(Vector3 position) {
    // An object that barely moved adds nothing, so a resting object's trail runs out after
    // `time` seconds instead of piling up samples in one place.
    if (!_strokeBroken && !_samples.empty() &&
        Vector3::Distance(_samples.back().Position, position) < _minVertexDistance) {
        return;
    }
    // After a break the distance test is skipped, so a stroke can restart on the spot. A sample
    // entering an empty queue has nothing to be parted from and is not marked.
    _samples.push_back({position, 0.0f, _strokeBroken && !_samples.empty()});
    _strokeBroken = false;
}

void TrailRenderer::Advance(float deltaTime) {
    for (Sample& s : _samples) {
        s.Age += deltaTime;
    }
    // Samples age equally, so the front is the oldest and the loop can stop at the first live one.
    // New samples come after this, so with time 0 each lasts until the next call.
    while (!_samples.empty() && _samples.front().Age >= _time) {
        _samples.pop_front();
    }
    if (_emitting && HasGameObject()) {
        TakeSample(GetTransform().Position());
    }
}

}  // namespace engine
