// The shared operations of the generator model that need no instrument: the rounds' reply limit
// and the list-length check.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Model/Generator.h"

namespace {

class GeneratorModel : public ::testing::Test {
protected:
    CInstrumentLink link{InstrumentVisa{}};  // never opened: nothing here talks to an instrument
    CGenerator gen{link};
    GeneratorSettings& settings = gen.Settings();
    GeneratorLists& lists = gen.Lists();
};

}  // namespace

TEST_F(GeneratorModel, RoundLimitCoversTheSweepOrWaitsForTheTrigger)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::int32_t source;
        std::uint32_t points;
        double dwell;
        std::int32_t frequencyMode, powerMode;
        std::size_t frequencies, powers;
        std::int32_t limit;
    } cases[] = {
        {TriggerSource::kImmediate, 501, 0.001, 1, 1, 1, 1, 1000},  // 751.5 + 100 is below the floor
        {TriggerSource::kImmediate, 101, 0.01, 1, 1, 1, 1, 1615},   // a 1.01 s sweep
        {TriggerSource::kImmediate, 501, 0.01, 1, 1, 1, 1, 7615},
        {TriggerSource::kImmediate, 11, 0.3, 2, 1, 1, 1, 5050},     // 3.3 s
        {TriggerSource::kImmediate, 501, 2, 1, 1, 1, 1, 1503100},
        {TriggerSource::kImmediate, 501, 0.01, 3, 1, 1000, 1, 15100},  // the longer frequency list
        {TriggerSource::kImmediate, 501, 0.01, 1, 3, 1, 900, 13600},   // the longer power list
        {TriggerSource::kImmediate, 501, 0.01, 2, 2, 1000, 900, 7615},  // lists unused in a sweep
        {TriggerSource::kImmediate, 1000, 0.0012345, 1, 1, 1, 1, 1951},  // 1951.75 truncated
        {TriggerSource::kImmediate, 501, std::nan(""), 1, 1, 1, 1, 1000},
        {TriggerSource::kImmediate, 501, -inf, 1, 1, 1, 1, 1000},
        {TriggerSource::kImmediate, 100001, 1e300, 1, 1, 1, 1, std::numeric_limits<std::int32_t>::max()},
        {TriggerSource::kBus, 501, 2, 1, 1, 1, 1, 0},
        {TriggerSource::kExternal, 501, 2, 1, 1, 1, 1, 0},
    };
    gen.CreateRunThread();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "points " << c.points << " dwell " << c.dwell << " modes "
                                          << c.frequencyMode << "/" << c.powerMode);
        settings.trigger.source = c.source;
        settings.points = c.points;
        settings.dwell = c.dwell;
        settings.frequencyMode = c.frequencyMode;
        settings.powerMode = c.powerMode;
        lists.frequency.assign(c.frequencies, 1e9);
        lists.power.assign(c.powers, 0);
        EXPECT_EQ(gen.RoundTimeoutMs(), c.limit);
        gen.UpdateRunTimeout();
        EXPECT_EQ(gen.RunThread()->RoundTimeout(), c.limit);
    }
}

TEST_F(GeneratorModel, ListsMustFitThePointsAndEachOther)
{
    constexpr std::int32_t kFixed = SettingMode::kFixed, kSweep = SettingMode::kSweep, kList = SettingMode::kList;
    struct Case {
        std::int32_t f, p;
        std::size_t frequencies, powers;
        std::int32_t result;
    } cases[] = {
        {kList, kSweep, 500, 1, -226},  // 501 points
        {kList, kSweep, 501, 7, 0},
        {kSweep, kList, 1, 500, -226},
        {kSweep, kList, 7, 501, 0},
        {kList, kList, 5, 6, -226},
        {kList, kList, 6, 6, 0},
        {kList, kList, 1, 77, 0},  // a single entry fits any length
        {kList, kList, 77, 1, 0},
        {kList, kFixed, 3, 900, 0},
        {kFixed, kList, 3, 900, 0},
        {kSweep, kSweep, 3, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.f << "/" << c.p << " " << c.frequencies << "/" << c.powers);
        lists.frequency.assign(c.frequencies, 1e9);
        lists.power.assign(c.powers, 0);
        EXPECT_EQ(gen.CheckListLengths(c.f, c.p), c.result);
    }
}

TEST_F(GeneratorModel, SweepIsActiveOnlyWithContinuousInitiationOutsideFixedModes)
{
    EXPECT_FALSE(gen.IsSweepActive());
    settings.continuousInitiation = true;
    EXPECT_FALSE(gen.IsSweepActive());
    settings.powerMode = SettingMode::kList;
    EXPECT_TRUE(gen.IsSweepActive());
    settings.continuousInitiation = false;
    EXPECT_FALSE(gen.IsSweepActive());
}
