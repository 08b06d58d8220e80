#include "SCPI_core/Executor.h"

#include "SCPI_core/CommandTree.h"
#include "SCPI_core/ExecutorScratch.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/Normalize.h"
#include "SCPI_core/ParsedCommand.h"
#include "SCPI_core/Parser.h"
#include "SCPI_core/ProgramMessage.h"

namespace {

// Marks the device's scratch as taken for one message.
class ScratchLease {
public:
    explicit ScratchLease(ExecutorScratch& scratch) : m_scratch(scratch) { m_scratch.inUse = true; }
    ~ScratchLease() { m_scratch.inUse = false; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

private:
    ExecutorScratch& m_scratch;
};

// One program message on its way through the tree. It keeps the compound-header position
// (a unit is looked for beside the previous one as well as from the root) and the message's
// single response: every query unit reached adds one response, responses are joined by ';',
// and one termination character ends them whatever happens to the units after the last query.
class MessageRun {
public:
    MessageRun(IResponseStream& stream, CGenericDevice& device, ExecutorScratch& scratch)
        : m_stream(stream), m_device(device), m_scratch(scratch)
    {
    }

    // Executes one unit; false when the message must stop here.
    bool RunUnit(const char* text, std::size_t length);
    // Ends the response, if the message began one.
    void Finish();

private:
    bool Search(std::int32_t level, std::int32_t parentId);
    bool Stop(std::int32_t code, const char* text);

    IResponseStream& m_stream;
    CGenericDevice& m_device;
    ExecutorScratch& m_scratch;
    std::int32_t m_nLevel = 0;
    std::int32_t m_nParentId = -1;
    bool m_bResponseBegun = false;
};

// Offers the unit to the nodes of level (only the children of parentId, unless the search
// starts at the root); on success the matched node becomes the new position.
bool MessageRun::Search(std::int32_t level, std::int32_t parentId)
{
    ParsedCommand& command = m_scratch.command;
    const CommandLevel table = LevelRegistry::Global().Level(level);
    const bool anyParent = level == 0 || parentId == -1;
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (!anyParent && table.table[i].parentId != parentId) {
            continue;
        }
        std::int32_t matchedLevel = level;
        std::int32_t matchedNode = i;
        if (MatchNode(command, matchedLevel, matchedNode, 0, m_device)) {
            m_nLevel = matchedLevel;
            m_nParentId = LevelRegistry::Global().Level(matchedLevel).table[matchedNode].parentId;
            return true;
        }
    }
    return false;
}

bool MessageRun::Stop(std::int32_t code, const char* text)
{
    m_stream.ReportError(code, text);
    return false;
}

bool MessageRun::RunUnit(const char* text, std::size_t length)
{
    if (length <= 2) {
        return true;  // an empty unit, or the LF after a final semicolon
    }
    ParsedCommand& command = m_scratch.command;
    command.text.assign(text, length);
    length = NormalizeUnit(&command.text[0], length);
    if (length == 0) {
        return false;
    }
    command.text.resize(length);
    ParseUnit(command);
    if (command.isQuery) {
        if (m_bResponseBegun) {
            m_stream.Write(";", 1);
        }
        m_bResponseBegun = true;
    }
    if (command.error != 0) {
        return Stop(command.error, "");
    }
    // A unit is looked for beside the previous header first, then from the root. A leading
    // colon is how a program says "from the root" (UNIT:POW W;:POW? asks for the power), so
    // such a unit tries the root first and the previous header only when the root finds
    // nothing, so that a header known only beside the previous one still works with a colon
    // (FREQ:STAR 1GHZ;:STOP 2GHZ).
    // A unit that was found has had its handler run, failed or not, and is never run a second
    // time: an instrument command must not be sent twice.
    const std::int32_t besideLevel = m_nLevel;
    const std::int32_t besideParent = m_nParentId;
    const bool rooted = command.firstChar == ':';
    bool found = rooted ? Search(0, -1) : Search(besideLevel, besideParent);
    if (!found && besideLevel != 0) {
        const std::int32_t firstError = command.error;
        command.error = 0;
        found = rooted ? Search(besideLevel, besideParent) : Search(0, -1);
        if (!found) {
            // Where both searches found a header that failed, the root's error counts.
            const std::int32_t secondError = command.error;
            const std::int32_t rootError = rooted ? firstError : secondError;
            const std::int32_t besideError = rooted ? secondError : firstError;
            command.error = rootError != 0 ? rootError : besideError;
        }
    }
    if (!found && command.error == 0) {
        command.error = -113;
    }
    if (command.errorInfo.code != 0) {
        return Stop(command.errorInfo.code, ReportedText(command.errorInfo).c_str());
    }
    if (command.error != 0) {
        return Stop(command.error, "");
    }
    return true;
}

void MessageRun::Finish()
{
    if (m_bResponseBegun) {
        m_stream.EndResponse();
    }
}

void Execute(const char* message, std::size_t length, IResponseStream& stream, CGenericDevice& device,
             ExecutorScratch& scratch)
{
    MessageRun run(stream, device, scratch);
    std::size_t start = 0;
    bool lastUnit = false;
    while (start < length && !lastUnit) {
        const std::size_t end = FindUnitEnd(message, start, length, lastUnit);
        if (!run.RunUnit(message + start, end - start)) {
            break;
        }
        start = end + 1;
    }
    run.Finish();
}

}  // namespace

void ExecuteMessage(const char* message, std::size_t length, IResponseStream& stream, CGenericDevice& device)
{
    if (message == nullptr || length == 0) {
        return;
    }
    ExecutorScratch& scratch = device.ExecutionScratch();
    if (scratch.inUse) {
        // Called from inside a handler: the outer unit still owns the device's buffers.
        ExecutorScratch own;
        Execute(message, length, stream, device, own);
        return;
    }
    ScratchLease lease(scratch);
    Execute(message, length, stream, device, scratch);
}
