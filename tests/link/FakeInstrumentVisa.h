#pragma once
// The scripted instrument VISA library as the test suites use it: a link that would wait for
// ever fails the running test instead of hanging it.
#include <gtest/gtest.h>

#include "tests/support/ScriptedInstrumentVisa.h"

class CFakeInstrumentVisa : public CScriptedInstrumentVisa {
public:
    CFakeInstrumentVisa() : CScriptedInstrumentVisa(&FailTest) {}

private:
    static void FailTest() { ADD_FAILURE() << "the link is still waiting after an hour of fake time"; }
};
