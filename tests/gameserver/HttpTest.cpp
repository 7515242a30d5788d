/*
 * Checks the server's HTTP layer from the outside, mostly by writing raw bytes to a socket and
 * comparing the status line that comes back. Raw bytes are needed because an ordinary client would
 * not send broken, unfinished or endless requests. The fixtures set limits, timeouts or TLS
 * through Configure, and the tests open their own connections to the server's port. A well-formed
 * request whose body is no protocol message is answered with status 200 and code 1005 in the body,
 * so many tests send the word "garbage" and take 200 as the sign that HTTP handling let it
 * through.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>
#include <tuple>

#include "Process.h"
#include "TestSupport.h"

namespace gameserver::test {
namespace {

using namespace std::chrono_literals;

// Content-Length is computed from the body, so the request is always complete. Each extra header
// must bring its own line break, because the blank line that ends the header follows directly.
std::string Request(std::string_view method, std::string_view path, std::string_view body,
                    std::string_view extraHeaders = "") {
    return std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + std::string(extraHeaders) + "\r\n" + std::string(body);
}

// Without a line break the whole text is returned, so an empty read gives an empty line and fails
// the comparison.
std::string StatusLine(const std::string& response) {
    return response.substr(0, response.find("\r\n"));
}

class HttpTest : public ServerFixture {
protected:
    // The body limit is small enough to pass with a few kilobytes. Both timeouts are far longer
    // than the 5 seconds the tests wait, so an answer or a close seen in that time is not a
    // timeout at work.
    void Configure(ServerConfig& config) override {
        config.MaxBodyBytes = 4096;
        config.ReadTimeoutSeconds = 30;
        config.IdleTimeoutSeconds = 60;
    }
};

TEST_P(HttpTest, RequestsThatAreNotProtocolMessagesGetHttpErrors) {
    const std::string tooLong(20000, 'a');
    // Paths must match exactly: a missing final slash or other letter case gives 404. A known path
    // with the wrong method gives 405 instead.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Request("GET", "/auth/login/", ""), "HTTP/1.1 405 Method Not Allowed"},
        {Request("POST", "/nowhere", "{}"), "HTTP/1.1 404 Not Found"},
        {Request("POST", "/auth/login", "{}"), "HTTP/1.1 404 Not Found"},
        {Request("POST", "/AUTH/LOGIN/", "{}"), "HTTP/1.1 404 Not Found"},
        {"NOT HTTP AT ALL\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"POST /auth/login/ HTTP/1.1\r\nContent-Length: nine\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {Request("POST", "/auth/login/", "{}", "X-Long: " + tooLong + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& [request, expected] : cases) {
        // A new connection for each case, as the server may close one after an error.
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Send(request));
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), expected) << request.substr(0, 40);
    }
}

TEST_P(HttpTest, BodiesOverTheSizeLimitAreRefusedBeforeTheyAreRead) {
    {
        RawConnection connection(server_->Port());
        // Only the header is sent: the refusal must not wait for a body it will never read.
        ASSERT_TRUE(
            connection.Send("POST /save/submitsave/ HTTP/1.1\r\nHost: x\r\n"
                            "Content-Length: 5000\r\n\r\n"));
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 413 Payload Too Large");
        EXPECT_TRUE(connection.ClosedWithin(5s));
    }
    {
        // A chunked body announces no total, so the limit can only be met while reading. The size
        // 1000 is hexadecimal for 4096: the first chunk fills the limit exactly and the second
        // goes over it.
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Send(
            "POST /save/submitsave/ HTTP/1.1\r\nHost: x\r\n"
            "Transfer-Encoding: chunked\r\n\r\n1000\r\n" +
            std::string(4096, 'x') + "\r\n1000\r\n" + std::string(4096, 'x') + "\r\n0\r\n\r\n"));
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 413 Payload Too Large");
    }
    // Just under the limit is read and answered as a protocol message.
    GameClient game = Client("device-a");
    const HttpAnswer answer = game.Post(ServerApiUrl::SubmitSave, std::string(4000, 'x'));
    EXPECT_EQ(answer.Status, 200);
    EXPECT_NE(answer.Body.find("1005"), std::string::npos);
}

// Keeps the fixture's own body limit, which has to be large enough for the 30000-byte save below.
class BodyLimitTest : public ServerFixture {};

// A login is kilobytes; only a save may use the whole body limit.
TEST_P(BodyLimitTest, EndpointsOfSmallMessagesTakeOnlySmallBodies) {
    RawConnection connection(server_->Port());
    ASSERT_TRUE(
        connection.Send("POST /auth/login/ HTTP/1.1\r\nHost: x\r\n"
                        "Content-Length: 3000000\r\n\r\n"));
    EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 413 Payload Too Large");
    // The chunk size 5000 is hexadecimal, 20480 bytes. The save that follows is larger, 30000
    // bytes, and is accepted, so the refusal depends on the endpoint and not on the size alone.
    RawConnection chunked(server_->Port());
    ASSERT_TRUE(
        chunked.Send("POST /auth/login/ HTTP/1.1\r\nHost: x\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n5000\r\n" +
                     std::string(0x5000, 'x') + "\r\n0\r\n\r\n"));
    EXPECT_EQ(StatusLine(chunked.ReadResponse(5s)), "HTTP/1.1 413 Payload Too Large");
    RawConnection save(server_->Port());
    ASSERT_TRUE(save.Send(Request("POST", "/save/submitsave/", std::string(30000, 'x'))));
    EXPECT_EQ(StatusLine(save.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

TEST_P(HttpTest, ConnectionsStayOpenBetweenRequestsUnlessTheClientCloses) {
    RawConnection connection(server_->Port());
    // Each answer is read in full before the next request goes out, so the three cannot be mixed
    // up.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.Send(Request("POST", "/save/submitsave/", "garbage")));
        const std::string response = connection.ReadResponse(5s);
        EXPECT_EQ(StatusLine(response), "HTTP/1.1 200 OK") << "request " << i;
        EXPECT_NE(response.find("1005"), std::string::npos);
    }
    ASSERT_TRUE(
        connection.Send(Request("POST", "/save/submitsave/", "garbage", "Connection: close\r\n")));
    EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 200 OK");
    EXPECT_TRUE(connection.ClosedWithin(5s));
}

// Only the header is sent at first. A server that waited for the body without answering would
// leave both sides waiting, so the interim 100 must arrive before the 7 bytes are sent; the second
// read then gets the real answer.
TEST_P(HttpTest, ClientsThatExpectContinueAreToldToSendTheBody) {
    RawConnection connection(server_->Port());
    ASSERT_TRUE(
        connection.Send("POST /save/submitsave/ HTTP/1.1\r\nHost: x\r\nContent-Length: 7\r\n"
                        "Expect: 100-continue\r\n\r\n"));
    EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 100 Continue");
    ASSERT_TRUE(connection.Send("garbage"));
    EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 200 OK");

    // HTTP/1.0 knows no interim answers: its client gets the answer to its request alone.
    RawConnection old(server_->Port());
    ASSERT_TRUE(
        old.Send("POST /save/submitsave/ HTTP/1.0\r\nHost: x\r\nContent-Length: 7\r\n"
                 "Expect: 100-continue\r\n\r\ngarbage"));
    EXPECT_EQ(StatusLine(old.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

TEST_P(HttpTest, HundredsOfIdleAndSlowConnectionsDoNotDelayALogin) {
    constexpr int kIdle = 250;
    constexpr int kSlow = 250;
    // Asks for 4 * 500 + 256 = 2256 descriptors, well above the 500 sockets held below. Where the
    // system does not allow that, the test is skipped, not failed.
    if (!RaiseFileLimit(4 * (kIdle + kSlow) + 256)) {
        GTEST_SKIP() << "the open-file limit is too low for this test";
    }
    AddAccounts({Account("1234567")});
    // Owns the connections and so keeps them open during the login. The first 250 send nothing;
    // the other 250 stop in the middle of a header.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < kIdle + kSlow; ++i) {
        auto connection = std::make_unique<RawConnection>(server_->Port());
        ASSERT_TRUE(connection->Connected());
        if (i >= kIdle) {
            // A request that stops in the middle of its header.
            ASSERT_TRUE(connection->Send("POST /auth/login/ HTTP/1.1\r\nHost: x\r\nContent-Le"));
        }
        held.push_back(std::move(connection));
    }
    // A thread per connection would be stuck on them now; the login must still go through,
    // well before any of them times out.
    GameClient game = Client("device-a");
    const proto::LoginResponse login = game.Login("1234567", "rahasia-1");
    EXPECT_EQ(ErrorCode(login), "");
    EXPECT_TRUE(login.userData.has_value());
    // The slow ones are still being served: one finishes its request and gets its answer.
    RawConnection& slow = *held.back();
    // Completes the name broken off above: "Content-Le" and "ngth: 7" make Content-Length: 7,
    // which fits the seven letters of "garbage".
    ASSERT_TRUE(slow.Send("ngth: 7\r\n\r\ngarbage"));
    EXPECT_EQ(StatusLine(slow.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

// The caller supplies all of the chunk framing, including the zero-size chunk and the final blank
// line. Leaving these out gives a request that has not ended, which the test of endless metadata
// relies on.
std::string Chunked(std::string_view chunks, std::string_view extraHeaders = "") {
    return "POST /save/submitsave/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n" +
           std::string(extraHeaders) + "\r\n" + std::string(chunks);
}

TEST_P(HttpTest, TrailersCountAgainstTheHeaderLimit) {
    const std::string header(9000, 'h');
    // Trailers come after the zero-size chunk, when the header has passed its own check and the
    // body has been received. Too much of them must still turn the answer into a 431.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Chunked("7\r\ngarbage\r\n0\r\nX-Trailer: small\r\n\r\n"), "HTTP/1.1 200 OK"},
        {Chunked("7\r\ngarbage\r\n0\r\nX-Trailer: " + std::string(65533, 't') + "\r\n\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {Chunked("7\r\ngarbage\r\n0\r\nX-Trailer: " + std::string(65534, 't') + "\r\n\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {Chunked("7\r\ngarbage\r\n0\r\n" + std::string(70000, 'n') + ": v\r\n\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        // Each part fits the limit alone; together they do not.
        {Chunked("7\r\ngarbage\r\n0\r\nX-Trailer: " + header + "\r\n\r\n",
                 "X-Header: " + header + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {Chunked("7\r\ngarbage\r\n0\r\n" +
                 [] {
                     // These 200 fields take only 1690 bytes, far less than the 9000 that fit in
                     // the case above, so it is their number that gets them refused.
                     std::string many;
                     for (int i = 0; i < 200; ++i) {
                         many += "T" + std::to_string(i) + ": v\r\n";
                     }
                     return many;
                 }() +
                 "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& [request, expected] : cases) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Send(request));
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), expected) << request.substr(0, 120);
    }
    // The server is still there for everyone else.
    RawConnection after(server_->Port());
    ASSERT_TRUE(after.Send(Request("POST", "/save/submitsave/", "garbage")));
    EXPECT_EQ(StatusLine(after.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

// Chunk extensions and trailers are not body data, so the body limit does not stop them; each
// needs a bound of its own. An overlong extension is answered with 400, overlong trailers with
// 431.
TEST_P(HttpTest, EndlessChunkMetadataIsRefusedWithoutBeingBuffered) {
    // Neither ever ends: before its refusal the server would hold all of it, and answer
    // nothing.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {Chunked("7;ext="), std::string(64 * 1024, 'e'), "HTTP/1.1 400 Bad Request"},
        {Chunked("7\r\ngarbage\r\n0\r\n"),
         [] {
             std::string fields;
             // Adds whole lines of 6 bytes until 64 KiB are reached, 10923 of them, so that
             // repeated pieces join cleanly between two fields.
             while (fields.size() < 64 * 1024) {
                 fields += "a: b\r\n";
             }
             return fields;
         }(),
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& [start, piece, expected] : cases) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Send(start));
        // Sends at most 64 pieces, about 4 MiB. A failed send ends the loop early, which is
        // expected once the server has refused and closed; the answer is then read all the same.
        for (int i = 0; i < 64 && connection.Send(piece); ++i) {
        }
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), expected) << start;
    }
    // A long run of chunks with short extensions is still a request.
    std::string chunks;
    // Each round is 10 bytes on the wire for one byte of data. The body is therefore 1000 bytes,
    // under the limit of 4096, while the 9000 bytes of framing around it must not count as endless
    // metadata.
    for (int i = 0; i < 1000; ++i) {
        chunks += "1;n=v\r\nx\r\n";
    }
    RawConnection connection(server_->Port());
    ASSERT_TRUE(connection.Send(Chunked(chunks + "0\r\n\r\n")));
    EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

TEST_P(HttpTest, TransferEncodingsThatDoNotEndInChunkedAreRefusedAndClosed) {
    // A complete second request placed where the body would be. A server that misjudged where the
    // first one ends would read it as the next request and send another answer.
    const std::string smuggled = Request("POST", "/nowhere", "{}");
    // "chunked, identity" catches a search for chunked anywhere in the list, and "xchunked" one
    // that looks only at how the text ends.
    for (const std::string coding : {"chunked, identity", "xchunked", "identity", "gzip"}) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(
            connection.Send("POST /save/submitsave/ HTTP/1.1\r\nHost: x\r\n"
                            "Transfer-Encoding: " +
                            coding + "\r\nContent-Length: " + std::to_string(smuggled.size()) +
                            "\r\n\r\n" + smuggled));
        EXPECT_EQ(StatusLine(connection.ReadResponse(5s)), "HTTP/1.1 400 Bad Request") << coding;
        // After the 400 nothing more may arrive: the end of such a message is unknown, so the
        // connection cannot be used again.
        EXPECT_EQ(connection.ReadResponse(3s), "") << coding << ": a second answer";
        EXPECT_TRUE(connection.ClosedWithin(5s)) << coding;
    }
}

class TimeoutTest : public ServerFixture {
protected:
    // Both timeouts are one second, while the test waits up to ten for a close, which leaves room
    // for a slow machine.
    void Configure(ServerConfig& config) override {
        config.ReadTimeoutSeconds = 1;
        config.IdleTimeoutSeconds = 1;
    }
};

// The three connections stand for three states: nothing sent, one byte sent of the 100 announced,
// and a request already answered. They are opened before the first wait, so their timeouts run
// side by side.
TEST_P(TimeoutTest, SilentAndStalledConnectionsAreClosed) {
    RawConnection idle(server_->Port());
    RawConnection stalled(server_->Port());
    ASSERT_TRUE(
        stalled.Send("POST /auth/login/ HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{"));
    RawConnection kept(server_->Port());
    ASSERT_TRUE(kept.Send(Request("POST", "/save/submitsave/", "garbage")));
    EXPECT_EQ(StatusLine(kept.ReadResponse(5s)), "HTTP/1.1 200 OK");
    EXPECT_TRUE(idle.ClosedWithin(10s));
    EXPECT_TRUE(stalled.ClosedWithin(10s));
    EXPECT_TRUE(kept.ClosedWithin(10s)) << "a kept-alive connection is idle after its answer";
}

class ConnectionLimitTest : public ServerFixture {
protected:
    // The first-byte and idle times are set far apart, so that a silent connection closed within 5
    // seconds can be told from one that ran out of its 60 idle seconds.
    void Configure(ServerConfig& config) override {
        config.MaxConnectionsPerAddress = 20;
        config.FirstByteTimeoutSeconds = 1;
        config.IdleTimeoutSeconds = 60;
    }
};

TEST_P(ConnectionLimitTest, OneAddressCannotTakeEveryConnection) {
    std::vector<std::unique_ptr<RawConnection>> silent;
    // Exactly as many connections as one address may hold, so the next one is the first to be
    // refused.
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<RawConnection>(server_->Port()));
        ASSERT_TRUE(silent.back()->Connected());
    }
    RawConnection refused(server_->Port());
    // No request was sent on this connection; the 503 comes unasked and the connection is then
    // closed.
    EXPECT_EQ(StatusLine(refused.ReadResponse(5s)), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(refused.ClosedWithin(5s));
    // Another address still gets in, and keeps its connection between requests.
    RawConnection other(server_->Port(), "127.0.0.2");
    ASSERT_TRUE(other.Send(Request("POST", "/save/submitsave/", "garbage")));
    EXPECT_EQ(StatusLine(other.ReadResponse(5s)), "HTTP/1.1 200 OK");
    // The silent ones are closed long before the keep-alive time, which frees the address.
    for (const auto& connection : silent) {
        EXPECT_TRUE(connection->ClosedWithin(5s));
    }
    // Drops the client's side as well, before the first address tries again.
    silent.clear();
    RawConnection again(server_->Port());
    ASSERT_TRUE(again.Send(Request("POST", "/save/submitsave/", "garbage")));
    EXPECT_EQ(StatusLine(again.ReadResponse(5s)), "HTTP/1.1 200 OK");
    // Longer than the first-byte time of one second. The other connection has already sent a
    // request, so only the idle time of 60 seconds may apply to it now.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(other.Send(Request("POST", "/save/submitsave/", "garbage")));
    EXPECT_EQ(StatusLine(other.ReadResponse(5s)), "HTTP/1.1 200 OK");
}

class TlsTest : public ServerFixture {
protected:
    void Configure(ServerConfig& config) override {
        const std::string cert = (dir_.Path() / "cert.pem").string();
        const std::string key = (dir_.Path() / "key.pem").string();
        const ProcessResult made = RunProcess(
            {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
             "-addext", "subjectAltName=IP:127.0.0.1"});
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
        config.TlsCertificate = cert;
        config.TlsPrivateKey = key;
    }
};

TEST_P(TlsTest, TheProtocolRunsOverTls) {
    AddAccounts({Account("1234567")});
    EXPECT_EQ(server_->BaseUrl().rfind("https://127.0.0.1:", 0), 0u) << server_->BaseUrl();
    httplib::SSLClient https("127.0.0.1", server_->Port());
    https.set_ca_cert_path((dir_.Path() / "cert.pem").string());
    https.enable_server_certificate_verification(true);
    // This client only builds and seals the login message; the TLS client above carries it.
    GameClient sealer = Client("device-a");
    auto posted =
        https.Post(std::string(ServerApiUrl::Login),
                   sealer.Seal(sealer.LoginMessage("1234567", "rahasia-1")), "application/json");
    ASSERT_TRUE(posted) << httplib::to_string(posted.error());
    auto login = proto::JsonUtility::Decode<proto::LoginResponse>(posted->body);
    ASSERT_TRUE(login) << posted->body;
    EXPECT_EQ(ErrorCode(login.Value()), "");
    EXPECT_EQ(login->userData->Wemp, "1234567");
    // Plain HTTP to a TLS port gets no answer.
    RawConnection plain(server_->Port());
    ASSERT_TRUE(plain.Send(Request("POST", "/auth/login/", "{}")));
    // What comes back may be nothing or an error; only a 200 would mean that the plain request was
    // served.
    EXPECT_EQ(plain.ReadResponse(5s).find("HTTP/1.1 200"), std::string::npos);
}

// The HTTP layer is the same whatever the store.
INSTANTIATE_TEST_SUITE_P(Sqlite, HttpTest, testing::Values(Backend::Sqlite), BackendName);
// A TEST_P suite runs only with the parameters given to it in a line like these, so a new fixture
// needs its own.
INSTANTIATE_TEST_SUITE_P(Sqlite, BodyLimitTest, testing::Values(Backend::Sqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Sqlite, ConnectionLimitTest, testing::Values(Backend::Sqlite),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Sqlite, TimeoutTest, testing::Values(Backend::Sqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Sqlite, TlsTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace gameserver::test
