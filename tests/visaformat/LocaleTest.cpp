// Under a host locale with a decimal comma, formatted I/O still writes and reads the point.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DecimalCommaLocale.h"
#include "tests/visaformat/FormatHarness.h"

namespace {

TEST(FormatLocale, NumbersUseThePointWhateverTheLocale)
{
    CDecimalCommaLocale locale;
    if (!locale.Switched())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string printed = Print("%f %e %g %@2d %@3f", 1.5, 2.5, 0.25, 3, 4.5).bytes;
    double a = 0;
    double b = 0;
    const int assigned = Scan("1.5,2.5E3", "%lf,%lf", &a, &b).assigned;
    locale.Restore();
    EXPECT_EQ(printed, "1.500000 2.500000e+00 0.25 3.000000 4.500000E+00");
    EXPECT_EQ(assigned, 2);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 2500.0);
}

}  // namespace
