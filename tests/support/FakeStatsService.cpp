#include "FakeStatsService.h"

#include <QTcpSocket>
#include <QTimer>

#include <nghttp2/nghttp2.h>

#include <cstring>
#include <map>

namespace {

// The field points into its arguments: the name is a literal, the value a string that outlives the submission.
nghttp2_nv field(const char* name, const std::string& value) {
    return {reinterpret_cast<uint8_t*>(const_cast<char*>(name)),
            reinterpret_cast<uint8_t*>(const_cast<char*>(value.data())), std::strlen(name), value.size(),
            NGHTTP2_NV_FLAG_NONE};
}

std::string framed(const std::string& message) {
    std::string body(5, '\0');
    const auto size = static_cast<uint32_t>(message.size());
    for (int i = 0; i < 4; ++i)
        body[1 + i] = static_cast<char>((size >> (24 - 8 * i)) & 0xff);
    return body + message;
}

} // namespace

class FakeStatsService::Session : public QObject {
public:
    Session(FakeStatsService* service, QTcpSocket* socket)
        : QObject(socket)
        , m_service(service)
        , m_socket(socket) {
        nghttp2_session_callbacks* callbacks = nullptr;
        nghttp2_session_callbacks_new(&callbacks);
        nghttp2_session_callbacks_set_send_callback(callbacks, &Session::onSend);
        nghttp2_session_callbacks_set_on_header_callback(callbacks, &Session::onHeader);
        nghttp2_session_callbacks_set_on_data_chunk_recv_callback(callbacks, &Session::onData);
        nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks, &Session::onFrame);
        nghttp2_session_callbacks_set_on_stream_close_callback(callbacks, &Session::onClose);
        nghttp2_session_server_new(&m_session, callbacks, this);
        nghttp2_session_callbacks_del(callbacks);
        const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, 100}};
        nghttp2_submit_settings(m_session, NGHTTP2_FLAG_NONE, settings, 1);
        flush();
        connect(socket, &QTcpSocket::readyRead, this, [this] {
            const QByteArray data = m_socket->readAll();
            if (nghttp2_session_mem_recv(m_session, reinterpret_cast<const uint8_t*>(data.constData()),
                                         static_cast<size_t>(data.size())) < 0)
                m_socket->abort();
            else
                flush();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Paced answers: a little more of each is let out every millisecond.
        m_pacer.setInterval(1);
        connect(&m_pacer, &QTimer::timeout, this, [this] {
            bool waiting = false;
            for (auto& [id, stream] : m_streams)
                if (stream.pace > 0 && stream.allowed < stream.answer.size()) {
                    stream.allowed = std::min(stream.answer.size(), stream.allowed + stream.pace);
                    nghttp2_session_resume_data(m_session, id);
                    waiting = true;
                }
            if (!waiting)
                m_pacer.stop();
            flush();
        });
    }
    ~Session() override { nghttp2_session_del(m_session); }

private:
    struct Stream {
        std::string path;
        std::string body;
        std::string answer;
        std::size_t sent = 0;
        std::size_t pace = 0;
        std::size_t allowed = 0;
        std::string status;
        std::string statusMessage;
    };

    void flush() {
        if (nghttp2_session_send(m_session) != 0)
            m_socket->abort();
    }

    static ssize_t onSend(nghttp2_session*, const uint8_t* data, size_t length, int, void* self) {
        static_cast<Session*>(self)->m_socket->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length));
        return static_cast<ssize_t>(length);
    }
    static int onHeader(nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name, size_t nameLength,
                        const uint8_t* value, size_t valueLength, uint8_t, void* self) {
        if (frame->hd.type == NGHTTP2_HEADERS &&
            std::string(reinterpret_cast<const char*>(name), nameLength) == ":path")
            static_cast<Session*>(self)->m_streams[frame->hd.stream_id].path =
                std::string(reinterpret_cast<const char*>(value), valueLength);
        return 0;
    }
    static int onData(nghttp2_session*, uint8_t, int32_t stream, const uint8_t* data, size_t length, void* self) {
        static_cast<Session*>(self)->m_streams[stream].body.append(reinterpret_cast<const char*>(data), length);
        return 0;
    }
    static int onClose(nghttp2_session*, int32_t stream, uint32_t, void* self) {
        static_cast<Session*>(self)->m_streams.erase(stream);
        return 0;
    }
    static int onFrame(nghttp2_session*, const nghttp2_frame* frame, void* self) {
        if ((frame->hd.type == NGHTTP2_HEADERS || frame->hd.type == NGHTTP2_DATA) &&
            (frame->hd.flags & NGHTTP2_FLAG_END_STREAM))
            static_cast<Session*>(self)->answer(frame->hd.stream_id);
        return 0;
    }
    static ssize_t readAnswer(nghttp2_session* session, int32_t id, uint8_t* buffer, size_t length, uint32_t* flags,
                              nghttp2_data_source*, void* self) {
        auto* owner = static_cast<Session*>(self);
        Stream& stream = owner->m_streams[id];
        const std::size_t limit = stream.pace > 0 ? stream.allowed : stream.answer.size();
        const std::size_t count = std::min(length, limit - stream.sent);
        if (count == 0 && stream.sent < stream.answer.size())
            return NGHTTP2_ERR_DEFERRED;
        std::copy_n(stream.answer.data() + stream.sent, count, buffer);
        stream.sent += count;
        owner->m_service->m_bytesSent += static_cast<qint64>(count);
        if (stream.sent == stream.answer.size()) {
            *flags |= NGHTTP2_DATA_FLAG_EOF | NGHTTP2_DATA_FLAG_NO_END_STREAM;
            std::vector<nghttp2_nv> trailers{field("grpc-status", stream.status)};
            if (!stream.statusMessage.empty())
                trailers.push_back(field("grpc-message", stream.statusMessage));
            nghttp2_submit_trailer(session, id, trailers.data(), trailers.size());
        }
        return static_cast<ssize_t>(count);
    }

    void answer(int32_t id) {
        Stream& stream = m_streams[id];
        const QString path = QString::fromStdString(stream.path);
        m_service->m_paths << path;
        const std::string request = stream.body.size() >= 5 ? stream.body.substr(5) : std::string();
        const Answer answer = m_service->m_handler ? m_service->m_handler(path, request) : Answer{};
        if (answer.never)
            return;
        stream.status = std::to_string(answer.status);
        stream.statusMessage = answer.statusMessage.toStdString();
        const std::string status = "200";
        std::vector<nghttp2_nv> headers{field(":status", status), field("content-type", answer.contentType)};
        if (answer.trailersOnly) {
            headers.push_back(field("grpc-status", stream.status));
            if (!stream.statusMessage.empty())
                headers.push_back(field("grpc-message", stream.statusMessage));
            nghttp2_submit_response(m_session, id, headers.data(), headers.size(), nullptr);
            return;
        }
        stream.answer = answer.message ? framed(*answer.message) : std::string();
        stream.pace = answer.pace;
        if (stream.pace > 0)
            m_pacer.start();
        nghttp2_data_provider provider{};
        provider.read_callback = &Session::readAnswer;
        nghttp2_submit_response(m_session, id, headers.data(), headers.size(), &provider);
    }

    FakeStatsService* m_service;
    QTcpSocket* m_socket;
    nghttp2_session* m_session = nullptr;
    std::map<int32_t, Stream> m_streams;
    QTimer m_pacer;
};

FakeStatsService::FakeStatsService(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            new Session(this, socket);
        }
    });
}

FakeStatsService::~FakeStatsService() = default;

bool FakeStatsService::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

void FakeStatsService::close() { m_server.close(); }
