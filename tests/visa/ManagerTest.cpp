// Resource-manager sessions: what they open, what closing one closes, and the handles of the
// flavour's objects.
#include <set>

#include "tests/visa/FlavourFixture.h"

namespace {

TEST_F(FlavourTest, EveryOpenOfTheDefaultManagerGivesANewSessionAndClosingOneClosesOnlyItsOwn)
{
    ViSession other = VI_NULL;
    ASSERT_EQ(viGetDefaultRM(&other), VI_SUCCESS);
    ASSERT_NE(other, rm);
    const ViSession mine = Open(rm);
    const ViSession theirs = Open(other);
    ViFindList list = VI_NULL;
    SetResourceList("TCPIP::a::1::SOCKET TCPIP::b::1::SOCKET");
    ASSERT_EQ(viFindRsrc(rm, "?*", &list, nullptr, nullptr), VI_SUCCESS);

    EXPECT_EQ(std::set<ViObject>({rm, other, mine, theirs, list}).size(), 5u) << "handles are unique across kinds";
    ASSERT_EQ(viClose(rm), VI_SUCCESS);
    EXPECT_EQ(Exchange(mine), VI_ERROR_INV_OBJECT);
    char desc[VI_FIND_BUFLEN];
    EXPECT_EQ(viFindNext(list, desc), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(rm), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(Exchange(theirs), VI_SUCCESS) << "another manager's session stays open";

    ViSession vi = VI_NULL;
    EXPECT_EQ(viOpen(rm, kName, VI_NO_LOCK, 0, &vi), VI_ERROR_INV_OBJECT) << "a closed manager";
    EXPECT_EQ(viClose(other), VI_SUCCESS);
    EXPECT_EQ(Exchange(theirs), VI_ERROR_INV_OBJECT);
}

TEST_F(FlavourTest, OpensOnlyThroughAManagerAndChecksItsArguments)
{
    const ViSession vi = Open(rm, "tcpip::127.0.0.1::5025::socket");  // the tag is implied
    ViSession opened = 0x1234;
    for (const ViSession notManager : {ViSession{VI_NULL}, vi, ViSession{0xFFFFFFFFu}}) {
        EXPECT_EQ(viOpen(notManager, kName, VI_NO_LOCK, 0, &opened), VI_ERROR_INV_OBJECT);
    }
    EXPECT_EQ(viOpen(rm, "GPIB0::5::INSTR", VI_NO_LOCK, 0, &opened), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viOpen(rm, "TCPIP::host::SOCKET", VI_NO_LOCK, 0, &opened), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(rm, nullptr, VI_NO_LOCK, 0, &opened), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(rm, kName, VI_SHARED_LOCK, 0, &opened), VI_ERROR_INV_ACC_MODE);
    EXPECT_EQ(opened, 0x1234u) << "a failed open writes no handle";
    EXPECT_EQ(viOpen(rm, kName, VI_NO_LOCK, 0, nullptr), VI_ERROR_USER_BUF);
    ViSession exclusive = VI_NULL;
    EXPECT_EQ(viOpen(rm, kName, VI_EXCLUSIVE_LOCK | VI_LOAD_CONFIG, 0, &exclusive), VI_SUCCESS);
    EXPECT_EQ(viOpenDefaultRM(nullptr), VI_ERROR_USER_BUF);

    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(VI_NULL), VI_WARN_NULL_OBJECT);
    EXPECT_EQ(Exchange(exclusive), VI_SUCCESS);
}

TEST_F(FlavourTest, ParsesNamesWithoutOpeningThem)
{
    ViUInt16 type = 0;
    ViUInt16 board = 0;
    char resourceClass[VI_FIND_BUFLEN] = "x";
    char expanded[VI_FIND_BUFLEN] = "x";
    char alias[VI_FIND_BUFLEN] = "x";
    ASSERT_EQ(viParseRsrcEx(rm, "tcpip4::[::1]::5025::socket", &type, &board, resourceClass, expanded, alias), VI_SUCCESS);
    EXPECT_EQ(type, VI_INTF_TCPIP);
    EXPECT_EQ(board, 4);
    EXPECT_STREQ(resourceClass, "SOCKET");
    EXPECT_STREQ(expanded, "TCPIP4::[::1]::5025::SOCKET::QRG");
    EXPECT_STREQ(alias, "");
    ASSERT_EQ(viParseRsrc(rm, "TCPIP::gen::INSTR::QRG", &type, &board), VI_SUCCESS);
    EXPECT_EQ(board, 0);
    EXPECT_EQ(viParseRsrc(rm, "ASRL1::INSTR", &type, &board), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viParseRsrc(rm, "no name", &type, &board), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viParseRsrc(Open(rm), kName, &type, &board), VI_ERROR_INV_OBJECT);
}

TEST_F(FlavourTest, FindsTheListedResourcesThatMatch)
{
    SetResourceList("TCPIP::a::1::SOCKET TCPIP::10.0.0.5::INSTR tcpip::b::2::socket::QRG");
    ViFindList list = VI_NULL;
    ViUInt32 count = 99;
    char desc[VI_FIND_BUFLEN] = "";
    ASSERT_EQ(viFindRsrc(rm, "?*::SOCKET", &list, &count, desc), VI_SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(desc, "TCPIP0::a::1::SOCKET::QRG");
    ASSERT_EQ(viFindNext(list, desc), VI_SUCCESS);
    EXPECT_STREQ(desc, "TCPIP0::b::2::SOCKET::QRG");
    EXPECT_EQ(viFindNext(list, desc), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viFindNext(list, nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(viClose(list), VI_SUCCESS);
    EXPECT_EQ(viFindNext(list, desc), VI_ERROR_INV_OBJECT);

    EXPECT_EQ(viFindRsrc(rm, "?*::SOCKET::QRG", nullptr, &count, desc), VI_SUCCESS) << "the tag may be named too";
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(viFindRsrc(rm, "?*::INSTR", &list, &count, desc), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(viFindRsrc(rm, "(?*", &list, &count, desc), VI_ERROR_INV_EXPR);
    EXPECT_EQ(viFindRsrc(Open(rm), "?*", &list, &count, desc), VI_ERROR_INV_OBJECT);
    SetResourceList("");
    EXPECT_EQ(viFindRsrc(rm, "?*", &list, &count, desc), VI_ERROR_RSRC_NFOUND);
}

}  // namespace
