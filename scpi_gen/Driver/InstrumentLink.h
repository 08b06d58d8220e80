#pragma once
// The link to one instrument: its resource name, the two sessions of the instrument VISA
// library, whether the link is usable, and the instrument's operating mode. It opens the link
// (tag removal, session open, reset handshake, then the owner's start-up), closes it, and runs
// transactions on it.
//
// Whole transactions on the session are mutually exclusive: every operation below takes the
// link's lock, so the worker's exchanges and the run thread's rounds never interleave on the
// wire. Waiting for the lock wakes on the caller's stop request.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "include/qrgvisa.h"
#include "scpi_gen/Driver/InstrumentVisa.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/StopFlag.h"
#include "scpi_gen/Driver/TransactionLock.h"

class CInstrumentLink {
public:
    // The instrument-class tag that selects this system in a resource name; it and everything
    // after it are not part of the instrument's own name.
    static constexpr const char* kClassTag = "::QRG";
    static constexpr std::int32_t kHandshakeLimitMs = 5000;

    // Runs once the reset handshake has proved the peer, with the link connected. Returns 0 or
    // a status; a result whose low 16 bits, read unsigned, exceed 0x4FFF fails the open.
    using StartUp = std::function<std::int32_t()>;

    // workerStop is the stop request of the thread that opens, closes and executes (the
    // session's worker); it must outlive the link.
    explicit CInstrumentLink(const InstrumentVisa& visa, StopFlag workerStop = StopFlag(), StartUp startUp = StartUp());
    ~CInstrumentLink();  // closes whatever is still open
    CInstrumentLink(const CInstrumentLink&) = delete;
    CInstrumentLink& operator=(const CInstrumentLink&) = delete;

    // Opens resource (which must carry the tag, case-sensitive) with the open timeout in ms.
    // VI_ERROR_INV_OBJECT for a name without the tag; the library's status when a session
    // cannot be opened; after the handshake VI_ERROR_RSRC_NFOUND when nothing answered in time
    // or the link was lost, VI_ERROR_RAW_RD_PROT_VIOL when the answer was not a QX_RESET with
    // status 0. A failed start-up, or one that lost the link on the way, gives
    // VI_ERROR_RSRC_NFOUND and leaves the link open. After a failure the resource-manager
    // session stays open until CloseLink (or destruction).
    ViStatus OpenLink(const char* resource, std::uint32_t openTimeout);
    // Closes both sessions; the link is not usable afterwards. Waits for a running transaction,
    // so the run thread must be stopped first.
    void CloseLink();

    // The device's transaction, on the worker's stop request. Once the link has been lost it
    // fails at once with VI_ERROR_CONN_LOST (status SE_CONNECTION_LOST) without calling the
    // library, until the link is closed and opened again.
    ViStatus Execute(CDevCommand& packet, bool unlimited = false);

    // For the run thread: transactions with its own stop request and its own connected flag
    // (it never changes the link's).
    ViStatus Transact(CDevCommand& packet, const StopFlag& stop, bool& connected, bool unlimited);
    ViStatus ClearLink(bool probe, bool connected, const StopFlag& stop);
    ViStatus SendReset(bool connected, const StopFlag& stop);

    bool IsConnected() const { return m_bConnected.load(std::memory_order_acquire); }
    // The instrument's resource name without the tag (the name given, while it has none).
    std::string ResourceName() const;
    std::int32_t Mode() const { return m_nMode; }
    void SetMode(std::int32_t mode) { m_nMode = mode; }

private:
    using Lock = CTransactionLock::Holder;
    ViStatus Connect(const char* resource, std::uint32_t openTimeout);
    ViStatus Handshake();
    void CloseSessions();

    const InstrumentVisa m_visa;
    const StopFlag m_workerStop;
    const StartUp m_startUp;
    CTransactionLock m_lock;  // one whole transaction at a time; guards the fields below
    std::string m_strResource;
    ViSession m_viRM = VI_NULL;
    ViSession m_vi = VI_NULL;
    std::atomic<bool> m_bConnected{false};
    std::int32_t m_nMode = 1;
};
