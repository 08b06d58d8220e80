// The chunked list transfer of the generator model, against the simulated generator's record.
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using ListTransfer = GeneratorCommands;

std::vector<double> Ramp(std::size_t n, double first, double step)
{
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = first + step * static_cast<double>(i);
    return values;
}

std::vector<double> Slice(const std::vector<double>& values, std::size_t from, std::size_t count)
{
    return {values.begin() + static_cast<std::ptrdiff_t>(from), values.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

std::uint8_t HeaderCount(const qxsim::ExchangeEntry& e) { return e.request.at(8); }

}  // namespace

TEST_F(ListTransfer, FrequencyListGoesIn165EntryChunksAndTakesTheAppliedValuesBack)
{
    Gen().Settings().frequencyMode = SettingMode::kList;
    std::vector<double> list = Ramp(166, 1e9, 1e6);
    list.back() = 50e9;  // beyond the instrument's 40 GHz: corrected
    Gen().Lists().frequency = list;
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), QX_PARAMETER_CORRECTED);

    const auto chunks = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(chunks.size(), 2u);
    std::vector<double> first{0, 165};
    const std::vector<double> head = Slice(list, 0, 165);
    first.insert(first.end(), head.begin(), head.end());
    EXPECT_EQ(chunks[0].RequestValues(), first);
    EXPECT_EQ(chunks[1].RequestValues(), (std::vector<double>{165, 1, 50e9}));
    for (const auto& chunk : chunks) {
        EXPECT_EQ(HeaderCount(chunk), 0);
        EXPECT_EQ(chunk.request.at(9), 0x60);  // 6-byte values, whole hertz
    }
    list.back() = 40e9;
    EXPECT_EQ(Gen().Lists().frequency, list);
}

TEST_F(ListTransfer, PowerListGoesIn245EntryChunksBehindTheOutputValues)
{
    GeneratorSettings& settings = Gen().Settings();
    settings.powerMode = SettingMode::kList;
    settings.outputState = 1;
    settings.outputMode = 3;
    const std::vector<double> list = Ramp(246, -60, 0.25);
    Gen().Lists().power = list;
    EXPECT_EQ(Gen().SendList(CGenerator::kPowerList), QX_NO_ERROR);

    const auto chunks = Sent(P_RF_OUT_LIST2);
    ASSERT_EQ(chunks.size(), 2u);
    std::vector<double> first{1, 3, 0, 0, 0, 245};
    const std::vector<double> head = Slice(list, 0, 245);
    first.insert(first.end(), head.begin(), head.end());
    EXPECT_EQ(chunks[0].RequestValues(), first);
    EXPECT_EQ(chunks[1].RequestValues(), (std::vector<double>{1, 3, 0, 0, 245, 1, list.back()}));
    for (const auto& chunk : chunks) {
        EXPECT_EQ(HeaderCount(chunk), 4);
        EXPECT_EQ(chunk.request.at(9), 0x42);  // 4-byte values, two fraction bytes
    }
    EXPECT_EQ(Gen().Lists().power, list);
}

TEST_F(ListTransfer, NothingIsSentWhenTheModeDoesNotUseTheListOrItIsEmpty)
{
    GeneratorSettings& settings = Gen().Settings();
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), 0);  // CW, linear
    EXPECT_EQ(Gen().SendList(CGenerator::kPowerList), 0);      // CW
    settings.frequencyMode = SettingMode::kList;
    settings.powerMode = SettingMode::kList;
    Gen().Lists().frequency.clear();
    Gen().Lists().power.clear();
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), 0);
    EXPECT_EQ(Gen().SendList(CGenerator::kPowerList), 0);
    EXPECT_TRUE(sim->Record().empty());

    // A logarithmic sweep sends its points as the frequency list.
    settings.frequencyMode = SettingMode::kSweep;
    settings.spacing = Spacing::kLogarithmic;
    Gen().Lists().frequency = {1e9, 2e9, 4e9};
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), 0);
    EXPECT_EQ(Sent(P_FREQUENCY_LIST2).size(), 1u);
}

TEST_F(ListTransfer, AFailedChunkEndsTheTransferWithItsLinkCode)
{
    sim->InjectFault(Fault("P_FREQUENCY_LIST2:drop:skip=1"));
    Gen().Settings().frequencyMode = SettingMode::kList;
    std::vector<double> list = Ramp(400, 1e9, 1e6);
    list.front() = 1;  // below the range: the first chunk's answer corrects it
    Gen().Lists().frequency = list;
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), SE_CONNECTION_LOST);
    EXPECT_EQ(Sent(P_FREQUENCY_LIST2).size(), 2u);  // the third is never sent
    // The list is what the instrument took: the first chunk, as it answered it.
    ASSERT_EQ(Gen().Lists().frequency.size(), CGenerator::kFrequencyChunk);
    EXPECT_EQ(Gen().Lists().frequency.front(), 10e6);
    EXPECT_EQ(Gen().Lists().frequency.back(), list[CGenerator::kFrequencyChunk - 1]);
}
