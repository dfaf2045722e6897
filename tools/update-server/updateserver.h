// Update server: a small HTTP server for one courseware folder.
#pragma once
// A small HTTP server for one courseware folder: it answers the program's
// update query and serves the files of the folder.
#include <QHash>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class UpdateServer : public QObject {
    Q_OBJECT
public:
    UpdateServer(const QString &folder, const QString &version, QObject *parent = nullptr);
    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // The reply to "sel=<edition>": "count=N<br>ver=V", or "error" for an
    // edition the server does not know or a courseware file it cannot read.
    QString queryReply(const QByteArray &form) const;

private:
    struct Request {
        QByteArray buffer;
    };
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QByteArray &method, const QByteArray &path, const QByteArray &body);
    // The head and `body`; `length` (when not -1) is the length announced for a
    // body sent afterwards, and `close` ends the connection once all is out.
    void send(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body, qint64 length = -1,
              bool close = true);

    QTcpServer m_server;
    QString m_folder;
    QString m_version;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
