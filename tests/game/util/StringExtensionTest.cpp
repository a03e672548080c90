/*
 * Checks the string helpers for empty text, enum names, the YES flag and path joining. ToEnum
 * looks a name up in the EnumNames table specialised here for EMood, or in a table the caller
 * passes. Texts of fewer than two characters skip the lookup and give the zero value, while longer
 * unknown texts throw std::invalid_argument.
 */
#include "game/util/StringExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// No member has the value 0, so the zero value cannot be mistaken for a parsed member.
enum class EMood { Happy = 1, Sad = 2, Bored = 3 };

}  // namespace

template <>
struct EnumNames<EMood> {
    static constexpr std::array<EnumEntry<EMood>, 3> Entries{
        {{"Happy", EMood::Happy}, {"Sad", EMood::Sad}, {"Bored", EMood::Bored}}};
};

namespace {

// The cast is well defined although no member has this value, because a scoped enum has a fixed
// underlying type, int by default.
constexpr EMood Zero = static_cast<EMood>(0);

TEST(StringExtensionTest, IsNullOrEmptyForEveryFormOfString) {
    const std::string empty;
    const std::string text = "x";
    // The null pointers are typed variables so that the std::string pointer form and the character
    // pointer form are each tested with null.
    const std::string* missing = nullptr;
    const char* missingChars = nullptr;
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(missing));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(missingChars));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(&empty));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(empty));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(text));
    // A blank counts as content: the text is not trimmed before the test.
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

TEST(StringExtensionTest, ToEnumReadsExactNamesAndShortTextsAsZero) {
    struct Case {
        const char* Text;
        EMood Expected;
    };
    // "S" and "X" would not parse: one character is never looked up.
    const Case cases[] = {{"Happy", EMood::Happy},
                          {"Bored", EMood::Bored},
                          {"Sad", EMood::Sad},
                          {"", Zero},
                          {"S", Zero},
                          {"X", Zero}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StringExtension::ToEnum<EMood>(c.Text), c.Expected);
    }
    const std::string sad = "Sad";
    const std::string* missing = nullptr;
    EXPECT_EQ(StringExtension::ToEnum<EMood>(&sad), EMood::Sad);
    EXPECT_EQ(StringExtension::ToEnum<EMood>(missing), Zero);
}

TEST(StringExtensionTest, ToEnumRejectsUnknownNamesNamingTheTextAndTheEnum) {
    // Lookup is exact, so a different case or a trailing blank makes a name unknown.
    for (const char* text : {"happy", "HAPPY", "Happy ", "Angry"}) {
        SCOPED_TRACE(text);
        try {
            StringExtension::ToEnum<EMood>(text);
            FAIL() << "an unknown name must throw";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"" + std::string(text) + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("EMood"), std::string::npos) << message;
            // The valid names appear in the order of the Entries table, so reordering that table
            // changes the message.
            EXPECT_NE(message.find("Happy, Sad, Bored"), std::string::npos) << message;
        }
    }
}

TEST(StringExtensionTest, ToEnumTakesAnExplicitNameTable) {
    // A local enum cannot have an EnumNames specialisation, which must stand at namespace scope,
    // so its names are passed as a table.
    enum class ESide { Left, Right };
    constexpr std::array<EnumEntry<ESide>, 2> sides{
        {{"Left", ESide::Left}, {"Right", ESide::Right}}};
    EXPECT_EQ(StringExtension::ToEnum<ESide>("Right", sides), ESide::Right);
    // One character is not looked up even with an explicit table. The result is the zero value,
    // which for this enum is the real member Left and not a match for "R".
    EXPECT_EQ(StringExtension::ToEnum<ESide>("R", sides), ESide::Left);
    EXPECT_THROW(StringExtension::ToEnum<ESide>("Up", sides), std::invalid_argument);
}

TEST(StringExtensionTest, ExelToBoolIsTrueOnlyForUpperCaseYes) {
    EXPECT_TRUE(StringExtension::ExelToBool("YES"));
    for (const char* text : {"yes", "Yes", "YES ", " YES", "Y", "", "NO", "TRUE"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(StringExtension::ExelToBool(text));
    }
}

TEST(StringExtensionTest, AddPathJoinsLikeThePlatform) {
    struct Case {
        const char* Base;
        const char* Path;
        const char* Expected;
    };
    // A separator is added only where the base lacks one, and an empty base adds none. An empty
    // path leaves a trailing slash, and an absolute path replaces the base, as with
    // std::filesystem::path on POSIX systems.
    const Case cases[] = {{"assets", "levels/1.json", "assets/levels/1.json"},
                          {"assets/", "sound", "assets/sound"},
                          {"", "sound", "sound"},
                          {"assets", "", "assets/"},
                          {"assets", "/tmp/x", "/tmp/x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Base) + " + " + c.Path);
        EXPECT_EQ(StringExtension::AddPath(c.Base, c.Path), c.Expected);
    }
}

}  // namespace
}  // namespace game
