#include "SCPI_core/ErrorTable.h"

namespace {

// Some messages repeat and some keep the instrument's own spelling: applications compare
// these texts, so they stay exactly as the instrument reports them.
constexpr ErrorEntry kRows[] = {
    {0, "No error"},
    {-108, "Parameter not allowed"},
    {-109, "Missing parameter"},
    {-113, "Undefined header"},
    {-114, "Header suffix out of range"},
    {-121, "Invalid character in number"},
    {-123, "Exponent too large"},
    {-128, "Numeric data not allowed"},
    {-131, "Invalid suffix"},
    {-138, "Suffix not allowed"},
    {-160, "Block data error"},
    {-161, "Invalid block data"},
    {-168, "Block data not allowed"},
    {-211, "Trigger ignored"},
    {-213, "Initiation ignored"},
    {-221, "Settings conflict"},
    {-222, "Data out of range"},
    {-224, "Illegal parameter value"},
    {-226, "Lists not same length"},
    {-227, "CALC measurement selection set to none"},
    {-232, "Invalid format"},
    {-240, "Hardware error"},
    {-256, "File name not found"},
    {-257, "Invalid file name"},
    {-300, "Device-specific error"},
    {-303, "There is no valid data in the measurement buffer"},
    {-310, "System error"},
    {-320, "Storage fault"},
    {-350, "Queue overflow"},
    {-360, "Communication error"},
    {-365, "Time out error"},
    {103, "Measurement timeout"},
    {104, "Ethernet connection is closed"},
    {105, "Operation complete"},
    {106, "Source power unlevel"},
    {107, "Data flow is broken"},
    {108, "RF overload"},
    {109, "ADC overload"},
    {110, "IF overload"},
    {111, "IF1 overload"},
    {112, "IF2 overload"},
    {113, "IF3 overload"},
    {114, "IF4 overload"},
    {115, "IF5 overload"},
    {116, "XML value is empty"},
    {117, "Specified power is not reached"},
    {118, "Data flow is logicaly broken"},
    {119, "Measurement is not valid"},
    {120, "Not enough frequency resolution"},
    {121, "Operation not complete"},
    {206, "Read timeout"},
    {207, "Write timeout"},
    {223, "Unknown software error"},
    {225, "Operation canceled"},
    {226, "Connection lost"},
    {253, "No parameter selected"},
    {255, "Data not found"},
    {256, "Measurement not found"},
    {300, "Device is in critical state"},
    {305, "Insufficient command size"},
    {306, "PLD error"},
    {307, "LO1 no PLL"},
    {308, "LO2 no PLL"},
    {309, "LO3 no PLL"},
    {310, "Digital synchronization timeout"},
    {311, "Synthesizer timeout"},
    {312, "ADC error"},
    {313, "Invalid command size"},
    {314, "Invalid signature"},
    {315, "EPROM error"},
    {316, "EPROM mismatch"},
    {317, ""},
    {318, ""},
    {319, "LVDS timeout"},
    {320, "LVDS device missing"},
    {321, "LVDS device register missing"},
    {322, "Analog asynchronous timeout"},
    {323, "Remote control denied"},
    {324, "Invalid file format"},
    {325, "LVDS packets duplication"},
    {326, "Synthesizer mode error"},
    {327, "SATA error"},
    {328, "External reference oscillator no PLL"},
    {329, "Synthesizer no PLL"},
    {330, "LO4 no PLL"},
    {331, "LO5 no PLL"},
    {332, "External reference oscillator no PLL during measument"},
    {333, "External reference oscillator no powerL"},
    {334, "External reference oscillator no power during measumentL"},
    {335, "Reference oscillator fault"},
    {336, "Calibration signal wrong power"},
    {556, "Internal request failed"},
    {557, "File system error"},
    {558, "Path not found"},
    {559, "File name not found"},
    {560, "Read file error"},
    {561, "Write file error"},
    {562, "Access denied"},
    {563, "CRC error"},
    {564, "Invalid firmware file"},
    {565, "Not enough space"},
    {566, "File size is too small"},
    {567, "FTP timeout"},
    {568, "XML node not found"},
    {569, "Unknown error 2"},
    {570, "Unknown error 3"},
    {571, "Unknown error 4"},
    {572, "Unknown error 5"},
    {573, "Out of memory"},
    {574, "Invalid calculated data"},
    {575, "Device load interrupt"},
    {576, "Invalid frequency divider"},
    {577, "Internal request timeout"},
    {578, "Time not out"},
    {579, "Invalid frequency"},
    {580, "Invalid source data"},
    {581, "Class initialization error"},
    {582, "Invalid load sequence"},
    {583, "Invalid argument"},
    {584, "Unknown error 2"},
    {585, "Unknown error 3"},
    {586, "Unknown error 4"},
    {587, "Unknown error 5"},
    {588, "Unknown error 6"},
    {589, "Unknown error 7"},
    {590, "Unknown error 8"},
    {591, "Unknown error 9"},
    {592, "Unknown error 10"},
    {593, "Parameters changed by user"},
};

struct EventBitRange {
    std::int32_t low;
    std::int32_t high;
    int bit;
};

constexpr EventBitRange kEventBits[] = {
    {-500, -400, 2},
    {-399, -300, 3},
    {300, 399, 3},
    {-299, -200, 4},
    {-199, -100, 5},
};

}  // namespace

const ErrorEntry* ErrorTableRows()
{
    return kRows;
}

std::size_t ErrorTableSize()
{
    return sizeof(kRows) / sizeof(kRows[0]);
}

const ErrorEntry* FindErrorEntry(std::int32_t code)
{
    for (const ErrorEntry& row : kRows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

const char* ErrorMessage(std::int32_t code)
{
    const ErrorEntry* row = FindErrorEntry(code);
    return row != nullptr ? row->message : "Unknown error";
}

std::string ReportedText(const ErrorInfo& info)
{
    std::string text = info.text;
    if (!info.detail.empty()) {
        text.append(";").append(info.detail);
    }
    return text;
}

int StandardEventBitForError(std::int32_t code)
{
    for (const EventBitRange& range : kEventBits) {
        if (code >= range.low && code <= range.high) {
            return range.bit;
        }
    }
    return -1;
}
