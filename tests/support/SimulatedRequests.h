#pragma once
// The requests the simulated instrument received, picked from its record by type and parameter.
#include <cstdint>
#include <vector>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "sim/ExchangeLog.h"
#include "sim/SimServer.h"

// The requests of this type and parameter (0xFFFF: header-only packets) in a record.
inline std::vector<qxsim::ExchangeEntry> SimulatedSessionRequestsIn(const std::vector<qxsim::ExchangeEntry>& record,
                                                                    std::uint16_t type, std::uint16_t parameter = 0xFFFF)
{
    std::vector<qxsim::ExchangeEntry> found;
    for (const auto& e : record)
        if (!e.IsEvent() && e.Type() == type && e.Parameter() == parameter)
            found.push_back(e);
    return found;
}

// How many QX_SET requests of parameter in a record set its first value to value (for P_RF_OUT2,
// 0 switches the RF output off).
inline std::size_t SimulatedSettingsIn(const std::vector<qxsim::ExchangeEntry>& record, std::uint16_t parameter, double value)
{
    std::size_t found = 0;
    for (const auto& e : SimulatedSessionRequestsIn(record, QX_SET, parameter)) {
        const std::vector<double> values = e.RequestValues();
        found += !values.empty() && values.front() == value ? 1 : 0;
    }
    return found;
}

inline std::vector<qxsim::ExchangeEntry> SimulatedSessionRequests(const qxsim::CSimServer& sim, std::uint16_t type,
                                                                  std::uint16_t parameter = 0xFFFF)
{
    return SimulatedSessionRequestsIn(sim.Record(), type, parameter);
}
