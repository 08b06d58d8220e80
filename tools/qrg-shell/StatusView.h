#pragma once
// The ":status" table: the generator's state at a glance, built from its answers to a fixed
// set of queries. Whatever a query brings back is shown; a query that is not answered shows
// "n/a", and a note under the table says why.
#include <functional>
#include <string>

struct StatusAnswer {
    bool answered = false;
    std::string text;  // the answer, or why there is none
};

using StatusQuery = std::function<StatusAnswer(const std::string& query)>;

// Asks every query of the table (the error count first, before any query of the table can
// add to it) and renders the table, one line per subsystem, ending with a newline.
std::string RenderStatus(const StatusQuery& query);
