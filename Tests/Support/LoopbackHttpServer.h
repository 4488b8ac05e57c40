/*
 * Provides a test-only HTTP server. The constructor picks a plain or TLS server and routes each
 * pending connection to accept. accept buffers a socket's bytes until the headers and the declared
 * body are in, parses them into a Request, and appends it to requests_. respond then pops the next
 * queued Answer, writes it and closes the connection. Answers must be enqueued before the requests
 * they are meant for arrive; setSilent skips respond so that requests are recorded but left
 * unanswered.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

// An HTTP/1.1 server on 127.0.0.1 inside the test process: records each request (method, path, headers,
// body) and answers it with the next canned status and body (200 "{}" once they run out), closing the
// connection after each answer. With a certificate and key it speaks TLS only; a silent server reads
// requests and never answers. An answer may trickle its body a byte at a time. Runs on the thread's event loop, like the client under test.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;  // the request target as sent
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // The value of the header (name compared without case); none when absent.
        std::optional<std::string> header(std::string_view name) const {
            // The first header whose name matches wins; a later duplicate is never returned.
            for (const auto& [key, value] : headers) {
                if (QByteArray::fromStdString(key).compare(QByteArray(name.data(), qsizetype(name.size())),
                                                           Qt::CaseInsensitive) == 0) {
                    return value;
                }
            }
            return std::nullopt;
        }
    };

    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
        // The body a byte at a time, one every this long, after the headers (zero: all at once).
        std::chrono::milliseconds trickleInterval{0};
    };

    struct TlsIdentity {
        QByteArray certificatePem;
        QByteArray privateKeyPem;
    };

    explicit LoopbackHttpServer(std::optional<TlsIdentity> tls = std::nullopt) {
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(tls->certificatePem, QSsl::Pem));
            // The key is read as an elliptic-curve PEM, matching the P-256 key that
            // SelfSignedCertificate makes.
            configuration.setPrivateKey(QSslKey(tls->privateKeyPem, QSsl::Ec, QSsl::Pem));
            // VerifyNone means the server asks the client for no certificate.
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(configuration);
            server_ = std::move(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection()) accept(socket);
        });
        // Port 0 lets the system choose a free port, which port() reads back. A failed listen is
        // recorded only in listening_.
        listening_ = server_->listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return listening_; }
    quint16 port() const { return server_->serverPort(); }
    // "http://127.0.0.1:<port>" (or https).
    std::string baseURL(bool tls = false) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port());
    }

    void enqueue(Answer answer) { answers_.push_back(std::move(answer)); }
    void enqueue(int status, std::string body) {
        Answer answer;
        answer.status = status;
        answer.body = std::move(body);
        enqueue(std::move(answer));
    }
    void setSilent(bool silent) { silent_ = silent; }

    const std::vector<Request>& requests() const { return requests_; }

private:
    void accept(QTcpSocket* socket) {
        // The buffer is shared with the readyRead lambda so that bytes build up across calls,
        // since a request may arrive in pieces.
        auto buffer = std::make_shared<QByteArray>();
        // The socket frees itself once it disconnects, which respond triggers after its answer.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            // Nothing is parsed until the blank line that ends the headers has arrived.
            if (headerEnd < 0) return;
            Request request;
            // Lines are split on '\n'; trimming removes the trailing '\r' from the request line,
            // and each header name and value is trimmed on its own.
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            request.method = requestLine.value(0).toStdString();
            request.path = requestLine.value(1).toStdString();
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon < 0) continue;
                const QByteArray name = lines[i].left(colon).trimmed(), value = lines[i].mid(colon + 1).trimmed();
                // Without a Content-Length header the body is taken as empty. When the header
                // repeats, the last value counts, and a non-number gives 0.
                if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
                request.headers.emplace_back(name.toStdString(), value.toStdString());
            }
            // Example: if the headers end at offset 100 and the length is 5, the handler waits for
            // 100+4+5=109 bytes.
            if (buffer->size() < headerEnd + 4 + length) return;
            request.body = buffer->mid(headerEnd + 4, length).toStdString();
            // Any bytes after the body are dropped, so only one request is read per connection.
            buffer->clear();
            requests_.push_back(std::move(request));
            // In silent mode the request is recorded but never answered, so the client hangs until
            // its own timeout.
            if (silent_) return;
            respond(socket);
        });
    }

    void respond(QTcpSocket* socket) {
        Answer answer;
        // With the queue empty, the default Answer (200, "{}", JSON) is sent.
        if (!answers_.empty()) {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.status) + " Canned\r\n";
        for (const auto& [name, value] : answer.headers) {
            text += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
        }
        // Content-Length always comes from the body's real size, and the reason phrase is always
        // "Canned".
        text += "Content-Length: " + QByteArray::number(qsizetype(answer.body.size())) + "\r\nConnection: close\r\n\r\n";
        // A trickled answer writes the headers first, then writes one byte per tick from a timer
        // owned by the socket. It disconnects after the last byte. An empty body is never
        // trickled.
        if (answer.trickleInterval.count() > 0 && !answer.body.empty()) {
            socket->write(text);
            auto* timer = new QTimer(socket);
            // The lambda copies the body and keeps its own byte count, so each tick sends the next
            // byte even after answer is gone.
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body = answer.body, sent = std::size_t(0)]() mutable {
                socket->write(body.data() + sent, 1);
                if (++sent == body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(answer.trickleInterval);
            return;
        }
        text += QByteArray::fromStdString(answer.body);
        socket->write(text);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> server_;
    bool listening_ = false;
    bool silent_ = false;
    std::deque<Answer> answers_;
    std::vector<Request> requests_;
};

}  // namespace glimmets::testsupport
