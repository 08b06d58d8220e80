#include "bench/ImmediateDevice.h"

#include "SCPI_core/Executor.h"

CImmediateDevice::CImmediateDevice(const qxsim::SimPersonality& personality)
    : m_instrument(personality),
      m_session(std::make_unique<CIOBuffer>([](CIOBuffer& session) -> std::unique_ptr<CGenericDevice> {
          return std::make_unique<CDevice>(session, CImmediateInstrument::Table());
      })),
      m_stream(AsDevice(m_session->Device()))
{
    m_nOpenStatus = m_session->OpenSession("BENCH::INSTR::QRG", 5000);
    m_instrument.AnswerByEcho(true);
}

CImmediateDevice::~CImmediateDevice()
{
    m_instrument.AnswerByEcho(false);
    m_session.reset();
}

void CImmediateDevice::Execute(const std::string& message)
{
    ExecuteMessage(message.data(), message.size(), m_stream, Device());
}
