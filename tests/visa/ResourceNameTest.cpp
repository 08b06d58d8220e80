// The flavour's resource names: what each parses into, its canonical form, and the status of the
// names it does not serve.
#include <gtest/gtest.h>

#include "visa/ResourceList.h"
#include "visa/ResourceName.h"

namespace {

struct NameCase {
    const char* text;
    const char* expanded;  // null: refused with status
    ViStatus status;
};

TEST(ResourceName, ParsesSocketAndInstrNamesIntoTheirCanonicalForm)
{
    const NameCase cases[] = {
        {"TCPIP0::10.0.0.5::5025::SOCKET::QRG", "TCPIP0::10.0.0.5::5025::SOCKET::QRG", VI_SUCCESS},
        {"tcpip::gen.lab::05025::socket", "TCPIP0::gen.lab::5025::SOCKET::QRG", VI_SUCCESS},
        {"TCPIP3::[fe80::1%eth0]::1::SOCKET::qrg", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP3::[::1]::65535::SOCKET::qrg", "TCPIP3::[::1]::65535::SOCKET::QRG", VI_SUCCESS},
        {"TCPIP::10.0.0.5::INSTR", "TCPIP0::10.0.0.5::inst0::INSTR::QRG", VI_SUCCESS},
        {"TCPIP1::Gen::hislip0::INSTR::QRG", "TCPIP1::Gen::hislip0::INSTR::QRG", VI_SUCCESS},
        {"TCPIP::10.0.0.5", "TCPIP0::10.0.0.5::inst0::INSTR::QRG", VI_SUCCESS},
        {"TCPIP::10.0.0.5::5025::SOCKET::extra", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::10.0.0.5::0::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::10.0.0.5::65536::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::10.0.0.5::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::::5025::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP70000::h::5025::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIPx::h::5025::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::[::1::5025::SOCKET", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"TCPIP::h::a::b::INSTR", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"QRG", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"bogus", nullptr, VI_ERROR_INV_RSRC_NAME},
        {"GPIB0::5::INSTR", nullptr, VI_ERROR_RSRC_NFOUND},
        {"ASRL1::INSTR::QRG", nullptr, VI_ERROR_RSRC_NFOUND},
        {"usb0::0x1234::0x5678::SN::INSTR", nullptr, VI_ERROR_RSRC_NFOUND},
        {"TCPIP0::ServantName::SERVANT", nullptr, VI_ERROR_RSRC_NFOUND},
    };
    for (const NameCase& c : cases) {
        CResourceName name;
        EXPECT_EQ(ParseResourceName(c.text, name), c.status) << c.text;
        if (c.expanded != nullptr) {
            EXPECT_EQ(name.Expanded(), c.expanded) << c.text;
        }
    }
    CResourceName name;
    EXPECT_EQ(ParseResourceName(nullptr, name), VI_ERROR_INV_RSRC_NAME);
}

TEST(ResourceName, KeepsTheHostAsWrittenAndRefusesANameTooLongToHandBack)
{
    CResourceName name;
    ASSERT_EQ(ParseResourceName("TCPIP2::MyGen.Lab::5025::SOCKET", name), VI_SUCCESS);
    EXPECT_EQ(name.host, "MyGen.Lab");
    EXPECT_EQ(name.board, 2);
    EXPECT_EQ(name.port, 5025);
    EXPECT_STREQ(name.ResourceClass(), "SOCKET");
    EXPECT_EQ(name.Untagged(), "TCPIP2::MyGen.Lab::5025::SOCKET");

    const std::string host(VI_FIND_BUFLEN - 27, 'h');  // with the 27 characters around it, no room for the NUL
    EXPECT_EQ(ParseResourceName(("TCPIP::" + host + "::5025::SOCKET").c_str(), name), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(ParseResourceName(("TCPIP::" + host.substr(1) + "::5025::SOCKET").c_str(), name), VI_SUCCESS);
}

// The list viFindRsrc searches follows the pyvisa backend's rules: socket names only, split at
// white space, in order, each in its canonical form.
TEST(ResourceList, TakesTheSocketNamesOfTheListInOrder)
{
    EXPECT_EQ(ListedResources(" tcpip::10.0.0.5::5025::socket::QRG\tTCPIP::10.0.0.5::INSTR bogus\nTCPIP1::gen::1::SOCKET "),
              (std::vector<std::string>{"TCPIP0::10.0.0.5::5025::SOCKET::QRG", "TCPIP1::gen::1::SOCKET::QRG"}));
    EXPECT_TRUE(ListedResources("").empty());
    EXPECT_TRUE(ListedResources(nullptr).empty());
}

}  // namespace
