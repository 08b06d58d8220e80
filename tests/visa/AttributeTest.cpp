// The attributes of the flavour's sessions and resource-manager sessions: the standard's
// defaults, what can be set, and what is refused.
#include <cstring>

#include "tests/visa/FlavourFixture.h"

namespace {

ViUInt64 Number(ViObject vi, ViAttr attribute, ViStatus expected = VI_SUCCESS)
{
    ViUInt64 value = 0;  // wide enough for every attribute; the low bytes hold narrower ones
    EXPECT_EQ(viGetAttribute(vi, attribute, &value), expected) << std::hex << attribute;
    return value;
}

std::string Text(ViObject vi, ViAttr attribute)
{
    char value[VI_FIND_BUFLEN] = "";
    EXPECT_EQ(viGetAttribute(vi, attribute, value), VI_SUCCESS) << std::hex << attribute;
    return value;
}

TEST_F(FlavourTest, SessionsStartWithTheStandardDefaultsAndAnswerFromTheirName)
{
    const ViSession vi = Open(rm, "tcpip2::Gen.Lab::5025::socket");
    const struct {
        ViAttr attribute;
        ViUInt64 value;
    } defaults[] = {
        {VI_ATTR_TMO_VALUE, 2000},
        {VI_ATTR_TERMCHAR, '\n'},
        {VI_ATTR_TERMCHAR_EN, VI_FALSE},
        {VI_ATTR_SEND_END_EN, VI_TRUE},
        {VI_ATTR_SUPPRESS_END_EN, VI_FALSE},
        {VI_ATTR_IO_PROT, VI_PROT_NORMAL},
        {VI_ATTR_USER_DATA, 0},
        {VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_WHEN_FULL},
        {VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_DISABLE},
        {VI_ATTR_WR_BUF_SIZE, 4096},
        {VI_ATTR_RD_BUF_SIZE, 4096},
        {VI_ATTR_INTF_TYPE, VI_INTF_TCPIP},
        {VI_ATTR_INTF_NUM, 2},
        {VI_ATTR_TCPIP_PORT, 5025},
        {VI_ATTR_RSRC_LOCK_STATE, VI_NO_LOCK},
        {VI_ATTR_RM_SESSION, rm},
        {VI_ATTR_RSRC_SPEC_VERSION, VI_SPEC_VERSION},
        {QRG_ATTR_PACING, QRG_PACING_FAST},
        {QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD},
    };
    for (const auto& expected : defaults) {
        EXPECT_EQ(Number(vi, expected.attribute), expected.value) << std::hex << expected.attribute;
    }
    EXPECT_EQ(Text(vi, VI_ATTR_RSRC_NAME), "TCPIP2::Gen.Lab::5025::SOCKET::QRG");
    EXPECT_EQ(Text(vi, VI_ATTR_RSRC_CLASS), "SOCKET");
    EXPECT_EQ(Text(vi, VI_ATTR_TCPIP_ADDR), "Gen.Lab");
    EXPECT_EQ(Text(vi, VI_ATTR_TCPIP_HOSTNAME), "Gen.Lab");
    EXPECT_EQ(Text(vi, VI_ATTR_RSRC_MANF_NAME), "qrgvisa");
    Number(vi, VI_ATTR_TCPIP_DEVICE_NAME, VI_ERROR_NSUP_ATTR);  // an INSTR attribute
    Number(vi, VI_ATTR_ASRL_BAUD, VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, nullptr), VI_ERROR_USER_BUF);
}

TEST_F(FlavourTest, SettableAttributesTakeTheirValuesAndRefuseOthers)
{
    const ViSession vi = Open(rm);
    const struct {
        ViAttr attribute;
        ViAttrState value;
        ViStatus status;
    } sets[] = {
        {VI_ATTR_TMO_VALUE, VI_TMO_INFINITE, VI_SUCCESS},
        {VI_ATTR_TERMCHAR, '\n', VI_SUCCESS},
        {VI_ATTR_TERMCHAR, '\r', VI_ERROR_NSUP_ATTR_STATE},  // every response ends with LF
        {VI_ATTR_TERMCHAR_EN, VI_TRUE, VI_SUCCESS},
        {VI_ATTR_TERMCHAR_EN, 2, VI_ERROR_NSUP_ATTR_STATE},
        {VI_ATTR_SEND_END_EN, VI_FALSE, VI_SUCCESS},
        {VI_ATTR_SUPPRESS_END_EN, VI_TRUE, VI_SUCCESS},
        {VI_ATTR_IO_PROT, VI_PROT_4882_STRS, VI_SUCCESS},
        {VI_ATTR_IO_PROT, VI_PROT_HS488, VI_ERROR_NSUP_ATTR_STATE},
        {VI_ATTR_USER_DATA, 0x1234, VI_SUCCESS},
        {VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS, VI_SUCCESS},
        {VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_DISABLE, VI_ERROR_NSUP_ATTR_STATE},
        {VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS, VI_SUCCESS},
        {VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_WHEN_FULL, VI_ERROR_NSUP_ATTR_STATE},
        {QRG_ATTR_PACING, QRG_PACING_PACED, VI_SUCCESS},
        {QRG_ATTR_ANSWERS, QRG_ANSWERS_INSTRUMENT, VI_SUCCESS},
        {QRG_ATTR_ANSWERS, 7, VI_ERROR_NSUP_ATTR_STATE},
        {VI_ATTR_RSRC_NAME, 0, VI_ERROR_ATTR_READONLY},
        {VI_ATTR_INTF_NUM, 1, VI_ERROR_ATTR_READONLY},
        {VI_ATTR_TCPIP_PORT, 1, VI_ERROR_ATTR_READONLY},
        {VI_ATTR_RSRC_MANF_ID, 1, VI_ERROR_ATTR_READONLY},
        {VI_ATTR_RSRC_LOCK_STATE, VI_EXCLUSIVE_LOCK, VI_ERROR_ATTR_READONLY},
        {VI_ATTR_TCPIP_DEVICE_NAME, 0, VI_ERROR_NSUP_ATTR},
        {VI_ATTR_ASRL_BAUD, 9600, VI_ERROR_NSUP_ATTR},
    };
    for (const auto& set : sets) {
        EXPECT_EQ(viSetAttribute(vi, set.attribute, set.value), set.status) << std::hex << set.attribute << " = " << set.value;
        if (set.status == VI_SUCCESS) {
            EXPECT_EQ(Number(vi, set.attribute) & (set.attribute == VI_ATTR_TERMCHAR ? 0xFFu : ~ViUInt64{0}), set.value)
                << std::hex << set.attribute;
        }
    }
    EXPECT_EQ(Number(vi, VI_ATTR_IO_PROT), VI_PROT_4882_STRS) << "a refused value leaves the attribute as it was";
}

TEST_F(FlavourTest, ManagersAndFindListsAnswerTheirOwnAttributes)
{
    const ViVersion version = static_cast<ViVersion>(Number(rm, VI_ATTR_RSRC_IMPL_VERSION));
    EXPECT_EQ(Text(rm, VI_ATTR_RSRC_MANF_NAME), "qrgvisa");
    EXPECT_EQ(Number(rm, VI_ATTR_RSRC_SPEC_VERSION), VI_SPEC_VERSION);
    EXPECT_EQ(Number(rm, VI_ATTR_RSRC_LOCK_STATE), VI_NO_LOCK);
    EXPECT_EQ(VI_VERSION_MAJOR(version) * 100 + VI_VERSION_MINOR(version), 1u) << "the library's version, 0.1";
    EXPECT_EQ(viSetAttribute(rm, VI_ATTR_RSRC_MANF_NAME, 0), VI_ERROR_ATTR_READONLY);
    EXPECT_EQ(viSetAttribute(rm, VI_ATTR_TMO_VALUE, 5), VI_ERROR_NSUP_ATTR);
    Number(rm, VI_ATTR_RSRC_NAME, VI_ERROR_NSUP_ATTR);

    SetResourceList("TCPIP::a::1::SOCKET TCPIP::b::1::SOCKET");
    ViFindList list = VI_NULL;
    ASSERT_EQ(viFindRsrc(rm, "?*", &list, nullptr, nullptr), VI_SUCCESS);
    Number(list, VI_ATTR_RSRC_MANF_NAME, VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(list, VI_ATTR_TMO_VALUE, 5), VI_ERROR_NSUP_ATTR);
    Number(0xFFFFFFFFu, VI_ATTR_TMO_VALUE, VI_ERROR_INV_OBJECT);
}

}  // namespace
