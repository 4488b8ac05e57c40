#include "QtHttpClient.h"

#include "LoopbackHttpServer.h"
#include "SelfSignedCertificate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace glimmets {
namespace {

using testsupport::LoopbackHttpServer;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "HostServicesTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Sends and runs the event loop until the completion has come (10 s at most).
std::optional<HttpResult> sendAndWait(HttpClient& client, HttpRequest request) {
    ensureApplication();
    std::optional<HttpResult> result;
    int calls = 0;
    client.send(std::move(request), [&](HttpResult answer) {
        ++calls;
        result = std::move(answer);
    });
    QElapsedTimer timer;
    timer.start();
    while (!result && timer.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LE(calls, 1) << "a request completes once";
    return result;
}

const HttpResponse* response(const std::optional<HttpResult>& result) {
    return result ? std::get_if<HttpResponse>(&*result) : nullptr;
}

std::optional<HttpTransportError::Kind> transportKind(const std::optional<HttpResult>& result) {
    const auto* error = result ? std::get_if<HttpTransportError>(&*result) : nullptr;
    return error ? std::optional(error->kind()) : std::nullopt;
}

HttpRequest post(const std::string& url, std::string body) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}};
    request.body = std::move(body);
    return request;
}

// The application object comes before any client.
struct WithApplication {
    WithApplication() { ensureApplication(); }
};

class QtHttpClientTest : public ::testing::Test, private WithApplication {
protected:
    QtHttpClient http;
};

TEST_F(QtHttpClientTest, SendsTheRequestAsGivenAndReadsTheAnswer) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.enqueue(201, R"({"ok":true})");
    QtHttpClient client;

    const auto result = sendAndWait(client, post(server.baseURL() + "/v1/x", R"({"a":1})"));

    ASSERT_NE(response(result), nullptr);
    EXPECT_EQ(response(result)->statusCode, 201);
    EXPECT_EQ(response(result)->body, R"({"ok":true})");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/v1/x");
    EXPECT_EQ(seen.body, R"({"a":1})");
    EXPECT_EQ(seen.header("content-type"), "application/json");
    EXPECT_EQ(seen.header("authorization"), "Bearer abc");
    EXPECT_EQ(seen.header("cookie"), std::nullopt);
}

TEST_F(QtHttpClientTest, GetSendsNoBody) {
    LoopbackHttpServer server;
    HttpRequest request;
    request.url = server.baseURL() + "/me";

    const auto result = sendAndWait(http, request);

    ASSERT_NE(response(result), nullptr);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].body, "");
    EXPECT_EQ(server.requests()[0].header("content-type"), std::nullopt);
}

TEST_F(QtHttpClientTest, AnUntrustedCertificateEndsTheTransferBeforeAnyRequest) {
    const auto identity = testsupport::SelfSignedCertificate::make();
    ASSERT_FALSE(identity.certificatePem.isEmpty());
    LoopbackHttpServer server(LoopbackHttpServer::TlsIdentity{identity.certificatePem, identity.privateKeyPem});
    QtHttpClient client;

    const auto result = sendAndWait(client, post(server.baseURL(true) + "/v1/x", "{}"));

    EXPECT_EQ(transportKind(result), HttpTransportError::Kind::tlsFailed);
    EXPECT_TRUE(server.requests().empty()) << "nothing may reach a server that was not verified";
}

TEST_F(QtHttpClientTest, ACertificateTheClientTrustsIsAnswered) {
    const auto identity = testsupport::SelfSignedCertificate::make();
    LoopbackHttpServer server(LoopbackHttpServer::TlsIdentity{identity.certificatePem, identity.privateKeyPem});
    server.enqueue(200, R"({"tls":1})");
    QtHttpClient client(QtHttpClient::Options{{identity.certificatePem.toStdString()}});

    const auto result = sendAndWait(client, post(server.baseURL(true) + "/v1/x", "{}"));

    ASSERT_NE(response(result), nullptr) << (transportKind(result) ? "transport error" : "no answer");
    EXPECT_EQ(response(result)->body, R"({"tls":1})");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(QtHttpClientTest, AServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer server;
    server.setSilent(true);
    auto request = post(server.baseURL() + "/v1/x", "{}");
    request.timeout = std::chrono::milliseconds(300);

    const auto result = sendAndWait(http, request);

    EXPECT_EQ(transportKind(result), HttpTransportError::Kind::timedOut);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(QtHttpClientTest, AnAnswerThatTricklesInStopsAtTheDeadline) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer trickle;
    trickle.body = std::string(400, 'x');
    trickle.trickleInterval = std::chrono::milliseconds(50);
    server.enqueue(trickle);
    server.enqueue(trickle);
    auto request = post(server.baseURL() + "/v1/x", "{}");
    // Each byte is progress: the idle time-out alone would wait the whole 20 s.
    request.timeout = std::chrono::milliseconds(2000);
    request.deadline = std::chrono::milliseconds(300);

    EXPECT_EQ(transportKind(sendAndWait(http, request)), HttpTransportError::Kind::timedOut);

    // The deadline spans the reading of a body nobody wants as well.
    request.bodyReading = HttpBodyReading::never;
    const auto unread = sendAndWait(http, request);
    ASSERT_NE(response(unread), nullptr);
    EXPECT_EQ(response(unread)->statusCode, 200);
}

// Answers one request with a chunked body of up to 1 GiB, from a thread of its own, so that it keeps sending
// while the client's thread is busy elsewhere.
class FloodServer {
public:
    FloodServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FloodServer() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool requestRead() const { return requestRead_; }
    std::size_t bytesSent() const { return sent_; }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const timeval stall{5, 0};  // a client that neither reads nor closes ends the flood
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        requestRead_ = true;
        const std::string start = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'z') + "\r\n";
        bool open = ::send(client, start.data(), start.size(), MSG_NOSIGNAL) > 0;
        while (open && sent_ < (std::size_t{1} << 30)) {
            for (std::size_t offset = 0; open && offset < chunk.size();) {
                const ssize_t put = ::send(client, chunk.data() + offset, chunk.size() - offset, MSG_NOSIGNAL);
                open = put > 0;
                if (open) offset += static_cast<std::size_t>(put);
            }
            if (open) sent_ += 0x10000;
        }
        ::close(client);
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> requestRead_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

// Qt reads ahead on a thread of its own: without a bound that holds from the start, a second in which the app's
// thread is busy lets it take in hundreds of megabytes of an answer that is refused anyway.
TEST_F(QtHttpClientTest, AnOversizedStreamedAnswerStopsSoonAfterTheBoundWhileTheAppIsBusy) {
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "POST with a body" : "GET");
        FloodServer server;
        HttpRequest request;
        request.url = server.baseURL() + "/v1/x";
        if (withBody) request = post(request.url, "{}");
        request.maxResponseBytes = 64 * 1024;
        std::optional<HttpResult> result;
        http.send(request, [&](HttpResult answer) { result = std::move(answer); });
        QElapsedTimer timer;
        timer.start();
        while (!server.requestRead() && timer.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(server.requestRead());
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the app's thread busy with something else
        while (!result && timer.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        EXPECT_EQ(transportKind(result), HttpTransportError::Kind::responseTooLarge);
        // The kernel's socket buffers hold a few megabytes; the whole flood is 1 GiB.
        EXPECT_LT(server.bytesSent(), 32u * 1024 * 1024);
    }
}

// Qt reports a 4xx or 5xx answer as the reply's error; ending such a reply ourselves before that made Qt warn
// that a reply had failed twice.
TEST_F(QtHttpClientTest, AnswersOutsideSuccessEndWithoutQtsDoubleErrorWarning) {
    static std::atomic<int> warnings{0};
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("must only be called once")) ++warnings;
    });
    LoopbackHttpServer server;
    struct Case {
        int status;
        HttpBodyReading reading;
        std::size_t bodyBytes;
    };
    const Case cases[] = {
        {404, HttpBodyReading::onSuccess, 2},    {500, HttpBodyReading::onSuccess, 5000},
        {401, HttpBodyReading::onSuccess, 2},    {403, HttpBodyReading::never, 2},
        {404, HttpBodyReading::always, 9000},    {503, HttpBodyReading::always, 2},
        {200, HttpBodyReading::never, 9000},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& testCase : cases) {
            server.enqueue(testCase.status, std::string(testCase.bodyBytes, 'x'));
            auto request = post(server.baseURL() + "/v1/x", "{}");
            request.bodyReading = testCase.reading;
            request.maxResponseBytes = 4096;
            const auto result = sendAndWait(http, request);
            ASSERT_TRUE(result) << testCase.status;
            if (testCase.reading == HttpBodyReading::always && testCase.bodyBytes > request.maxResponseBytes) {
                EXPECT_EQ(transportKind(result), HttpTransportError::Kind::responseTooLarge) << testCase.status;
            } else {
                ASSERT_NE(response(result), nullptr) << testCase.status;
                EXPECT_EQ(response(result)->statusCode, testCase.status);
            }
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.load(), 0);
}

TEST_F(QtHttpClientTest, NoServerIsTheTransportsOwnFailure) {
    quint16 closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/me";

    EXPECT_EQ(transportKind(sendAndWait(http, request)), HttpTransportError::Kind::connectionFailed);
}

TEST_F(QtHttpClientTest, RefusesWhatIsNotAnHttpURL) {
    for (const std::string url : {"ftp://127.0.0.1/x", "not a url", "file:///etc/passwd"}) {
        HttpRequest request;
        request.url = url;
        EXPECT_EQ(transportKind(sendAndWait(http, request)), HttpTransportError::Kind::invalidRequest) << url;
    }
}

TEST_F(QtHttpClientTest, ABodyOverTheBoundFailsTheTransfer) {
    LoopbackHttpServer server;
    server.enqueue(200, std::string(5000, 'x'));
    auto request = post(server.baseURL() + "/v1/x", "{}");
    request.maxResponseBytes = 4096;

    EXPECT_EQ(transportKind(sendAndWait(http, request)), HttpTransportError::Kind::responseTooLarge);
}

TEST_F(QtHttpClientTest, ABodyNobodyReadsIsNotHeldAgainstTheBound) {
    LoopbackHttpServer server;
    server.enqueue(500, std::string(5000, 'x'));
    auto request = post(server.baseURL() + "/v1/x", "{}");
    request.maxResponseBytes = 4096;
    request.bodyReading = HttpBodyReading::onSuccess;

    const auto result = sendAndWait(http, request);

    ASSERT_NE(response(result), nullptr);
    EXPECT_EQ(response(result)->statusCode, 500);
    EXPECT_EQ(response(result)->body, "");
}

TEST_F(QtHttpClientTest, FollowsRedirectsWithinTheOriginOnly) {
    LoopbackHttpServer server, elsewhere;
    LoopbackHttpServer::Answer inside;
    inside.status = 307;
    inside.headers = {{"Location", "/v1/moved"}};
    server.enqueue(inside);
    server.enqueue(200, R"({"moved":1})");
    LoopbackHttpServer::Answer outside;
    outside.status = 308;
    outside.headers = {{"Location", elsewhere.baseURL() + "/v1/stolen"}};
    server.enqueue(outside);

    const auto followed = sendAndWait(http, post(server.baseURL() + "/v1/x", R"({"a":1})"));
    ASSERT_NE(response(followed), nullptr);
    EXPECT_EQ(response(followed)->body, R"({"moved":1})");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].method, "POST");
    EXPECT_EQ(server.requests()[1].path, "/v1/moved");
    EXPECT_EQ(server.requests()[1].body, R"({"a":1})");

    const auto refused = sendAndWait(http, post(server.baseURL() + "/v1/x", R"({"a":1})"));
    ASSERT_NE(response(refused), nullptr);
    EXPECT_EQ(response(refused)->statusCode, 308);
    EXPECT_TRUE(elsewhere.requests().empty()) << "the credential must not follow a redirect to another origin";
}

}  // namespace
}  // namespace glimmets
