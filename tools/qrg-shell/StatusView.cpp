#include "tools/qrg-shell/StatusView.h"

#include <vector>

#include "tools/qrg-shell/ResponseText.h"

namespace {

struct Cell {
    const char* label;
    const char* query;
};

struct Row {
    const char* subsystem;
    std::vector<Cell> cells;
};

const std::vector<Row>& StatusRows()
{
    static const std::vector<Row> kRows = {
        {"errors", {{"pending", "SYST:ERR:COUN?"}}},
        {"frequency", {{"mode", "FREQ:MODE?"}, {"cw", "FREQ:CW?"}}},
        {"power", {{"mode", "POW:MODE?"}, {"level", "POW?"}}},
        {"sweep", {{"start", "FREQ:STAR?"}, {"stop", "FREQ:STOP?"}, {"points", "SWE:POIN?"}, {"dwell", "SWE:DWEL?"}}},
        {"lists", {{"freq", "LIST:FREQ:POIN?"}, {"power", "LIST:POW:POIN?"}, {"dwell", "LIST:DWEL:POIN?"}}},
        {"output", {{"state", "OUTP?"}}},
        {"trigger", {{"source", "TRIG:SOUR?"}, {"continuous", "INIT:CONT?"}}},
        {"pulse", {{"state", "PULM:STAT?"}, {"source", "PULM:SOUR?"}}},
        {"reference", {{"source", "ROSC:SOUR?"}}},
    };
    return kRows;
}

// Unanswered queries grouped by the reason given, in order of first appearance.
struct Missing {
    std::string reason;
    std::string queries;
};

void NoteMissing(std::vector<Missing>& missing, const std::string& reason, const char* query)
{
    for (Missing& entry : missing) {
        if (entry.reason == reason) {
            entry.queries += std::string(" ") + query;
            return;
        }
    }
    missing.push_back({reason, query});
}

}  // namespace

std::string RenderStatus(const StatusQuery& query)
{
    constexpr std::size_t kSubsystemWidth = 11;
    std::string table;
    std::vector<Missing> missing;
    for (const Row& row : StatusRows()) {
        std::string line = row.subsystem;
        line.resize(kSubsystemWidth, ' ');
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            const StatusAnswer answer = query(cell.query);
            line += std::string(i == 0 ? "" : "  ") + cell.label + " ";
            if (answer.answered) {
                line += VisibleText(answer.text);
            } else {
                line += "n/a";
                NoteMissing(missing, VisibleText(answer.text.empty() ? "no answer" : answer.text), cell.query);
            }
        }
        table += line + "\n";
    }
    for (const Missing& entry : missing) {
        table += "n/a: " + entry.reason + ": " + entry.queries + "\n";
    }
    return table;
}
