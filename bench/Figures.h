#pragma once
// The figures the report prints: each one read from a benchmark's counters, beside its target.
#include <map>
#include <optional>
#include <string>
#include <vector>

// What each benchmark run reported, by "function[/args][:aggregate]".
struct BenchResult {
    std::map<std::string, double> counters;
    std::string skipped;  // why the benchmark did not run, if it did not
};
using BenchResults = std::map<std::string, BenchResult>;

// Prints the table of figures and targets.
void PrintFigures(const BenchResults& results);
