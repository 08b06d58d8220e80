// Formats the standard does not define are refused as a whole, on the side they are used on.
#include <gtest/gtest.h>

#include "visa/format/FormatParser.h"

namespace {

struct FormatCase {
    const char* format;
    FormatStatus status;
};

void ExpectStatuses(FormatMode mode, std::initializer_list<FormatCase> cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(ParseFormat(c.format, mode).status, c.status) << '"' << c.format << '"';
}

TEST(FormatParser, PrintFormats)
{
    ExpectStatuses(FormatMode::kPrint,
                   {
                       {"%d %5.2f %-+#10x %,5d %,*lf %@3d %!ol*hb %#b %*y %*B%%\\n", kFormatSuccess},
                       {"%h5d %5,3ld %.*s %c %n %hn %lln %Lg %,3@Hd %08.3e", kFormatSuccess},
                       {"%", kFormatInvalid},            // unfinished
                       {"abc%5", kFormatInvalid},
                       {"%k", kFormatInvalid},           // no such conversion
                       {"%T", kFormatInvalid},           // scanning only
                       {"%[a]", kFormatInvalid},
                       {"%--d", kFormatInvalid},         // a flag twice
                       {"%**d", kFormatInvalid},         // two widths
                       {"%5*d", kFormatInvalid},
                       {"%.2.3f", kFormatInvalid},
                       {"%@4d", kFormatInvalid},         // no such number form
                       {"%@1s", kFormatInvalid},         // number forms are for d and f
                       {"%@Hx", kFormatInvalid},
                       {"%@1@2d", kFormatInvalid},
                       {"%!oxb", kFormatInvalid},        // byte orders are !ob and !ol
                       {"%!old", kFormatInvalid},        // and for blocks only
                       {"%!ol!ob*b", kFormatInvalid},
                       {"%b", kFormatInvalid},           // a block needs its count
                       {"%!olhb", kFormatInvalid},
                       {"%#5b", kFormatInvalid},         // two counts
                       {"%,5b", kFormatInvalid},
                       {"%.5b", kFormatInvalid},
                       {"%,5s", kFormatInvalid},         // arrays are of numbers
                       {"%,d", kFormatInvalid},          // an array needs its size
                       {"%,-3d", kFormatInvalid},
                       {"%hf", kFormatInvalid},          // sizes that do not fit the code
                       {"%zd", kFormatInvalid},
                       {"%Ld", kFormatInvalid},
                       {"%Lb", kFormatInvalid},
                       {"%hs", kFormatInvalid},
                       {"%hld", kFormatInvalid},
                       {"%5%", kFormatInvalid},
                       {"%5n", kFormatInvalid},
                       {"%-n", kFormatInvalid},
                       {"%.3n", kFormatInvalid},
                       {"%1000000000d", kFormatInvalid},  // more than nine digits
                       {"%,1000000000d", kFormatInvalid},
                       {"\\q", kFormatInvalid},          // no such escape
                       {"abc\\", kFormatInvalid},
                       {"\\400", kFormatInvalid},        // beyond a byte
                       {"%hhd", kFormatUnsupported},     // C's, not VISA's
                       {"%jd", kFormatUnsupported},
                       {"%td", kFormatUnsupported},
                       {"%p", kFormatUnsupported},
                       {"%a", kFormatUnsupported},
                       {"%F", kFormatUnsupported},
                       {"%ls", kFormatUnsupported},
                       {"%lc", kFormatUnsupported},
                       {"%S", kFormatUnsupported},
                   });
}

TEST(FormatParser, ScanFormats)
{
    ExpectStatuses(FormatMode::kScan,
                   {
                       {"%d %lf %s %c %[a-z] %[^,] %t %T %n %*d %#s %,#d %,5lf %#b %*b %!ol#hb %5y %#zB %%", kFormatSuccess},
                       {"%*t %3c %#c %*,3d %lln %*[]]", kFormatSuccess},
                       {"%-d", kFormatInvalid},   // printing's flags
                       {"%+d", kFormatInvalid},
                       {"% d", kFormatInvalid},
                       {"%.2f", kFormatInvalid},  // no precision when scanning
                       {"%@1d", kFormatInvalid},  // number forms are read, not asked for
                       {"%#d", kFormatInvalid},   // a '#' width is for text
                       {"%*#s", kFormatInvalid},  // nothing stored, nothing to count
                       {"%*,#d", kFormatInvalid},
                       {"%,*d", kFormatInvalid},
                       {"%0s", kFormatInvalid},
                       {"%*n", kFormatInvalid},
                       {"%5n", kFormatInvalid},
                       {"%**d", kFormatInvalid},
                       {"%b", kFormatInvalid},    // a block needs its room
                       {"%[abc", kFormatInvalid},
                       {"%[]", kFormatInvalid},
                       {"%[", kFormatInvalid},
                       {"%hf", kFormatInvalid},
                       {"%ls", kFormatUnsupported},
                       {"%p", kFormatUnsupported},
                   });
    EXPECT_EQ(ParseFormat(nullptr, FormatMode::kScan).status, kFormatBadBuffer);
}

TEST(FormatParser, TakesTheFormatApart)
{
    const ParsedFormat print = ParseFormat("FREQ %+.3e\\nPOW%%\n", FormatMode::kPrint);
    ASSERT_EQ(print.status, kFormatSuccess);
    ASSERT_EQ(print.directives.size(), 4u);
    EXPECT_EQ(print.text, "FREQ \nPOW%\n");
    EXPECT_EQ(print.directives[1].conversion.code, 'e');
    EXPECT_TRUE(print.directives[1].conversion.plusSign);
    EXPECT_EQ(print.directives[1].conversion.precision.value, 3);
    EXPECT_TRUE(print.directives[2].endsMessage);
    EXPECT_TRUE(print.directives[3].endsMessage);

    const ParsedFormat scan = ParseFormat(" %*3d,%!ol#hb", FormatMode::kScan);
    ASSERT_EQ(scan.status, kFormatSuccess);
    ASSERT_EQ(scan.directives.size(), 4u);
    EXPECT_EQ(scan.directives[0].kind, DirectiveKind::kSpace);
    EXPECT_TRUE(scan.directives[1].conversion.suppress);
    EXPECT_EQ(scan.directives[1].conversion.width.value, 3);
    const Conversion& block = scan.directives[3].conversion;
    EXPECT_EQ(block.count.source, AmountSource::kPointer);  // a block's count stands where a width would
    EXPECT_EQ(block.width.source, AmountSource::kNone);
    EXPECT_TRUE(block.littleEndian);
    EXPECT_EQ(block.length, LengthModifier::kShort);
}

}  // namespace
