#pragma once
// The popups the map flow raises that can wait (level up, new gear, random chest, offline
// reward): one at a time, each once the one before has closed, and never over what must be seen
// first (the boss countdown, the result screens, a screen the player opened). A popup that no
// longer applies when its turn comes is skipped.
#include <deque>
#include <functional>
#include <string>

class PopupQueue {
public:
    struct Entry {
        // The window id it is known (and pauses the game) by.
        std::string id;
        // Opens it; false when it no longer applies.
        std::function<bool()> open;
        // While it shows, the next one waits.
        std::function<bool()> isOpen;
        // Entries with the same non-null tag are one popup (the same chest tapped twice).
        const void* tag = nullptr;
    };
    using Condition = std::function<bool()>;

    // inTheWay: while true, nothing opens.
    explicit PopupQueue(Condition inTheWay) : m_inTheWay(std::move(inTheWay)) {}

    // Opens at once when nothing is in the way, else in its turn.
    void Show(Entry entry);
    // Opens the next one when its turn has come; called every frame.
    void Update();

    bool IsWaiting(const std::string& id) const;
    size_t WaitingCount() const { return m_waiting.size(); }
    // The popup of the queue that shows now, "" when none.
    const std::string& Showing() const;

private:
    bool Clear() const;
    bool Known(const void* tag) const;

    Condition m_inTheWay;
    std::deque<Entry> m_waiting;
    Entry m_current;
    bool m_hasCurrent = false;
};
