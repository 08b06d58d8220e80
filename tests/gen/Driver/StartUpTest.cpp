// The start-up sequence of a session on the simulated generator: the identity, the limits and
// variants found, and the start-up failures.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/SimulatedSession.h"

namespace {

const std::string kType = "\\fram\\type.txt";
const std::string kSerial = "\\fram\\serial.txt";

// File offsets asked for by the P_FILE requests for path.
std::vector<double> OffsetsRead(const SimulatedSession& s, const std::string& path)
{
    std::vector<double> offsets;
    for (const auto& e : s.Requests(QX_GET, P_FILE)) {
        const std::string text(e.request.begin() + 16 + 10, e.request.end());
        if (text.compare(0, path.size() + 1, path.c_str(), path.size() + 1) == 0)
            offsets.push_back(e.RequestValues().at(0));
    }
    return offsets;
}

}  // namespace

TEST(StartUp, IdentityIsTheMakerAndTheInstrumentFilesAsTheyAre)
{
    const std::string twoPieces(64010, 'T');
    const std::string tooLong((1u << 20) + 1, 'H');
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string identity;
        std::vector<double> typeOffsets;  // the pieces the type file took
    } cases[] = {
        {"both files", {{kType, "GX"}, {kSerial, "0042"}}, "Quendrix,GX,0042", {0, 2}},
        {"no trimming", {{kType, " GX \r"}, {kSerial, "7"}}, "Quendrix, GX \r,7", {0, 5}},
        {"cut at a NUL", {{kType, std::string("GX\0junk", 7)}, {kSerial, "1"}}, "Quendrix,GX,1", {0, 7}},
        {"missing serial file", {{kType, "GX"}}, "Quendrix,GX,", {0, 2}},
        {"no files", {}, "Quendrix,,", {0}},
        {"two pieces", {{kType, twoPieces}, {kSerial, "9"}}, "Quendrix," + twoPieces + ",9", {0, 64000}},
        {"above the size limit", {{kType, tooLong}, {kSerial, "9"}}, "Quendrix,,9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxsim::SimPersonality personality;
        personality.files = c.files;
        SimulatedSession s(personality);
        ASSERT_EQ(s.openStatus, VI_SUCCESS);
        EXPECT_EQ(s.Query("*IDN?\n"), c.identity + "\n");
        if (!c.typeOffsets.empty())
            EXPECT_EQ(OffsetsRead(s, kType), c.typeOffsets);
        else
            EXPECT_EQ(OffsetsRead(s, kType).size(), 17u);  // 17 pieces of 64000 bytes, then it gave up
    }
}

TEST(StartUp, FindsTheFrequencyRangePointsAndSweepForm)
{
    struct Case {
        const char* what;
        double freqMin, freqMax;
        std::uint32_t pointsMin, pointsMax;
        bool four, threeWide;
        bool fourValueFlag, sixByteFlag;
    } cases[] = {
        {"four-value form", 10e6, 40e9, 1, 10001, true, true, true, false},
        {"three-value 6-byte form", 1e6, 20e9, 2, 5001, false, true, false, true},
        {"three-value 4-byte form", 100e3, 3e9, 1, 401, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxsim::SimPersonality personality;
        personality.freqMin = c.freqMin;
        personality.freqMax = c.freqMax;
        personality.pointsMin = c.pointsMin;
        personality.pointsMax = c.pointsMax;
        personality.sweepFourValue = c.four;
        personality.sweepThreeWide = c.threeWide;
        SimulatedSession s(personality);
        ASSERT_EQ(s.openStatus, VI_SUCCESS);
        CGenerator& gen = s.Generator();
        EXPECT_EQ(gen.Range().minFrequency, c.freqMin);
        EXPECT_EQ(gen.Range().maxFrequency, c.freqMax);
        EXPECT_EQ(gen.Limits().minFrequency, c.freqMin);
        EXPECT_EQ(gen.Limits().maxFrequency, c.freqMax);
        EXPECT_EQ(gen.Limits().minPoints, static_cast<std::int32_t>(c.pointsMin));
        EXPECT_EQ(gen.Limits().maxPoints, static_cast<std::int32_t>(c.pointsMax));
        EXPECT_EQ(gen.Range().fourValueSweep, c.fourValueFlag);
        EXPECT_EQ(gen.Range().sixByteSweep, c.sixByteFlag);

        // The frequency settings start from the range found.
        const GeneratorSettings& settings = gen.Settings();
        EXPECT_EQ(settings.cwFrequency, (c.freqMin + c.freqMax) / 2);
        EXPECT_EQ(settings.startFrequency, c.freqMin);
        EXPECT_EQ(settings.stopFrequency, c.freqMax);
        EXPECT_EQ(settings.points, 501u);
        EXPECT_DOUBLE_EQ(settings.frequencyStep, (c.freqMax - c.freqMin) / 500);
    }
}

TEST(StartUp, FindsTheRfOutputFormatThePowerRangeAndTheTriggerChannels)
{
    for (int format = 0; format <= 5; ++format) {
        SCOPED_TRACE("RF-output generation " + std::to_string(format));
        qxsim::SimPersonality personality;
        personality.rfFormat = format;
        personality.powerMin = -55.5;
        personality.powerMax = 18.25;
        personality.twoChannelTrigger = format % 2 == 0;
        SimulatedSession s(personality);
        ASSERT_EQ(s.openStatus, VI_SUCCESS);
        CGenerator& gen = s.Generator();
        EXPECT_EQ(gen.Settings().rfOutputFormat, format);
        EXPECT_EQ(gen.Features().twoChannelTrigger, format % 2 == 0);
        EXPECT_TRUE(gen.Features().pulseExtendedFormat);
        // Format 0 carries tenths of a dB only.
        const double resolution = format == 0 ? 0.1 : 0.01;
        EXPECT_NEAR(gen.Limits().maxPower, 18.25, resolution);
        EXPECT_NEAR(gen.Limits().minPower, -55.5, resolution);
        EXPECT_EQ(gen.Range().minPower, gen.Limits().minPower);
        EXPECT_EQ(gen.Settings().cwPower, gen.Limits().minPower);
        EXPECT_EQ(gen.Settings().outputState, 0);
    }
}

TEST(StartUp, TheModeExchangeFailsTheOpenOnlyForARealFault)
{
    struct Case {
        const char* fault;
        ViStatus open;
    } cases[] = {
        {"QX_SET/P_MODE:status=QX_UNKNOWN_COMMAND", VI_ERROR_RSRC_NFOUND},  // 0x8001
        {"QX_SET/P_MODE:status=QX_PARAMETER_INCORRECT", VI_SUCCESS},        // 0x8003: tolerated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        qxsim::SimOptions options;
        options.faults.push_back(Fault(c.fault));
        SimulatedSession s(options);
        EXPECT_EQ(s.openStatus, c.open);
        // A failed start-up stops at the mode: no probe follows it.
        EXPECT_EQ(s.Requests(QX_SET, P_FREQUENCY).empty(), c.open != VI_SUCCESS);
    }
}
