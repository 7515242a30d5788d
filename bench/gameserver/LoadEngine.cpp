/*
 * Sends HTTP POST requests over many kept-alive connections at once and measures how fast they are
 * answered. RunLoad creates the connections on one io_context, which its threads run until no work
 * is left. A connection loops through Schedule, Send and Answered, with one request in flight,
 * until its time or request limit is reached or an I/O error ends it. Its counts stay private
 * until its destructor merges them into the shared Totals, so the report is built after the
 * threads have joined.
 */
#include "LoadEngine.h"

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gameserver::bench {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Totals {
    std::mutex Mutex;
    std::vector<double> Latencies;
    std::uint64_t Accepted = 0;
    std::uint64_t Errors = 0;
};

// Pending handlers hold the shared_ptr, so the object lives as long as it has an operation
// outstanding. The timer runs on the stream's strand, so one connection's handlers never overlap
// and its own fields need no lock.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(net::io_context& context, const LoadSettings& settings, int index,
               Clock::time_point start, Clock::time_point end, Totals& totals)
        : settings_(settings),
          index_(index),
          end_(end),
          totals_(totals),
          stream_(net::make_strand(context)),
          timer_(stream_.get_executor()) {
        // Spread the connections' first requests over one interval.
        if (settings.Rate > 0) {
            // With 64 connections at 1000 requests per second, each sends every 64 ms and
            // connection 16 starts 16 ms after connection 0.
            interval_ = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(settings.Connections / settings.Rate));
            due_ = start + interval_ * index / settings.Connections;
        } else {
            due_ = start;
        }
    }

    ~Connection() {
        std::lock_guard lock(totals_.Mutex);
        totals_.Latencies.insert(totals_.Latencies.end(), latencies_.begin(), latencies_.end());
        totals_.Accepted += accepted_;
        totals_.Errors += errors_;
    }

    void Start(const tcp::endpoint& endpoint) {
        stream_.async_connect(endpoint, [self = shared_from_this()](beast::error_code error) {
            if (error) {
                ++self->errors_;
                return;
            }
            self->stream_.socket().set_option(tcp::no_delay(true));
            self->Schedule();
        });
    }

private:
    void Schedule() {
        // Tests the due time, not the clock: a paced connection that has fallen behind still sends
        // what was due before the end.
        if (due_ >= end_ ||
            (settings_.RequestsPerConnection > 0 && sent_ >= settings_.RequestsPerConnection)) {
            return;
        }
        timer_.expires_at(due_);
        timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Send(); });
    }

    void Send() {
        request_ = {http::verb::post, settings_.Path, 11};
        request_.set(http::field::host, settings_.Host);
        request_.set(http::field::content_type, "application/json");
        // Load threads call this for different connections at the same time, so Body must tolerate
        // concurrent calls, and so must Accept.
        request_.body() = settings_.Body(index_);
        request_.prepare_payload();
        // Paced latency counts from the due time, so it includes waiting behind a slow answer and
        // building the body. Without a rate the clock starts once the body is ready.
        sentAt_ = settings_.Rate > 0 ? due_ : Clock::now();
        ++sent_;
        http::async_write(
            stream_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error) {
                    ++self->errors_;
                    return;
                }
                self->response_ = {};
                http::async_read(
                    self->stream_, self->buffer_, self->response_,
                    [self](beast::error_code read, std::size_t) { self->Answered(read); });
            });
    }

    void Answered(beast::error_code error) {
        if (error) {
            ++errors_;
            return;
        }
        const auto now = Clock::now();
        latencies_.push_back(std::chrono::duration<double, std::milli>(now - sentAt_).count());
        if (settings_.Accept(index_, response_.result_int(), response_.body())) {
            ++accepted_;
        } else {
            ++errors_;
        }
        // A late answer does not shift the schedule: due at 0 with a 64 ms interval and answered
        // at 100 ms, the next request is due at 64 ms and goes out at once, already 36 ms late.
        due_ = settings_.Rate > 0 ? due_ + interval_ : now;
        Schedule();
    }

    const LoadSettings& settings_;
    int index_;
    Clock::time_point end_;
    Totals& totals_;
    beast::tcp_stream stream_;
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    Clock::duration interval_{};
    Clock::time_point due_;
    Clock::time_point sentAt_;
    int sent_ = 0;
    std::vector<double> latencies_;
    std::uint64_t accepted_ = 0;
    std::uint64_t errors_ = 0;
};

// Needs ascending input and rounds the position down: for 10 samples, 0.99 gives 8.91, so index 8,
// the second largest.
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

}  // namespace

LoadReport RunLoad(const LoadSettings& settings) {
    net::io_context context(settings.Threads);
    const tcp::endpoint endpoint(net::ip::make_address(settings.Host), settings.Port);
    Totals totals;
    // The 50 ms lead gives the connections time to open before the first requests are due.
    const auto start = Clock::now() + std::chrono::milliseconds(50);
    const auto end = start + settings.Duration;
    for (int i = 0; i < settings.Connections; ++i) {
        std::make_shared<Connection>(context, settings, i, start, end, totals)->Start(endpoint);
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < settings.Threads; ++i) {
        threads.emplace_back([&context] { context.run(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(totals.Latencies.begin(), totals.Latencies.end());
    LoadReport report;
    // Counts answered requests, accepted or not; a failed connect, write or read shows up only in
    // Errors.
    report.Requests = totals.Latencies.size();
    report.Errors = totals.Errors;
    report.Seconds = seconds;
    report.PerSecond = static_cast<double>(totals.Accepted) / seconds;
    report.P50Ms = Percentile(totals.Latencies, 0.50);
    report.P99Ms = Percentile(totals.Latencies, 0.99);
    report.MaxMs = totals.Latencies.empty() ? 0 : totals.Latencies.back();
    return report;
}

}  // namespace gameserver::bench
