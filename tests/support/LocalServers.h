#pragma once
// Small local servers and port checks for the tests that carry traffic through the cores.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

inline bool portFree(quint16 port) {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, port);
}

// Answers every request with the same page.
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray page)
        : m_page(std::move(page)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(m_page.size()) +
                                  "\r\n\r\n");
                    socket->write(m_page);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    QByteArray m_page;
};
