/*
 * Fixes the compact JSON form of saved game entries. Writing leaves out absent and default members
 * and turns vectors and rotations into one string with pieces separated by "|". Reading accepts
 * any member order and ignores unknown members, but throws a JsonError for a vector it cannot
 * parse. The tests compare whole texts, so the order of members counts as well.
 */
#include "game/storage/RecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/JsonError.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::SavedEntry;
using testing::SnapshotRecord;

std::string Text(const SavedEntry& entry) {
    // Wraps the entry in a record with a one-element list, which is why each expected text starts
    // with SaveState.
    return RecordSerializer::Shared().Serialize(SnapshotRecord{{entry}});
}

TEST(RecordSerializerTest, LeavesOutNullsAndDefaultsButNotZeroValuesThatArePresent) {
    SavedEntry bare;
    EXPECT_EQ(Text(bare), R"({"SaveState":[{}]})");

    SavedEntry camera;
    camera.IsCamera = true;
    camera.Prefab = "MainCamera";
    EXPECT_EQ(Text(camera), R"({"SaveState":[{"Prefab":"MainCamera","IsCamera":true}]})");

    // Members that are present stay even when their value is zero. Inside Timer and Uid the zero
    // members are left out again, which leaves empty objects.
    SavedEntry zeros;
    zeros.Uid = testing::UidRecord(0);
    zeros.Timer = testing::TimerRecord{};
    zeros.Position = engine::Vector3{};
    EXPECT_EQ(Text(zeros), R"({"SaveState":[{"Timer":{},"Uid":{},"Position":"0|0|0"}]})");
}

TEST(RecordSerializerTest, WritesVectorComponentsInTheSevenDigitForm) {
    struct Case {
        engine::Vector3 position;
        const char* text;
    };
    // Numbers are cut to seven significant digits: 12345678 needs eight and becomes 1.234568E+07,
    // while 1000000 fits and stays plain. Negative zero loses its sign.
    const Case cases[] = {
        {{1.5f, 0.0f, -2.0f}, "1.5|0|-2"},
        {{0.00001f, 12345678.0f, 0.1f}, "1E-05|1.234568E+07|0.1"},
        {{-0.0f, 1000000.0f, 0.333333343f}, "0|1000000|0.3333333"},
    };
    for (const Case& c : cases) {
        SavedEntry entry;
        entry.Position = c.position;
        EXPECT_EQ(Text(entry), std::string(R"({"SaveState":[{"Position":")") + c.text + "\"}]}");
    }
    SavedEntry turned;
    // 0.70710678 rounds to 0.7071068 at seven digits.
    turned.Rotation = engine::Quaternion{0.0f, 0.70710678f, 0.0f, 0.70710678f};
    EXPECT_EQ(Text(turned), R"({"SaveState":[{"Rotation":"0|0.7071068|0|0.7071068"}]})");
}

TEST(RecordSerializerTest, ReadsMembersInAnyOrderAndIgnoresExtras) {
    // The fourth piece of the position is ignored, and so are the unknown members Other and x.
    const auto record = RecordSerializer::Shared().Deserialize<SnapshotRecord>(
        R"({"Other":1,"SaveState":[{"Position":"1|2|3|4","Uid":{"_value":7},"x":null}]})");
    ASSERT_EQ(record.SaveState.size(), 1u);
    EXPECT_EQ(record.SaveState[0].Position, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(record.SaveState[0].Uid, testing::UidRecord(7));
    EXPECT_FALSE(record.SaveState[0].Timer.has_value());
}

TEST(RecordSerializerTest, RejectsVectorsWithTooFewOrUnreadablePieces) {
    // A position needs three pieces and a rotation four, so "0|0|1" is too short for a rotation
    // though it would do for a position.
    for (const char* text :
         {R"({"SaveState":[{"Position":"1|2"}]})", R"({"SaveState":[{"Position":"1|two|3"}]})",
          R"({"SaveState":[{"Rotation":"0|0|1"}]})"}) {
        EXPECT_THROW(RecordSerializer::Shared().Deserialize<SnapshotRecord>(text),
                     engine::JsonError)
            << text;
    }
}

TEST(RecordSerializerTest, TheSettingsAreSharedAndRegisterFiveConverters) {
    // Comparing addresses shows that there is one settings object, not two equal copies.
    EXPECT_EQ(&RecordSerializer::Settings(), &RecordSerializer::Shared().Settings());
    EXPECT_TRUE(RecordSerializer::Settings().OmitNulls);
    EXPECT_TRUE(RecordSerializer::Settings().OmitDefaults);
    EXPECT_TRUE(RecordSerializer::Settings().SkipReferenceLoops);
    // Registering another converter means changing this count too.
    EXPECT_EQ(RecordSerializer::Settings().Converters.size(), 5u);
}

}  // namespace
}  // namespace game
