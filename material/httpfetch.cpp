// Requests to the update server as coroutines: form posts and streamed downloads with deadlines.
#include "material/httpfetch.h"

#include "course/model.h"
#include "material/updateinfo.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <memory>

namespace {

// Bytes taken from the connection at a time; the reply holds no more than this.
constexpr qint64 kChunk = 64 * 1024;

// Any 2xx status counts; 0, where no status came, does not.
bool success(int status)
{
    return status >= 200 && status <= 299;
}

int statusOf(QNetworkReply *reply)
{
    // The status is 0 when the reply carries no status attribute, for instance before any headers
    // arrive.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// What one request keeps between the reply's signals and its end.
struct Transfer {
    QPointer<QNetworkReply> reply;
    FetchOptions options;
    // Stays None while the transfer is sound; once set, later failures do not replace it.
    FetchFailure reason = FetchFailure::None;
    QString why;
    // Set once the headers of a 2xx reply have been checked, so the length check and the begin
    // callback run only once.
    bool began = false;
    qint64 received = 0;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    QByteArray data;
    std::unique_ptr<QSaveFile> file;
    // Timer and waiter ids, where 0 means none is armed. Each callback clears its own id, so
    // stopTimers never cancels one that has already fired.
    quint64 deadlineId = 0;
    quint64 stallId = 0;
    quint64 stopId = 0;

    // Ends the transfer with `failure` (the first reason given stands). The
    // reply is aborted on the event loop's next turn, never from inside one of
    // its own signals; `now` aborts at once (a cancel by the owner).
    void end(FetchFailure failure, const QString &text, bool now = false)
    {
        if (reason == FetchFailure::None) {
            reason = failure;
            why = text;
        }
        // Once the reply is finished or deleted there is nothing to abort, but the reason is still
        // recorded.
        if (!reply || !reply->isRunning())
            return;
        if (now) {
            reply->abort();
        } else {
            // The queued call receives its own QPointer, so a reply deleted before that turn is
            // not touched.
            QPointer<QNetworkReply> r = reply;
            QMetaObject::invokeMethod(
                reply, [r] { if (r && r->isRunning()) r->abort(); }, Qt::QueuedConnection);
        }
    }

    // Each call cancels the earlier stall timer and schedules a new one at now plus stallMs. With
    // stallMs 5000 and bytes at 1000 ms, it fires at 6000 ms unless more bytes come. The weak
    // pointer lets a late timer do nothing.
    void armStall(const std::shared_ptr<Transfer> &self)
    {
        if (options.stallMs <= 0)
            return;
        if (stallId)
            platform::clock().cancel(stallId);
        std::weak_ptr<Transfer> weak = self;
        stallId = platform::clock().schedule(platform::clock().now() + options.stallMs, [weak] {
            if (auto t = weak.lock()) {
                t->stallId = 0;
                t->end(FetchFailure::Stalled, QStringLiteral("no data for %1 ms").arg(t->options.stallMs));
            }
        });
    }

    // The headers are in: a stated length beyond the limit ends the transfer at once.
    void headers()
    {
        // Runs both from metaDataChanged and from take; began makes the second call return. A
        // non-2xx reply never begins.
        if (!reply || began || !success(statusOf(reply)))
            return;
        began = true;
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // With maxBytes 1048576, a stated length of 2000000 ends the transfer before any body byte
        // is read.
        if (known && length > options.maxBytes) {
            end(FetchFailure::TooLarge,
                QStringLiteral("%1 bytes announced, at most %2 taken").arg(length).arg(options.maxBytes));
            return;
        }
        if (options.begin)
            options.begin(known && length > 0 ? length : 0);
    }

    // Takes what has arrived: counted, hashed and written as it comes.
    void take(const std::shared_ptr<Transfer> &self)
    {
        if (!reply || reason != FetchFailure::None)
            return;
        if (!success(statusOf(reply))) {
            // The error body is drained so it is never counted, hashed or saved, and the small
            // read buffer keeps emptying.
            reply->skip(reply->bytesAvailable()); // an error page is no part of the download
            return;
        }
        headers();
        bool any = false;
        while (reason == FetchFailure::None && reply && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kChunk);
            if (chunk.isEmpty())
                break;
            any = true;
            received += chunk.size();
            // The limit is checked before hashing or writing, so no byte past it is stored. With
            // 1040000 received and a 65536-byte chunk, the total of 1105536 exceeds 1048576.
            if (received > options.maxBytes) {
                end(FetchFailure::TooLarge, QStringLiteral("more than %1 bytes").arg(options.maxBytes));
                return;
            }
            hash.addData(chunk);
            if (file) {
                if (file->write(chunk) != chunk.size()) {
                    end(FetchFailure::Write, file->errorString());
                    return;
                }
            } else {
                data.append(chunk);
            }
        }
        // The stall timer restarts and progress is reported only when bytes actually arrived.
        if (!any || reason != FetchFailure::None)
            return;
        armStall(self);
        if (options.progress)
            options.progress(received);
    }

    // Called once the reply has finished, so no deadline, stall timer or stop waiter can fire on
    // this transfer later.
    void stopTimers()
    {
        if (deadlineId)
            platform::clock().cancel(deadlineId);
        if (stallId)
            platform::clock().cancel(stallId);
        deadlineId = stallId = 0;
        if (stopId && options.stop)
            options.stop->removeWaiter(stopId);
        stopId = 0;
    }
};

} // namespace

QString fetchFailureText(FetchFailure failure)
{
    switch (failure) {
    case FetchFailure::None: return QStringLiteral("no failure");
    case FetchFailure::BadAddress: return QStringLiteral("not an http address");
    case FetchFailure::Unreachable: return QStringLiteral("server unreachable");
    case FetchFailure::TimedOut: return QStringLiteral("timed out");
    case FetchFailure::Stalled: return QStringLiteral("stalled");
    case FetchFailure::Status: return QStringLiteral("error status");
    case FetchFailure::Broken: return QStringLiteral("transfer broken off");
    case FetchFailure::TooLarge: return QStringLiteral("too large");
    case FetchFailure::Write: return QStringLiteral("cannot write the file");
    case FetchFailure::Cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

QCoro::Task<FetchResult> httpFetch(QNetworkAccessManager *nam, QUrl url, std::optional<QByteArray> form,
                                   FetchOptions options)
{
    FetchResult result;
    // Clears data, so a failed result never carries a partial body.
    auto fail = [&result](FetchFailure f, const QString &why) {
        result.ok = false;
        result.failure = f;
        result.error = fetchFailureText(f) + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        result.data.clear();
    };
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        fail(FetchFailure::BadAddress, url.toString());
        co_return result;
    }
    // A stop flag that is already set means no request is sent at all.
    if (options.stop && options.stop->isSet()) {
        fail(FetchFailure::Cancelled, {});
        co_return result;
    }

    // Only the coroutine holds the Transfer strongly. The signal lambdas, timers and stop waiter
    // hold weak pointers, which lapse once the coroutine ends.
    auto t = std::make_shared<Transfer>();
    t->options = options;
    if (!options.saveTo.isEmpty()) {
        // Written beside the target and renamed over it only when complete.
        t->file = std::make_unique<QSaveFile>(options.saveTo);
        // A save target that cannot be opened fails before anything is sent.
        if (!t->file->open(QIODevice::WriteOnly)) {
            fail(FetchFailure::Write, options.saveTo + QStringLiteral(": ") + t->file->errorString());
            co_return result;
        }
    }

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/3.0 (compatible; brenlo %1)").arg(ProgramVersion));
    // Time is kept by the deadline and the stall limit below, on the program's clock.
    request.setTransferTimeout(0);
    QNetworkReply *reply = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = nam->post(request, *form);
    } else {
        reply = nam->get(request);
    }
    // The reply buffers at most kChunk bytes, so the body only moves on as take drains it.
    reply->setReadBufferSize(kChunk);
    t->reply = reply;

    std::weak_ptr<Transfer> weak = t;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [weak] {
        if (auto s = weak.lock())
            s->headers();
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [weak] {
        if (auto s = weak.lock())
            s->take(s);
    });
    // The deadline covers the whole request. When it expires, the transfer ends as TimedOut
    // through a queued abort.
    if (options.deadlineMs > 0)
        t->deadlineId = platform::clock().schedule(platform::clock().now() + options.deadlineMs, [weak] {
            if (auto s = weak.lock()) {
                s->deadlineId = 0;
                s->end(FetchFailure::TimedOut, QStringLiteral("after %1 ms").arg(s->options.deadlineMs));
            }
        });
    // Armed before any byte comes, so the stall limit also bounds the wait for the first byte.
    t->armStall(t);
    if (options.stop)
        t->stopId = options.stop->addWaiter([weak] {
            if (auto s = weak.lock()) {
                s->stopId = 0;
                s->end(FetchFailure::Cancelled, {}, true);
            }
        });

    // Reveals whether the reply was deleted while the coroutine waited.
    QPointer<QNetworkReply> guard(reply);
    if (reply->isRunning())
        co_await reply;
    t->stopTimers();
    if (!guard) {
        fail(FetchFailure::Broken, QStringLiteral("request dropped"));
        co_return result;
    }
    result.status = statusOf(reply);
    // Picks up bytes that came with the end and were not announced by readyRead.
    if (t->reason == FetchFailure::None)
        t->take(t); // whatever arrived with the end
    // The transfer's own reason is checked first, so the reply error caused by an abort is
    // reported as TimedOut, Stalled, TooLarge or Cancelled rather than as Broken.
    if (t->reason != FetchFailure::None) {
        fail(t->reason, t->why);
    } else if (reply->error() != QNetworkReply::NoError || !success(result.status)) {
        // A non-2xx status gives Status. Nothing received with no accepted headers gives
        // Unreachable. Otherwise, for example a reset after 500 body bytes, the result is Broken.
        if (result.status != 0 && !success(result.status))
            fail(FetchFailure::Status, QStringLiteral("HTTP %1").arg(result.status));
        else if (t->received == 0 && !t->began)
            fail(FetchFailure::Unreachable, reply->errorString());
        else
            fail(FetchFailure::Broken, reply->errorString());
    } else if (t->file && !t->file->commit()) {
        fail(FetchFailure::Write, options.saveTo + QStringLiteral(": ") + t->file->errorString());
    } else {
        result.ok = true;
        result.data = std::move(t->data);
        result.size = t->received;
        result.sha256 = t->hash.result();
        result.charset = ReplyCharset(reply->header(QNetworkRequest::ContentTypeHeader).toString());
    }
    // Bytes received are reported on failure too, for the log.
    if (!result.ok)
        result.size = t->received;
    // A file that was not committed is dropped with its temporary copy.
    t->file.reset();
    t->reply = nullptr;
    // The reply is deleted on a later turn of the event loop, not directly.
    reply->deleteLater();
    co_return result;
}
