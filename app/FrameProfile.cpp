/*
 * Collects timings and prints them as lines of JSON. The figures of a frame gather in _slots and
 * _steps from BeginFrame on, and EndFrame prints them together. Work and start-up lines are
 * written the moment they are recorded, so the work done within a frame stands above that frame's
 * own line. The writing methods share _file and do nothing once Close has set it to null.
 */
#include "app/FrameProfile.h"

#include <cinttypes>
#include <stdexcept>
#include <string>

namespace app {

namespace {

// Keeps the fraction: 1500 ns gives 1.5.
double Microseconds(FrameProfile::Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

/// A JSON string: quotes, backslashes and control characters escaped.
void WriteString(std::FILE* file, std::string_view text) {
    std::fputc('"', file);
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            std::fputc('\\', file);
            std::fputc(c, file);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::fprintf(file, "\\u%04x", static_cast<unsigned>(c));
        } else {
            std::fputc(c, file);
        }
    }
    std::fputc('"', file);
}

}  // namespace

// The members are initialised in the order they are declared: _file is borrowed from the stream
// opened before it, and _opened is taken last, so start-up times leave out the opening of the
// file.
FrameProfile::FrameProfile(const std::filesystem::path& path)
    : _stream(path, "the profile"), _file(_stream.File()), _opened(Clock::now()) {}

FrameProfile::~FrameProfile() = default;

void FrameProfile::Close() {
    // Work recorded after this (the scopes' teardown) is dropped rather than written to a closed
    // stream.
    _file = nullptr;
    // This can throw; _file is already null by then, so later records are dropped after a failed
    // close as well.
    _stream.Close();
}

// These names become the keys of a frame line. A new slot needs its case here, or EndFrame throws
// on reaching it.
std::string_view FrameProfile::SlotName(ESlot slot) {
    switch (slot) {
        case ESlot::FrameStart:
            return "frameStart";
        case ESlot::Input:
            return "input";
        case ESlot::Physics:
            return "physics";
        case ESlot::AfterPhysics:
            return "afterPhysics";
        case ESlot::Scenes:
            return "scenes";
        case ESlot::Components:
            return "components";
        case ESlot::World:
            return "world";
        case ESlot::Timers:
            return "timers";
        case ESlot::Tweens:
            return "tweens";
        case ESlot::Http:
            return "http";
        case ESlot::EndOfFrame:
            return "endOfFrame";
        case ESlot::Render:
            return "render";
        case ESlot::Count:
            break;
    }
    throw std::invalid_argument("FrameProfile::SlotName: not a slot");
}

// The number stays in _frame until the next call, so work recorded between two frames carries the
// earlier one, and work before the first frame carries 0.
void FrameProfile::BeginFrame(std::int64_t frame) {
    _frameBegin = Clock::now();
    _frame = frame;
    _steps = 0;
    _slots.fill(Clock::duration::zero());
}

// slot must be a real slot: Count would index one past the end of the array.
void FrameProfile::Add(ESlot slot, Clock::duration took) {
    _slots[static_cast<std::size_t>(slot)] += took;
}

// The total is end minus the start of the frame, not the sum of the slots, so time spent outside
// the timed parts shows up as the difference.
void FrameProfile::EndFrame(Clock::time_point end, std::string_view scene, std::string_view stage) {
    if (_file == nullptr) {
        return;
    }
    std::fprintf(_file, "{\"frame\":%" PRId64 ",\"scene\":", _frame);
    WriteString(_file, scene);
    std::fputs(",\"stage\":", _file);
    if (stage.empty()) {
        std::fputs("null", _file);
    } else {
        WriteString(_file, stage);
    }
    std::fprintf(_file, ",\"steps\":%d", _steps);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const std::string_view name = SlotName(static_cast<ESlot>(i));
        // The precision argument bounds the name, since a string_view need not end in a null
        // character.
        std::fprintf(_file, ",\"%.*s\":%.3f", static_cast<int>(name.size()), name.data(),
                     Microseconds(_slots[i]));
    }
    std::fprintf(_file, ",\"total\":%.3f}\n", Microseconds(end - _frameBegin));
}

void FrameProfile::RecordWork(std::string_view kind, std::string_view subject, double seconds) {
    if (_file == nullptr) {
        return;
    }
    std::fputs("{\"work\":", _file);
    WriteString(_file, kind);
    std::fputs(",\"subject\":", _file);
    WriteString(_file, subject);
    // Seconds become microseconds here: 0.0018302 is written as 1830.200.
    std::fprintf(_file, ",\"frame\":%" PRId64 ",\"us\":%.3f}\n", _frame, seconds * 1e6);
}

void FrameProfile::RecordStartup(std::string_view step) {
    if (_file == nullptr) {
        return;
    }
    const auto epoch = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Taken from the steady clock, so a change of the system time during start-up alters epochUs
    // but not this figure.
    const double sinceOpened = Microseconds(Clock::now() - _opened);
    std::fputs("{\"startup\":", _file);
    WriteString(_file, step);
    std::fprintf(_file, ",\"us\":%.3f,\"epochUs\":%lld}\n", sinceOpened,
                 static_cast<long long>(epoch.count()));
    // Start-up lines are few; flushed at once they survive a run that is killed later.
    std::fflush(_file);
}

}  // namespace app
