// What the next round runs, after the requests a client sends: the frequency and the power
// settings each keep their own sweep, so that setting one to a CW value leaves the other's
// points alone.
#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "sim/InstrumentSession.h"
#include "tests/sim/SimClient.h"

using simtest::Param;

namespace {

class RoundPlan : public ::testing::Test {
protected:
    std::uint32_t PointsAfter(std::initializer_list<CDevParameter> requests)
    {
        for (const CDevParameter& request : requests)
            EXPECT_NE(session.Answer(request), nullptr);
        return session.PlanRound().points;
    }

    qxsim::SimPersonality personality;
    qxsim::CFrontPanel panel{false, true};
    qxsim::CInstrumentSession session{personality, panel};
};

CDevParameter FrequencySweep(double points)
{
    return Param(QX_SET, P_FREQUENCY, 6, 0, {1e9, points, 1e6, 1e9 + (points - 1) * 1e6});
}
CDevParameter CwFrequency() { return Param(QX_SET, P_FREQUENCY, 6, 0, {2e9}); }
CDevParameter CwPower() { return Param(QX_SET, P_RF_OUT2, 6, 2, {1, 0, 0, 0, -10}); }
CDevParameter PowerSweep(double points) { return Param(QX_SET, P_RF_OUT2, 6, 2, {1, 2, 0, 0, -20, points, 0.1}); }
CDevParameter Dwell(double ns) { return Param(QX_SET, P_INTERVAL, 4, 0, {0, ns}); }
CDevParameter TriggerInput(double mode) { return Param(QX_SET, P_SYNC_IN, 1, 0, {mode, 0, 0, 0, 2}); }

TEST_F(RoundPlan, ARoundRunsTheSweepTheInstrumentHolds)
{
    EXPECT_EQ(PointsAfter({}), 1u);
    // What the generator sends after a frequency sweep: the CW power, the dwell, the trigger.
    EXPECT_EQ(PointsAfter({FrequencySweep(11), CwPower(), Dwell(1e8), TriggerInput(0)}), 11u);
    EXPECT_EQ(session.PlanRound().dwellNs, 1e8);
    EXPECT_EQ(PointsAfter({CwFrequency()}), 1u) << "a CW frequency ends the frequency sweep";

    EXPECT_EQ(PointsAfter({PowerSweep(7), CwFrequency()}), 7u) << "and a CW frequency keeps the power sweep";
    EXPECT_EQ(PointsAfter({CwPower()}), 1u);
    EXPECT_EQ(PointsAfter({FrequencySweep(5), PowerSweep(5)}), 5u) << "both sweep together";
}

}  // namespace
