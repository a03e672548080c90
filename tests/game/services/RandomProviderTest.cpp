/*
 * Holds two random providers to one shared contract on ranges, bounds and unit directions, then
 * checks what is particular to each. The shared tests are parameterized: each run builds a fresh
 * provider through the factory in its parameter. The last two tests cover repeatability, which
 * comes from a constructor seed in one provider and from the global generator in the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "game/services/EngineRandomProvider.h"
#include "game/services/SystemRandomProvider.h"
#include "game/util/ContainerTools.h"

namespace game {
namespace {

constexpr int DRAWS = 20000;

struct ProviderCase {
    const char* Name;
    // A factory rather than a provider, because test parameters are copied and a unique_ptr cannot
    // be.
    std::function<std::unique_ptr<IRandomProvider>()> Make;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the parameter.
    friend void PrintTo(const ProviderCase& c, std::ostream* os) { *os << c.Name; }
};

class RandomProviderTest : public ::testing::TestWithParam<ProviderCase> {
protected:
    std::unique_ptr<IRandomProvider> _provider = GetParam().Make();
};

TEST_P(RandomProviderTest, WholeNumbersStayInTheHalfOpenRangeAndReachBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const int value = _provider->Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // Equal bounds are the exception to the half-open range: 7 to 7 holds no value, yet gives 7,
    // while reversed bounds throw.
    EXPECT_EQ(_provider->Range(7, 7), 7);
    EXPECT_THROW(_provider->Range(3, 2), std::invalid_argument);
}

TEST_P(RandomProviderTest, NumbersStayWithinTheirBounds) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = _provider->Value();
        ASSERT_GE(value, 0.0f);
        // The shared contract lets Value return 1.0 itself; only the system provider is held to
        // less than that, further down.
        ASSERT_LE(value, 1.0f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        const float ranged = _provider->Range(-4.0f, -1.5f);
        ASSERT_GE(ranged, -4.0f);
        ASSERT_LE(ranged, -1.5f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(_provider->Range(2.5f, 2.5f), 2.5f);
}

TEST_P(RandomProviderTest, DirectionsHaveLengthOne) {
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(_provider->GetNormalizedVector2().Magnitude(), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Providers, RandomProviderTest,
    ::testing::Values(
        ProviderCase{"System", [] { return std::make_unique<SystemRandomProvider>(); }},
        ProviderCase{"Engine", [] { return std::make_unique<EngineRandomProvider>(); }}),
    [](const ::testing::TestParamInfo<ProviderCase>& info) { return info.param.Name; });

TEST(SystemRandomProviderTest, ValueStaysBelowOneAndASeedRepeatsTheSequence) {
    SystemRandomProvider first(42);
    SystemRandomProvider second(42);
    for (int i = 0; i < DRAWS; ++i) {
        const float value = first.Value();
        ASSERT_LT(value, 1.0f);
        ASSERT_EQ(value, second.Value());
    }
}

TEST(EngineRandomProviderTest, DrawsFromTheGlobalGeneratorSoAReseedRepeats) {
    EngineRandomProvider provider;
    ContainerTools::RandomGenerator().seed(7);
    const float first = provider.Range(0.0f, 100.0f);
    const int firstWhole = provider.Range(0, 1000);
    // Both draws advance the same generator, so after the reseed they must be repeated in the same
    // order, float first, to match.
    ContainerTools::RandomGenerator().seed(7);
    EXPECT_EQ(provider.Range(0.0f, 100.0f), first);
    EXPECT_EQ(provider.Range(0, 1000), firstWhole);
}

}  // namespace
}  // namespace game
