#include "scpi_gen/Model/Generator.h"

#include <algorithm>

#include "scpi_gen/Driver/SafeConvert.h"

namespace {

constexpr double kMinRoundTimeoutMs = 1000;
constexpr double kDwellAllowance = 1.5;  // a round may take this much longer than its dwell
constexpr double kRoundOverheadMs = 100;
constexpr double kMsPerSecond = 1000;  // the model holds the dwell in seconds

}  // namespace

CGenerator::CGenerator(CInstrumentLink& link) : m_link(link) {}

CGenerator::~CGenerator()
{
    HaltRunThread();
    m_pRunThread.reset();
}

void CGenerator::CreateRunThread()
{
    m_pRunThread.reset();  // its destructor stops it
    m_pRunThread = std::make_unique<CRunThread>(m_link);
    UpdateRunTimeout();
}

void CGenerator::HaltRunThread()
{
    if (!m_pRunThread || !m_pRunThread->IsRunning())
        return;
    m_pRunThread->SetRounds(0);
    m_pRunThread->Stop(kHaltStopMs);
}

void CGenerator::ResumeRunThread()
{
    // On a link known to be lost every round would fail at once, and report the loss again.
    if (m_pRunThread && IsSweepActive() && m_link.IsConnected())
        m_pRunThread->Restart(0);
}

bool CGenerator::IsSweepActive() const
{
    return m_settings.continuousInitiation &&
           (m_settings.frequencyMode != SettingMode::kFixed || m_settings.powerMode != SettingMode::kFixed);
}

void CGenerator::StartRounds(std::int32_t rounds)
{
    if (!m_pRunThread)
        return;
    HaltRunThread();
    m_pRunThread->Restart(rounds);
}

std::int32_t CGenerator::RoundTimeoutMs() const
{
    if (m_settings.trigger.source != TriggerSource::kImmediate)
        return 0;
    double n = m_settings.points;
    if (m_settings.frequencyMode == SettingMode::kList)
        n = std::max(n, static_cast<double>(m_lists.frequency.size()));
    if (m_settings.powerMode == SettingMode::kList)
        n = std::max(n, static_cast<double>(m_lists.power.size()));
    const double roundMs = n * m_settings.dwell * kMsPerSecond;
    return TruncateToInt<std::int32_t>(std::max(kMinRoundTimeoutMs, roundMs * kDwellAllowance + kRoundOverheadMs));
}

void CGenerator::UpdateRunTimeout()
{
    if (!m_pRunThread)
        return;
    const std::int32_t limit = RoundTimeoutMs();
    if (limit != m_pRunThread->RoundTimeout())
        m_pRunThread->SetRoundTimeout(limit);
}
