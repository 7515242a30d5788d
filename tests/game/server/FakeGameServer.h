/*
 * Runs a real HTTP server on a loopback port so that client code can be tested over an actual
 * socket. The handler runs on the HTTP library's threads: it opens the envelope with the shared
 * test keys, records the request, then sends the answer stored for its path. Tests work from their
 * own thread, filling answers before they send and reading the newest record through Last(). The
 * mutex guards the handler's use of both containers, and the atomic stopping flag releases answers
 * that are being held back.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/MessageHelper.h"

namespace game::testing {

using protocol::Config;
using protocol::Json;
using protocol::JsonUtility;
using protocol::MessageHelper;
using protocol::QuarnEncryptedMessage;

// Both keys are 32 printable characters, the form the configuration loaders demand.
inline constexpr const char* kChecksumKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kEnvelopeKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

/// A game server stand-in on loopback: it records each request (path, headers, decrypted
/// inner JSON) and answers with what the test set for the path.
class FakeGameServer {
public:
    // inner stays null when the body is no envelope or does not open with Keys(); the request is
    // recorded all the same.
    struct Seen {
        std::string path, contentType, body;
        int headerCount = 0;
        Json inner;
    };
    struct Answer {
        Answer(int status = 200, std::string body = R"({"Message":"ok"})", bool hang = false)
            : status(status), body(std::move(body)), hang(hang) {}
        int status;
        std::string body;
        bool hang;
    };

    FakeGameServer() {
        server.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                // The lock ends with this block, before the hang loop, so Last() and other
                // requests are not blocked while an answer is held back.
                std::lock_guard lock(mutex);
                Seen seen{req.path, req.get_header_value("Content-Type"), req.body, 0, nullptr};
                for (const auto& [name, value] : req.headers) {
                    // The transport's own headers are not the client's choice.
                    if (name != "Host" && name != "Accept" && name != "Content-Length" &&
                        name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                        name != "LOCAL_PORT") {
                        ++seen.headerCount;
                    }
                }
                auto envelope = JsonUtility::Decode<QuarnEncryptedMessage>(req.body);
                if (envelope) {
                    auto plain = MessageHelper::OpenEnvelope(envelope.Value(), Keys());
                    if (plain) {
                        seen.inner = Json::parse(plain.Value());
                    }
                }
                requests.push_back(seen);
                // Paths match exactly, including case and a trailing slash. A path without an
                // entry keeps the default answer, status 200 with an "ok" message.
                if (auto it = answers.find(req.path); it != answers.end()) {
                    answer = it->second;
                }
            }
            while (answer.hang && !stopping) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        });
        // Binding comes before the thread starts, so the port is known by the time BaseUrl() can
        // be called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop has started would be lost, and join() would wait forever.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeGameServer() {
        // The flag goes first: a handler still in its hang loop would otherwise keep the server
        // from finishing, and join() would not return.
        stopping = true;
        server.stop();
        thread.join();
    }
    static Config Keys() {
        Config c;
        c.SecretKey = kChecksumKey;
        c.EncryptionKey = kEnvelopeKey;
        return c;
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    Seen Last() {
        std::lock_guard lock(mutex);
        // Returns a copy made under the lock. Before the first request it is an empty Seen, so an
        // empty path means that nothing has arrived yet.
        return requests.empty() ? Seen{} : requests.back();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<Seen> requests;
    std::map<std::string, Answer> answers;
};

}  // namespace game::testing
