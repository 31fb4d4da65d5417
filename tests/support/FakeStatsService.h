#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <optional>
#include <string>

// A stand-in for the proxy core's statistics service: gRPC over HTTP/2 without TLS on loopback, served by
// libnghttp2, with answers the test chooses.
class FakeStatsService : public QObject {
    Q_OBJECT

public:
    struct Answer {
        std::optional<std::string> message; // the answer's message; none: a body without any message
        int status = 0;                     // grpc-status
        QByteArray statusMessage;           // grpc-message, as sent
        bool trailersOnly = false;          // the status in the headers, no body, no trailers
        bool never = false;                 // no answer at all
        std::string contentType = "application/grpc";
        std::size_t pace = 0; // answer bytes sent per millisecond; 0: as fast as the client takes them
    };
    // Called with the request's path (e.g. "/xray.app.stats.command.StatsService/QueryStats") and message.
    using Handler = std::function<Answer(const QString& path, const std::string& request)>;

    explicit FakeStatsService(Handler handler, QObject* parent = nullptr);
    ~FakeStatsService() override;

    bool listen(quint16 port);
    void close();
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    int connections() const { return m_connections; }
    const QStringList& paths() const { return m_paths; }
    // Bytes of answers handed to the connections so far.
    qint64 bytesSent() const { return m_bytesSent; }

private:
    class Session;
    friend class Session;

    Handler m_handler;
    QTcpServer m_server;
    int m_connections = 0;
    QStringList m_paths;
    qint64 m_bytesSent = 0;
};
