/*
 * Checks name lookups over game objects, components, transforms and weak handles, plus list
 * helpers and Base64 conversion. The fixture builds a small live scene whose object names differ
 * in case or share a prefix, so each search has a wrong candidate to pass over. Every fixture test
 * gets its own runtime and objects, and may therefore destroy or switch them off freely. The list
 * and Base64 tests need no scene and run on plain values.
 */
#include "game/util/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Adds no behaviour; it exists so that the searches have a component type to attach and find.
class Tag : public engine::ComponentT<Tag> {};

class CollectionExtensionsTest : public testing::Test {
protected:
    // Must stay the first member: the initialisers below call into it, and members are initialised
    // in declaration order.
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Test");
    GameObject& rope = runtime.CreateGameObject("Rope");
    GameObject& lowerRope = runtime.CreateGameObject("rope");
    GameObject& band = runtime.CreateGameObject("RopeBand");
    // Order matters here. The null comes first, so a search has to step over it, and "Rope" stands
    // before "rope", so it wins whenever case is ignored.
    std::vector<GameObject*> objects{nullptr, &rope, &lowerRope, &band};
};

TEST_F(CollectionExtensionsTest, GetByNameMatchesExactlyAndGetWithNameIgnoresCase) {
    struct Case {
        const char* Name;
        GameObject* Exact;
        GameObject* IgnoringCase;
    };
    // For "rope" the exact search passes over "Rope" and gives lowerRope, while the search
    // ignoring case stops at rope, which comes earlier. "Rop" shows that a prefix is not a match.
    const Case cases[] = {{"Rope", &rope, &rope},    {"rope", &lowerRope, &rope},
                          {"ROPE", nullptr, &rope},  {"ropeband", nullptr, &band},
                          {"Rop", nullptr, nullptr}, {"", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CollectionExtensions::GetByName(objects, c.Name), c.Exact);
        EXPECT_EQ(CollectionExtensions::ContainsName(objects, c.Name), c.Exact != nullptr);
        EXPECT_EQ(CollectionExtensions::GetWithName(objects, c.Name), c.IgnoringCase);
        EXPECT_EQ(CollectionExtensions::Contains(objects, c.Name), c.IgnoringCase != nullptr);
    }
}

TEST_F(CollectionExtensionsTest, ComponentsAndWeakHandlesAreNamedAfterTheirObject) {
    Tag& bandTag = band.AddComponent<Tag>();
    Tag& ropeTag = rope.AddComponent<Tag>();
    Tag loose;  // on no object: no name, never a match
    // bandTag stands before ropeTag, so finding "rope" needs a comparison of whole names, while
    // the substring "Rope" is already met in "RopeBand".
    const std::array<Tag*, 3> tags{&loose, &bandTag, &ropeTag};
    EXPECT_EQ(CollectionExtensions::GetWithName(tags, "rope"), &ropeTag);
    EXPECT_EQ(CollectionExtensions::GetWithNameContaining(tags, "Rope"), &bandTag);

    const std::vector<Transform*> transforms{&rope.GetTransform(), &band.GetTransform()};
    EXPECT_EQ(CollectionExtensions::GetByName(transforms, "RopeBand"), &band.GetTransform());

    std::vector<Ref<GameObject>> handles{Ref<GameObject>(&lowerRope), Ref<GameObject>(&band)};
    EXPECT_EQ(CollectionExtensions::GetWithName(handles, "ROPE"), &lowerRope);
    runtime.DestroyImmediate(lowerRope);  // the handle now reads as null and is passed over
    // The other handle is still live, but its name "RopeBand" is not equal to "ROPE".
    EXPECT_EQ(CollectionExtensions::GetWithName(handles, "ROPE"), nullptr);
}

TEST_F(CollectionExtensionsTest, GetWithNameContainingIsAnExactSubstringTest) {
    // All three names contain "ope", so the first object in list order is the answer.
    EXPECT_EQ(CollectionExtensions::GetWithNameContaining(objects, "ope"), &rope);
    EXPECT_EQ(CollectionExtensions::GetWithNameContaining(objects, "Band"), &band);
    EXPECT_EQ(CollectionExtensions::GetWithNameContaining(objects, "band"), nullptr);
}

TEST_F(CollectionExtensionsTest, GetFirstInactiveOrNullLooksAtTheObjectsOwnSwitch) {
    EXPECT_EQ(CollectionExtensions::GetFirstInactiveOrNull(objects), nullptr);

    // Switched on itself under a switched-off parent: still counted as active.
    GameObject& holder = runtime.CreateGameObject("Holder");
    GameObject& child = runtime.CreateGameObject("Child", &holder.GetTransform());
    holder.SetActive(false);
    const std::vector<GameObject*> nested{&child};
    EXPECT_EQ(CollectionExtensions::GetFirstInactiveOrNull(nested), nullptr);

    lowerRope.SetActive(false);
    band.SetActive(false);
    // Two objects are off and the earlier one is returned. The null in front of them is skipped,
    // not reported as inactive.
    EXPECT_EQ(CollectionExtensions::GetFirstInactiveOrNull(objects), &lowerRope);
    Tag& bandTag = band.AddComponent<Tag>();
    Tag& ropeTag = rope.AddComponent<Tag>();
    // A component takes its state from its object: rope is still on, so its tag is passed over.
    EXPECT_EQ(CollectionExtensions::GetFirstInactiveOrNull(std::vector<Tag*>{&ropeTag, &bandTag}),
              &bandTag);
}

TEST_F(CollectionExtensionsTest, CaseInsensitiveMapLookupLowerCasesOnlyAsciiLetters) {
    // The hex escapes end at the "t" because it is not a hex digit; a letter from a to f there
    // would be read as part of the escape.
    const std::map<std::string, GameObject*> byName{{"rope", &rope}, {"\xC3\xA9tage", &band}};
    EXPECT_EQ(CollectionExtensions::GetWithCaseInsensitiveNameOrNull(byName, "ROPE"), &rope);
    EXPECT_EQ(CollectionExtensions::GetWithCaseInsensitiveNameOrNull(byName, "rope"), &rope);
    EXPECT_EQ(CollectionExtensions::GetWithCaseInsensitiveNameOrNull(byName, "Rop"), nullptr);
    // "é" is two UTF-8 bytes outside ASCII: kept as it is, while the ASCII letters fold.
    EXPECT_EQ(CollectionExtensions::GetWithCaseInsensitiveNameOrNull(byName, "\xC3\xA9TAGE"),
              &band);
    // These bytes are the capital "É", which is not folded to "é", so the key differs although the
    // ASCII letters agree.
    EXPECT_EQ(CollectionExtensions::GetWithCaseInsensitiveNameOrNull(byName, "\xC3\x89TAGE"),
              nullptr);
}

TEST(CollectionExtensionsListTest, AddIfNotPresentAndAddAndReturn) {
    std::vector<std::string> list{"a"};
    EXPECT_TRUE(CollectionExtensions::AddIfNotPresent(list, "b"));
    EXPECT_FALSE(CollectionExtensions::AddIfNotPresent(list, "a"));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));

    // A fixed-size const array cannot grow, so the extended sequence has to come back as a new
    // vector.
    const std::array<int, 2> array{1, 2};
    EXPECT_EQ(CollectionExtensions::AddAndReturn(array, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CollectionExtensions::AddAndReturn(std::vector<int>{}, 3), (std::vector<int>{3}));
}

TEST(CollectionExtensionsListTest, StringCollectionsAreSearchedIgnoringCase) {
    const std::vector<std::string> list{"Alpha", "beta"};
    const std::array<const char*, 3> array{nullptr, "Alpha", "beta"};
    struct Case {
        const char* Element;
        bool Expected;
    };
    // "alpha " fails on its trailing space: elements are compared whole and the argument is not
    // trimmed.
    const Case cases[] = {{"alpha", true}, {"BETA", true}, {"Beta", true},
                          {"alph", false}, {"", false},    {"alpha ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Element);
        EXPECT_EQ(CollectionExtensions::ContainsIgnoreCase(list, c.Element), c.Expected);
        EXPECT_EQ(CollectionExtensions::Contains(array, c.Element), c.Expected);
    }
}

TEST(CollectionExtensionsBase64Test, EncodesTheStandardVectorsAndDecodesThemBack) {
    struct Case {
        std::string Plain;
        std::string Encoded;
    };
    // One leftover byte gives two padding signs and two give one. In the last row the explicit
    // length 3 keeps the leading zero byte, which would otherwise end the string at once; its bits
    // split into 0, 15, 63 and 62, giving "AP/+".
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xC3\xA9", "w6k="},
                          {std::string("\x00\xFF\xFE", 3), "AP/+"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Encoded);
        EXPECT_EQ(CollectionExtensions::Base64Encode(c.Plain), c.Encoded);
        EXPECT_EQ(CollectionExtensions::Base64Decode(c.Encoded), c.Plain);
    }
}

TEST(CollectionExtensionsBase64Test, NonAsciiTextSurvivesARoundTrip) {
    const std::string text = "Привет, мир — naïve ✂ 剪";
    const std::string encoded = CollectionExtensions::Base64Encode(text);
    EXPECT_EQ(encoded.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(CollectionExtensions::Base64Decode(encoded), text);
    // Spaces and line breaks are skipped before, between and after the groups of four.
    EXPECT_EQ(CollectionExtensions::Base64Decode(" Zm9v\r\nYmFy\n"), "foobar");
}

TEST(CollectionExtensionsBase64Test, MalformedInputIsRejected) {
    // In order: two incomplete groups, a character outside the alphabet, a single digit holding
    // only six bits, padding without data, data after a padded group, and data after a padding
    // sign.
    const char* malformed[] = {"Zm9", "Zm9vY", "Zm9v!A==", "Z===", "====", "Zg==Zg==", "Zg=a"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CollectionExtensions::Base64Decode(text), std::invalid_argument);
    }
}

}  // namespace
}  // namespace game
