#pragma once
// Faults on demand: rules that make the simulator misbehave for chosen requests, for the
// reliability tests of the link and for trying out an application's error handling.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qxsim {

enum class FaultKind {
    kDelay,           // answer normally, but only after delayMs
    kStatus,          // do not carry the request out; answer it with status
    kNoAnswer,        // carry the request out and send nothing
    kWrongSignature,  // the answer with a signature other than AA 55
    kTruncated,       // only the first bytes of the answer
    kDropConnection,  // close the connection instead of answering
    kGarbage,         // bytes bytes of noise instead of the answer
};

struct FaultRule {
    std::optional<std::uint16_t> type;       // packet type of the request; any when empty
    std::optional<std::uint16_t> parameter;  // parameter code of QX_SET/QX_GET requests; any when empty
    FaultKind kind = FaultKind::kDelay;
    std::uint16_t status = 0;   // kStatus
    std::uint32_t delayMs = 0;  // waited before any kind acts
    std::uint32_t bytes = 0;    // kTruncated: bytes sent (0: half the answer); kGarbage: bytes (0: 16)
    std::uint32_t skip = 0;     // matching requests let through before the rule acts
    std::int32_t times = -1;    // how often it acts; -1 for ever
};

// Parses "MATCH:KIND[=ARG][:delay=MS][:times=N][:skip=N]". MATCH is a packet type name, a
// parameter name, TYPE/PARAMETER, or * for every request. KIND is delay=MS, status=CODE,
// noanswer, badsig, truncate[=BYTES], drop or garbage[=BYTES]. Returns the error text, or empty.
std::string ParseFaultRule(const std::string& text, FaultRule& rule);

std::string DescribeFault(const FaultRule& rule);

// The rules in force, shared by every connection. The first rule that matches a request and
// still has uses left acts on it.
class CFaultPlan {
public:
    void Add(const FaultRule& rule);
    void Clear();
    // The rule acting on a request of this type and parameter code (0xFFFF for none), counted
    // as used; nothing when no rule acts.
    std::optional<FaultRule> Take(std::uint16_t type, std::uint16_t parameter);

private:
    std::mutex m_lock;
    std::vector<FaultRule> m_Rules;
};

}  // namespace qxsim
