// Requests to the update server as coroutines: form posts and streamed downloads with deadlines.
#pragma once
// One request to the update server, awaited as a coroutine: a form post or a
// download. Every request ends by its deadline whatever the server does; a
// download may also have a stall limit, streams into a file written beside its
// target (renamed into place only when complete) and is cut off once it grows
// past its size limit. Timed on the program's clock.
#include "platform/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

enum class FetchFailure {
    None,
    BadAddress,  // not an http(s) address
    Unreachable, // no connection to the server
    TimedOut,    // the deadline passed
    Stalled,     // no byte came within the stall limit
    Status,      // the server answered with an error status
    Broken,      // the transfer broke off
    TooLarge,    // larger than the size limit
    Write,       // the file could not be written
    Cancelled,   // the stop flag was set
};

struct FetchResult {
    bool ok = false;
    FetchFailure failure = FetchFailure::None;
    int status = 0;     // HTTP status, 0 when none came
    QByteArray data;    // the body, when it was not saved to a file
    QString charset;    // of the reply's content type, lower case
    qint64 size = 0;    // bytes of the body received
    QByteArray sha256;  // of the body received
    QString error;      // what went wrong, for the log
};

struct FetchOptions {
    qint64 deadlineMs = 15000;  // the whole request from start to end; 0: none
    qint64 stallMs = 0;         // longest wait for the next bytes; 0: none
    qint64 maxBytes = 1 << 20;  // a larger body is cut off and refused
    QString saveTo;             // the body goes to this file (empty: into `data`)
    platform::StopFlag *stop = nullptr; // setting it ends the request as cancelled
    std::function<void(qint64)> begin;    // expected byte count (0 when unknown), once
    std::function<void(qint64)> progress; // bytes received so far
};

// Posts `form` (already encoded as application/x-www-form-urlencoded) when it
// is given, else gets the address. A file named by `saveTo` is replaced only
// by a complete, accepted body; on any failure it is left as it was.
QCoro::Task<FetchResult> httpFetch(QNetworkAccessManager *nam, QUrl url, std::optional<QByteArray> form,
                                   FetchOptions options);

// What the failure is, for the log.
QString fetchFailureText(FetchFailure failure);
