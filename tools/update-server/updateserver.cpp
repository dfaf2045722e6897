// Update server: a small HTTP server for one courseware folder.
#include "updateserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrlQuery>

namespace {

constexpr int kMaxHeader = 16 * 1024;
constexpr int kMaxBody = 64 * 1024;
constexpr qint64 kChunk = 256 * 1024;

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Internal Server Error";
    }
}

// Lesson texts the courseware file holds for an edition (-1: all of them);
// -1 when the file cannot be read.
int countTexts(const QString &file, int edition)
{
    if (!QFileInfo(file).isFile())
        return -1;
    int count = -1;
    const QString name = QStringLiteral("count");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select count(*) from lession where ? < 0 or types = 0 or xxs = ?"));
            q.addBindValue(edition);
            q.addBindValue(edition);
            if (q.exec() && q.next())
                count = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

} // namespace

UpdateServer::UpdateServer(const QString &folder, const QString &version, QObject *parent)
    : QObject(parent), m_folder(QDir(folder).absolutePath()), m_version(version)
{
    connect(&m_server, &QTcpServer::newConnection, this, &UpdateServer::onConnection);
}

bool UpdateServer::listen(const QHostAddress &address, quint16 port) { return m_server.listen(address, port); }

QString UpdateServer::queryReply(const QByteArray &form) const
{
    const QUrlQuery fields(QString::fromLatin1(form).replace('+', ' '));
    bool ok = false;
    const int edition = fields.queryItemValue(QStringLiteral("sel"), QUrl::FullyDecoded).toInt(&ok);
    if (!ok || edition < -1 || edition > 2)
        return QStringLiteral("error");
    const int count = countTexts(m_folder + QStringLiteral("/lumvex1.mdb"), edition);
    if (count < 0)
        return QStringLiteral("error");
    return QStringLiteral("count=%1<br>ver=%2").arg(count).arg(m_version);
}

void UpdateServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void UpdateServer::onReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeader)
            send(socket, 413, "text/plain", "too large");
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2) {
        send(socket, 400, "text/plain", "bad request");
        return;
    }
    qint64 length = 0;
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (length < 0 || length > kMaxBody) {
        send(socket, 413, "text/plain", "too large");
        return;
    }
    if (buffer.size() < headerEnd + 4 + length)
        return; // the body is still coming
    const QByteArray body = buffer.mid(headerEnd + 4, length);
    const QByteArray method = requestLine.at(0), target = requestLine.at(1);
    m_buffers.remove(socket);
    respond(socket, method, target, body);
}

void UpdateServer::respond(QTcpSocket *socket, const QByteArray &method, const QByteArray &target,
                           const QByteArray &body)
{
    // Only the last part of the path counts, so the server may sit under any base address.
    const QString path = QUrl::fromPercentEncoding(target.split('?').first());
    const QString name = path.section('/', -1);
    QTextStream(stderr) << method << " " << path << "\n" << Qt::flush;
    if (name == QLatin1String("updateinfo.asp")) {
        if (method != "POST") {
            send(socket, 405, "text/plain", "post only");
            return;
        }
        send(socket, 200, "text/html; charset=utf-8", queryReply(body).toUtf8());
        return;
    }
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    const QString file = m_folder + '/' + name;
    if ((method != "GET" && method != "HEAD") || !plainName.match(name).hasMatch() || !QFileInfo(file).isFile()) {
        send(socket, 404, "text/plain", "not found");
        return;
    }
    auto *f = new QFile(file, socket);
    if (!f->open(QIODevice::ReadOnly)) {
        delete f;
        send(socket, 404, "text/plain", "not found");
        return;
    }
    if (method == "HEAD") {
        send(socket, 200, "application/octet-stream", {}, f->size());
        delete f;
        return;
    }
    // The file goes out a piece at a time, as the connection takes it.
    send(socket, 200, "application/octet-stream", {}, f->size(), false);
    auto feed = [socket, f] {
        while (socket->bytesToWrite() < kChunk && !f->atEnd()) {
            const QByteArray piece = f->read(kChunk);
            if (piece.isEmpty())
                break;
            socket->write(piece);
        }
        if (f->atEnd() && socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost(); // once all that is written has gone out
    };
    connect(socket, &QTcpSocket::bytesWritten, f, feed);
    feed();
}

void UpdateServer::send(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body,
                        qint64 length, bool close)
{
    m_buffers.remove(socket);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(length >= 0 ? length : body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(body);
    if (close)
        socket->disconnectFromHost();
}
