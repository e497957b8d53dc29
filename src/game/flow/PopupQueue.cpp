/*
 * Keeps popups in order of arrival and opens the front one when Clear() finds no open popup and
 * nothing in the way. Show() drops a known tag, queues the entry and tries at once. Closing is
 * noticed only by asking isOpen, so Update() must keep being called.
 */
#include "game/flow/PopupQueue.h"

namespace {
// Showing() returns a reference, so its "none" answer needs a string that outlives the call.
const std::string kNone;
}

bool PopupQueue::Clear() const {
    if (m_hasCurrent && m_current.isOpen && m_current.isOpen()) return false;
    return !m_inTheWay || !m_inTheWay();
}

bool PopupQueue::Known(const void* tag) const {
    if (!tag) return false;
    if (m_hasCurrent && m_current.tag == tag && m_current.isOpen && m_current.isOpen()) return true;
    for (const Entry& e : m_waiting)
        if (e.tag == tag) return true;
    return false;
}

void PopupQueue::Show(Entry entry) {
    if (Known(entry.tag)) return;
    m_waiting.push_back(std::move(entry));
    Update();
}

void PopupQueue::Update() {
    while (!m_waiting.empty() && Clear()) {
        Entry next = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_hasCurrent = false;
        // A refused entry is dropped, and the loop tries the next in the same call.
        if (next.open && next.open()) {
            m_current = std::move(next);
            m_hasCurrent = true;
        }
    }
}

bool PopupQueue::IsWaiting(const std::string& id) const {
    for (const Entry& e : m_waiting)
        if (e.id == id) return true;
    return false;
}

const std::string& PopupQueue::Showing() const {
    return m_hasCurrent && m_current.isOpen && m_current.isOpen() ? m_current.id : kNone;
}
