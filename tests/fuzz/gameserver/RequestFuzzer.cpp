// Bytes a client sends to the game server, as they arrive on a real loopback connection: the
// HTTP parser, the body limit, the envelope, the checksum and the request id checks. The
// server runs in this process (SQLite in a temporary folder), so whatever breaks it stops the
// run. Every input is one connection; what the server answers must be HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <poll.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gameserver/Server.h"
#include "support/FuzzRequire.h"

namespace {

namespace fs = std::filesystem;

// The keys the committed seeds were sealed with.
constexpr const char* kChecksumKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kEnvelopeKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
constexpr int kAnswerTimeoutMs = 5000;

gameserver::Server& TheServer() {
    static std::string folder = (fs::temp_directory_path() / "dermaga-fuzz-XXXXXX").string();
    static const std::unique_ptr<gameserver::Server> server = [] {
        fuzz::Require(mkdtemp(folder.data()) != nullptr, "a temporary folder can be made");
        // Registered before the server exists, so it runs after the server has stopped.
        std::atexit([] { fs::remove_all(folder); });
        // OpenSSL frees its per-thread state when a thread ends, unless its own exit handler
        // has run first: started now, that handler runs after the server's threads have ended.
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
        auto config = gameserver::NewServerConfig(folder);
        fuzz::Require(config.Ok(), "a server configuration can be made");
        config.Value().Port = 0;
        config.Value().Workers = 2;
        config.Value().IoThreads = 1;
        config.Value().ChecksumKey = kChecksumKey;
        config.Value().EnvelopeKey = kEnvelopeKey;
        // The default body limit, 2 MiB, is far beyond what an input holds.
        config.Value().MaxBodyBytes = 4096;
        auto quiet = std::make_shared<spdlog::logger>(
            "fuzz-server", std::make_shared<spdlog::sinks::null_sink_mt>());
        auto started = gameserver::Server::Start(config.Value(), gameserver::ServerOptions{quiet});
        fuzz::Require(started.Ok(), "the server starts");
        return std::move(started.Value());
    }();
    return *server;
}

// A connection to the server. Each closed connection waits a minute in TIME_WAIT, and a
// thousand inputs a second would use up one address's ports: the connections come from the
// loopback addresses 127.0.0.2 to 127.0.0.254 in turn.
int Connect() {
    static std::uint32_t next = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        fuzz::Require(fd >= 0, "a socket can be opened");
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + next++ % 253);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(TheServer().Port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            return fd;
        }
        close(fd);
    }
    fuzz::Require(false, "the server accepts a connection");
    return -1;
}

// Sends the bytes on a fresh connection, ends the sending side and reads until the server
// closes (or the time runs out).
std::string Exchange(const std::uint8_t* data, std::size_t size) {
    const int fd = Connect();
    // The server may close early (a refused request) while some input is unsent.
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, kAnswerTimeoutMs) == 1) {
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = Exchange(data, size);
    fuzz::Require(answer.empty() || answer.rfind("HTTP/1.1 ", 0) == 0,
                  "the server answers in HTTP or not at all");
    return 0;
}
