// Common commands of the generator device through the VISA functions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/qrgvisa.h"

namespace {

class GeneratorSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(viOpen(0, "TCPIP0::127.0.0.1::5025::SOCKET::QRG", 0, 5000, &vi), VI_SUCCESS); }
    void TearDown() override { viClose(vi); }

    std::string Query(const std::string& message)
    {
        ViUInt32 n = 0;
        EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(message.data()), static_cast<ViUInt32>(message.size()), &n), VI_SUCCESS);
        std::vector<ViByte> buf(4096);
        if (viRead(vi, buf.data(), static_cast<ViUInt32>(buf.size()), &n) < VI_SUCCESS) {
            return "<timeout>";
        }
        return std::string(reinterpret_cast<const char*>(buf.data()), n);
    }

    ViSession vi = 0;
};

}  // namespace

TEST_F(GeneratorSession, VersionErrorsAndClear)
{
    EXPECT_EQ(Query("SYST:VERS?\n"), "\"1999.0\"\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "+0,\"No error\"\n");
    // A failed query still ends its response message, and the error stops the message.
    EXPECT_EQ(Query("SYST?;:SYST:ERR:COUN?\n"), "\n");
    EXPECT_EQ(Query("SYST:ERR:COUN?\n"), "1\n");
    EXPECT_EQ(Query("SYSTem:ERRor:NEXT?\n"), "-113,\"Undefined header\"\n");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    EXPECT_EQ(Query("*CLS;SYST:VERSION\n"), "<timeout>");  // no query, no response
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 2000), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR:COUN?;*CLS;SYST:ERR:COUN?\n"), "1;0\n");
}
