/*
 * Checks weighted choice and range drawing with a scripted random source, so each outcome is exact
 * rather than statistical. The script fixes the draw and records the bounds it was asked for,
 * which lets the tests check both the element chosen and the interval requested.
 */
#include "game/services/WeightUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/Range.h"

namespace game {
namespace {

struct Item : IWeight {
    explicit Item(float weight) : _weight(weight) {}
    float Weight() const override { return _weight; }
    float _weight = 0.0f;
};

// Answers every float Range with the scripted draw and remembers what it was asked.
class ScriptedRandom : public IRandomProvider {
public:
    explicit ScriptedRandom(float draw) : _draw(draw) {}
    float Value() override { return _draw; }
    // The script holds one float, so whole-number draws just give their lower bound.
    int Range(int min, int) override { return min; }
    float Range(float min, float max) override {
        AskedMin = min;
        AskedMax = max;
        return _draw;
    }
    engine::Vector2 GetNormalizedVector2() override { return {1.0f, 0.0f}; }

    // Starts at -1 so that a range of 0 to 0 can be told apart from never having been asked.
    float AskedMin = -1.0f;
    float AskedMax = -1.0f;

private:
    float _draw = 0.0f;
};

// Weights 1, 0, 3 have running sums 1, 1, 4. A draw of 1.0 exceeds neither of the first two sums,
// so index 2 is chosen and the zero weight is passed over. A draw of 4.0 equals the total, no sum
// exceeds it, and the choice fails.
TEST(WeightUtilsTest, PicksTheFirstElementWhoseRunningSumExceedsTheDraw) {
    struct Case {
        std::vector<float> Weights;
        float Draw;
        std::optional<int> Expected;  // none: nothing can be chosen
    } cases[] = {
        {{1.0f, 0.0f, 3.0f}, 1.0f, 2},
        {{1.0f, 0.0f, 3.0f}, 0.5f, 0},
        {{1.0f, 0.0f, 3.0f}, 0.0f, 0},
        {{1.0f, 0.0f, 3.0f}, 3.99f, 2},
        {{0.0f, 2.0f}, 0.0f, 1},
        {{1.0f, 0.0f, 3.0f}, 4.0f, std::nullopt},
        {{0.0f, 0.0f}, 0.0f, std::nullopt},
        {{}, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Weights.size() << " weights, draw " << c.Draw);
        std::vector<Item> items(c.Weights.begin(), c.Weights.end());
        std::vector<IWeight*> weights;
        // Pointers are taken only once the items are complete, since a growing vector would move
        // them.
        for (Item& item : items) {
            weights.push_back(&item);
        }
        ScriptedRandom random(c.Draw);
        if (c.Expected) {
            // Comparing addresses proves that the caller's own element is returned, not an equal
            // one.
            EXPECT_EQ(&WeightUtils::GetByWeight(weights, random), weights[*c.Expected]);
        } else {
            try {
                WeightUtils::GetByWeight(weights, random);
                ADD_FAILURE() << "expected no choice";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "[ObjectService] Can't choose object");
            }
        }
        float total = 0.0f;
        for (const float w : c.Weights) {
            total += w;
        }
        // Holds for failing cases too: an empty list still asks for a draw from 0 to 0 before it
        // throws.
        EXPECT_EQ(random.AskedMin, 0.0f);
        EXPECT_EQ(random.AskedMax, total);
    }
}

TEST(RangeTest, DrawsBetweenItsBoundsFromTheProvider) {
    ScriptedRandom random(1.25f);
    const Range range(0.5f, 2.0f);
    EXPECT_EQ(range.Random(random), 1.25f);
    EXPECT_EQ(random.AskedMin, 0.5f);
    EXPECT_EQ(random.AskedMax, 2.0f);
}

}  // namespace
}  // namespace game
