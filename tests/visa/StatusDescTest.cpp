// viStatusDesc: a text of its own for every status the flavour gives, and a warning for others.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "include/visa.h"

namespace {

TEST(StatusDesc, DescribesEveryStatusTheFlavourGivesAndWarnsOfOthers)
{
    std::set<std::string> texts;
    for (const ViStatus status :
         {VI_SUCCESS, VI_SUCCESS_TERM_CHAR, VI_SUCCESS_MAX_CNT, VI_SUCCESS_EVENT_EN, VI_SUCCESS_EVENT_DIS,
          VI_SUCCESS_QUEUE_EMPTY, VI_SUCCESS_QUEUE_NEMPTY, VI_ERROR_HNDLR_NINSTALLED, VI_ERROR_INV_HNDLR_REF,
          VI_ERROR_INV_CONTEXT, VI_ERROR_NENABLED, VI_ERROR_INV_PROT, VI_WARN_NULL_OBJECT, VI_WARN_UNKNOWN_STATUS, VI_ERROR_SYSTEM_ERROR,
          VI_ERROR_INV_OBJECT, VI_ERROR_INV_EXPR, VI_ERROR_RSRC_NFOUND, VI_ERROR_INV_RSRC_NAME, VI_ERROR_INV_ACC_MODE, VI_ERROR_TMO,
          VI_ERROR_NSUP_ATTR, VI_ERROR_NSUP_ATTR_STATE, VI_ERROR_ATTR_READONLY, VI_ERROR_INV_EVENT, VI_ERROR_INV_MECH, VI_ERROR_ABORT,
          VI_ERROR_RAW_RD_PROT_VIOL, VI_ERROR_ALLOC, VI_ERROR_IO, VI_ERROR_NSUP_OPER, VI_ERROR_USER_BUF, VI_ERROR_NIMPL_OPER,
          VI_ERROR_CONN_LOST}) {
        char desc[VI_FIND_BUFLEN] = "";
        EXPECT_EQ(viStatusDesc(VI_NULL, status, desc), VI_SUCCESS) << std::hex << status;
        EXPECT_TRUE(texts.insert(desc).second) << desc;
    }
    char desc[VI_FIND_BUFLEN] = "";
    ASSERT_EQ(viStatusDesc(VI_NULL, VI_ERROR_TMO, desc), VI_SUCCESS);
    EXPECT_STREQ(desc, "VI_ERROR_TMO: the time limit passed before the operation completed");
    EXPECT_EQ(viStatusDesc(12345, QRG_VI_STATUS(0xBFFF00FF), desc), VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(desc, "VISA status 0xBFFF00FF (not one this library gives)");
    EXPECT_EQ(viStatusDesc(VI_NULL, VI_SUCCESS, nullptr), VI_ERROR_USER_BUF);
}

}  // namespace
