// The engine behind a real session: the worker executes each program message and the output
// queue receives exactly one terminated response per message that has queries.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/IOBuffer.h"
#include "tests/engine/FixtureTree.h"
#include "tests/engine/TestDevice.h"

namespace {

class EngineSessionTest : public ::testing::Test {
protected:
    EngineSessionTest() { RegisterFixtureTree(); }

    void SetUp() override { ASSERT_EQ(session.OpenSession("TEST::QRG", 2000), VI_SUCCESS); }

    void Send(const std::string& text)
    {
        ViUInt32 accepted = 0;
        ASSERT_EQ(session.Write(reinterpret_cast<const ViByte*>(text.data()), static_cast<ViUInt32>(text.size()), &accepted),
                  VI_SUCCESS);
    }

    std::string Receive(ViStatus expected = VI_SUCCESS_TERM_CHAR)
    {
        std::vector<ViByte> buffer(256);
        ViUInt32 got = 0;
        EXPECT_EQ(session.Read(buffer.data(), static_cast<ViUInt32>(buffer.size()), &got), expected);
        return std::string(reinterpret_cast<const char*>(buffer.data()), got);
    }

    CIOBuffer session{[](CIOBuffer& owner) { return std::make_unique<CTestDevice>(owner, false); }};
};

TEST_F(EngineSessionTest, EveryQueryMessageGetsOneResponseAndOthersNone)
{
    // The first message leaves nothing in the output queue, so the first response read is
    // the second message's, whole.
    Send("FREQ 2GHZ;OUTP ON\n");
    Send("FREQ?;POW -10\n");
    EXPECT_EQ(Receive(), "2e+09\n");
    Send("BAD?\n");
    EXPECT_EQ(Receive(), "\n");
    Send("FREQ?;SYST:ERR?;ERR:COUN?\n");
    EXPECT_EQ(Receive(), "2e+09;-113,\"Undefined header\";0\n");
}

}  // namespace
