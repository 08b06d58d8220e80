#pragma once
// A generator device opened on the immediate instrument and driven through the executor on the
// calling thread. The session's worker stays idle (it only opened the device), so the figures
// hold the engine, the handlers, the model and the link, and nothing of the queues or threads.
#include <cstdint>
#include <memory>
#include <string>

#include "SCPI_core/IOBuffer.h"
#include "SCPI_core/IResponseStream.h"
#include "bench/ImmediateInstrument.h"
#include "scpi_gen/Device.h"

// Counts the response bytes and hands errors to the device's queue, as the session would.
class CCountingStream final : public IResponseStream {
public:
    explicit CCountingStream(CDevice& device) : m_device(device) {}
    virtual ~CCountingStream() = default;
    std::size_t Write(const char*, std::size_t length) override
    {
        bytes += length;
        return length;
    }
    int ReportError(std::int32_t code, const char* message) override
    {
        ++errors;
        lastError = code;
        return m_device.ReportError(code, message);
    }
    int EndResponse() override
    {
        ++responses;
        return 0;
    }

    std::uint64_t bytes = 0;
    std::uint64_t responses = 0;
    std::uint64_t errors = 0;
    std::int32_t lastError = 0;

private:
    CDevice& m_device;
};

class CImmediateDevice {
public:
    explicit CImmediateDevice(const qxsim::SimPersonality& personality);
    ~CImmediateDevice();

    // VI_SUCCESS when the start-up on the simulated instrument went through.
    ViStatus OpenStatus() const { return m_nOpenStatus; }
    CDevice& Device() { return AsDevice(m_session->Device()); }
    CImmediateInstrument& Instrument() { return m_instrument; }
    CCountingStream& Stream() { return m_stream; }

    // Executes one program message (its LF included) on this thread.
    void Execute(const std::string& message);

private:
    CImmediateInstrument m_instrument;
    std::unique_ptr<CIOBuffer> m_session;
    ViStatus m_nOpenStatus = VI_ERROR_SYSTEM_ERROR;
    CCountingStream m_stream;
};
