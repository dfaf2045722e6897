#pragma once
// One request to the update server, awaited as a coroutine: a form post or a
// download, with a time-out, a size limit and progress reports.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

struct FetchResult {
    bool ok = false;
    QByteArray data;
    QString charset; // of the reply's content type, lower case
    QString error;   // why it failed, for the log
};

struct FetchOptions {
    int timeoutMs = 15000;            // a transfer that is silent this long fails
    qint64 maxBytes = 1 << 20;        // a larger reply fails
    std::function<void(qint64)> begin;    // expected byte count (0 when unknown), once
    std::function<void(qint64)> progress; // bytes received so far
};

// Posts `form` (already encoded as application/x-www-form-urlencoded) when it is
// given, else gets the address. `current`, when given, holds the running reply
// so that its owner can abort it.
QCoro::Task<FetchResult> httpFetch(QNetworkAccessManager *nam, QUrl url, std::optional<QByteArray> form,
                                   FetchOptions options, QPointer<QNetworkReply> *current = nullptr);
