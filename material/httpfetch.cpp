#include "material/httpfetch.h"

#include "course/model.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

QCoro::Task<FetchResult> httpFetch(QNetworkAccessManager *nam, QUrl url, std::optional<QByteArray> form,
                                   FetchOptions options, QPointer<QNetworkReply> *current)
{
    FetchResult result;
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result.error = QStringLiteral("not an http address: ") + url.toString();
        co_return result;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/3.0 (compatible; brenlo %1)").arg(ProgramVersion));
    request.setTransferTimeout(options.timeoutMs);
    QNetworkReply *reply = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = nam->post(request, *form);
    } else {
        reply = nam->get(request);
    }
    if (current)
        *current = reply;

    auto tooLarge = std::make_shared<bool>(false);
    auto begun = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, options, tooLarge, begun](qint64 received, qint64 total) {
                         // An error page is no part of the download.
                         const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
                             return;
                         if (!*begun) {
                             *begun = true;
                             if (options.begin)
                                 options.begin(total > 0 ? total : 0);
                         }
                         if (received > options.maxBytes || total > options.maxBytes) {
                             *tooLarge = true;
                             reply->abort();
                             return;
                         }
                         if (options.progress)
                             options.progress(received);
                     });

    QPointer<QNetworkReply> guard(reply);
    co_await reply;
    if (!guard) {
        result.error = QStringLiteral("request dropped");
        co_return result;
    }
    if (*tooLarge) {
        result.error = QStringLiteral("reply larger than %1 bytes").arg(options.maxBytes);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.data = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
        const int at = type.indexOf(QLatin1String("charset="));
        if (at >= 0)
            result.charset = type.mid(at + 8).section(';', 0, 0).remove('"').trimmed();
        if (result.data.size() > options.maxBytes)
            result.error = QStringLiteral("reply larger than %1 bytes").arg(options.maxBytes);
        else
            result.ok = true;
    }
    if (current && *current == reply)
        *current = nullptr;
    reply->deleteLater();
    co_return result;
}
