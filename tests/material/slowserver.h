// Test fixture: a hostile update server in the test's own process.
#pragma once
// A hostile update server in the test's own process, on 127.0.0.1 on a free
// port: for each file name it sends a given head and then its body at once, by
// hand (the test lets bytes go), one byte at a time on a real timer, or
// without end. Names it was not given get 404.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testing {

class SlowServer : public QObject {
public:
    enum class Pace { AtOnce, ByHand, Trickle, Endless };
    struct Reply {
        QByteArray head; // status line and headers, the blank line included
        QByteArray body;
        Pace pace = Pace::AtOnce;
        int trickleMs = 100; // Trickle: one byte every so often (real time)
    };

    static QByteArray okHead(qint64 length = -1, const QByteArray &type = "application/octet-stream")
    {
        QByteArray h = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\n";
        if (length >= 0)
            h += "Content-Length: " + QByteArray::number(length) + "\r\n";
        return h + "Connection: close\r\n\r\n";
    }

    SlowServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                accept(s);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

    void serve(const QByteArray &name, const Reply &reply) { m_replies.insert(name, reply); }

    // ByHand: lets the next n bytes of the body go to every connection waiting.
    void release(int n)
    {
        for (Conn &c : m_conns)
            if (c.socket && c.reply.pace == Pace::ByHand)
                push(c, n);
    }
    // Body bytes sent so far, over all connections.
    qint64 sent = 0;
    int requests = 0;

private:
    struct Conn {
        QPointer<QTcpSocket> socket;
        QByteArray request;
        bool answered = false;
        Reply reply;
        qint64 at = 0; // next body byte
    };

    void accept(QTcpSocket *s)
    {
        m_conns.append({s, {}, false, {}, 0});
        const int index = int(m_conns.size()) - 1;
        connect(s, &QTcpSocket::readyRead, this, [this, index] { onRead(index); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    void onRead(int index)
    {
        Conn &c = m_conns[index];
        if (!c.socket)
            return;
        c.request += c.socket->readAll();
        if (c.answered || !c.request.contains("\r\n\r\n"))
            return;
        c.answered = true;
        ++requests;
        const QByteArray target = c.request.left(c.request.indexOf("\r\n")).split(' ').value(1);
        const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
        if (!m_replies.contains(name)) {
            c.socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            c.socket->disconnectFromHost();
            return;
        }
        c.reply = m_replies.value(name);
        c.socket->write(c.reply.head);
        switch (c.reply.pace) {
        case Pace::AtOnce:
            push(c, int(c.reply.body.size()));
            c.socket->disconnectFromHost();
            break;
        case Pace::ByHand:
            break;
        case Pace::Trickle: {
            auto *t = new QTimer(c.socket);
            QPointer<QTcpSocket> socket = c.socket;
            connect(t, &QTimer::timeout, this, [this, index, socket] {
                if (socket)
                    push(m_conns[index], 1);
            });
            t->start(c.reply.trickleMs);
            break;
        }
        case Pace::Endless: {
            QPointer<QTcpSocket> socket = c.socket;
            auto more = [this, socket] {
                // Filler as fast as the connection takes it, never an end.
                while (socket && socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < 256 * 1024) {
                    socket->write(QByteArray(64 * 1024, 'x'));
                    sent += 64 * 1024;
                }
            };
            connect(c.socket, &QTcpSocket::bytesWritten, this, more);
            more();
            break;
        }
        }
    }

    void push(Conn &c, int n)
    {
        const QByteArray piece = c.reply.body.mid(c.at, n);
        if (piece.isEmpty() || !c.socket)
            return;
        c.at += piece.size();
        sent += piece.size();
        c.socket->write(piece);
        c.socket->flush();
    }

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_replies;
    QList<Conn> m_conns;
};

} // namespace testing
