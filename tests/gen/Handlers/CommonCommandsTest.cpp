// Common commands of the generator device through the VISA functions, on the simulator.
#include <string>

#include <gtest/gtest.h>

#include "SCPI_core/RingBuffer.h"
#include "include/qrgvisa.h"
#include "tests/support/SimSession.h"

using GeneratorSession = SimSessionTest;

TEST_F(GeneratorSession, VersionErrorsAndClear)
{
    EXPECT_EQ(Query("SYST:VERS?\n"), "\"1999.0\"\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "+0,\"No error\"\n");
    // A failed query still ends its response message, and the error stops the message.
    EXPECT_EQ(Query("SYST?;:SYST:ERR:COUN?\n"), "\n");
    EXPECT_EQ(Query("SYST:ERR:COUN?\n"), "1\n");
    EXPECT_EQ(Query("SYSTem:ERRor:NEXT?\n"), "-113,\"Undefined header\"\n");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    EXPECT_EQ(Query("*CLS;SYST:VERSION\n"), "<status 0xBFFF0015>");  // no query, no response
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR:COUN?;*CLS;SYST:ERR:COUN?\n"), "1;0\n");
}

TEST_F(GeneratorSession, MessageThatFillsTheInputQueueIsRejectedAndTheSessionGoesOn)
{
    const std::string endless(CRingBuffer::kCapacity, 'x');
    ViUInt32 accepted = 0;
    ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(endless.data()), static_cast<ViUInt32>(endless.size()), &accepted), VI_SUCCESS);
    EXPECT_EQ(accepted, endless.size());
    // The worker takes the full queue as one message; the next write waits for that room.
    EXPECT_EQ(Query("SYST:ERR?\n"), "-113,\"Undefined header\"\n");
    EXPECT_EQ(Query("SYST:VERS?\n"), "\"1999.0\"\n");
}
