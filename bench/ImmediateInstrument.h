#pragma once
// An instrument VISA library in process whose instrument answers every request at once, for
// measuring the library without a wire or a second thread.
//
// Until AnswerByEcho(true) the requests are answered by the simulator's instrument session, so
// a device's start-up finds a proper generator. With echo on, each request comes back as its
// own reply with status 0: the cheapest well-formed answer, which leaves only our own code in a
// measurement. One instance at a time (the newest is the library); calls are not locked, since
// the instrument link already makes whole transactions on a session mutually exclusive.
#include <cstdint>
#include <memory>
#include <vector>

#include "scpi_gen/Driver/InstrumentVisa.h"
#include "sim/FrontPanel.h"
#include "sim/InstrumentSession.h"
#include "sim/Personality.h"

class CImmediateInstrument {
public:
    explicit CImmediateInstrument(const qxsim::SimPersonality& personality);
    ~CImmediateInstrument();
    CImmediateInstrument(const CImmediateInstrument&) = delete;
    CImmediateInstrument& operator=(const CImmediateInstrument&) = delete;

    static InstrumentVisa Table();

    void AnswerByEcho(bool echo) { m_bEcho = echo; }
    // Requests written so far.
    std::uint64_t Requests() const { return m_nRequests; }

private:
    template <typename Library>
    friend InstrumentVisa BindInstrumentVisa();  // binds the functions below
    static ViStatus QRG_VI_FUNC OpenDefaultRM(ViPSession vi);
    static ViStatus QRG_VI_FUNC Open(ViSession, ViConstRsrc, ViAccessMode, ViUInt32, ViPSession vi);
    static ViStatus QRG_VI_FUNC Close(ViObject);
    static ViStatus QRG_VI_FUNC GetAttribute(ViObject, ViAttr attribute, void* value);
    static ViStatus QRG_VI_FUNC SetAttribute(ViObject, ViAttr attribute, ViAttrState value);
    static ViStatus QRG_VI_FUNC Read(ViSession, ViPBuf buf, ViUInt32 count, ViPUInt32 delivered);
    static ViStatus QRG_VI_FUNC Write(ViSession, ViConstBuf buf, ViUInt32 count, ViPUInt32 written);
    static ViStatus QRG_VI_FUNC Clear(ViSession);

    void Answer(const std::uint8_t* request, std::size_t size);

    qxsim::SimPersonality m_Personality;
    qxsim::CFrontPanel m_Panel;
    qxsim::CInstrumentSession m_Session;
    std::vector<std::uint8_t> m_Reply;  // reused, so an echo costs no allocation once grown
    std::size_t m_nReplyPos = 0;
    ViUInt32 m_nTmo = 2000;
    bool m_bEcho = false;
    std::uint64_t m_nRequests = 0;
    CImmediateInstrument* m_pPrevious = nullptr;
};
