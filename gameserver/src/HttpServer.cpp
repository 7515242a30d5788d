#include "HttpServer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gameserver {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// The header and the trailer section of a chunked body together.
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kTrailerFields = 64;
constexpr std::size_t kChunkExtensions = 1024;
// An idle connection holds no more than this until its next request starts.
constexpr std::size_t kFirstRead = 4 * 1024;
constexpr std::size_t kBodyRead = 64 * 1024;
// What a connection may hold unparsed: a body piece and a header's worth. Bodies pass through,
// so only a chunk line that never ends or an endless trailer section can fill it.
constexpr std::size_t kPendingLimit = kBodyRead + kHeaderLimit;
constexpr auto kDrainTime = std::chrono::seconds(5);
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// After refusing a request, what the client still sends is read and dropped for a while, so
// that closing does not reset the connection before the client has read the refusal.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kLingerRead = 64 * 1024;

bool IsMalformed(const beast::error_code& error) {
    static const auto& category = http::make_error_code(http::error::bad_target).category();
    return error.category() == category && error != http::error::end_of_stream &&
           error != http::error::partial_message;
}

// A handler that throws (the parser's field storage does, for one) loses its connection: the
// handler and the session it holds are gone with the exception, and the thread carries on.
void Run(net::io_context& context, spdlog::logger& log) {
    for (;;) {
        try {
            context.run();
            return;
        } catch (const std::exception& error) {
            log.error("a connection failed: {}", error.what());
        }
    }
}

// What the connections share with the server; it outlives every connection.
struct Shared {
    HttpSettings Settings;
    HttpHandler Handler;
    std::shared_ptr<spdlog::logger> Log;
    std::atomic<int> Connections{0};
    std::mutex AddressesMutex;
    // Open connections per client address; addresses without any are removed.
    std::unordered_map<std::string, int> Addresses;
    // Requests handed to the workers whose answer is not written yet.
    std::atomic<int> Busy{0};
    std::atomic<bool> Stopping{false};
    std::optional<ssl::context> Tls;
    std::optional<net::thread_pool> Workers;
    std::optional<net::thread_pool> SlowWorkers;
};

template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... Args>
    Session(Shared& shared, std::string peer, Args&&... args)
        : shared_(shared),
          peer_(std::move(peer)),
          stream_(std::forward<Args>(args)...),
          onChunkHeader_(
              [this](std::uint64_t size, std::string_view extensions, beast::error_code& error) {
                  if (extensions.size() > kChunkExtensions) {
                      error = http::error::bad_chunk_extension;
                  } else if (size == 0) {
                      CheckTrailers(extensions, error);
                  }
              }) {
        ++shared_.Connections;
    }
    ~Session() {
        --shared_.Connections;
        std::lock_guard lock(shared_.AddressesMutex);
        const auto entry = shared_.Addresses.find(peer_);
        if (--entry->second == 0) {
            shared_.Addresses.erase(entry);
        }
    }

    // Called on the accepting thread; from here on only the connection's own thread touches it.
    void Run() {
        net::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    void Begin() {
        if constexpr (kTls) {
            Lowest().expires_after(shared_.Settings.ReadTimeout);
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (!error) {
                                            self->WaitForRequest();
                                        }
                                    });
        } else {
            WaitForRequest();
        }
    }

    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // Idle until the first byte of the next request; only then does the read timeout start.
    void WaitForRequest() {
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(shared_.Settings.MaxBodyBytes);
        parser_->on_chunk_header(onChunkHeader_);
        if (buffer_.size() > 0) {
            ReadHeader();
            return;
        }
        buffer_.shrink_to_fit();
        // A connection that has not asked anything yet gets far less time than one that has.
        Lowest().expires_after(served_ ? shared_.Settings.IdleTimeout
                                       : shared_.Settings.FirstByteTimeout);
        served_ = true;
        stream_.async_read_some(
            buffer_.prepare(kFirstRead),
            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                if (error) {
                    return;
                }
                self->buffer_.commit(bytes);
                self->ReadHeader();
            });
    }

    void ReadHeader() {
        Lowest().expires_after(shared_.Settings.ReadTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                self->headerBytes_ = bytes;
                self->OnHeader(error);
            });
    }

    // The parser calls this for the last chunk once the whole trailer section is in the buffer,
    // right after the chunk's line and before it stores a single trailer field.
    void CheckTrailers(std::string_view extensions, beast::error_code& error) {
        const char* const sectionStart = extensions.data() + extensions.size();
        const char* const bufferEnd =
            static_cast<const char*>(buffer_.data().data()) + buffer_.size();
        const std::string_view rest(sectionStart,
                                    static_cast<std::size_t>(bufferEnd - sectionStart));
        // Every field line follows a CRLF; the section ends with an empty line.
        const std::size_t sectionEnd = rest.find("\r\n\r\n");
        std::size_t fields = 0;
        for (std::size_t at = rest.find("\r\n"); at < sectionEnd; at = rest.find("\r\n", at + 2)) {
            ++fields;
        }
        if (sectionEnd == std::string_view::npos || headerBytes_ + sectionEnd > kHeaderLimit ||
            fields > kTrailerFields) {
            error = http::error::header_limit;
        }
    }

    void OnHeader(beast::error_code error) {
        if (error) {
            Refuse(error);
            return;
        }
        const auto& header = parser_->get();
        // A transfer coding without chunked last leaves the body's end to guesswork; a proxy in
        // front may guess differently and pass the rest on as a request of its own.
        if (header.count(http::field::transfer_encoding) > 0 && !parser_->chunked()) {
            WritePlain(http::status::bad_request, "malformed request\n");
            return;
        }
        // Refused before a byte of the body is read: a body only costs what its message can.
        const std::size_t limit = BodyLimit(header.target());
        if (parser_->content_length().value_or(0) > limit) {
            Refuse(http::error::body_limit);
            return;
        }
        parser_->body_limit(limit);
        // Clients that ask may wait before sending the body; tell them to go on. HTTP/1.0 has
        // no interim answers, so its clients' expectation is ignored (RFC 9110, 10.1.1).
        if (header.version() >= 11 && beast::iequals(header[http::field::expect], "100-continue")) {
            continue_.emplace(http::status::continue_, header.version());
            Lowest().expires_after(shared_.Settings.WriteTimeout);
            http::async_write(
                stream_, *continue_,
                [self = this->shared_from_this()](beast::error_code written, std::size_t) {
                    if (!written) {
                        self->Lowest().expires_after(self->shared_.Settings.ReadTimeout);
                        self->ReadBody();
                    }
                });
            return;
        }
        ReadBody();
    }

    std::size_t BodyLimit(std::string_view target) const {
        const std::string_view path = target.substr(0, target.find('?'));
        for (const auto& [limited, bytes] : shared_.Settings.PathBodyLimits) {
            if (limited == path) {
                return std::min(bytes, shared_.Settings.MaxBodyBytes);
            }
        }
        return shared_.Settings.MaxBodyBytes;
    }

    void ReadBody() {
        // Large bodies are read in large pieces; the buffer is given back before the next idle
        // wait.
        if (const auto length = parser_->content_length()) {
            buffer_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(*length, kBodyRead)));
        }
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) {
                                 self->Refuse(error);
                             } else {
                                 self->Dispatch();
                             }
                         });
    }

    // A request that could not be read: a malformed one gets a 4xx, a closed or silent
    // connection is simply dropped.
    void Refuse(beast::error_code error) {
        if (error == http::error::body_limit) {
            WritePlain(http::status::payload_too_large, "request body too large\n");
        } else if (error == http::error::header_limit) {
            WritePlain(http::status::request_header_fields_too_large, "request header too large\n");
        } else if (error == http::error::buffer_overflow) {
            // The chunk line is complete when the trailer section is what does not end.
            std::string_view pending(static_cast<const char*>(buffer_.data().data()),
                                     buffer_.size());
            if (pending.starts_with("\r\n")) {
                pending.remove_prefix(2);
            }
            if (pending.find("\r\n") == std::string_view::npos) {
                WritePlain(http::status::bad_request, "malformed request\n");
            } else {
                WritePlain(http::status::request_header_fields_too_large,
                           "request header too large\n");
            }
        } else if (IsMalformed(error)) {
            WritePlain(http::status::bad_request, "malformed request\n");
        } else {
            Close();
        }
    }

    void WritePlain(http::status status, std::string body) {
        Write(HttpReply{static_cast<unsigned>(status), std::move(body), "text/plain"}, false,
              false);
    }

    void Dispatch() {
        if (shared_.Stopping) {
            Close();
            return;
        }
        Lowest().expires_never();
        auto request = std::make_shared<http::request<http::string_body>>(parser_->release());
        const bool keepAlive = request->keep_alive();
        const std::string_view target = request->target();
        const std::string_view path = target.substr(0, target.find('?'));
        const auto& served = shared_.Settings.ServedPaths;
        if (!served.empty() && std::find(served.begin(), served.end(), path) == served.end()) {
            Write(NotFound(), keepAlive, false);
            return;
        }
        ++shared_.Busy;
        const auto& slow = shared_.Settings.SlowPaths;
        net::thread_pool& pool = std::find(slow.begin(), slow.end(), path) != slow.end()
                                     ? *shared_.SlowWorkers
                                     : *shared_.Workers;
        net::post(pool, [self = this->shared_from_this(), request, keepAlive] {
            const std::string_view target = request->target();
            const HttpRequestView view{request->method_string(), target.substr(0, target.find('?')),
                                       request->body(), self->peer_};
            HttpReply reply;
            try {
                reply = self->shared_.Handler(view);
            } catch (const std::exception& error) {
                self->shared_.Log->error("request handler failed: {}", error.what());
                reply = HttpReply{500, "internal error\n", "text/plain"};
            }
            net::post(self->stream_.get_executor(),
                      [self, reply = std::move(reply), keepAlive]() mutable {
                          self->Write(std::move(reply), keepAlive, true);
                      });
        });
    }

    void Write(HttpReply reply, bool keepAlive, bool dispatched) {
        response_.emplace(static_cast<http::status>(reply.Status), 11);
        response_->set(http::field::server, "dermaga-server");
        response_->set(http::field::content_type, reply.ContentType);
        if (reply.Status == 405) {
            response_->set(http::field::allow, "POST");
        }
        response_->body() = std::move(reply.Body);
        response_->keep_alive(keepAlive && !shared_.Stopping);
        response_->prepare_payload();
        Lowest().expires_after(shared_.Settings.WriteTimeout);
        http::async_write(
            stream_, *response_,
            [self = this->shared_from_this(), dispatched](beast::error_code error, std::size_t) {
                if (dispatched) {
                    --self->shared_.Busy;
                }
                if (error) {
                    return;
                }
                if (self->response_->keep_alive()) {
                    self->WaitForRequest();
                } else {
                    self->Close();
                }
            });
    }

    void Close() {
        if constexpr (kTls) {
            Lowest().expires_after(shared_.Settings.WriteTimeout);
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::error_code ignored;
                self->Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
            });
        } else {
            beast::error_code ignored;
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
            Lowest().expires_after(kLingerTime);
            Linger();
        }
    }

    void Linger() {
        buffer_.clear();
        Lowest().async_read_some(
            buffer_.prepare(kLingerRead),
            [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                if (!error) {
                    self->Linger();
                }
            });
    }

    Shared& shared_;
    std::string peer_;
    Stream stream_;
    beast::flat_buffer buffer_{kPendingLimit};
    std::optional<http::request_parser<http::string_body>> parser_;
    std::size_t headerBytes_ = 0;
    bool served_ = false;
    std::function<void(std::uint64_t, std::string_view, beast::error_code&)> onChunkHeader_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
};

// Tells a connection over the limits why it is closed, without reading anything from it.
void RefuseConnection(tcp::socket socket) {
    static constexpr std::string_view kRefusal =
        "HTTP/1.1 503 Service Unavailable\r\nServer: dermaga-server\r\n"
        "Content-Type: text/plain\r\nContent-Length: 21\r\nConnection: close\r\n\r\n"
        "too many connections\n";
    auto held = std::make_shared<tcp::socket>(std::move(socket));
    net::async_write(*held, net::buffer(kRefusal), [held](beast::error_code, std::size_t) {
        beast::error_code ignored;
        held->shutdown(tcp::socket::shutdown_both, ignored);
        held->close(ignored);
    });
}

}  // namespace

HttpReply NotFound() {
    return HttpReply{404, "no such endpoint\n", "text/plain"};
}

struct HttpServer::Impl {
    // Each I/O thread runs its own io_context, so connections need no strand and the threads
    // share no queue. Declared before the contexts: connections destroyed with them still use
    // the shared state.
    Shared State;
    std::vector<std::unique_ptr<net::io_context>> Contexts;
    // A context without connections would otherwise return from run() at once.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> KeepRunning;
    std::size_t NextContext = 0;
    std::optional<tcp::acceptor> Acceptor;
    std::optional<net::steady_timer> AcceptRetry;
    std::vector<std::thread> Threads;
    std::uint16_t Port = 0;
    std::once_flag Stopped;

    void Accept() {
        // New connections go to the contexts in turn.
        net::io_context& context = *Contexts[NextContext++ % Contexts.size()];
        Acceptor->async_accept(context, [this](beast::error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted || !Acceptor->is_open()) {
                return;
            }
            if (error) {
                // Out of file descriptors, most likely: wait instead of spinning.
                State.Log->warn("cannot accept a connection: {}", error.message());
                AcceptRetry->expires_after(kAcceptRetry);
                AcceptRetry->async_wait([this](beast::error_code waited) {
                    if (!waited) {
                        Accept();
                    }
                });
                return;
            }
            Launch(std::move(socket));
            Accept();
        });
    }

    // Counts the connection against its address unless a limit is reached.
    bool Admit(const std::string& peer) {
        std::lock_guard lock(State.AddressesMutex);
        if (State.Connections >= State.Settings.MaxConnections) {
            return false;
        }
        int& open = State.Addresses[peer];
        if (open >= State.Settings.MaxConnectionsPerAddress) {
            if (open == 0) {
                State.Addresses.erase(peer);
            }
            return false;
        }
        ++open;
        return true;
    }

    void Launch(tcp::socket socket) {
        beast::error_code error;
        const tcp::endpoint remote = socket.remote_endpoint(error);
        if (error) {
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        std::string peer = remote.address().to_string();
        if (!Admit(peer)) {
            RefuseConnection(std::move(socket));
            return;
        }
        if (State.Tls) {
            std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                State, std::move(peer), std::move(socket), *State.Tls)
                ->Run();
        } else {
            std::make_shared<Session<beast::tcp_stream>>(State, std::move(peer), std::move(socket))
                ->Run();
        }
    }
};

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpServer::~HttpServer() {
    Stop();
}

std::uint16_t HttpServer::Port() const {
    return impl_->Port;
}

Result<std::unique_ptr<HttpServer>> HttpServer::Start(const HttpSettings& settings,
                                                      HttpHandler handler,
                                                      std::shared_ptr<spdlog::logger> log) {
    auto impl = std::make_unique<Impl>();
    for (int i = 0; i < settings.IoThreads; ++i) {
        impl->Contexts.push_back(std::make_unique<net::io_context>(1));
        impl->KeepRunning.push_back(net::make_work_guard(*impl->Contexts.back()));
    }
    impl->Acceptor.emplace(*impl->Contexts.front());
    impl->AcceptRetry.emplace(*impl->Contexts.front());
    Shared& state = impl->State;
    state.Settings = settings;
    state.Handler = std::move(handler);
    state.Log = std::move(log);
    try {
        if (!settings.TlsCertificate.empty()) {
            state.Tls.emplace(ssl::context::tls_server);
            state.Tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                                   ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                                   ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
            state.Tls->use_certificate_chain_file(settings.TlsCertificate.string());
            state.Tls->use_private_key_file(settings.TlsPrivateKey.string(), ssl::context::pem);
        }
        const tcp::endpoint endpoint(net::ip::make_address(settings.Host), settings.Port);
        impl->Acceptor->open(endpoint.protocol());
        impl->Acceptor->set_option(net::socket_base::reuse_address(true));
        impl->Acceptor->bind(endpoint);
        impl->Acceptor->listen(net::socket_base::max_listen_connections);
        impl->Port = impl->Acceptor->local_endpoint().port();
    } catch (const std::exception& error) {
        return Status::Error("cannot listen on " + settings.Host + ":" +
                             std::to_string(settings.Port) + ": " + error.what());
    }
    state.Workers.emplace(static_cast<std::size_t>(settings.Workers));
    state.SlowWorkers.emplace(static_cast<std::size_t>(settings.SlowWorkers));
    impl->Accept();
    for (const auto& context : impl->Contexts) {
        impl->Threads.emplace_back([raw = context.get(), &log = *state.Log] { Run(*raw, log); });
    }
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

void HttpServer::Stop() {
    std::call_once(impl_->Stopped, [this] {
        Impl& impl = *impl_;
        impl.State.Stopping = true;
        net::post(impl.Acceptor->get_executor(), [&impl] {
            beast::error_code ignored;
            impl.Acceptor->close(ignored);
            impl.AcceptRetry->cancel();
        });
        const auto deadline = std::chrono::steady_clock::now() + kDrainTime;
        while (impl.State.Busy > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const auto& context : impl.Contexts) {
            context->stop();
        }
        for (std::thread& thread : impl.Threads) {
            thread.join();
        }
        impl.State.Workers->join();
        impl.State.SlowWorkers->join();
    });
}

}  // namespace gameserver
