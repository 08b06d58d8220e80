#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/RingBuffer.h"

namespace {

// Writes the pieces one after another and returns the messages the queue delivers.
std::vector<std::string> Messages(const std::vector<std::string>& pieces)
{
    auto queue = std::make_unique<CRingBuffer>();
    std::vector<std::string> out;
    for (const auto& piece : pieces) {
        queue->Write(piece.data(), piece.size());
        while (queue->IsComplete()) {
            std::string message(CRingBuffer::kCapacity, '\0');
            message.resize(queue->Read(message.data(), message.size()));
            out.push_back(message);
        }
    }
    return out;
}

struct ScanCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> expected;
};

}  // namespace

TEST(RingBufferScanner, FindsMessageEnds)
{
    using namespace std::string_literals;
    const ScanCase cases[] = {
        {"no LF, no message", {"*IDN?"}, {}},
        {"LF in a later piece", {"*IDN?", "\n"}, {"*IDN?\n"}},
        {"LF inside a block is data", {"#15a\nbcd\n"}, {"#15a\nbcd\n"}},
        {"block header split over pieces", {"#1", "5a", "\nb", "cd", "\n"}, {"#15a\nbcd\n"}},
        {"#0 is not a block", {"#0\n"}, {"#0\n"}},
        {"# then non-digit", {"#x\n"}, {"#x\n"}},
        {"length digit run cut short", {"#2a\n"}, {"#2a\n"}},
        {"block of length 0 digits value", {"#10\n"}, {"#10\n"}},
        {"two messages in one write", {"*RST\n*CLS\n"}, {"*RST\n", "*CLS\n"}},
        {"quotes are not tracked", {"\"a\nb\"\n"}, {"\"a\n", "b\"\n"}},
        {"LF after block ends message", {"X #3002ab\nY\n"}, {"X #3002ab\n", "Y\n"}},
        {"NUL and binary bytes are ordinary", {"A\0\xff"s + "\n"}, {"A\0\xff"s + "\n"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Messages(c.pieces), c.expected) << c.name;
    }
}

TEST(RingBuffer, PartialReadsNeverPassTheMessageEnd)
{
    auto queue = std::make_unique<CRingBuffer>();
    const std::string data = "+1.23E9\nNEXT\n";
    queue->Write(data.data(), data.size());
    char buf[100];
    ASSERT_EQ(queue->Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "+1.2");
    EXPECT_TRUE(queue->IsComplete());
    ASSERT_EQ(queue->Read(buf, 100), 4u);
    EXPECT_EQ(std::string(buf, 4), "3E9\n");
    EXPECT_TRUE(queue->IsComplete());  // the next message was found right away
    ASSERT_EQ(queue->Read(buf, 100), 5u);
    EXPECT_FALSE(queue->IsComplete());
    EXPECT_EQ(queue->Read(buf, 100), 0u);
}

// A block that could never fit in the queue is not taken for one: it would swallow the ends of
// the messages after it (and, read in pieces as it arrived, pass for a block it is not).
TEST(RingBuffer, ABlockDeclaringMoreThanTheQueueHoldsIsOrdinaryText)
{
    const std::string fits = "#6160143";  // one byte short of the queue
    EXPECT_EQ(Messages({"*IDN? #9999999999\n", "*CLS\n"}), (std::vector<std::string>{"*IDN? #9999999999\n", "*CLS\n"}));
    EXPECT_EQ(Messages({"#6160144\n"}), (std::vector<std::string>{"#6160144\n"}));
    EXPECT_EQ(Messages({fits + "\n"}), (std::vector<std::string>{}));

    // Taken out in pieces as it arrives, such a "block" still ends at the first LF.
    auto queue = std::make_unique<CRingBuffer>();
    std::vector<char> out(CRingBuffer::kCapacity);
    const std::string header = "#6170000";
    queue->Write(header.data(), header.size());
    EXPECT_EQ(queue->Read(out.data(), out.size()), header.size());
    std::string rest(70000, 'y');
    rest[65000] = '\n';
    queue->Write(rest.data(), rest.size());
    EXPECT_TRUE(queue->IsComplete());
    EXPECT_EQ(queue->Read(out.data(), out.size()), 65001u);
}

TEST(RingBuffer, AcceptsUpToCapacityAndWrapsAround)
{
    auto queue = std::make_unique<CRingBuffer>();
    std::string big(200000, 'x');
    EXPECT_EQ(queue->Write(big.data(), big.size()), static_cast<std::size_t>(CRingBuffer::kCapacity));
    EXPECT_EQ(queue->FreeSpace(), 0u);
    EXPECT_EQ(queue->Write("\n", 1), 0u);
    // Full without a message end: it is handed on whole rather than blocking for ever.
    EXPECT_TRUE(queue->IsComplete());
    std::vector<char> all(CRingBuffer::kCapacity);
    EXPECT_EQ(queue->Read(all.data(), all.size()), static_cast<std::size_t>(CRingBuffer::kCapacity));
    EXPECT_EQ(queue->Write("*IDN?\n", 6), 6u);
    EXPECT_TRUE(queue->IsComplete());

    // Drain it through messages so the positions wrap, then check content survives the seam.
    queue = std::make_unique<CRingBuffer>();
    std::string chunk(100000, 'a');
    chunk.back() = '\n';
    std::vector<char> out(CRingBuffer::kCapacity);
    for (int round = 0; round < 5; ++round) {
        chunk[0] = static_cast<char>('A' + round);
        ASSERT_EQ(queue->Write(chunk.data(), chunk.size()), chunk.size());
        ASSERT_TRUE(queue->IsComplete());
        ASSERT_EQ(queue->Read(out.data(), out.size()), chunk.size());
        ASSERT_EQ(std::string(out.data(), chunk.size()), chunk);
    }
}

TEST(RingBuffer, ClearDropsMessagesAndAnOpenBlock)
{
    auto queue = std::make_unique<CRingBuffer>();
    const std::string queued = "*RST\nX #15a";  // a whole message, then one inside a block
    queue->Write(queued.data(), queued.size());
    ASSERT_TRUE(queue->IsComplete());
    queue->Clear();
    EXPECT_FALSE(queue->IsComplete());
    EXPECT_EQ(queue->Count(), 0u);
    // The block left open counts no more: the next LF ends the next message.
    const std::string next = "Y\n";
    queue->Write(next.data(), next.size());
    ASSERT_TRUE(queue->IsComplete());
    std::string message(16, '\0');
    message.resize(queue->Read(message.data(), message.size()));
    EXPECT_EQ(message, "Y\n");
}

// A writer that may have to give up waiting for room must never leave half a message: a message
// the queue can hold is taken whole or not at all, one too long for it in pieces.
TEST(RingBuffer, WriteMessagesTakesAMessageThatFitsWholeOrNotAtAll)
{
    constexpr std::size_t kCap = CRingBuffer::kCapacity;
    const auto stored = [](std::size_t n) { return std::string(n - 1, 's') + "\n"; };
    struct Case {
        const char* name;
        std::string before;  // stored first, as it comes
        std::string offered;
        std::size_t taken;
    } cases[] = {
        {"everything fits", stored(100), "A\nB\n", 4},
        {"up to the message that does not fit", stored(kCap - 10), "12345\n1234567890\n", 6},
        {"a block's LF does not end the message", stored(kCap - 8), "#15a\nbcd\n", 0},
        {"an unfinished message that fits waits for room", stored(kCap - 3), "ABCD", 0},
        {"an unfinished message with room", stored(kCap - 3), "ABC", 3},
        {"too long for the queue: what fits", stored(100), std::string(kCap, 'x') + "\n", kCap - 100},
        {"too long with its start stored", std::string(kCap - 50, 'p'), std::string(100, 'q') + "\n", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto queue = std::make_unique<CRingBuffer>();
        ASSERT_EQ(queue->Write(c.before.data(), c.before.size()), c.before.size());
        EXPECT_EQ(queue->WriteMessages(c.offered.data(), c.offered.size()), c.taken);
        EXPECT_EQ(queue->Count(), c.before.size() + c.taken);
    }
}

// The message being written is followed through reads that take its first bytes and through a
// full queue handed on as it stands: afterwards the next message is a new one and fits whole.
TEST(RingBuffer, WriteMessagesFollowsTheMessageBeingWritten)
{
    constexpr std::size_t kCap = CRingBuffer::kCapacity;
    auto queue = std::make_unique<CRingBuffer>();
    std::vector<char> out(kCap);
    const std::string start(kCap - 10, 'p');
    queue->Write(start.data(), start.size());
    ASSERT_EQ(queue->Read(out.data(), 100), 100u);  // the first bytes of the unfinished message
    const std::string rest(110, 'q');
    ASSERT_EQ(queue->WriteMessages(rest.data(), rest.size()), 110u);  // fills the queue: it runs as it stands
    ASSERT_TRUE(queue->IsComplete());
    ASSERT_EQ(queue->Read(out.data(), 5), 5u);

    const std::string next = "ABCDEFGH\n";
    EXPECT_EQ(queue->WriteMessages(next.data(), next.size()), 0u);  // whole, once there is room
    ASSERT_EQ(queue->Read(out.data(), out.size()), static_cast<std::size_t>(kCap - 5));
    EXPECT_EQ(queue->WriteMessages(next.data(), next.size()), next.size());
}
