// The list operations of the generator model: the length check and the chunked transfer.
#include <vector>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/ValueCodec.h"
#include "scpi_gen/Model/AnswerValues.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/SettingsChange.h"

namespace {

constexpr std::int32_t kListsNotSameLength = -226;

// How one list travels: the parameter, the value layout, the values that precede the chunk
// index (the header's count byte says how many) and the entries per request.
struct ListLayout {
    std::uint16_t code;
    std::uint8_t size;
    std::uint8_t scale;
    std::size_t chunk;
    std::vector<double> leading;
};

ListLayout LayoutOf(int which, const GeneratorSettings& s)
{
    if (which == CGenerator::kFrequencyList)
        return {P_FREQUENCY_LIST2, 6, 0, CGenerator::kFrequencyChunk, {}};
    return {P_RF_OUT_LIST2, 4, 2, CGenerator::kPowerChunk,
            {static_cast<double>(s.outputState), static_cast<double>(s.outputMode), static_cast<double>(s.outputExtra1), 0}};
}

}  // namespace

std::int32_t CGenerator::CheckListLengths(std::int32_t frequencyMode, std::int32_t powerMode) const
{
    const std::size_t frequencies = m_lists.frequency.size();
    const std::size_t powers = m_lists.power.size();
    const std::size_t points = m_settings.points;
    const bool fList = frequencyMode == SettingMode::kList;
    const bool pList = powerMode == SettingMode::kList;
    if (fList && powerMode == SettingMode::kSweep && frequencies != points)
        return kListsNotSameLength;
    if (fList && pList && frequencies != powers && frequencies != 1 && powers != 1)
        return kListsNotSameLength;
    if (frequencyMode == SettingMode::kSweep && pList && powers != points)
        return kListsNotSameLength;
    return 0;
}

std::int32_t CGenerator::SendList(int which)
{
    const bool frequencies = which == kFrequencyList;
    if (!frequencies && m_settings.powerMode != SettingMode::kList)
        return 0;
    if (frequencies && m_settings.frequencyMode != SettingMode::kList && m_settings.spacing == Spacing::kLinear)
        return 0;
    HaltRunThread();
    std::vector<double>& list = frequencies ? m_lists.frequency : m_lists.power;
    const std::size_t chunk = frequencies ? kFrequencyChunk : kPowerChunk;
    std::int32_t status = 0;
    for (std::size_t index = 0; index < list.size();) {
        const std::size_t count = std::min(list.size() - index, chunk);
        const bool answered = SendListChunk(which, index, count, status);
        if (!answered || IsFailedResult(status)) {
            // A failed request ends the transfer (a later one could not continue the list
            // without a gap). The instrument holds the entries of the earlier requests; when it
            // took none, it holds the list it had before, which the set's change puts back.
            if (index > 0) {
                list.resize(index);
                KeepList(which);
            }
            if (!answered)
                return status;  // the rounds stay halted
            break;
        }
        index += count;
    }
    UpdateRunTimeout();
    ResumeRunThread();
    return status;
}

void CGenerator::KeepList(int which)
{
    for (CSettingsChange* change = m_pChange; change != nullptr; change = change->m_pOuter) {
        if (which == kFrequencyList)
            change->m_lists.frequency = m_lists.frequency;
        else
            change->m_lists.power = m_lists.power;
    }
}

bool CGenerator::SendListChunk(int which, std::size_t index, std::size_t count, std::int32_t& result)
{
    const ListLayout layout = LayoutOf(which, m_settings);
    std::vector<double>& list = which == kFrequencyList ? m_lists.frequency : m_lists.power;
    const std::size_t first = layout.leading.size() + 2;  // value index of the first entry
    CDevParameter request(layout.code, static_cast<std::uint16_t>(first + count), layout.size, layout.scale, QX_SET);
    std::size_t v = 0;
    for (double leading : layout.leading)
        request.SetValue(v++, leading);
    request.SetValue(v++, static_cast<double>(index));
    request.SetValue(v++, static_cast<double>(count));
    for (std::size_t i = 0; i < count; ++i)
        request.SetValue(v++, list[index + i]);
    // The count byte of a list chunk tells how many values precede the chunk index.
    request.GetBuffer()[HeaderOffset::kCount] = static_cast<std::uint8_t>(layout.leading.size());
    const PacketHeader sent = request.GetHeader();

    const ViStatus transaction = m_link.Execute(request);
    result = ExchangeResult(transaction, request);
    if (transaction != VI_SUCCESS)
        return false;
    if (AnswerHoldsValues(request, sent, first + count, layout.size)) {
        for (std::size_t i = 0; i < count; ++i)
            list[index + i] = request.GetValue(first + i);
    }
    return true;
}
