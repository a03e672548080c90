/*
 * Checks the JSON text that records turn into, and the records that text turns back into. Each
 * record type lists its members in a static Describe function, and the serializer follows that
 * list for names and order both when writing and when reading. Most tests start from the shared
 * snapshot settings, which leave out nulls and defaults and write vectors and quaternions as text
 * joined by bars, and then change one setting on a copy. Expected output is compared as exact
 * text, so member order and number formatting are part of what is checked.
 */
#include "engine/storage/JsonSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/JsonVectorConverters.h"
#include "tests/engine/storage/SaveStateRecords.h"

namespace engine {
namespace {

using testing::SavedEntry;
using testing::SaveStateRecord;
using testing::SnapshotSettings;
using testing::TimerRecord;
using testing::UidRecord;

// Written as its number, so Dark becomes 2, and None counts as a default that can be left out.
enum class EShade { None = 0, Light = 1, Dark = 2 };

// One member of every kind the omission rules treat differently.
struct Knobs {
    int Count = 0;
    float Scale = 0.0f;
    bool Flag = false;
    std::string Name;
    EShade Shade = EShade::None;
    // An empty optional is a null, not a default, so OmitNulls decides whether it is written. Once
    // it holds a value, even 0, it is written.
    std::optional<int> Maybe;
    // The unique_ptr makes this record move-only, so tests fill it in place and pass it by
    // reference.
    std::unique_ptr<TimerRecord> Timer;
    std::optional<Vector3> Spot;
    Vector3 Offset;
    // All zeros is the value treated as default here. The identity rotation differs from it and is
    // therefore written, as "0|0|0|1".
    Quaternion Turn{0.0f, 0.0f, 0.0f, 0.0f};
    UidRecord Uid;
    std::vector<int> List;

    static void Describe(JsonRecord<Knobs>& r) {
        r.Member("Count", &Knobs::Count)
            .Member("Scale", &Knobs::Scale)
            .Member("Flag", &Knobs::Flag);
        r.Member("Name", &Knobs::Name)
            .Member("Shade", &Knobs::Shade)
            .Member("Maybe", &Knobs::Maybe);
        r.Member("Timer", &Knobs::Timer).Member("Spot", &Knobs::Spot);
        r.Member("Offset", &Knobs::Offset).Member("Turn", &Knobs::Turn);
        r.Member("Uid", &Knobs::Uid).Member("List", &Knobs::List);
    }
};

SavedEntry ExampleEntry() {
    SavedEntry entry;
    // The leading 0 is left out as a default, so only Minutes 1 and Seconds 5 reach the text.
    entry.Timer = TimerRecord{0, 1, 5};
    // This component is written as 0.7071068 after rounding to seven digits, which does not read
    // back as the same float.
    entry.Rotation = Quaternion(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    entry.Uid = UidRecord(12);
    entry.Position = Vector3(1.5f, 0.0f, -2.0f);
    return entry;
}

TEST(JsonSerializer, WritesTheSnapshotExampleExactly) {
    const JsonSerializer serializer(SnapshotSettings());
    SaveStateRecord state;
    EXPECT_EQ(serializer.Serialize(state), R"({"SaveState":[]})");

    state.SaveState.push_back(ExampleEntry());
    EXPECT_EQ(
        serializer.Serialize(state),
        R"({"SaveState":[{"Timer":{"Minutes":1,"Seconds":5},)"
        R"("Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"}]})");

    // Present members come in the described order, whatever the values.
    SavedEntry full = ExampleEntry();
    full.Prefab = "Ragdoll";
    full.IsCamera = true;
    // A nested record is written even when all its members are defaults, so a zero value leaves an
    // empty object instead of dropping the member.
    full.Uid = UidRecord(0);
    EXPECT_EQ(serializer.Serialize(full),
              R"({"Prefab":"Ragdoll","IsCamera":true,"Timer":{"Minutes":1,"Seconds":5},)"
              R"("Rotation":"0|0.7071068|0|0.7071068","Uid":{},"Position":"1.5|0|-2"})");
}

TEST(JsonSerializer, OmissionFollowsTheSettings) {
    // OmitNulls stays on in this copy, so the empty optional and the null pointers are still left
    // out while zeros, false and empty strings appear.
    JsonSerializerSettings nullsOnly = SnapshotSettings();
    nullsOnly.OmitDefaults = false;
    JsonSerializerSettings everything = SnapshotSettings();
    everything.OmitNulls = false;
    everything.OmitDefaults = false;

    const Knobs defaults;
    // Only Uid and List remain: nested records and lists are written even when nothing is in them.
    EXPECT_EQ(JsonSerializer(SnapshotSettings()).Serialize(defaults), R"({"Uid":{},"List":[]})");
    EXPECT_EQ(JsonSerializer(nullsOnly).Serialize(defaults),
              R"({"Count":0,"Scale":0.0,"Flag":false,"Name":"","Shade":0,"Offset":"0|0|0",)"
              R"("Turn":"0|0|0|0","Uid":{"_value":0},"List":[]})");
    EXPECT_EQ(JsonSerializer(everything).Serialize(defaults),
              R"({"Count":0,"Scale":0.0,"Flag":false,"Name":"","Shade":0,"Maybe":null,)"
              R"("Timer":null,"Spot":null,"Offset":"0|0|0","Turn":"0|0|0|0","Uid":{"_value":0},)"
              R"("List":[]})");
}

TEST(JsonSerializer, NonDefaultValuesAreWrittenAndAnOptionalZeroIsNotADefault) {
    Knobs knobs;
    knobs.Count = -3;
    knobs.Scale = 0.1f;
    knobs.Flag = true;
    knobs.Name = "A \"quoted\" name";
    knobs.Shade = EShade::Dark;
    // Zero inside an optional means a value was set, so leaving it out would lose the difference
    // from an empty one.
    knobs.Maybe = 0;
    // A pointer to an all-default record gives {}, while a null pointer gives no member at all.
    knobs.Timer = std::make_unique<TimerRecord>();
    knobs.Spot = Vector3::Zero();
    knobs.Offset = Vector3(0.0f, 1e-5f, 0.0f);
    knobs.Turn = Quaternion::Identity();
    knobs.List = {0, 1};
    EXPECT_EQ(JsonSerializer(SnapshotSettings()).Serialize(knobs),
              R"({"Count":-3,"Scale":0.1,"Flag":true,"Name":"A \"quoted\" name","Shade":2,)"
              R"("Maybe":0,"Timer":{},"Spot":"0|0|0","Offset":"0|1E-05|0","Turn":"0|0|0|1",)"
              R"("Uid":{},"List":[0,1]})");
}

TEST(JsonSerializer, ConvertersAreConsultedInOrder) {
    // Writes a position as its x alone, to show which converter ran.
    class XOnly final : public JsonConverter<Vector3> {
    public:
        // A bare number instead of the usual text makes it plain in the output which converter
        // handled the position.
        nlohmann::ordered_json WriteValue(const Vector3& v) const override { return v.x; }
        Vector3 ReadValue(const nlohmann::ordered_json& json) const override {
            return {json.get<float>(), 0.0f, 0.0f};
        }
    };
    SavedEntry entry = ExampleEntry();
    entry.Timer.reset();

    JsonSerializerSettings first = SnapshotSettings();
    // Placed ahead of the built-in converters, this one is asked first and wins, so Position
    // becomes 1.5.
    first.Converters.insert(first.Converters.begin(), std::make_shared<XOnly>());
    EXPECT_EQ(JsonSerializer(first).Serialize(entry),
              R"({"Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":1.5})");

    JsonSerializerSettings last = SnapshotSettings();
    // Placed at the end it is never reached for a Vector3, because an earlier converter already
    // takes that type.
    last.Converters.push_back(std::make_shared<XOnly>());
    EXPECT_EQ(
        JsonSerializer(last).Serialize(entry),
        R"({"Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"})");

    // Without converters the engine types are plain objects.
    JsonSerializerSettings none = SnapshotSettings();
    none.Converters.clear();
    // Zero components are written here even though defaults are omitted. The numbers are also
    // plain JSON floats with enough digits to read back exactly, hence 0.70710677 where the
    // converter gives 0.7071068.
    EXPECT_EQ(JsonSerializer(none).Serialize(entry),
              R"({"Rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
              R"("Uid":{"_value":12},"Position":{"x":1.5,"y":0.0,"z":-2.0}})");
}

TEST(JsonSerializer, ReadsMembersInAnyOrderIgnoringUnknownOnes) {
    const JsonSerializer serializer(SnapshotSettings());
    SaveStateRecord original;
    original.SaveState = {ExampleEntry(), SavedEntry{}};
    original.SaveState[1].Prefab = "Camera";
    original.SaveState[1].IsCamera = true;
    const auto back = serializer.Deserialize<SaveStateRecord>(serializer.Serialize(original));
    ASSERT_EQ(back.SaveState.size(), 2u);
    // The second entry can be compared as a whole because none of its values are changed by
    // rounding. The first is checked field by field on account of its rotation.
    EXPECT_EQ(back.SaveState[1], original.SaveState[1]);
    EXPECT_EQ(back.SaveState[0].Timer, original.SaveState[0].Timer);
    EXPECT_EQ(back.SaveState[0].Uid, UidRecord(12));
    EXPECT_EQ(back.SaveState[0].Position, Vector3(1.5f, 0.0f, -2.0f));
    // 0.70710678 is stored as about 0.70710677, but its text 0.7071068 reads back as the next
    // float up, about 0.70710683. EXPECT_FLOAT_EQ allows four such steps; an exact comparison
    // would fail.
    EXPECT_FLOAT_EQ(back.SaveState[0].Rotation.y, 0.70710678f);

    // Unknown members are tried at each level: beside SaveState, inside an entry and inside Uid.
    const auto shuffled = serializer.Deserialize<SaveStateRecord>(
        R"({"Extra":{"a":[1,2]},"SaveState":[{"Position":"1|2|3|9","Unknown":true,)"
        R"("Uid":{"_value":4,"_other":1},"Rotation":"0|0|0|1"}]})");
    ASSERT_EQ(shuffled.SaveState.size(), 1u);
    EXPECT_EQ(shuffled.SaveState[0].Position, Vector3(1.0f, 2.0f, 3.0f));  // extra pieces ignored
    EXPECT_EQ(shuffled.SaveState[0].Uid, UidRecord(4));
    EXPECT_FALSE(shuffled.SaveState[0].Timer.has_value());
}

TEST(JsonSerializer, MissingMembersKeepTheRecordsOwnValues) {
    // The initial values differ from zero so that a reader which cleared absent members would be
    // noticed.
    struct Tuned {
        int Lives = 3;
        float Speed = 2.5f;
        std::optional<Vector3> Spot = Vector3(1.0f, 1.0f, 1.0f);
        static void Describe(JsonRecord<Tuned>& r) {
            r.Member("Lives", &Tuned::Lives)
                .Member("Speed", &Tuned::Speed)
                .Member("Spot", &Tuned::Spot);
        }
    };
    const JsonSerializer serializer(SnapshotSettings());
    // The JSON number is a whole 4, which a float member accepts.
    const auto kept = serializer.Deserialize<Tuned>(R"({"Speed":4})");
    EXPECT_EQ(kept.Lives, 3);
    EXPECT_EQ(kept.Speed, 4.0f);
    EXPECT_EQ(kept.Spot, Vector3(1.0f, 1.0f, 1.0f));
    // An explicit null empties a nullable member.
    EXPECT_FALSE(serializer.Deserialize<Tuned>(R"({"Spot":null})").Spot.has_value());
}

TEST(JsonSerializer, AWrongTypeIsAnErrorThatNamesItsPlace) {
    struct Case {
        const char* Text;
        const char* Place;
        const char* Problem;
    };
    // Each text holds one mistake, and Place is the path from the root $ with member names and
    // array indexes. 3000000000 is past the 32-bit signed maximum of 2147483647 and is refused,
    // not wrapped. A null is an error for a plain string, unlike for a nullable member.
    const std::vector<Case> cases = {
        {R"({"SaveState":[{"Timer":{"Minutes":"x"}}]})", "$.SaveState[0].Timer.Minutes",
         "expected a whole number"},
        {R"({"SaveState":[{},{"IsCamera":1}]})", "$.SaveState[1].IsCamera", "true or false"},
        {R"({"SaveState":{}})", "$.SaveState", "expected an array"},
        {R"({"SaveState":[{"Position":"1|2"}]})", "$.SaveState[0].Position", "3 numbers"},
        {R"({"SaveState":[{"Rotation":"0|a|0|1"}]})", "$.SaveState[0].Rotation", "'a'"},
        {R"({"SaveState":[{"Position":[1,2,3]}]})", "$.SaveState[0].Position", "a string"},
        {R"({"SaveState":[{"Uid":{"_value":3000000000}}]})", "$.SaveState[0].Uid._value",
         "whole number from"},
        {R"({"SaveState":[{"Prefab":null}]})", "$.SaveState[0].Prefab", "a string"},
        {R"([1])", "$", "expected an object"},
        {R"({"SaveState":[)", "", "Not valid JSON"},
    };
    const JsonSerializer serializer(SnapshotSettings());
    for (const Case& c : cases) {
        try {
            serializer.Deserialize<SaveStateRecord>(c.Text);
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const JsonError& e) {
            const std::string message = e.what();
            // The colon after the path stops a longer path from matching, so "$.SaveState" cannot
            // be satisfied by "$.SaveState[0]". Text that does not parse has no path: its Place is
            // empty, and searching for an empty string succeeds in any message.
            EXPECT_NE(message.find(std::string(c.Place) + (c.Place[0] ? ":" : "")),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.Problem), std::string::npos) << message;
        }
    }
}

// A chain linked by shared pointers, so one node can be reached twice and a loop can be built.
struct Node {
    int Id = 0;
    std::shared_ptr<Node> Next;
    static void Describe(JsonRecord<Node>& r) {
        r.Member("Id", &Node::Id).Member("Next", &Node::Next);
    }
};

TEST(JsonSerializer, ReferenceLoopsAreSkippedOrRefused) {
    auto first = std::make_shared<Node>();
    first->Id = 1;
    first->Next = std::make_shared<Node>();
    first->Next->Id = 2;
    // Closes the loop. Each node now keeps the other alive, so dropping the local pointer alone
    // would not free them.
    first->Next->Next = first;

    // The root is passed as a plain reference, yet the second node's link back to it is
    // recognised. That link is left out and the output ends after Id 2.
    EXPECT_EQ(JsonSerializer(SnapshotSettings()).Serialize(*first), R"({"Id":1,"Next":{"Id":2}})");
    JsonSerializerSettings strict = SnapshotSettings();
    // With skipping off, the same loop must end in an error; following it would never finish.
    strict.SkipReferenceLoops = false;
    EXPECT_THROW(JsonSerializer(strict).Serialize(*first), JsonError);

    first->Next->Next.reset();  // let the nodes go
}

TEST(JsonSerializer, ADuplicateMemberNameIsAProgrammingError) {
    struct Twice {
        int A = 0;
        int B = 0;
        static void Describe(JsonRecord<Twice>& r) {
            // Two different fields claim the name "A". The clash lies in the type's description,
            // not in any data, so it is a std::logic_error and appears as soon as such a record is
            // serialized.
            r.Member("A", &Twice::A).Member("A", &Twice::B);
        }
    };
    EXPECT_THROW(JsonSerializer().Serialize(Twice{}), std::logic_error);
}

}  // namespace
}  // namespace engine
