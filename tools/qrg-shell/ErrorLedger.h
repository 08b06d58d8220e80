#pragma once
// Which line queued which entry of the instrument's error queue.
//
// Lines are answered in the order they were sent, each with the number of entries the queue
// held before it ran (Exchange.h). When the shell then reads the queue, oldest entry first,
// the entries from a line's count up to the next line's count are that line's, and the rest
// belong to the last line. Entries below the first line's count were queued before any of
// them and belong to no line. A line that takes entries out itself (SYSTem:ERRor?, *CLS)
// upsets the counting for the lines after it; every entry is still shown.
#include <string>
#include <vector>

class CErrorLedger {
public:
    struct Line {
        int number;
        std::string text;
        long countBefore;  // entries queued before the line ran
    };

    // A line has been answered; countBefore is negative when unknown (taken as the previous
    // line's).
    void Answered(int number, std::string text, long countBefore);
    bool Empty() const { return m_lines.empty(); }
    // The count before the first line not yet read for.
    long FirstCount() const { return m_lines.empty() ? 0 : m_lines.front().countBefore; }

    // The line the next entry read from the queue belongs to, or nullptr for an entry queued
    // before the lines; the entry counts as read.
    const Line* TakeEntry();
    // The queue has been read to its end (or can no longer be accounted for).
    void Clear();

private:
    std::vector<Line> m_lines;
    long m_nTaken = 0;  // entries read since the first line's count was taken
};
