// The packet protocol as a client meets it: the reset handshake, file reads in pieces, and the
// answers to requests the instrument cannot carry out.
#include <cstring>
#include <string>

#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/sim/SimClient.h"

using namespace simtest;

namespace {

// Drives the packet protocol from the client side: the reset handshake, reads of files in pieces,
// and answers to requests the instrument refuses. FileRequest builds a P_FILE get with an offset,
// a wanted byte count and a NUL-terminated path, and FileBytes cuts the returned file bytes out of
// the answer. Each test starts a server, connects, and checks the answer's type, status, size and
// values. Pieces are bounded by the 64000 bytes asked for or by filePiece; a piece shorter than
// asked comes back corrected, and a read at the end of the file comes back incorrect.
CDevCommand FileRequest(const std::string& path, double offset, double wanted = 64000)
{
    // The data holds 10 bytes of values, then the path and its NUL: path.size() + 11, so 25 for
    // the 14-character "\fram\type.txt".
    CDevCommand request(QX_GET, static_cast<std::uint16_t>(path.size() + 11), 2, 0x40);
    request.SetParamCode(P_FILE);
    request.SetValues({offset, wanted});
    // The copy includes the terminating NUL; the server refuses a path without one, as FileErrors
    // shows.
    std::memcpy(request.GetData() + 10, path.c_str(), path.size() + 1);
    return request;
}

// The file bytes of a P_FILE answer, after the echoed path.
std::string FileBytes(const CDevCommand& answer, const std::string& path)
{
    const char* data = reinterpret_cast<const char*>(answer.GetData());
    EXPECT_EQ(std::string(data + 10), path);
    // The file bytes follow the echoed path and its NUL. Value 1 of the answer is the count
    // actually returned, so it sets the length.
    return std::string(data + 11 + path.size(), static_cast<std::size_t>(answer.GetValue(1)));
}

}  // namespace

TEST_F(SimTest, ResetHandshakeIsAnsweredWithStatusZeroAndItsType)
{
    Start();
    auto client = Connect();
    const auto answer = client->Exchange(CDevCommand(QX_RESET));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetType(), QX_RESET);
    EXPECT_EQ(answer->GetStatus(), QX_NO_ERROR);
    // The reset answer is a bare header, with no data behind it.
    EXPECT_EQ(answer->GetSize(), kPacketHeaderSize);
    EXPECT_EQ(answer->GetHeader().signature, kPacketSignature);
}

TEST_F(SimTest, ShortFileIsOneCorrectedPieceAndIncorrectAtTheEnd)
{
    qxsim::SimOptions options;
    options.personality.files["\\fram\\type.txt"] = "GX";
    Start(options);
    auto client = Connect();

    // "GX" is 2 of the 64000 bytes asked for, so the single piece is corrected and value 1 reads
    // 2.
    const auto first = client->Exchange(FileRequest("\\fram\\type.txt", 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(first->GetParamCode(), P_FILE);
    EXPECT_EQ(first->GetHeader().format, 0x40);
    EXPECT_EQ(first->GetDataLength() % 2, 0);
    EXPECT_EQ(FileBytes(*first, "\\fram\\type.txt"), "GX");

    // Offset 2 is the file's end: the answer is incorrect and returns 0 bytes.
    const auto past = client->Exchange(FileRequest("\\fram\\type.txt", 2));
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->GetStatus(), StatusWord(QX_PARAMETER_INCORRECT));
    EXPECT_EQ(past->GetValue(1), 0);
}

TEST_F(SimTest, LongFileComesInFullPiecesThenAShortCorrectedOne)
{
    qxsim::SimOptions options;
    // 64010 bytes with a distinct last byte, so the second piece is checked to end exactly at the
    // file's end.
    std::string contents(64010, 'x');
    contents.back() = 'y';
    options.personality.files["\\fram\\type.txt"] = contents;
    Start(options);
    auto client = Connect();

    const auto first = client->Exchange(FileRequest("\\fram\\type.txt", 0));
    ASSERT_NE(first, nullptr);
    // A full 64000-byte piece is exactly what was asked, so there is no correction.
    EXPECT_EQ(first->GetStatus(), QX_NO_ERROR);
    EXPECT_EQ(FileBytes(*first, "\\fram\\type.txt"), contents.substr(0, 64000));

    const auto last = client->Exchange(FileRequest("\\fram\\type.txt", 64000));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(FileBytes(*last, "\\fram\\type.txt"), contents.substr(64000));
}

TEST_F(SimTest, FilePieceLimitSplitsAFileIntoCorrectedPieces)
{
    qxsim::SimOptions options;
    // filePiece 1000 caps pieces below the 64000 asked for, so all three pieces (1000, 1000 and
    // 500 bytes) come back corrected.
    options.personality.filePiece = 1000;
    options.personality.files["\\fram\\serial.txt"] = std::string(2500, 's');
    Start(options);
    auto client = Connect();
    std::string assembled;
    for (double offset : {0, 1000, 2000}) {
        const auto piece = client->Exchange(FileRequest("\\fram\\serial.txt", offset));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetStatus(), QX_PARAMETER_CORRECTED);
        assembled += FileBytes(*piece, "\\fram\\serial.txt");
    }
    EXPECT_EQ(assembled, std::string(2500, 's'));
}

TEST_F(SimTest, FileErrors)
{
    Start();
    auto client = Connect();
    const auto missing = client->Exchange(FileRequest("\\fram\\none.txt", 0));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetStatus(), StatusWord(QXAPI_FILE_NOTFOUND));
    // The path is still echoed, with no file bytes behind it.
    EXPECT_EQ(FileBytes(*missing, "\\fram\\none.txt"), "");

    // A path without its terminating NUL cannot be read.
    CDevCommand unterminated(QX_GET, 14, 2, 0x40);
    unterminated.SetParamCode(P_FILE);
    std::memset(unterminated.GetData() + 10, 'a', 4);
    const auto bad = client->Exchange(unterminated);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetStatus(), StatusWord(QX_PARAMETER_INCORRECT));

    // A set of P_FILE is refused as access denied.
    const auto write = client->Exchange(Param(QX_SET, P_FILE, 4, 0, {0, 0}));
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->GetStatus(), StatusWord(QXAPI_ACCESS_DENIED));
}

TEST_F(SimTest, RequestsTheInstrumentCannotCarryOut)
{
    Start();
    auto client = Connect();
    const struct {
        const char* what;
        CDevCommand request;
        std::int16_t status;
    } cases[] = {
        {"unknown parameter", Param(QX_SET, P_TEMPERATURE, 2, 0, {1}), QX_UNKNOWN_PARAMETER},
        {"parameter beyond the table", Param(QX_GET, 999, 2, 0, {1}), QX_UNKNOWN_PARAMETER},
        {"packet type it does not run", CDevCommand(QX_EXEC), QX_UNKNOWN_COMMAND},
        {"type without a name", CDevCommand(77), QX_UNKNOWN_COMMAND},
        {"set without a parameter code", CDevCommand(QX_SET), QX_NO_PARAMETERS},
        {"frequency with two values", Param(QX_SET, P_FREQUENCY, 6, 0, {1e9, 2e9}), QX_PARAMETER_INCORRECT},
        {"mode without a value", Param(QX_SET, P_MODE, 2, 0, {}), QX_PARAMETER_INCORRECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = client->Exchange(c.request);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetType(), c.request.GetType());
        // Every row is compared through StatusWord, and the answer echoes the request's type even
        // when refused.
        EXPECT_EQ(answer->GetStatus(), StatusWord(c.status));
    }
}

TEST_F(SimTest, ModeIsConfirmedAndReadBack)
{
    Start();
    auto client = Connect();
    // A mode set is answered with a 20-byte packet echoing the value.
    const auto set = client->Exchange(Param(QX_SET, P_MODE, 2, 0, {1}));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetStatus(), QX_NO_ERROR);
    EXPECT_EQ(set->GetSize(), 20u);
    EXPECT_EQ(set->GetValue(0), 1);

    const auto wrong = client->Exchange(Param(QX_SET, P_MODE, 2, 0, {9}));
    ASSERT_NE(wrong, nullptr);
    // Mode 9 is answered as 1 with a corrected status, and the get below still reads 1.
    EXPECT_EQ(wrong->GetStatus(), QX_PARAMETER_CORRECTED);
    EXPECT_EQ(wrong->GetValue(0), 1);

    const auto get = client->Exchange(Param(QX_GET, P_MODE, 2, 0, {0}));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->GetStatus(), QX_NO_ERROR);
    EXPECT_EQ(get->GetValue(0), 1);
}

TEST_F(SimTest, RecordHoldsDecodedExchangesAndTraceDescribesThem)
{
    std::vector<std::string> lines;
    // The lock guards lines because the trace callback is shared with the server, which also feeds
    // it; Stop below ends those calls.
    std::mutex lock;
    qxsim::SimOptions options;
    options.trace = [&](const std::string& line) {
        std::lock_guard<std::mutex> hold(lock);
        lines.push_back(line);
    };
    Start(options);
    auto client = Connect();
    ASSERT_NE(client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {2e9})), nullptr);
    Server().Stop();  // no more trace lines into this test's locals

    const auto record = Server().Record();
    ASSERT_GE(record.size(), 2u);  // the connection event, then the exchange
    EXPECT_TRUE(record[0].IsEvent());
    const qxsim::ExchangeEntry& exchange = record[1];
    EXPECT_EQ(exchange.Type(), QX_SET);
    EXPECT_EQ(exchange.Parameter(), P_FREQUENCY);
    EXPECT_EQ(exchange.Status(), QX_NO_ERROR);
    EXPECT_EQ(exchange.RequestValues(), std::vector<double>{2e9});
    EXPECT_EQ(exchange.AnswerValues(), std::vector<double>{2e9});

    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(lines.size(), record.size());
    EXPECT_NE(lines[1].find("> QX_SET P_FREQUENCY [1x6 s0 c1] 2000000000"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("< QX_SET QX_NO_ERROR P_FREQUENCY"), std::string::npos) << lines[1];
}
