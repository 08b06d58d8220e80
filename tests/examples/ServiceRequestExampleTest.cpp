// The service-request example, a program written to the VISA standard, run against the qx-sim
// program: its identity, a device clear that discards an unread answer, a lock and a service
// request waited for in the event queue. On Windows it is the drop-in case: the program imports
// the functions of visa64.dll by ordinal, as programs linked to a system VISA do, and finds
// qrgvisa.dll beside it under that name.
#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

TEST(ServiceRequestExample, ClearsLocksAndWaitsForTheServiceRequestOfTheSimulatorProgram)
{
    ProgramSpec simulator;
    simulator.argv = {ProgramFolder() + "/" QRG_SIM_PROGRAM, "--port", "0"};
    CChildProcess sim(simulator);
    // The first line qx-sim prints is its resource name.
    ASSERT_TRUE(sim.WaitForOutput("SOCKET", std::chrono::seconds(60))) << sim.Err();
    std::string resource = sim.Out();
    resource.erase(resource.find_first_of("\r\n"));

    ProgramResult run = RunProgram({ProgramFolder() + "/" QRG_SERVICE_REQUEST_PROGRAM, resource + "::QRG"});
    run.out.erase(std::remove(run.out.begin(), run.out.end(), '\r'), run.out.end());

    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("identity: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nafter the device clear *OPC? answers 1\n"), std::string::npos) << run.out;
    // The request-service bit, and the message-available bit *SRE 16 asked it for.
    EXPECT_NE(run.out.find("\nservice request: status byte 80\n"), std::string::npos) << run.out;
#if !defined(_WIN32)
    EXPECT_EQ(run.err, "");
#endif
}
