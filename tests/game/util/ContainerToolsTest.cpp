/*
 * Pins down the contract of the generic container helpers: what they return, in which order they
 * visit elements, and how they treat empty or missing collections. Many cases run the same helper
 * on a vector, array, span, map or pointer to show that the forms agree. Lookups that find nothing
 * are expected to hand back a value given by the caller, whereas bad ranges and absent keys in a
 * rename must throw. Callbacks that record their arguments show how far a helper walked. The
 * random generator is state shared between calls, so the test that draws from it seeds it first.
 */
#include "game/util/ContainerTools.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {
namespace {

// No test list contains this value, so getting it back means that the fallback path was taken.
constexpr int Fallback = -99;

// An element told apart by its id while compared by its key.
struct Keyed {
    int Id = 0;
    float Key = 0.0f;
};

TEST(ContainerToolsTest, AtGivesTheFallbackOutsideTheRangeAndForAMissingCollection) {
    const std::vector<int> list{10, 20, 30};
    const std::array<int, 3> array{10, 20, 30};
    struct Case {
        int Index;
        int Expected;
    };
    // The valid indexes are 0 to 2, so -1 and 3 are the nearest misses on either side.
    const Case cases[] = {{-1, Fallback}, {0, 10}, {2, 30}, {3, Fallback}, {1000, Fallback}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.Index));
        EXPECT_EQ(ContainerTools::At(list, c.Index, Fallback), c.Expected);
        EXPECT_EQ(ContainerTools::At(array, c.Index, Fallback), c.Expected);
        EXPECT_EQ(ContainerTools::At(std::span<const int>(list), c.Index, Fallback), c.Expected);
        EXPECT_EQ(ContainerTools::At(&list, c.Index, Fallback), c.Expected);
    }
    // A typed null pointer stands for a missing collection; a bare nullptr would not tell the
    // template what the element type is.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ContainerTools::At(missing, 0, Fallback), Fallback);
    EXPECT_EQ(ContainerTools::At(std::vector<int>{}, 0, Fallback), Fallback);
}

TEST(ContainerToolsTest, AtOnADictionaryGivesTheFallbackForAnAbsentKeyOrAMissingMap) {
    // Both map kinds go through the same calls, so the lookup may not depend on key order.
    const std::map<std::string, int> ordered{{"a", 1}, {"b", 2}};
    const std::unordered_map<std::string, int> hashed{{"a", 1}, {"b", 2}};
    EXPECT_EQ(ContainerTools::At(ordered, "b", Fallback), 2);
    EXPECT_EQ(ContainerTools::At(hashed, "b", Fallback), 2);
    EXPECT_EQ(ContainerTools::At(ordered, "c", Fallback), Fallback);
    EXPECT_EQ(ContainerTools::At(hashed, "c", Fallback), Fallback);
    EXPECT_EQ(ContainerTools::At(&ordered, "a", Fallback), 1);
    const std::map<std::string, int>* missing = nullptr;
    EXPECT_EQ(ContainerTools::At(missing, "a", Fallback), Fallback);
}

TEST(ContainerToolsTest, AtRandomDrawsEveryElementFromTheReplaceableGenerator) {
    const std::vector<int> list{1, 2, 3, 4};
    // Seeding through the accessor affects the later AtRandom calls, so it must hand out the
    // generator itself and not a copy.
    ContainerTools::RandomGenerator().seed(7);
    std::vector<int> firstRun;
    std::set<int> seen;
    // With even odds, 200 draws miss a given one of four elements with a chance of 0.75 to the
    // power 200, about 1 in 10^25.
    for (int i = 0; i < 200; ++i) {
        firstRun.push_back(ContainerTools::AtRandom(list, Fallback));
        seen.insert(firstRun.back());
    }
    // Equality with the full set also shows that the fallback was never drawn from a filled list.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));

    // The same seed gives the same draws: the generator is the only source of chance.
    ContainerTools::RandomGenerator().seed(7);
    for (int i = 0; i < 200; ++i) {
        // Passing the list by pointer must use up the generator in the same way as passing it by
        // reference. The assertion stops at the first difference, since later draws would only
        // repeat the failure.
        ASSERT_EQ(ContainerTools::AtRandom(&list, Fallback), firstRun[static_cast<std::size_t>(i)]);
    }

    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ContainerTools::AtRandom(std::vector<int>{}, Fallback), Fallback);
    EXPECT_EQ(ContainerTools::AtRandom(missing, Fallback), Fallback);
}

TEST(ContainerToolsTest, FilterMapAndToListKeepTheOrder) {
    const std::vector<int> list{5, 2, 8, 1};
    EXPECT_EQ(ContainerTools::Filter(list, [](int v) { return v > 1; }),
              (std::vector<int>{5, 2, 8}));
    EXPECT_EQ(ContainerTools::Map(list, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"5", "2", "8", "1"}));
    // A callback with two parameters also receives the zero-based index: the 2 at index 1 becomes
    // 2 * 10 + 1 = 21.
    EXPECT_EQ(ContainerTools::Map(list, [](int v, int index) { return v * 10 + index; }),
              (std::vector<int>{50, 21, 82, 13}));
    // The entries are written out of order, but std::map iterates by key, so the values come out
    // as a, b, c.
    const std::map<int, std::string> dictionary{{3, "c"}, {1, "a"}, {2, "b"}};
    EXPECT_EQ(ContainerTools::ToList(dictionary), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ContainerToolsTest, FoldIsALeftFoldAndTheSeedlessFormStartsFromTheFirstElement) {
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(ContainerTools::Fold(numbers, [](int a, int b) { return a + b; }), 6);
    EXPECT_EQ(ContainerTools::Fold(
                  numbers, [](int a, int b) { return a + b; }, 10),
              16);

    const std::vector<std::string> letters{"a", "b", "c"};
    // Joining strings depends on the order of the operands, so a right fold or swapped arguments
    // would show, which a sum of numbers would hide.
    const auto concat = [](std::string acc, const std::string& s) { return acc + s; };
    EXPECT_EQ(ContainerTools::Fold(letters, concat, std::string(">")), ">abc");
    EXPECT_EQ(ContainerTools::Fold(letters, concat), "abc");

    // Without a seed, one element is returned as it is and an empty list gives a value-initialised
    // result, here 0. Neither case may call the function, hence the count of zero.
    int calls = 0;
    const auto counted = [&](int a, int b) {
        ++calls;
        return a + b;
    };
    EXPECT_EQ(ContainerTools::Fold(std::vector<int>{4}, counted), 4);
    EXPECT_EQ(ContainerTools::Fold(std::vector<int>{}, counted), 0);
    EXPECT_EQ(calls, 0);
}

TEST(ContainerToolsTest, SumAddsTheIntegerOfEveryElementToTheStart) {
    const std::vector<std::string> words{"ab", "cde", ""};
    const auto length = [](const std::string& s) { return static_cast<int>(s.size()); };
    // 100 + 2 + 3 + 0 = 105; the empty word adds nothing.
    EXPECT_EQ(ContainerTools::Sum(words, length, 100), 105);
    EXPECT_EQ(ContainerTools::Sum(std::vector<std::string>{}, length, 7), 7);
}

TEST(ContainerToolsTest, MinAndMaxValueLetTheLastOfEqualKeysWin) {
    const auto key = [](const Keyed& k) { return k.Key; };
    // The Id -1 belongs to no list element, so it marks the answer for "nothing to compare".
    const Keyed none{-1, 0.0f};
    // Ids 2 and 3 share the largest key 5, and the later one wins. The smallest key is unique, so
    // Id 1 is found however ties are settled.
    const std::vector<Keyed> rising{{1, 2.0f}, {2, 5.0f}, {3, 5.0f}};
    EXPECT_EQ(ContainerTools::MaxValue(rising, key, none).Id, 3);
    EXPECT_EQ(ContainerTools::MinValue(rising, key, none).Id, 1);

    // The mirror image: here the tie is at the smallest key, and Id 3 wins it.
    const std::vector<Keyed> falling{{1, 5.0f}, {2, 2.0f}, {3, 2.0f}};
    EXPECT_EQ(ContainerTools::MinValue(falling, key, none).Id, 3);
    EXPECT_EQ(ContainerTools::MaxValue(&falling, key, none).Id, 1);

    // Infinite keys still count as keys, not as "nothing found".
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Keyed> infinite{{1, -inf}, {2, inf}};
    EXPECT_EQ(ContainerTools::MinValue(infinite, key, none).Id, 1);
    EXPECT_EQ(ContainerTools::MaxValue(infinite, key, none).Id, 2);

    const std::vector<Keyed>* missing = nullptr;
    EXPECT_EQ(ContainerTools::MinValue(std::vector<Keyed>{}, key, none).Id, -1);
    EXPECT_EQ(ContainerTools::MaxValue(missing, key, none).Id, -1);
}

TEST(ContainerToolsTest, CountAnyAndAllStopAtTheFirstDecisiveElement) {
    const std::vector<int> list{1, 2, 3, 4};
    const std::vector<int> empty;
    const auto even = [](int v) { return v % 2 == 0; };
    EXPECT_EQ(ContainerTools::Count(list, even), 2);
    EXPECT_EQ(ContainerTools::Count(empty, even), 0);
    // With no elements, Any has no witness and All has no counterexample, hence false and true.
    EXPECT_FALSE(ContainerTools::Any(empty, even));
    EXPECT_TRUE(ContainerTools::All(empty, even));

    // Records each element the predicate is shown, which reveals where the search stopped and not
    // just its result.
    std::vector<int> visited;
    const auto visitEven = [&](int v) {
        visited.push_back(v);
        return v % 2 == 0;
    };
    // 1 is odd and decides nothing for Any; 2 is even and ends the search, so 3 and 4 are not
    // visited.
    EXPECT_TRUE(ContainerTools::Any(list, visitEven));
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    // The log keeps growing across calls, so it is emptied before the next walk is recorded.
    visited.clear();
    // The odd 1 already refutes All, so a single visit is enough.
    EXPECT_FALSE(ContainerTools::All(list, visitEven));
    EXPECT_EQ(visited, (std::vector<int>{1}));
}

TEST(ContainerToolsTest, SearchesGiveTheFirstMatchOrTheFallback) {
    // The 8 appears at indexes 1 and 3, which separates the first match from a later one.
    const std::vector<int> list{7, 8, 9, 8};
    const auto isEight = [](int v) { return v == 8; };
    const auto isTen = [](int v) { return v == 10; };
    EXPECT_EQ(ContainerTools::IndexOf(list, isEight, Fallback), 1);
    EXPECT_EQ(ContainerTools::IndexOf(list, isTen, Fallback), Fallback);
    // Both 8 and 9 exceed 7; the result is the one met first, not the largest.
    EXPECT_EQ(ContainerTools::Find(
                  list, [](int v) { return v > 7; }, Fallback),
              8);
    EXPECT_EQ(ContainerTools::Find(list, isTen, Fallback), Fallback);
    EXPECT_TRUE(ContainerTools::Contains(list, 9));
    EXPECT_FALSE(ContainerTools::Contains(list, 10));
    EXPECT_EQ(ContainerTools::Last(list, Fallback), 8);
    EXPECT_EQ(ContainerTools::Last(std::vector<int>{}, Fallback), Fallback);

    const std::map<std::string, int> stock{{"apple", 3}, {"pear", 0}, {"plum", 5}};
    // The predicate sees the whole entry, key and value, but only values are collected, in key
    // order.
    EXPECT_EQ(ContainerTools::FindAll(stock, [](const auto& entry) { return entry.second > 0; }),
              (std::vector<int>{3, 5}));
    // "pear" and "plum" match by key. The 0 stored for "pear" is a real result and is not dropped
    // as if it were empty.
    EXPECT_EQ(
        ContainerTools::FindAll(stock, [](const auto& entry) { return entry.first[0] == 'p'; }),
        (std::vector<int>{0, 5}));
}

TEST(ContainerToolsTest, IsNullOrEmptyTreatsAMissingCollectionAsEmpty) {
    const std::vector<int> empty;
    const std::vector<int> one{1};
    const std::array<int, 0> noSlots{};
    const std::map<int, int> noEntries;
    const std::map<int, int> oneEntry{{1, 1}};
    const std::vector<int>* missingList = nullptr;
    const std::map<int, int>* missingMap = nullptr;
    EXPECT_TRUE(ContainerTools::IsNullOrEmpty(empty));
    EXPECT_TRUE(ContainerTools::IsNullOrEmpty(noSlots));
    EXPECT_TRUE(ContainerTools::IsNullOrEmpty(noEntries));
    EXPECT_TRUE(ContainerTools::IsNullOrEmpty(missingList));
    EXPECT_TRUE(ContainerTools::IsNullOrEmpty(missingMap));
    EXPECT_FALSE(ContainerTools::IsNullOrEmpty(one));
    EXPECT_FALSE(ContainerTools::IsNullOrEmpty(&one));
    EXPECT_FALSE(ContainerTools::IsNullOrEmpty(oneEntry));
}

TEST(ContainerToolsTest, RemovePopAndAddNotNullChangeTheListAsAsked) {
    // The 2 occurs twice to show that Remove takes out the first match only and closes the gap,
    // keeping the order of the rest.
    std::vector<int> list{1, 2, 3, 2};
    EXPECT_TRUE(ContainerTools::Remove(list, [](int v) { return v == 2; }));
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(ContainerTools::Remove(list, [](int v) { return v == 5; }));
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));

    // Pop takes from the end, so it yields the 2 that Remove left behind.
    EXPECT_EQ(ContainerTools::Pop(list, Fallback), 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
    std::vector<int> empty;
    EXPECT_EQ(ContainerTools::Pop(empty, Fallback), Fallback);
    EXPECT_TRUE(empty.empty());

    int a = 0;
    std::vector<int*> pointers;
    // The argument is returned in either case, but a null is not stored, so the list ends with one
    // pointer.
    EXPECT_EQ(ContainerTools::AddNotNull(pointers, &a), &a);
    EXPECT_EQ(ContainerTools::AddNotNull(pointers, nullptr), nullptr);
    EXPECT_EQ(pointers, (std::vector<int*>{&a}));
}

TEST(ContainerToolsTest, RenameKeyMovesTheValueAndReplacesWhatWasThere) {
    std::map<std::string, int> dic{{"from", 1}, {"to", 2}, {"other", 3}};
    // The target key is already taken: its 2 is overwritten by the moved 1, and the map shrinks
    // from three entries to two.
    ContainerTools::RenameKey(dic, "from", "to");
    EXPECT_EQ(dic, (std::map<std::string, int>{{"to", 1}, {"other", 3}}));
    ContainerTools::RenameKey(dic, "other", "new");
    EXPECT_EQ(dic, (std::map<std::string, int>{{"to", 1}, {"new", 3}}));
    // Renaming a key to itself must change nothing; erasing the old key after storing the new one
    // would lose the entry here.
    ContainerTools::RenameKey(dic, "new", "new");
    EXPECT_EQ(dic, (std::map<std::string, int>{{"to", 1}, {"new", 3}}));

    std::unordered_map<int, std::string> hashed{{1, "one"}};
    ContainerTools::RenameKey(hashed, 1, 2);
    EXPECT_EQ(hashed, (std::unordered_map<int, std::string>{{2, "one"}}));
    // The exception is caught by hand because its message is checked as well: it has to name the
    // missing key in quotes.
    try {
        ContainerTools::RenameKey(dic, "absent", "x");
        FAIL() << "renaming an absent key must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"absent\""), std::string::npos) << e.what();
    }
}

TEST(ContainerToolsTest, ForEachVisitsInOrderWithOrWithoutTheIndex) {
    std::vector<int> list{4, 5, 6};
    std::vector<std::pair<int, int>> calls;
    ContainerTools::ForEach(list, [&](int v, int index) { calls.emplace_back(v, index); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{4, 0}, {5, 1}, {6, 2}}));
    // Taking the element by reference lets the callback change the list in place.
    ContainerTools::ForEach(list, [](int& v) { v *= 2; });
    EXPECT_EQ(list, (std::vector<int>{8, 10, 12}));
}

TEST(ContainerToolsTest, FindInRangeWalksInclusivelyInEitherDirection) {
    const std::vector<int> list{0, 10, 20, 30, 40, 50};
    std::vector<int> visited;
    // Rejects every element, so the walk has to cover the whole range and the log shows its full
    // path.
    const auto record = [&](int v) {
        visited.push_back(v);
        return false;
    };
    // The start lies above the end, so the walk runs downwards, and both index 4 and index 1 are
    // visited.
    EXPECT_EQ(ContainerTools::FindInRange(list, 4, 1, record, Fallback), Fallback);
    EXPECT_EQ(visited, (std::vector<int>{40, 30, 20, 10}));
    visited.clear();
    EXPECT_EQ(ContainerTools::FindInRange(list, 1, 4, record, Fallback), Fallback);
    EXPECT_EQ(visited, (std::vector<int>{10, 20, 30, 40}));
    visited.clear();
    // Equal bounds still cover one element, since both ends are inclusive.
    EXPECT_EQ(ContainerTools::FindInRange(list, 2, 2, record, Fallback), Fallback);
    EXPECT_EQ(visited, (std::vector<int>{20}));

    const auto atMost30 = [](int v) { return v <= 30; };
    // Going down from index 5, 50 and 40 are refused and 30 is the first to pass. Going up from
    // index 0, the very first element passes, so the direction decides the result.
    EXPECT_EQ(ContainerTools::FindInRange(list, 5, 0, atMost30, Fallback), 30);
    EXPECT_EQ(ContainerTools::FindInRange(list, 0, 5, atMost30, Fallback), 0);
    // Only 50 and 40 lie in this range; the matching elements further on must not be reached.
    EXPECT_EQ(ContainerTools::FindInRange(list, 5, 4, atMost30, Fallback), Fallback);
}

TEST(ContainerToolsTest, FindInRangeRejectsIndexesOutsideTheList) {
    const std::vector<int> list{1, 2, 3};
    // Accepts the first element it is shown. For 0 to 3 a walk would therefore succeed at index 0,
    // so the expected exception means that both bounds are checked before the walk begins.
    const auto any = [](int) { return true; };
    const std::pair<int, int> ranges[] = {{-1, 2}, {0, 3}, {3, 0}, {2, -1}};
    for (const auto& [start, end] : ranges) {
        SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(end));
        EXPECT_THROW(ContainerTools::FindInRange(list, start, end, any, Fallback),
                     std::out_of_range);
    }
    // An empty list has no valid index, so even 0 to 0 is out of range and throws instead of
    // giving the fallback.
    EXPECT_THROW(ContainerTools::FindInRange(std::vector<int>{}, 0, 0, any, Fallback),
                 std::out_of_range);
}

}  // namespace
}  // namespace game
