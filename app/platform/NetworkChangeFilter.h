#pragma once

#include <QDeadlineTimer>
#include <QNetworkInformation>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

// Turns the network information's reports into one change per burst. A backend reports its first value as it
// loads and usually corrects it a moment later; a lost Wi-Fi comes with a reachability and a medium report,
// often several of each: whoever reconnects a tunnel wants to hear of it once, after the network has settled.
class NetworkChangeFilter : public QObject {
    Q_OBJECT

public:
    struct State {
        QNetworkInformation::Reachability reachability = QNetworkInformation::Reachability::Unknown;
        QNetworkInformation::TransportMedium medium = QNetworkInformation::TransportMedium::Unknown;
        bool operator==(const State&) const = default;
    };

    struct Timing {
        std::chrono::milliseconds settle;  // after the first report, changes only move the baseline
        std::chrono::milliseconds quiet;   // a burst ends when nothing has changed for this long
        std::chrono::milliseconds longest; // ... or at the latest this long after it began
    };
    static constexpr Timing defaultTiming{std::chrono::seconds(3), std::chrono::milliseconds(1500),
                                          std::chrono::seconds(5)};

    explicit NetworkChangeFilter(Timing timing = defaultTiming, QObject* parent = nullptr);

    // A value the backend reports; the first one is the baseline.
    void observe(State state);
    // A change known without a value (the test hook): it joins the current burst.
    void markChanged();
    // For a while, changes only move the baseline: the tunnel's own adapter coming or going is no change of
    // the user's network. A burst already pending is dropped.
    void holdFor(std::chrono::milliseconds time);

Q_SIGNALS:
    void changed();

private:
    void flush();

    Timing m_timing;
    std::optional<State> m_last;
    QDeadlineTimer m_settled;
    bool m_pending = false;
    QTimer m_quiet;
    QTimer m_longest;
};
