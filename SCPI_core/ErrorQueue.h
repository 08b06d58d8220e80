#pragma once
// A device's SCPI error/event queue: first in, first out, read by SYSTem:ERRor?. It keeps
// every entry until it is read or cleared. Used by the session's worker thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class ErrorQueue {
public:
    struct Entry {
        std::int32_t code;
        std::string text;  // the text reported with the code (often empty)
    };

    // Appends at the back; a null text is stored as empty.
    void Push(std::int32_t code, const char* text);
    // Takes the oldest entry; false when the queue is empty.
    bool Pop(Entry& entry);
    std::size_t Count() const { return m_Entries.size(); }
    void Clear() { m_Entries.clear(); }

private:
    std::deque<Entry> m_Entries;
};
