/*
 * Runs the HTTP client against a real server on the loopback address, which answers from its own
 * threads while the test thread steps the world. A request returns an operation at once; stepping
 * frames, or FinishPending, brings its answer in, and only then are status, body and error
 * checked. The server's routes cover a normal answer, an error status, answers at and just over
 * the size limit, and one that hangs until shutdown. What the server saw of a request is left in
 * plain fields, which a test reads after the answer has arrived.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// Taken from the client's default options, so the server's answer sizes follow if that default
// changes.
constexpr std::size_t kLimit = HttpOptions{}.maxAnswerBytes;

/// A loopback server on a free port, answering on its own thread.
class LoopbackServer {
public:
    // Routes are registered before the server thread starts. Some handlers capture `this`, so the
    // object has to stay where it was built.
    LoopbackServer() {
        server.Post("/ok", [this](const httplib::Request& req, httplib::Response& res) {
            // Written on a server thread without a lock. The handler stores these before its
            // answer is sent, so a test that waits for the answer first reads finished values;
            // reading earlier would be a race.
            lastBody = req.body;
            lastContentType = req.get_header_value("Content-Type");
            sawExpect = req.has_header("Expect");
            res.set_content("{\"Message\":\"ok\"}", "application/json");
        });
        server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"Message\":\"broken\"}", "application/json");
        });
        // Answers of the client's size limit and one byte more, with a length or chunked.
        server.Post("/limit", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kLimit, 'x'), "text/plain");
        });
        server.Post("/over", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kLimit + 1, 'x'), "text/plain");
        });
        server.Post("/over-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Without a stated length the client can't refuse the answer by its header and has to
            // count the bytes as they come.
            res.set_chunked_content_provider(
                "text/plain",
                [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    // `sent` lives in the closure and carries the progress from one call to the
                    // next. Each piece is 64 KiB until less than that remains, and the last is the
                    // exact remainder, so the total is one byte over the limit.
                    const std::size_t piece = std::min<std::size_t>(64 * 1024, kLimit + 1 - sent);
                    // A failed write means the client has closed the connection; returning false
                    // ends the answer instead of producing the rest.
                    if (!sink.write(std::string(piece, 'x').data(), piece)) {
                        return false;
                    }
                    sent += piece;
                    if (sent == kLimit + 1) {
                        sink.done();
                    }
                    return true;
                });
        });
        server.Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Never answers while a test is running, yet looks at the flag every 10 ms so that the
            // destructor can get its thread back.
            while (!stopping) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread starts, so `port` is set by the time Url() can
        // be called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop has started would be lost, and join() would wait forever.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        // The flag comes first: a handler still waiting in /hang would otherwise keep the server
        // from finishing, and join() would block.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the test thread sets it while a server thread is polling it.
    std::atomic<bool> stopping{false};
    std::string lastBody, lastContentType;
    bool sawExpect = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    /// Steps frames until the operation completes, with a wall-clock limit.
    void Await(const std::shared_ptr<HttpOperation>& op, double limitSeconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!op->IsDone() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                   limitSeconds) {
            // An operation completes during a frame, so waiting without stepping would never end
            // before the limit. The short sleep leaves the server time to answer. Running out of
            // time is not reported here, which is why callers check IsDone() afterwards.
            world.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    LoopbackServer server;  // outlives the world, whose client holds a kept-alive connection
    World world;
};

TEST_F(HttpClientTest, PostsExactlyTheGivenHeadersAndBodyAndCompletesOnALaterFrame) {
    HttpClient& client = HttpClient::Of(world);
    auto op = client.Post(server.Url("/ok"), {{"Content-Type", "application/json"}},
                          "{\"EncryptedData\":\"abc\"}");
    // Even if the server has already answered, the result is not visible before a frame has been
    // stepped.
    EXPECT_FALSE(op->IsDone());
    Await(op);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->IsError()) << op->Error();
    EXPECT_EQ(op->Status(), 200);
    EXPECT_EQ(op->Body(), "{\"Message\":\"ok\"}");
    EXPECT_EQ(server.lastBody, "{\"EncryptedData\":\"abc\"}");
    EXPECT_EQ(server.lastContentType, "application/json");
    // Some HTTP clients add "Expect: 100-continue" to a POST on their own; this one must send no
    // such header.
    EXPECT_FALSE(server.sawExpect);
    EXPECT_EQ(client.Pending(), 0u);
}

// A run on a fixed clock waits for the answers between frames: they are all there after
// FinishPending, whatever the server's speed, and a request that fails ends it too.
TEST_F(HttpClientTest, FinishPendingReturnsWithEveryAnswerInWithoutAFrame) {
    HttpClient& client = HttpClient::Of(world);
    auto ok = client.Post(server.Url("/ok"), {}, "one");
    auto failed = client.Post(server.Url("/fail"), {}, "two");
    client.FinishPending();
    EXPECT_EQ(client.Pending(), 0u);
    ASSERT_TRUE(ok->IsDone());
    EXPECT_EQ(ok->Body(), "{\"Message\":\"ok\"}");
    ASSERT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Status(), 500);
    client.FinishPending();  // nothing in flight: returns at once
}

TEST_F(HttpClientTest, FailuresCompleteWithAnErrorText) {
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        std::string errorFragment;
        long status;
    };
    // Status is 0 where no HTTP answer arrived at all. An answer over the limit keeps its 200,
    // because the status line was received before the body grew too large.
    const Case cases[] = {
        {"error status", server.Url("/fail"), {}, "500", 500},
        {"connection refused", "http://127.0.0.1:1/", {}, "Network error", 0},
        {"hung server", server.Url("/hang"), {2, 1, ""}, "Network error", 0},
        {"not http", "ftp://127.0.0.1/", {}, "Network error", 0},
        {"answer over the limit", server.Url("/over"), {}, "larger than the limit", 200},
        {"chunked answer over the limit",
         server.Url("/over-chunked"),
         {},
         "larger than the limit",
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own so that a client with that case's options can be
        // added. The fixture's Await steps the other world, hence the separate loop here.
        World local;
        HttpClient& client = local.AddSystem<HttpClient>(c.options);
        auto op = client.Post(c.url, {}, "{}");
        auto start = std::chrono::steady_clock::now();
        while (!op->IsDone() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            local.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(op->IsDone());
        EXPECT_TRUE(op->IsError());
        EXPECT_NE(op->Error().find(c.errorFragment), std::string::npos) << op->Error();
        EXPECT_EQ(op->Status(), c.status);
        EXPECT_TRUE(op->Body().size() < kLimit) << "an answer over the limit is not kept";
    }
}

TEST_F(HttpClientTest, AnAnswerOfExactlyTheLimitArrivesWhole) {
    // The limit is inclusive: kLimit bytes arrive whole, while the kLimit + 1 of /over is an
    // error.
    auto op = HttpClient::Of(world).Post(server.Url("/limit"), {}, "{}");
    Await(op);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->IsError()) << op->Error();
    EXPECT_EQ(op->Body().size(), kLimit);
}

}  // namespace
}  // namespace engine
