#include "scpi_gen/Model/SettingsChange.h"

#include <utility>

#include "scpi_gen/Driver/StatusCodes.h"

CSettingsChange::CSettingsChange(CGenerator& gen)
    : m_gen(gen), m_pOuter(gen.m_pChange), m_settings(gen.m_settings), m_lists(gen.m_lists)
{
    gen.m_pChange = this;
}

CSettingsChange::~CSettingsChange()
{
    m_gen.m_pChange = m_pOuter;
    if (m_bKept)
        return;
    m_gen.m_settings = std::move(m_settings);
    m_gen.m_lists = std::move(m_lists);
    m_gen.UpdateRunTimeout();
}

std::int32_t CSettingsChange::Finish(std::int32_t result)
{
    m_bKept = !IsFailedResult(result);
    return result;
}
