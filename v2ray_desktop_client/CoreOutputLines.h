#pragma once

#include <QByteArray>

#include <algorithm>

// Splits a core's output into lines. A line past the cap is passed on cut there and the rest of it is skipped
// up to its end, so output that never ends a line holds no more than the cap.
class CoreOutputLines {
public:
    explicit CoreOutputLines(qsizetype cap)
        : m_cap(std::max<qsizetype>(cap, 1)) {}

    // pass(line, cut) for every line the bytes complete, and for a line the moment it passes the cap.
    template <class Pass> void feed(const QByteArray& bytes, const Pass& pass) {
        qsizetype from = 0;
        while (from < bytes.size()) {
            const qsizetype end = bytes.indexOf('\n', from);
            const qsizetype stop = end < 0 ? bytes.size() : end;
            if (!m_cut) {
                const qsizetype room = m_cap - m_line.size();
                m_line.append(bytes.constData() + from, std::min(stop - from, room));
                if (stop - from > room) {
                    pass(m_line, true);
                    m_line.clear();
                    m_cut = true;
                }
            }
            if (end < 0)
                return;
            if (!m_cut)
                pass(m_line, false);
            m_line.clear();
            m_cut = false;
            from = end + 1;
        }
    }

private:
    qsizetype m_cap;
    QByteArray m_line;
    bool m_cut = false; // the current line went out cut; what is left of it is skipped
};
