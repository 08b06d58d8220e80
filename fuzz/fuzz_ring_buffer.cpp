// The ring buffer's completion scanner, fed in random pieces and read in random amounts, against
// a reference model written the other way round: it keeps every byte ever accepted and finds
// message ends by looking ahead over whole block headers instead of stepping through states.
// After every operation the two must agree on the bytes handed out, the count stored and
// whether a complete message is known.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzCheck.h"
#include "SCPI_core/RingBuffer.h"

namespace {

constexpr std::size_t kCapacity = CRingBuffer::kCapacity;

class ReferenceQueue {
public:
    std::size_t Write(const std::string& bytes)
    {
        const std::size_t accepted = std::min(bytes.size(), kCapacity - Stored());
        m_stream.append(bytes, 0, accepted);
        Settle();
        return accepted;
    }

    std::string Read(std::size_t maximum)
    {
        const std::size_t taken = std::min(maximum, Available());
        const std::string out = m_stream.substr(m_read, taken);
        m_read += taken;
        while (!m_ends.empty() && m_ends.front() <= m_read)
            m_ends.pop_front();
        Settle();
        return out;
    }

    bool IsComplete() const { return FirstEnd() != 0; }
    std::size_t Stored() const { return m_stream.size() - m_read; }

private:
    // Exclusive end of the first message not yet read to its end; 0 when none is known.
    std::size_t FirstEnd() const { return m_ends.empty() ? 0 : m_ends.front(); }
    // What a read may take: up to the first known end, else everything stored.
    std::size_t Available() const { return IsComplete() ? FirstEnd() - m_read : Stored(); }

    // Finds the ends of the messages that the stored bytes complete. A message ends at an LF
    // that is not block data; a block is '#', a digit d of 1..9, d digits, then that many bytes.
    // A queue that is full without a known end is one message, ending at its last byte.
    void Settle()
    {
        while (m_scan < m_stream.size()) {
            const std::size_t block = BlockLength(m_scan);
            if (block == kUnknown)
                break;  // a block header or its bytes are still arriving
            if (block > 0) {
                m_scan += block;
                continue;
            }
            if (m_stream[m_scan++] == '\n')
                m_ends.push_back(m_scan);
        }
        if (!IsComplete() && Stored() == kCapacity) {
            m_ends.push_back(m_stream.size());
            m_scan = m_stream.size();
        }
    }

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    // Length of the block starting at at (header included), 0 when no block starts there (also
    // when it declares as many bytes as the queue holds, or more), or kUnknown when that depends
    // on bytes not yet written.
    std::size_t BlockLength(std::size_t at) const
    {
        auto byte = [&](std::size_t i) { return i < m_stream.size() ? static_cast<unsigned char>(m_stream[i]) : -1; };
        if (byte(at) != '#')
            return 0;
        const int d = byte(at + 1);
        if (d == -1)
            return kUnknown;
        if (d < '1' || d > '9')
            return 0;
        std::size_t length = 0;
        for (int i = 0; i < d - '0'; ++i) {
            const int c = byte(at + 2 + static_cast<std::size_t>(i));
            if (c == -1)
                return kUnknown;
            if (c < '0' || c > '9')
                return 0;
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        if (length >= kCapacity)
            return 0;  // could never fit: not a block
        const std::size_t total = 2 + static_cast<std::size_t>(d - '0') + length;
        return at + total <= m_stream.size() ? total : kUnknown;
    }

    std::string m_stream;  // every byte accepted, in order
    std::size_t m_read = 0;
    std::size_t m_scan = 0;  // where the search for the next end goes on
    std::deque<std::size_t> m_ends;  // ends not yet passed by the reader
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    auto queue = std::make_unique<CRingBuffer>();
    ReferenceQueue reference;
    std::vector<char> out(kCapacity);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: {  // a piece of the input
            const std::string piece = input.ConsumeRandomLengthString(300);
            FUZZ_CHECK(queue->Write(piece.data(), piece.size()) == reference.Write(piece));
            break;
        }
        case 1: {  // a long run of one byte: fills the queue and wraps it around
            const std::string run(input.ConsumeIntegralInRange<std::size_t>(1, kCapacity), input.ConsumeIntegral<char>());
            FUZZ_CHECK(queue->Write(run.data(), run.size()) == reference.Write(run));
            break;
        }
        default: {
            const std::size_t maximum = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::size_t>(0, 64) : kCapacity;
            const std::string expected = reference.Read(maximum);
            FUZZ_CHECK(queue->Read(out.data(), maximum) == expected.size());
            FUZZ_CHECK(std::equal(expected.begin(), expected.end(), out.begin()));
            break;
        }
        }
        FUZZ_CHECK(queue->IsComplete() == reference.IsComplete());
        FUZZ_CHECK(queue->Count() == reference.Stored());
    }
    return 0;
}
