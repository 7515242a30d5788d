#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gameserver/Accounts.h"
#include "gameserver/Server.h"
#include "gameserver/backends/Backends.h"
#include "protocol/MessageHelper.h"
#include "protocol/ServerApiUrl.h"
#include "protocol/ServerMessages.h"
#include "protocol/ServerResponses.h"
#include "testsupport/TempFolder.h"

namespace gameserver::test {

namespace proto = protocol;
using proto::ServerApiUrl;

using dermaga::test::TempFolder;

/// A log sink that keeps what it is given, for tests that read the log.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(message, formatted);
        text_.append(formatted.data(), formatted.size());
    }
    void flush_() override {}

private:
    std::string text_;
};

/// A plain TCP connection to a loopback port, for requests no HTTP library would send. It
/// comes from `source`, another loopback address than 127.0.0.1 when given.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port, const char* source = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    bool Send(std::string_view bytes);
    /// One HTTP response (headers and a Content-Length body), or what came before the peer
    /// closed or the time ran out.
    std::string ReadResponse(std::chrono::milliseconds timeout);
    /// True when the peer closes the connection within the time.
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
    std::string pending_;
};

/// Raises this process's open-file limit; false when it cannot reach `wanted`.
bool RaiseFileLimit(std::size_t wanted);

/// The store a test runs against.
enum class Backend { Sqlite, Postgres };

/// "Sqlite" or "Postgres", for test output.
void PrintTo(Backend backend, std::ostream* out);

/// "Sqlite" or "Postgres", for test names.
std::string BackendName(const testing::TestParamInfo<Backend>& info);

/// An HTTP answer; Status 0 with Error set when no answer came.
struct HttpAnswer {
    int Status = 0;
    std::string Body;
    std::string Error;
};

/// The game's side of the protocol, built on the library the game uses: messages are stamped
/// and encrypted as the game does, over one kept-alive connection.
class GameClient {
public:
    GameClient(const std::string& host, std::uint16_t port, proto::Config config,
               std::string deviceId);

    /// The request body of a message: stamped with a fresh request id and encrypted.
    template <class Message>
    std::string Seal(Message message) const {
        EXPECT_TRUE(proto::MessageHelper::WrapMessage(message, DeviceId, config_));
        auto envelope = proto::MessageHelper::EncryptMessage(message, config_);
        EXPECT_TRUE(envelope) << envelope.Message();
        return proto::JsonUtility::Encode(envelope.Value()).Value();
    }

    HttpAnswer Post(std::string_view path, const std::string& body);

    /// Posts and decodes the answer; a test failure when it is not the answer type's JSON.
    template <class Response>
    Response Call(std::string_view path, const std::string& body) {
        HttpAnswer answer = Post(path, body);
        EXPECT_EQ(answer.Status, 200) << path << ": " << answer.Error << answer.Body;
        auto decoded = proto::JsonUtility::Decode<Response>(answer.Body);
        EXPECT_TRUE(decoded) << path << ": " << decoded.Message() << " in " << answer.Body;
        return decoded ? decoded.Value() : Response{};
    }

    proto::LoginMessage LoginMessage(const std::string& wemp, const std::string& password) const;
    proto::SaveMessage SaveMessage(const std::string& wemp, const std::string& text) const;

    proto::LoginResponse Login(const std::string& wemp, const std::string& password);
    proto::LoginResponse Logout(const std::string& wemp);
    proto::DeviceValidationResponse Validate(const std::string& wemp);
    proto::SaveResponse SubmitSave(const std::string& wemp, const std::string& text);
    proto::SaveResponse LoadSave(const std::string& wemp);
    proto::ScoreResponse SubmitScore(const proto::Score& score);
    proto::PlaySessionResponse SubmitPlaySession(const proto::PlaySession& session);

    /// Stamps and checksums (the game's device id, as the platform reports it).
    std::string DeviceId;

private:
    proto::Config config_;
    httplib::Client http_;
};

/// The error code of an answer, "" when it has none.
std::string ErrorCode(const proto::BasicResponse& answer);

/// A server on a fresh store of the test's backend, its log captured. A PostgreSQL test skips,
/// saying why, when this machine cannot start a throwaway cluster.
class ServerFixture : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adjusts the configuration before the server first starts.
    virtual void Configure(ServerConfig& config) { static_cast<void>(config); }
    void StartServer();
    void StopServer();
    /// Creates accounts in the running server's store.
    void AddAccounts(const std::vector<NewAccount>& accounts);
    /// Creates many accounts with one password, hashed once (argon2id is slow on purpose).
    void AddPlayers(const std::vector<std::string>& wemps, const std::string& password);
    /// An account with the employee number and password.
    static NewAccount Account(const std::string& wemp, const std::string& password = "rahasia-1");
    GameClient Client(const std::string& deviceId) const;
    /// Everything the server logged so far.
    std::string LogText() const;

    TempFolder dir_;
    ServerConfig config_;
    std::unique_ptr<Server> server_;
    std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
};

/// Both backends, named in the tests' names.
#define DERMAGA_BOTH_STORES(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                          \
                             testing::Values(::gameserver::test::Backend::Sqlite,    \
                                             ::gameserver::test::Backend::Postgres), \
                             ::gameserver::test::BackendName)

}  // namespace gameserver::test
