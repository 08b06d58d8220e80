#pragma once
// An instrument link opened on the scripted fake library, for unit tests of what runs on a link.
#include <atomic>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "tests/link/FakeInstrumentVisa.h"

class FakeLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.Reply(ReplyBytes(QX_RESET, 0));
        ASSERT_EQ(link.OpenLink("TCPIP0::127.0.0.1::5025::SOCKET::QRG", 1000), VI_SUCCESS);
        handshake = fake.Requests().size();
    }

    // Packet types of the requests written after the handshake.
    std::vector<std::uint16_t> RequestTypes() const
    {
        std::vector<std::uint16_t> types;
        const auto requests = fake.Requests();
        for (std::size_t i = handshake; i < requests.size(); ++i)
            types.push_back(static_cast<std::uint16_t>(requests[i].at(2) | (requests[i].at(3) << 8)));
        return types;
    }

    CFakeInstrumentVisa fake;
    std::atomic<bool> workerStop{false};
    CInstrumentLink link{CFakeInstrumentVisa::Table(), StopFlag(workerStop)};
    std::size_t handshake = 0;
};
