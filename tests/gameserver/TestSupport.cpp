/*
 * The helpers behind the server tests. ServerFixture makes a configuration for the chosen store
 * backend, starts a server on a free port and hands out GameClient objects that know its port and
 * keys. GameClient builds messages, seals them and decodes the answers, while RawConnection speaks
 * plain bytes over a socket for tests that need control below HTTP. The server must be running
 * before accounts are added or clients are made, since both go through it.
 */
#include "TestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Postgres.h"

namespace gameserver::test {

// Connects to the server on the loopback address, from the given source address if there is one. A
// failed step leaves fd_ at -1, which the later steps and the destructor check.
RawConnection::RawConnection(std::uint16_t port, const char* source) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && source != nullptr) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &local.sin_addr);
        // The local port is left at 0, so the system picks one and only the source address is
        // fixed.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Turns off the gathering of small writes, so that a few bytes sent on their own leave at
    // once.
    const int on = 1;
    if (fd_ >= 0) {
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the server into an error return; without it, SIGPIPE would end the test
        // program.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Returns one whole response and keeps later bytes in pending_ for the next call. On timeout,
// close or error it returns what has arrived so far, possibly nothing, and empties the buffer.
std::string RawConnection::ReadResponse(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::size_t headerEnd = pending_.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            std::size_t length = 0;
            const std::size_t field = pending_.find("Content-Length: ");
            if (field != std::string::npos && field < headerEnd) {
                length = std::stoul(pending_.substr(field + 16));
            }
            // Four bytes for the blank line, then the body. With "HTTP/1.1 200 OK",
            // "Content-Length: 5" and "hello", the header ends at 34 and the response is complete
            // at 34 + 4 + 5 = 43 bytes.
            if (pending_.size() >= headerEnd + 4 + length) {
                std::string response = pending_.substr(0, headerEnd + 4 + length);
                pending_.erase(0, response.size());
                return response;
            }
        }
        // Worked out anew in each round from a fixed deadline, so a server that sends byte by byte
        // cannot stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return std::exchange(pending_, {});
        }
        char buffer[4096];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return std::exchange(pending_, {});
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

// Reads and drops whatever still arrives until the connection ends. Both an orderly close and a
// reset count as closed; running out of time gives false.
bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
}

bool RaiseFileLimit(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
    }
    if (limit.rlim_cur < wanted) {
        // A process may raise its soft limit only up to the hard one. Wanting 4096 with a hard
        // limit of 2048 asks for 2048, and the function then returns false.
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, wanted);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur >= wanted;
}

// GoogleTest finds this by its name and argument type and uses it to show the parameter in its
// messages.
void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Sqlite ? "Sqlite" : "Postgres");
}

// Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

GameClient::GameClient(const std::string& host, std::uint16_t port, proto::Config config,
                       std::string deviceId)
    : DeviceId(std::move(deviceId)), config_(std::move(config)), http_(host, port) {
    http_.set_keep_alive(true);
    http_.set_tcp_nodelay(true);
    http_.set_read_timeout(30, 0);
    http_.set_write_timeout(30, 0);
}

HttpAnswer GameClient::Post(std::string_view path, const std::string& body) {
    auto result = http_.Post(std::string(path), body, "application/json");
    // Reached when no HTTP answer came at all. Status 0 sets this apart from an answer with an
    // error status, and the reason goes into the last member.
    if (!result) {
        return HttpAnswer{0, {}, httplib::to_string(result.error())};
    }
    return HttpAnswer{result->status, result->body, {}};
}

// Returns the message unsealed, so a test can remove or change members before passing it to Seal.
proto::LoginMessage GameClient::LoginMessage(const std::string& wemp,
                                             const std::string& password) const {
    proto::LoginMessage message;
    message.AuthData = proto::Auth{wemp, password};
    message.DeviceId = DeviceId;
    return message;
}

proto::SaveMessage GameClient::SaveMessage(const std::string& wemp, const std::string& text) const {
    proto::SaveMessage message;
    message.NewSave = proto::Save{wemp, text};
    message.DeviceId = DeviceId;
    return message;
}

proto::LoginResponse GameClient::Login(const std::string& wemp, const std::string& password) {
    return Call<proto::LoginResponse>(ServerApiUrl::Login, Seal(LoginMessage(wemp, password)));
}

proto::LoginResponse GameClient::Logout(const std::string& wemp) {
    proto::WempMessage message;
    message.Wemp = wemp;
    return Call<proto::LoginResponse>(ServerApiUrl::Logout, Seal(message));
}

proto::DeviceValidationResponse GameClient::Validate(const std::string& wemp) {
    proto::DeviceValidationMessage message;
    message.Wemp = wemp;
    message.DeviceId = DeviceId;
    return Call<proto::DeviceValidationResponse>(ServerApiUrl::ValidateDeviceId, Seal(message));
}

proto::SaveResponse GameClient::SubmitSave(const std::string& wemp, const std::string& text) {
    return Call<proto::SaveResponse>(ServerApiUrl::SubmitSave, Seal(SaveMessage(wemp, text)));
}

proto::SaveResponse GameClient::LoadSave(const std::string& wemp) {
    proto::WempMessage message;
    message.Wemp = wemp;
    message.DeviceId = DeviceId;
    return Call<proto::SaveResponse>(ServerApiUrl::LoadSave, Seal(message));
}

proto::ScoreResponse GameClient::SubmitScore(const proto::Score& score) {
    proto::ScoreMessage message;
    message.NewScore = score;
    message.DeviceId = DeviceId;
    return Call<proto::ScoreResponse>(ServerApiUrl::SubmitScore, Seal(message));
}

proto::PlaySessionResponse GameClient::SubmitPlaySession(const proto::PlaySession& session) {
    proto::PlaySessionMessage message;
    message.NewPlaySession = session;
    message.DeviceId = DeviceId;
    return Call<proto::PlaySessionResponse>(ServerApiUrl::SubmitPlaySession, Seal(message));
}

// Empty means success. An error record without a code gives "(no code)", so it cannot be mistaken
// for one.
std::string ErrorCode(const proto::BasicResponse& answer) {
    return answer.Error ? answer.Error->Code.value_or("(no code)") : "";
}

void ServerFixture::SetUp() {
    auto config = NewServerConfig(dir_.Path());
    ASSERT_TRUE(config) << config.Message();
    config_ = std::move(config.Value());
    // Port 0 lets the system choose a free port, so tests can run side by side; clients ask the
    // server which one it got.
    config_.Port = 0;
    config_.Workers = 16;
    if (GetParam() == Backend::Postgres) {
        std::string whyNot;
        PostgresCluster* cluster = PostgresCluster::Get(whyNot);
        if (cluster == nullptr) {
            // Leaves SetUp before a server exists. TearDown still runs, and resetting the empty
            // pointer does no harm.
            GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNot;
        }
        config_.Store.Postgres = cluster->NewDatabase();
        // Leaves PostgreSQL as the one store named in the configuration.
        config_.Store.Sqlite.clear();
    }
    // The hook for a test class to adjust the settings. It has to run before StartServer, which
    // passes them to the server.
    Configure(config_);
    StartServer();
}

void ServerFixture::TearDown() {
    StopServer();
}

// Also used by tests to restart after StopServer. The log sink belongs to the fixture, so the text
// of both runs adds up, but the port may differ, so clients made earlier should be made again.
void ServerFixture::StartServer() {
    auto logger = std::make_shared<spdlog::logger>("test-server", log_);
    logger->set_level(spdlog::level::debug);
    auto started = Server::Start(config_, ServerOptions{logger, OpenStore});
    ASSERT_TRUE(started) << started.Message();
    server_ = std::move(started.Value());
}

void ServerFixture::StopServer() {
    server_.reset();
}

void ServerFixture::AddAccounts(const std::vector<NewAccount>& accounts) {
    // The namespace is needed because the member function of the same name would otherwise hide
    // this one.
    auto created = gameserver::AddAccounts(server_->Store(), accounts, config_.Passwords);
    ASSERT_TRUE(created) << created.Message();
}

// Adds many accounts cheaply: the password is hashed once and shared by all of them, since hashing
// is slow by design. They go in as one unit, so a number that cannot be added undoes the whole
// list.
void ServerFixture::AddPlayers(const std::vector<std::string>& wemps, const std::string& password) {
    auto hash = HashPassword(password, config_.Passwords);
    ASSERT_TRUE(hash);
    ASSERT_TRUE(server_->Store().Write([&](store::Transaction& transaction) -> Status {
        for (const std::string& wemp : wemps) {
            auto added = transaction.AddAccount(store::Account{wemp, "Player " + wemp, "male", "",
                                                               "", hash.Value(), std::nullopt, 0});
            if (!added || !added.Value()) {
                return Status::Error("cannot add " + wemp);
            }
        }
        return {};
    }));
}

NewAccount ServerFixture::Account(const std::string& wemp, const std::string& password) {
    return NewAccount{wemp, "Pegawai " + wemp, "female", "BR01", "DV02", password};
}

// Takes the port and keys from the running server and its settings, so the client's requests are
// accepted without further setup.
GameClient ServerFixture::Client(const std::string& deviceId) const {
    return GameClient("127.0.0.1", server_->Port(), config_.Protocol(), deviceId);
}

std::string ServerFixture::LogText() const {
    return log_->Text();
}

}  // namespace gameserver::test
