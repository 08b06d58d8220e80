// White-space normalisation of a message unit.
#include <string>

#include <gtest/gtest.h>

#include "SCPI_core/Normalize.h"

namespace {

std::string Normalized(const std::string& unit)
{
    std::string buffer = unit;
    buffer.resize(NormalizeUnit(&buffer[0], buffer.size()));
    return buffer;
}

struct NormalizeCase {
    const char* unit;
    const char* normalized;
};

TEST(NormalizeUnit, RemovesOnlyTheSpacesWithoutMeaning)
{
    const NormalizeCase cases[] = {
        {"FREQ 5 GHZ", "FREQ 5GHZ"},
        {"POW -10 DBM", "POW -10DBM"},
        {"LIST:FREQ 1 GHZ, 2 GHZ", "LIST:FREQ 1GHZ,2GHZ"},
        {"OUTP ON ,1", "OUTP ON,1"},
        {"FREQ   1", "FREQ 1"},
        {"OUTP2 ON", "OUTP2 ON"},   // a letter two places before: the header's own space
        {"OUTP12 ON", "OUTP12ON"},  // two digits before it: taken for a number and its unit
        {"*IDN? X", "*IDN? X"},
        {" \t FREQ 1\r\n", "FREQ 1"},
        {"FREQ\t1", "FREQ\t1"},     // only spaces are compacted
        {"LAB \"a  ,  b\"", "LAB \"a  ,  b\""},
        {"LAB 'x  y' ,  z", "LAB 'x  y' ,z"},
        {"DATA #14a  b", "DATA #14a  b"},
        {"DATA #15ab\n\n ", "DATA #15ab\n\n "},  // a block at the end keeps its bytes
        {"DATA #13abc Z", "DATA #13abc Z"},      // after a block, the space rule alone
    };
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(Normalized(c.unit), c.normalized) << '[' << c.unit << ']';
    }
}

TEST(NormalizeUnit, BlankOrSingleByteUnitsAreEmpty)
{
    for (const char* unit : {"", " ", " \t\r\n ", "X", "  X \n"}) {
        EXPECT_EQ(Normalized(unit), "") << '[' << unit << ']';
    }
    EXPECT_EQ(Normalized(" XY "), "XY");
}

}  // namespace
