// The helpers with which query handlers answer.
#include <string>

#include "SCPI_core/ResponseFormat.h"
#include "tests/engine/EngineTest.h"

namespace {

class ResponseFormatTest : public EngineTest {};

constexpr ChoiceItem kSources[] = {{"immediate", -1, 3}, {"external", -1, 3}, {"bus", -1, -1}};
constexpr ChoiceItem kLong[] = {{"averyveryveryveryveryveryveryveryveryveryveryveryveryveryveryverylongkeyword", -1, 5}};
constexpr ParameterSpec kSpecs[] = {
    {SPEC_CHOICE, kSources, 3, nullptr, 0, 1},
    {SPEC_STRING, nullptr, 0, nullptr, 0, 0},
    {SPEC_NUMBER, kLong, 1, nullptr, 0, 3},
};
constexpr CommandSyntax kSyntax{3, kSpecs, 3};

TEST_F(ResponseFormatTest, WriteChoiceWritesTheShortFormInCapitals)
{
    const struct {
        std::int32_t choice;
        std::int32_t spec;
        std::int32_t result;
        const char* written;
    } cases[] = {
        {0, 0, 0, "IMMediate"},
        {1, 0, 0, "EXTernal"},
        {2, 0, 0, "BUS"},
        {0, 2, 0, "AVERYveryveryveryveryveryveryveryveryveryveryveryveryveryveryverylongkeyword"},
        {3, 0, -310, ""},
        {-1, 0, -310, ""},
        {0, 1, -310, ""},  // a string spec has no choices
        {0, 3, -310, ""},
        {0, -1, -310, ""},
    };
    for (const auto& c : cases) {
        device.output.clear();
        EXPECT_EQ(WriteChoice(device, kSyntax, c.choice, c.spec), c.result) << c.choice << ',' << c.spec;
        EXPECT_EQ(device.output, c.written);
    }
}

TEST_F(ResponseFormatTest, WriteNumberUsesPercentG)
{
    WriteNumber(device, 2.0e9);
    device.Write(",", 1);
    WriteNumber(device, -10.5);
    EXPECT_EQ(device.output, "2e+09,-10.5");
}

}  // namespace
