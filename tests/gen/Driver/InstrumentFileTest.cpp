// File reads from the instrument with answers the simulator never gives, on the scripted library.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/InstrumentFile.h"
#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/LinkFixture.h"

namespace {

const std::string kPath = "\\fram\\type.txt";

// A P_FILE answer: code, offset, announced byte count, the echoed path, then the bytes present.
ByteVector FileAnswer(std::int32_t status, std::uint32_t announced, const std::string& bytes,
                      const std::string& path = kPath)
{
    ByteVector data(10, 0);
    StoreLe16(data.data(), P_FILE);
    StoreLe32(data.data() + 6, announced);
    data.insert(data.end(), path.begin(), path.end());
    data.push_back(0);
    data.insert(data.end(), bytes.begin(), bytes.end());
    return ReplyBytes(QX_GET, StatusWord(status), data, 0x40);
}

using InstrumentFile = FakeLinkTest;

}  // namespace

TEST_F(InstrumentFile, EndsOnAShortCorrectedPieceOrAReadPastTheEnd)
{
    const std::string first(64000, 'a');
    fake.Reply(FileAnswer(QX_NO_ERROR, 64000, first));
    fake.Reply(FileAnswer(QX_PARAMETER_CORRECTED, 10, "0123456789"));
    EXPECT_EQ(ReadInstrumentFile(link, kPath), first + "0123456789");

    // A first corrected piece is not yet the end; the read past it is.
    fake.Reply(FileAnswer(QX_PARAMETER_CORRECTED, 12, "twelve bytes"));
    fake.Reply(FileAnswer(QX_PARAMETER_INCORRECT, 0, ""));
    fake.Reply(ReplyBytes(QX_RESET, 0));  // the link resets an instrument that reported a fault
    EXPECT_EQ(ReadInstrumentFile(link, kPath), "twelve bytes");
    EXPECT_EQ(RequestTypes(), (std::vector<std::uint16_t>{QX_GET, QX_GET, QX_GET, QX_GET, QX_RESET}));
}

TEST_F(InstrumentFile, AnswersThatCannotBeTrustedFailTheRead)
{
    struct Case {
        const char* what;
        ByteVector answer;
        bool faults;  // the link then resets the instrument
    } cases[] = {
        {"no progress", FileAnswer(QX_NO_ERROR, 0, ""), false},
        {"another path", FileAnswer(QX_NO_ERROR, 4, "abcd", "\\fram\\serial.txt"), false},
        {"more announced than carried", FileAnswer(QX_NO_ERROR, 50, "0123456789"), false},
        {"file not found", FileAnswer(QXAPI_FILE_NOTFOUND, 0, ""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = RequestTypes().size();
        fake.Reply(c.answer);
        if (c.faults)
            fake.Reply(ReplyBytes(QX_RESET, 0));
        EXPECT_EQ(ReadInstrumentFile(link, kPath), "");
        const std::vector<std::uint16_t> types = RequestTypes();
        EXPECT_EQ(std::count(types.begin() + static_cast<std::ptrdiff_t>(before), types.end(), QX_GET), 1);
    }
}
