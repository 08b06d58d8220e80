// Formatted I/O with random formats. A format is built from random pieces, mostly conversions
// with random flags, widths, precisions, array sizes, number forms, byte orders and sizes, and
// is taken apart by the parser; its arguments are then built from its own directives, so that
// each has the type its conversion reads and every pointer has exactly the room the conversion
// may use (ASan catches a byte beyond it).
//   Printing: a format the parser accepts prints without failing and takes every argument.
//   Scanning: random input, delivered in random pieces with or without END and sometimes cut
//   off by a time-out, is read by a scan format; the scan ends with success, a broken block or
//   the time-out, and every count it returns stays within the room it was given. A second scan
//   reads what the first left.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FormatArgumentList.h"
#include "fuzz/FuzzCheck.h"
#include "visa/format/BlockElements.h"
#include "visa/format/FormatParser.h"
#include "visa/format/FormatReader.h"
#include "visa/format/FormatWriter.h"

namespace {

constexpr FormatStatus kTimeout = static_cast<FormatStatus>(0xBFFF0015u);  // VI_ERROR_TMO
constexpr FormatStatus kSinkFull = static_cast<FormatStatus>(0xBFFF003Cu);  // VI_ERROR_ALLOC
constexpr std::size_t kSinkLimit = 1 << 20;  // so that a width of 10^9 does not take minutes

const char* const kFlags[] = {"-", "+", " ", "0", "#", "*", "@1", "@2", "@3", "@H", "@Q", "@B", "!ol", "!ob"};
const char* const kWidths[] = {"1", "5", "12", "0", "*", "#", "300"};
const char* const kLengths[] = {"h", "l", "ll", "L", "z", "Z", "hh"};
const char* const kCodes[] = {"d", "i", "u", "o", "x", "X", "e", "E", "f", "g", "G", "c", "s", "n",
                              "b", "B", "y", "t", "T", "%", "[a-z]", "[^,\n]", "[]x-]", "p"};
const char* const kTexts[] = {"FREQ ", ",", ";", " ", "\n", "\\n", "\\t", "\\101", "\\\\", "#", "%%", "\\"};

std::string RandomConversion(FuzzedDataProvider& input)
{
    std::string text = "%";
    for (int i = input.ConsumeIntegralInRange(0, 3); i > 0; --i)
        text += input.PickValueInArray(kFlags);
    if (input.ConsumeBool())
        text += input.PickValueInArray(kWidths);
    if (input.ConsumeProbability<float>() < 0.3f)
        text += std::string(".") + input.PickValueInArray(kWidths);
    if (input.ConsumeProbability<float>() < 0.3f)
        text += std::string(",") + input.PickValueInArray(kWidths);
    if (input.ConsumeBool())
        text += input.PickValueInArray(kLengths);
    return text + input.PickValueInArray(kCodes);
}

std::string RandomFormat(FuzzedDataProvider& input)
{
    std::string format;
    for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i) {
        switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
            format += input.PickValueInArray(kTexts);
            break;
        case 1:
            format += input.ConsumeRandomLengthString(6);
            break;
        default:
            format += RandomConversion(input);
            break;
        }
    }
    return format;
}

double RandomReal(FuzzedDataProvider& input)
{
    const double special[] = {0.0, -0.0, 1.5, -2.5, 1e300, 4.9e-324, NAN, INFINITY, -INFINITY, 999999.5};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeFloatingPoint<double>();
}

// Heap blocks of exactly the size asked, kept until the run ends.
class CStorage {
public:
    void* Room(std::size_t size)
    {
        m_Blocks.push_back(std::make_unique<char[]>(size > 0 ? size : 1));
        return m_Blocks.back().get();
    }

    void* Filled(FuzzedDataProvider& input, std::size_t size)
    {
        void* room = Room(size);
        const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(size);
        if (!bytes.empty())
            std::memcpy(room, bytes.data(), bytes.size());
        return room;
    }

private:
    std::vector<std::unique_ptr<char[]>> m_Blocks;
};

std::size_t ValueSize(const Conversion& c)
{
    if (IsFloatCode(c.code))
        return c.length == LengthModifier::kLongDouble ? sizeof(long double) : c.length == LengthModifier::kLong ? 8 : 4;
    return c.length == LengthModifier::kShort ? 2 : c.length == LengthModifier::kLongLong ? 8 : 4;
}

// Counts and keeps nothing; refuses more than kSinkLimit bytes.
class CCountingSink final : public IPrintSink {
public:
    FormatStatus Put(const char*, std::size_t count) override
    {
        m_nBytes += count;
        return m_nBytes > kSinkLimit ? kSinkFull : kFormatSuccess;
    }
    FormatStatus EndMessage() override { return kFormatSuccess; }

private:
    std::size_t m_nBytes = 0;
};

void FuzzPrint(FuzzedDataProvider& input)
{
    const std::string format = RandomFormat(input);
    const ParsedFormat parsed = ParseFormat(format.c_str(), FormatMode::kPrint);
    CFormatArgumentList args;
    CStorage storage;
    for (const Directive& directive : parsed.directives) {
        if (directive.kind != DirectiveKind::kConversion)
            continue;
        const Conversion& c = directive.conversion;
        if (c.width.source == AmountSource::kArgument)
            args.AddInt(input.ConsumeIntegralInRange(-2000, 2000));
        if (c.precision.source == AmountSource::kArgument)
            args.AddInt(input.ConsumeIntegralInRange(-3, 1500));
        int count = c.count.value;
        if (count > 4096)
            return;  // the arguments would need that many elements
        if (c.count.source == AmountSource::kArgument) {
            count = input.ConsumeIntegralInRange(0, 64);
            args.AddInt(count);
        }
        if (c.code == 'c') {
            args.AddInt(input.ConsumeIntegral<int>());
        } else if (c.code == 's') {
            const std::string text = input.ConsumeRandomLengthString(40);
            char* room = static_cast<char*>(storage.Room(text.size() + 1));
            std::memcpy(room, text.c_str(), text.size() + 1);
            args.AddPointer(room);
        } else if (c.code == 'n') {
            args.AddPointer(storage.Room(8));
        } else if (IsBlockCode(c.code)) {
            args.AddPointer(storage.Filled(input, static_cast<std::size_t>(count) * ElementSize(c.length)));
        } else if (c.array) {
            const std::size_t size = ValueSize(c);
            char* array = static_cast<char*>(storage.Room(static_cast<std::size_t>(count) * size));
            for (int i = 0; i < count; ++i) {  // real values, so that every long double is one
                const double value = RandomReal(input);
                if (IsFloatCode(c.code) && c.length == LengthModifier::kLongDouble) {
                    const long double extended = value;
                    std::memcpy(array + static_cast<std::size_t>(i) * size, &extended, size);
                } else if (IsFloatCode(c.code) && c.length != LengthModifier::kLong) {
                    const auto single = static_cast<float>(std::isfinite(value) && std::fabs(value) > 3e38 ? 1.0 : value);
                    std::memcpy(array + static_cast<std::size_t>(i) * size, &single, size);
                } else if (IsFloatCode(c.code)) {
                    std::memcpy(array + static_cast<std::size_t>(i) * size, &value, size);
                } else {
                    const auto bits = input.ConsumeIntegral<std::uint64_t>();
                    std::memcpy(array + static_cast<std::size_t>(i) * size, &bits, size);
                }
            }
            args.AddPointer(array);
        } else if (IsFloatCode(c.code)) {
            if (c.length == LengthModifier::kLongDouble)
                args.AddLongDouble(RandomReal(input));
            else
                args.AddDouble(RandomReal(input));
        } else if (c.length == LengthModifier::kLongLong) {
            args.AddLongLong(input.ConsumeIntegral<long long>());
        } else {
            args.AddInt(input.ConsumeIntegral<int>());
        }
    }
    CCountingSink sink;
    const FormatStatus status = FormatPrint(sink, format.c_str(), args);
    FUZZ_CHECK(status == parsed.status || (parsed.status == kFormatSuccess && status == kSinkFull));
    FUZZ_CHECK(status != kFormatSuccess || args.AllTaken());
}

// A '#' argument: an int holding the room, which the scan must not raise.
struct RoomArgument {
    std::int32_t* pointer;
    std::int32_t room;
};

void FuzzScan(FuzzedDataProvider& input)
{
    const std::string format = RandomFormat(input);
    std::deque<std::string> pieces;
    std::vector<bool> ends;
    std::size_t total = 0;
    for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
        pieces.push_back(input.ConsumeRandomLengthString(300));
        ends.push_back(input.ConsumeBool());
        total += pieces.back().size();
    }
    const bool timesOut = input.ConsumeBool();
    const ParsedFormat parsed = ParseFormat(format.c_str(), FormatMode::kScan);
    CFormatArgumentList args;
    CStorage storage;
    std::vector<RoomArgument> rooms;
    const auto addRoom = [&](std::size_t& room) {
        auto* pointer = static_cast<std::int32_t*>(storage.Room(sizeof(std::int32_t)));
        *pointer = input.ConsumeIntegralInRange<std::int32_t>(0, 64);
        rooms.push_back({pointer, *pointer});
        args.AddPointer(pointer);
        room = static_cast<std::size_t>(*pointer);
    };
    for (const Directive& directive : parsed.directives) {
        if (directive.kind != DirectiveKind::kConversion || directive.conversion.code == '%')
            continue;
        const Conversion& c = directive.conversion;
        // Never more than the input holds, so that a written width of 10^9 needs no gigabyte.
        std::size_t room = std::min<std::size_t>(c.width.source == AmountSource::kFixed ? c.width.value : total, total + 1);
        if (c.count.source == AmountSource::kFixed)
            room = std::min<std::size_t>(c.count.value, total + 1);
        const bool pointedRoom = c.width.source == AmountSource::kPointer || c.count.source == AmountSource::kPointer;
        if (pointedRoom)
            addRoom(room);
        if (c.suppress)
            continue;
        std::size_t size = 8;  // %n
        if (IsBlockCode(c.code))
            size = room * ElementSize(c.length);
        else if (c.array)
            size = room * ValueSize(c);
        else if (IsNumericCode(c.code))
            size = ValueSize(c);
        else if (c.code == 'c')
            size = c.width.source == AmountSource::kNone ? 1 : room;
        else if (c.code != 'n')
            size = pointedRoom ? room : room + 1;  // a written width leaves out the NUL
        args.AddPointer(storage.Room(size));
    }
    std::size_t next = 0;
    CScanBuffer buffer(
        [&](char* to, std::size_t capacity, std::size_t& received, bool& end) {
            if (pieces.empty())
                return timesOut ? kTimeout : kFormatSuccess;  // an empty read without END ends the message too
            std::string& piece = pieces.front();
            received = std::min(capacity, piece.size());
            piece.copy(to, received);
            piece.erase(0, received);
            end = piece.empty() && ends[next];
            if (piece.empty()) {
                pieces.pop_front();
                ++next;
            }
            return kFormatSuccess;
        },
        input.ConsumeIntegralInRange<std::size_t>(1, 128));
    const ScanOutcome outcome = FormatScan(buffer, format.c_str(), args);
    if (parsed.status != kFormatSuccess) {
        FUZZ_CHECK(outcome.status == parsed.status);
        return;
    }
    FUZZ_CHECK(outcome.status == kFormatSuccess || outcome.status == kFormatIoError || outcome.status == kTimeout);
    for (const RoomArgument& room : rooms)
        FUZZ_CHECK(*room.pointer >= 0 && *room.pointer <= room.room);
    int leftover = 0;
    CFormatArgumentList rest;
    rest.AddPointer(&leftover);
    FormatScan(buffer, "%*t%n", rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        FuzzPrint(input);
    else
        FuzzScan(input);
    return 0;
}
