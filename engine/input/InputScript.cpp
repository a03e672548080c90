/*
 * Reads a JSON list of timed pointer, key, tap and focus events and plays it into the input frame
 * by frame. Load checks and reads the file, Parse turns the text into JSON with a depth limit, and
 * ScriptReader validates each event, naming the source and the event in its errors. Points go from
 * the file's screen to the caller's in Parse, and from there to the input's present screen in
 * Feed. Feed keeps a cursor into the event list, which therefore has to be in frame order, and
 * moves only forward through it.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/input/Input.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Counted in bytes of the dumped JSON; the three dots come on top of it.
constexpr std::size_t MaxShownValueLength = 40;
// ReadEvent compares the type with these four names before it hands the rest to ReadType, since
// such events carry a target, a key or nothing in place of a point.
constexpr std::string_view TapName = "tap";
constexpr std::string_view KeyDownName = "keydown";
constexpr std::string_view KeyUpName = "keyup";
constexpr std::string_view FocusLostName = "focuslost";
// Largest side a file's screen may name, pixels: well past any display, far from int overflow.
constexpr std::int64_t MaxScreenSide = 100'000;

// A value as the file wrote it, cut short when long: `"left"`, `true`, `[1,2]`.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > MaxShownValueLength) {
        text = text.substr(0, MaxShownValueLength) + "...";
    }
    return text;
}

// Reads one parsed document; every failure names the source and, for events, index and field.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view source) : _source(source) {}

    /// The events, their points in pixels of the file's screen (FileScreen).
    std::vector<ScriptedPointerEvent> Read(const Json& root) {
        // The events array is looked up first, which also proves that root is an object. The
        // screen must be read before any event, because ReadCoordinate checks points against
        // _screen.
        const Json& events = EventsArray(root);
        _screen = ReadScreen(root);
        std::vector<ScriptedPointerEvent> result;
        result.reserve(events.size());
        std::int64_t downAt = -1;  // index of the down of the open drag
        for (std::size_t i = 0; i < events.size(); ++i) {
            ScriptedPointerEvent e = ReadEvent(events[i], i);
            // Equal frames are fine: several events may share one frame and are played in list
            // order.
            if (!result.empty() && e.Frame < result.back().Frame) {
                FailField(i, "frame",
                          std::to_string(e.Frame) + " is before the previous event's frame " +
                              std::to_string(result.back().Frame) + "; frames must not decrease");
            }
            CheckDragOrder(e, i, downAt);
            result.push_back(std::move(e));
        }
        return result;
    }

    // Marked noreturn because callers go on to dereference an iterator or optional right after the
    // failed check; it always throws.
    [[noreturn]] void Fail(const std::string& text) const {
        throw std::runtime_error(_source + ": " + text);
    }

    ScreenSize FileScreen() const { return _screen; }

    // Entry i is the time of frame i in seconds, with 0 and 1 both allowed. A file without the
    // field gives an empty list. Parse calls this after Read, so root is known to be an object by
    // then.
    std::vector<float> ReadFrameTimes(const Json& root) const {
        const auto it = root.find("frameTimes");
        if (it == root.end()) {
            return {};
        }
        if (!it->is_array()) {
            Fail("field \"frameTimes\": expected an array of seconds, got " + Shown(*it));
        }
        std::vector<float> times;
        times.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& v = (*it)[i];
            if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
                Fail("field \"frameTimes\", frame " + std::to_string(i) +
                     ": expected seconds from 0 to 1, got " + Shown(v));
            }
            times.push_back(static_cast<float>(v.get<double>()));
        }
        return times;
    }

private:
    [[noreturn]] void FailField(std::size_t index, std::string_view field,
                                const std::string& text) const {
        Fail("event " + std::to_string(index) + ", field \"" + std::string(field) + "\": " + text);
    }

    // Returns a reference into root, so the document must outlive its use.
    const Json& EventsArray(const Json& root) const {
        if (!root.is_object()) {
            Fail("expected an object like {\"events\": [...]} at the top, got " + Shown(root));
        }
        const auto it = root.find("events");
        if (it == root.end()) {
            Fail("field \"events\": missing; write the pointer events as {\"events\": [...]}");
        }
        if (!it->is_array()) {
            Fail("field \"events\": expected an array, got " + Shown(*it));
        }
        return *it;
    }

    // A file that names no screen has its points read in ReferenceScreen pixels.
    ScreenSize ReadScreen(const Json& root) const {
        const auto it = root.find("screen");
        if (it == root.end()) {
            return InputScript::ReferenceScreen;
        }
        const auto side = [&](std::string_view name) {
            // A "screen" that is not an object counts as a missing side, so it ends in the same
            // message as a bad number.
            const auto found = it->is_object() ? it->find(name) : it->end();
            // The order of the tests matters: the value is fetched only once it is known to exist
            // and to be an integer. An unsigned number too big for 64 signed bits turns negative
            // in the conversion and fails the test for below 1.
            if (found == it->end() || !found->is_number_integer() ||
                found->get<std::int64_t>() < 1 || found->get<std::int64_t>() > MaxScreenSide) {
                Fail(
                    "field \"screen\": expected {\"width\": W, \"height\": H} in whole "
                    "pixels from 1 to " +
                    std::to_string(MaxScreenSide) + ", got " + Shown(*it));
            }
            return static_cast<int>(found->get<std::int64_t>());
        };
        return {side("width"), side("height")};
    }

    // The type decides which other fields are required: a tap needs a target, a key event a key, a
    // lost focus nothing more, and the rest x and y. Extra fields are ignored.
    ScriptedPointerEvent ReadEvent(const Json& e, std::size_t index) const {
        if (!e.is_object()) {
            Fail("event " + std::to_string(index) +
                 ": expected an object like {\"frame\": 0, \"type\": \"down\", \"x\": 0, "
                 "\"y\": 0}, got " +
                 Shown(e));
        }
        ScriptedPointerEvent result;
        result.Frame = ReadFrame(Field(e, index, "frame"), index);
        const Json& type = Field(e, index, "type");
        // The string test comes first because get_ref throws nlohmann's own type error on another
        // kind of value. A type that is not a string falls through all these branches to ReadType,
        // which reports it with the event's index.
        if (type.is_string() && type.get_ref<const std::string&>() == TapName) {
            result.Target = ReadTarget(Field(e, index, "target"), index);
            return result;
        }
        if (type.is_string() && type.get_ref<const std::string&>() == FocusLostName) {
            result.FocusLost = true;
            return result;
        }
        if (type.is_string() && (type.get_ref<const std::string&>() == KeyDownName ||
                                 type.get_ref<const std::string&>() == KeyUpName)) {
            result.Key = KeyEvent{ReadKey(Field(e, index, "key"), index),
                                  type.get_ref<const std::string&>() == KeyDownName};
            return result;
        }
        result.Event.Action = ReadType(type, index);
        result.Event.Position.x = ReadCoordinate(Field(e, index, "x"), index, "x", _screen.Width);
        result.Event.Position.y = ReadCoordinate(Field(e, index, "y"), index, "y", _screen.Height);
        return result;
    }

    const Json& Field(const Json& e, std::size_t index, std::string_view name) const {
        const auto it = e.find(name);
        if (it == e.end()) {
            FailField(index, name, "missing");
        }
        return *it;
    }

    // The parser stores whole numbers from 0 up as unsigned and negative ones as signed, so each
    // kind has its own check. 9223372036854775808 is refused because it would turn negative as a
    // signed frame, and 3.0 because it is a floating-point number.
    std::int64_t ReadFrame(const Json& v, std::size_t index) const {
        constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        const bool whole = v.is_number_unsigned()
                               ? v.get<std::uint64_t>() <= max
                               : v.is_number_integer() && v.get<std::int64_t>() >= 0;
        if (!whole) {
            FailField(index, "frame",
                      "expected a whole number of frames, 0 or more, got " + Shown(v));
        }
        return v.get<std::int64_t>();
    }

    // The message also offers "tap", although ReadEvent has dealt with taps before this is called.
    EPointerAction ReadType(const Json& v, std::size_t index) const {
        const auto action =
            v.is_string() ? PointerActionFromName(v.get<std::string>()) : std::nullopt;
        if (!action) {
            FailField(index, "type",
                      "expected \"down\", \"move\", \"up\" or \"tap\", got " + Shown(v) +
                          " (a key goes down and up with \"keydown\" and \"keyup\")");
        }
        return *action;
    }

    EKey ReadKey(const Json& v, std::size_t index) const {
        const auto key = v.is_string() ? KeyFromName(v.get<std::string>()) : std::nullopt;
        if (!key) {
            // The list of names is built from KeyNames, so the message follows that table when
            // keys are added.
            std::string names;
            for (std::string_view name : KeyNames) {
                names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            }
            FailField(index, "key", "expected one of " + names + ", got " + Shown(v));
        }
        return *key;
    }

    std::string ReadTarget(const Json& v, std::size_t index) const {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            FailField(index, "target", "expected the name of a UI element, got " + Shown(v));
        }
        return v.get<std::string>();
    }

    float ReadCoordinate(const Json& v, std::size_t index, std::string_view field, int side) const {
        if (!v.is_number()) {
            FailField(index, field, "expected a number, got " + Shown(v));
        }
        const double value = v.get<double>();
        // Both edges count as on the screen: with a width of 540, x = 540 passes and 540.5 fails.
        // The comparison is made in double, before the value is narrowed to float.
        if (value < 0.0 || value > side) {
            FailField(index, field,
                      Shown(v) + " is off the screen, which spans 0 to " + std::to_string(side) +
                          " pixels (origin at the bottom-left)");
        }
        return static_cast<float>(value);
    }

    // downAt is the index of the press still open, or -1 when the pointer is up. A down at event 3
    // followed by a tap at event 4 fails and names event 3; an up at event 4 sets downAt back to
    // -1, and the tap may follow. Moves are accepted in either state, and a list may end with a
    // press still open.
    void CheckDragOrder(const ScriptedPointerEvent& e, std::size_t index,
                        std::int64_t& downAt) const {
        if (!e.IsPointer() && !e.IsTap()) {
            return;  // keys and the focus do not depend on the pointer
        }
        if (e.IsTap()) {
            // A tap presses the pointer itself; the open drag's up would then release nothing.
            if (downAt >= 0) {
                FailField(index, "type",
                          "\"tap\" while the pointer is still down since event " +
                              std::to_string(downAt) + "; end that drag with an \"up\" first");
            }
            return;
        }
        const EPointerAction action = e.Event.Action;
        if (action == EPointerAction::Down) {
            if (downAt >= 0) {
                FailField(index, "type",
                          "\"down\" while the pointer is still down since event " +
                              std::to_string(downAt) + "; end that drag with an \"up\" first");
            }
            downAt = static_cast<std::int64_t>(index);
        } else if (action == EPointerAction::Up) {
            if (downAt < 0) {
                FailField(index, "type",
                          "\"up\" without a \"down\" before it; start the drag with a \"down\"");
            }
            downAt = -1;
        }
    }

    std::string _source;
    ScreenSize _screen = InputScript::ReferenceScreen;
};

// nlohmann reports the offset of the byte it stopped at; people read lines and columns.
std::string JsonErrorPlace(std::string_view text, std::size_t byte) {
    // byte counts from 1 and points one past the end for a file cut short.
    const std::size_t bad = std::min(byte == 0 ? 0 : byte - 1, text.empty() ? 0 : text.size() - 1);
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < bad; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reason without nlohmann's "[json.exception...] parse error at line 1, column 2: " prefix.
std::string JsonErrorReason(const std::string& what) {
    // The search for the colon starts at "column " so that it finds the one closing the position.
    // Text without "column " is searched from its start, and text without any ": " is returned
    // whole.
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Feed stops at the first event that is not due yet, so with frames 5 and 3 in that order the
// second event would wait behind the first and play late. Starting at index 1 lets empty and
// single-event lists pass.
void CheckFramesDoNotDecrease(const std::vector<ScriptedPointerEvent>& events) {
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (events[i].Frame < events[i - 1].Frame) {
            throw std::invalid_argument("InputScript: event " + std::to_string(i) +
                                        " is at frame " + std::to_string(events[i].Frame) +
                                        ", before frame " + std::to_string(events[i - 1].Frame) +
                                        " of the event before it; sort the events by frame.");
        }
    }
}

}  // namespace

// For lists built in code. Without a screen, Feed passes the points on as they are. The check
// reads _events, since the parameter has been moved from by then.
InputScript::InputScript(std::vector<ScriptedPointerEvent> events, std::optional<ScreenSize> screen,
                         std::vector<float> frameTimes)
    : _events(std::move(events)), _screen(screen), _frameTimes(std::move(frameTimes)) {
    CheckFramesDoNotDecrease(_events);
}

// Used by Parse, whose reader has already checked the frame order, so it is not checked again
// here. Parse sets the frame times afterwards.
InputScript::InputScript(std::vector<ScriptedPointerEvent> events, ScreenSize screen,
                         std::string_view source)
    : _events(std::move(events)), _screen(screen), _source(source) {}

// Scales by height alone and keeps the horizontal centre in the centre. From 540x960 to 1920x1080
// the scale is 1.125, so (270, 480) goes to (960, 540) and x = 0 goes to 656.25. On a relatively
// narrower target, points near the sides can land outside it: from 540x960 to 400x960, x = 0
// becomes -70. from.Height must not be 0.
Vector2 InputScript::MapToScreen(Vector2 point, ScreenSize from, ScreenSize to) {
    if (from == to) {
        return point;
    }
    // In doubles, so that a point carried there and back comes home to the float it was.
    const double scale = static_cast<double>(to.Height) / from.Height;
    const double x = 0.5 * to.Width + (point.x - 0.5 * from.Width) * scale;
    const double y = point.y * scale;
    return {static_cast<float>(x), static_cast<float>(y)};
}

InputScript InputScript::Load(const std::filesystem::path& path, int screenWidth,
                              int screenHeight) {
    const auto fail = [&path](const std::string& why) {
        return std::runtime_error(path.string() + ": cannot read the input file (" + why + ")");
    };
    // Binary mode keeps the bytes as they are on disk, so the count read can be compared with the
    // file's size below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open the input file (" +
                                 std::strerror(errno) + "); check the path");
    }
    // A device or a pipe (/dev/zero, /dev/stdin) may never end; only a file has a size to check
    // before reading.
    std::error_code error;
    // The overloads that take an error code report failure through it instead of throwing, so each
    // failure gets the message worded here.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        throw fail("it is not a regular file; give a JSON file of events");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileBytes) {
        throw fail("larger than " + std::to_string(MaxFileBytes / (1024 * 1024)) +
                   " MiB; an input file holds timed pointer events, a few kilobytes a minute");
    }
    // One byte more than the size asks: a file that grew after the check is refused, not read on.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    // Asking for one byte too many normally runs into the end of the file and sets the stream's
    // fail bit, so the outcome is judged by gcount and not by the stream's state. For a file of
    // 100 bytes the buffer holds 101: a count of 100 is accepted and 101 is refused.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) > size) {
        throw fail("it grew while it was read");
    }
    // Drops the spare byte, and more if the file became shorter after its size was taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, path.string(), screenWidth, screenHeight);
}

// The screen given here is the one the script's points end up in, whatever screen the file names.
InputScript InputScript::Parse(std::string_view text, std::string_view sourceName, int screenWidth,
                               int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        throw std::invalid_argument("InputScript: the screen must be at least 1x1 pixels; got " +
                                    std::to_string(screenWidth) + "x" +
                                    std::to_string(screenHeight) +
                                    ". Pass the game's screen size.");
    }
    ScriptReader reader(sourceName);
    // Deeper text is refused while it is parsed: messages print values recursively, and
    // 100000 '[' would overflow the stack there. Input files nest three levels.
    constexpr int maxNestingDepth = 512;
    const auto limitDepth = [&reader](int depth, Json::parse_event_t event, const Json&) {
        // The depth is 0 for the outermost value, so 512 levels are accepted and the 513th is
        // refused as it opens, before its contents are read.
        if (depth >= maxNestingDepth && (event == Json::parse_event_t::object_start ||
                                         event == Json::parse_event_t::array_start)) {
            // Fail throws std::runtime_error, which neither catch clause below matches, so this
            // message leaves the parser unchanged.
            reader.Fail("invalid JSON: nested deeper than " + std::to_string(maxNestingDepth) +
                        " levels");
        }
        // Returning true keeps the value; false would make the parser discard it.
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, limitDepth);
    } catch (const Json::parse_error& e) {
        reader.Fail("invalid JSON at " + JsonErrorPlace(text, e.byte) + ": " +
                    JsonErrorReason(e.what()));
    } catch (const Json::out_of_range& e) {
        // A number past the range of a double ("1e400") is refused after it was lexed; what()
        // is "[json.exception.out_of_range.406] number overflow parsing '1e400'".
        const std::string what = e.what();
        // Cuts off the bracketed exception name, leaving "number overflow parsing '1e400'". If
        // there is no bracket the whole text is shown.
        const std::size_t close = what.find("] ");
        reader.Fail("invalid JSON: " +
                    (close == std::string::npos ? what : what.substr(close + 2)));
    }
    std::vector<ScriptedPointerEvent> events = reader.Read(root);
    const ScreenSize screen{screenWidth, screenHeight};
    for (ScriptedPointerEvent& e : events) {
        // Keys, taps and focus losses hold no point to convert; a tap's place is looked up by name
        // when it is played.
        if (e.IsPointer()) {
            e.Event.Position = MapToScreen(e.Event.Position, reader.FileScreen(), screen);
        }
    }
    // From here on the points are in the caller's pixels, so that screen is stored with them and
    // not the file's.
    InputScript script(std::move(events), screen, sourceName);
    script._frameTimes = reader.ReadFrameTimes(root);
    return script;
}

// Plays each event due by frameCount, not just those of that exact frame, so nothing is lost if a
// frame was skipped. The position is kept between calls, and an event already played does not play
// again.
void InputScript::Feed(Input& input, std::int64_t frameCount, const TargetLocator& locate) {
    while (_next < _events.size() && _events[_next].Frame <= frameCount) {
        const ScriptedPointerEvent& e = _events[_next];
        if (e.IsKey()) {
            // The cursor moves on before the call, so a listener that throws or feeds the script
            // again does not get this event twice. The same holds for the focus and pointer
            // branches.
            ++_next;
            input.InjectKey(e.Key->Key, e.Key->Down);
            continue;
        }
        if (e.FocusLost) {
            ++_next;
            // The callback is optional; without one the event is passed over and the input is left
            // alone.
            if (_onFocusLost) {
                _onFocusLost();
            }
            continue;
        }
        if (!e.IsTap()) {
            ++_next;
            // The size is read anew for each event, so a window resized during the replay still
            // gets its points in the right place. A point at (270, 480) on 540x960 is injected at
            // (540, 960) on 1080x1920.
            const ScreenSize now{input.ScreenWidth(), input.ScreenHeight()};
            input.InjectPointer(e.Event.Action, _screen
                                                    ? MapToScreen(e.Event.Position, *_screen, now)
                                                    : e.Event.Position);
            continue;
        }
        // The message uses _next as the event's index, which is right only while the cursor still
        // stands on the tap. After such a failure the cursor stays there, and another Feed would
        // try the same tap again.
        const auto fail = [&](const std::string& text) {
            throw std::runtime_error(_source + ": event " + std::to_string(_next) + ": " + text);
        };
        if (!locate) {
            fail("a \"tap\" on '" + e.Target +
                 "' needs the UI to find it, and this run feeds the script without one");
        }
        // Looked up when the tap is played, so it hits the element where it is in this frame.
        // Elements have to be in place before Feed is called.
        const std::optional<Vector2> centre = locate(e.Target);
        if (!centre) {
            fail("no visible UI element named '" + e.Target + "' at frame " +
                 std::to_string(frameCount));
        }
        ++_next;
        // Press and release fall in the same frame, so the button reads as both down and up in it
        // and is no longer held afterwards. The point from locate is injected without conversion,
        // so it has to be in the input's present screen pixels.
        input.InjectPointer(EPointerAction::Down, *centre);
        input.InjectPointer(EPointerAction::Up, *centre);
    }
}

// Passes an empty locator, so keys, focus losses and pointer events play as usual, but a tap that
// comes due throws.
void InputScript::Feed(Input& input, std::int64_t frameCount) {
    Feed(input, frameCount, TargetLocator{});
}

}  // namespace engine
