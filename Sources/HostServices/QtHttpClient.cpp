#include "QtHttpClient.h"

#include "MainThread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace glimmets {

namespace {

using Kind = HttpTransportError::Kind;

HttpTransportError transportError(Kind kind, const QUrl& url) {
    std::string text = "HTTP transport: " + std::string(HttpTransportError::kindName(kind));
    // The host only: a URL may carry secrets in its user part or query.
    if (!url.host().isEmpty()) text += " (" + url.host().toStdString() + ")";
    return HttpTransportError(kind, std::move(text));
}

Kind kindOf(QNetworkReply::NetworkError error, bool abortedByUs) {
    switch (error) {
    case QNetworkReply::HostNotFoundError: return Kind::hostNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: return Kind::connectionFailed;
    case QNetworkReply::SslHandshakeFailedError: return Kind::tlsFailed;
    case QNetworkReply::TimeoutError: return Kind::timedOut;
    // Qt aborts a transfer whose time-out ran out; only our own aborts are cancellations.
    case QNetworkReply::OperationCanceledError: return abortedByUs ? Kind::cancelled : Kind::timedOut;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError: return Kind::invalidRequest;
    default: return Kind::other;
    }
}

// Errors Qt reports for an answer that did arrive (a 4xx or 5xx status): the answer stands.
bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

bool wantsBody(HttpBodyReading reading, int status) {
    switch (reading) {
    case HttpBodyReading::always: return true;
    case HttpBodyReading::onSuccess: return isSuccess(status);
    case HttpBodyReading::never: return false;
    }
    return false;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const int defaultPort = a.scheme().compare("https", Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

std::vector<HttpHeader> headersOf(const QNetworkReply& reply) {
    std::vector<HttpHeader> headers;
    for (const auto& [name, value] : reply.rawHeaderPairs()) headers.push_back({name.toStdString(), value.toStdString()});
    return headers;
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

struct QtHttpClient::Impl {
    QNetworkAccessManager manager;
    int maxRedirects = 5;
    std::vector<std::string> extraTrustedCertificatesPem;
    // Made for the first request: asking for it loads the TLS library, megabytes most runs never use.
    std::optional<QSslConfiguration> tls;

    const QSslConfiguration& tlsConfiguration() {
        if (!tls) {
            tls = QSslConfiguration::defaultConfiguration();
            tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
            for (const auto& pem : extraTrustedCertificatesPem) {
                tls->addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem));
            }
        }
        return *tls;
    }
};

// One request across its redirects.
struct QtHttpClient::Transfer {
    HttpRequest request;
    QUrl url;
    std::function<void(HttpResult)> completion;
    int redirects = 0;
    bool done = false;
    // The whole transfer's deadline; runs until the last reply has ended.
    QTimer deadline;
    // Per reply:
    QPointer<QNetworkReply> reply;
    std::optional<int> status;
    QByteArray body;
    bool abortedByUs = false;
    // Bytes of a body nobody reads, let through after the answer was delivered.
    qint64 drained = 0;

    void finish(HttpResult result) {
        if (done) return;
        done = true;
        // Posted, so that a completion may drop the client without pulling the reply from under Qt.
        MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
    }

    void abortReply() {
        if (!reply || reply->isFinished()) return;
        abortedByUs = true;
        reply->abort();
    }

    // Ends a reply whose answer is no longer needed. Qt reports a 4xx or 5xx status as the reply's error
    // once the body has arrived, and warns when an abort has reported one first: such a reply runs out
    // instead, its bytes dropped up to the bound and the rest left unread until the deadline.
    void letGo() {
        if (status && *status >= 400) return;
        abortReply();
    }
};

QtHttpClient::QtHttpClient() : QtHttpClient(Options{}) {}

QtHttpClient::QtHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->maxRedirects = options.maxRedirects;
    impl_->extraTrustedCertificatesPem = std::move(options.extraTrustedCertificatesPem);
}

QtHttpClient::~QtHttpClient() = default;

void QtHttpClient::send(HttpRequest request, std::function<void(HttpResult)> completion) {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = QUrl(QString::fromStdString(request.url), QUrl::StrictMode);
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    const QString scheme = transfer->url.scheme().toLower();
    if (!transfer->url.isValid() || transfer->url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        transfer->finish(transportError(Kind::invalidRequest, transfer->url));
        return;
    }
    transfer->deadline.setSingleShot(true);
    QObject::connect(&transfer->deadline, &QTimer::timeout, &transfer->deadline,
                     [weak = std::weak_ptr<Transfer>(transfer)] {
                         const auto expired = weak.lock();
                         if (!expired) return;
                         expired->finish(transportError(Kind::timedOut, expired->url));
                         expired->abortReply();
                     });
    transfer->deadline.start(std::max<std::chrono::milliseconds>(transfer->request.deadline, std::chrono::milliseconds(0)));
    start(std::move(transfer));
}

void QtHttpClient::start(std::shared_ptr<Transfer> transfer) {
    const HttpRequest& request = transfer->request;
    QNetworkRequest networkRequest(transfer->url);
    networkRequest.setTransferTimeout(static_cast<int>(request.timeout.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setSslConfiguration(impl_->tlsConfiguration());
    for (const auto& header : request.headers) {
        networkRequest.setRawHeader(QByteArray::fromStdString(header.name), QByteArray::fromStdString(header.value));
    }
    transfer->status.reset();
    transfer->body.clear();
    transfer->abortedByUs = false;
    transfer->drained = 0;

    QNetworkReply* reply = nullptr;
    if (request.body) {
        reply = impl_->manager.sendCustomRequest(networkRequest, QByteArray::fromStdString(request.method),
                                                 QByteArray::fromStdString(*request.body));
    } else if (request.method == "GET") {
        reply = impl_->manager.get(networkRequest);
    } else {
        reply = impl_->manager.sendCustomRequest(networkRequest, QByteArray::fromStdString(request.method));
    }

    transfer->reply = reply;
    // Qt reads no further ahead than this, so an oversized answer stops soon after the bound. A request with a
    // body starts on the next turn of the event loop, and a size set before that start never reaches Qt's
    // network thread: it then reads as fast as the server sends while this thread is busy. Setting it again
    // once the request has started makes it hold for every request.
    const qint64 readAhead = static_cast<qint64>(std::min<std::size_t>(request.maxResponseBytes, 64u * 1024 * 1024)) + 1;
    reply->setReadBufferSize(readAhead);
    QMetaObject::invokeMethod(reply, [reply, readAhead] { reply->setReadBufferSize(readAhead); }, Qt::QueuedConnection);
    const auto redirectTarget = [transfer, reply, this]() -> std::optional<QUrl> {
        const int status = transfer->status.value_or(0);
        if (!isRedirect(status) || transfer->redirects >= impl_->maxRedirects) return std::nullopt;
        const QByteArray raw = reply->rawHeader("Location");
        const QUrl location = QUrl::fromEncoded(raw, QUrl::StrictMode);
        if (raw.isEmpty() || !location.isValid()) return std::nullopt;
        const QUrl target = transfer->url.resolved(location);
        if (!sameOrigin(transfer->url, target)) return std::nullopt;
        return target;
    };

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [transfer, reply, redirectTarget] {
        if (transfer->done) return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return;
        transfer->status = status.toInt();
        if (redirectTarget()) return;
        if (!wantsBody(transfer->request.bodyReading, *transfer->status)) {
            // The status is the whole answer: do not wait for a body nobody reads.
            transfer->finish(HttpResponse{transfer->status, {}, headersOf(*reply)});
            transfer->letGo();
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > transfer->request.maxResponseBytes) {
            transfer->finish(transportError(Kind::responseTooLarge, transfer->url));
            transfer->letGo();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [transfer, reply] {
        if (transfer->done || !transfer->status || !wantsBody(transfer->request.bodyReading, *transfer->status)) {
            // Past the bound the rest is left unread: the transfer stalls until a time-out ends it, unless it
            // has already arrived whole and ends by itself.
            if (static_cast<std::size_t>(transfer->drained) <= transfer->request.maxResponseBytes) {
                transfer->drained += reply->readAll().size();
            }
            return;
        }
        const QByteArray chunk = reply->readAll();
        transfer->body += chunk;
        if (static_cast<std::size_t>(transfer->body.size()) > transfer->request.maxResponseBytes) {
            transfer->body.clear();
            transfer->finish(transportError(Kind::responseTooLarge, transfer->url));
            transfer->letGo();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, transfer, reply, redirectTarget] {
        reply->deleteLater();
        if (transfer->done) {
            transfer->deadline.stop();
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto error = reply->error();
        if (!status.isValid() || !isStatusError(error)) {
            transfer->deadline.stop();
            if (error == QNetworkReply::NoError) {
                transfer->finish(HttpResponse{std::nullopt, {}});
            } else {
                transfer->finish(transportError(kindOf(error, transfer->abortedByUs), transfer->url));
            }
            return;
        }
        transfer->status = status.toInt();
        if (const auto target = redirectTarget()) {
            const int code = *transfer->status;
            HttpRequest& request = transfer->request;
            if (code != 307 && code != 308 && request.method != "GET" && request.method != "HEAD") {
                request.method = "GET";
                request.body.reset();
                std::erase_if(request.headers,
                              [](const HttpHeader& header) { return QByteArray::fromStdString(header.name).toLower() == "content-type"; });
            }
            ++transfer->redirects;
            transfer->url = *target;
            start(transfer);
            return;
        }
        transfer->deadline.stop();
        const QByteArray rest = reply->readAll();
        std::string body;
        if (wantsBody(transfer->request.bodyReading, *transfer->status)) {
            transfer->body += rest;
            if (static_cast<std::size_t>(transfer->body.size()) > transfer->request.maxResponseBytes) {
                transfer->finish(transportError(Kind::responseTooLarge, transfer->url));
                return;
            }
            body = transfer->body.toStdString();
        }
        transfer->finish(HttpResponse{transfer->status, std::move(body), headersOf(*reply)});
    });
}

}  // namespace glimmets
