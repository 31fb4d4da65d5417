#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

// One copy of the program per user. The first start holds a lock file in the per-user data folder and
// listens on a local server named after that folder; a later start finds the lock taken, asks the running
// copy to show its window and goes away, before it has read a preference or looked at a core.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        first,      // this is the only copy: it holds the lock and answers later starts
        handedOver, // another copy runs and has been asked to show itself
        unreachable // another copy holds the lock but could not be reached
    };

    // The line a later start sends, and the running copy's answer.
    static constexpr char showRequest[] = "show\n";
    static constexpr char showAnswer[] = "ok\n";
    // Test hook of the develop flavour: the running copy hears of a wake from sleep or a network change as if
    // the system had told it, and answers like a show request.
    static constexpr char resumedRequest[] = "resumed\n";
    static constexpr char networkChangedRequest[] = "network-changed\n";

    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The per-user folder that is never shared between machines (on Windows the local, not the roaming
    // application data).
    static QString defaultFolder();

    // Takes the lock or hands over to its holder. Waits at most `patience` for a holder that is still
    // starting, or ending, to answer.
    // A later start of the develop flavour may send one of the test hook's lines instead of the show request.
    Claim claim(std::chrono::milliseconds patience = std::chrono::seconds(5), const char* request = showRequest);

    // Whether the test hook's lines are heard; only the develop flavour does by default.
    void setAcceptsSystemEvents(bool accepts) { m_acceptsSystemEvents = accepts; }

    QString lockFilePath() const { return m_lock.fileName(); }
    QString serverName() const { return m_serverName; }
    // The process that holds the lock, as far as the lock file tells (0 when unknown).
    qint64 holder() const;
    bool isListening() const { return m_server.isListening(); }

    // Stops answering and gives the lock up. Runs when the event loop ends: a copy that is quitting can no
    // longer show a window, so a later start must not hand over to it but take its place.
    void release();

    // A real folder (not a link) of this user's that no one else may enter (mode 0700); always true on Windows.
    static bool isPrivateFolder(const QString& folder);

Q_SIGNALS:
    // A later start asked this copy to show its window.
    void showRequested();
    // The test hook's lines.
    void resumeRequested();
    void networkChangeRequested();

private:
    void listen();
    enum class Delivery { refused, unanswered, answered };
    Delivery ask(const char* request, std::chrono::milliseconds timeout) const;
    void onNewConnection();

    QString m_folder;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
    bool m_acceptsSystemEvents;
};
