/*
 * Sends HTTP POSTs through one libcurl multi handle and reports each result through a shared
 * HttpOperation. Post files a Transfer under its easy handle and adds that handle to the multi
 * handle. Poll then advances the transfers without blocking and passes finished ones to Complete,
 * which fills in the operation and frees the curl objects. FinishPending repeats Poll until the
 * transfer map is empty. That map is the record of what is in flight, so an entry lives exactly as
 * long as its request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

namespace engine {

namespace {

// libcurl's global setup has to precede its other calls, so the constructor runs this before
// curl_multi_init; further clients in the process skip it.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string TooLarge(std::size_t limit) {
    return "Network error: the answer is larger than the limit of " + std::to_string(limit) +
           " bytes";
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        std::shared_ptr<HttpOperation> operation;
        curl_slist* headers = nullptr;
        std::string body;  // must outlive the transfer: curl reads it in place
        std::string received;
        std::size_t maxAnswerBytes = 0;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // Keeps the answer body; returning less than given makes curl end the transfer.
    static size_t AppendBody(char* data, size_t size, size_t count, void* user) {
        // The subtraction cannot wrap, because received never grows past the limit. With a limit
        // of 10 and 8 bytes held, a chunk of 2 is kept, while a chunk of 3 sets tooLarge and ends
        // the transfer.
        Transfer& t = *static_cast<Transfer*>(user);
        if (size * count > t.maxAnswerBytes - t.received.size()) {
            t.tooLarge = true;
            return 0;
        }
        t.received.append(data, size * count);
        return size * count;
    }

    HttpOptions options;
    CURLM* multi = nullptr;
    // curl holds pointers into each Transfer (body, errorText and the write target), so the
    // entries must not move; a std::map keeps them in place while others are added or erased.
    std::map<CURL*, Transfer> transfers;

    void Complete(CURL* easy, CURLcode code) {
        auto it = transfers.find(easy);
        if (it == transfers.end()) {
            return;
        }
        Transfer& t = it->second;
        HttpOperation& op = *t.operation;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &op.status_);
        op.body_ = std::move(t.received);
        // Checked before the general failure, since a refusal by AppendBody reaches here as a mere
        // write error. The flag covers answers that outgrew the limit while arriving, the curl
        // code those refused by their announced length.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            op.body_.clear();
            op.error_ = TooLarge(t.maxAnswerBytes);
        } else if (code != CURLE_OK) {
            // curl's own text is the more specific one, but it may be left empty; the generic text
            // for the code then stands in.
            std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
            op.error_ = "Network error: " + detail;
        } else if (op.status_ >= 400) {
            op.error_ = "HTTP/1.1 " + std::to_string(op.status_);
        }
        op.done_ = true;
        // The handle leaves the multi handle before it is cleaned up, and the header list is freed
        // only once the transfer no longer uses it. Erasing comes last because t and op refer into
        // the entry.
        curl_multi_remove_handle(multi, easy);
        curl_slist_free_all(t.headers);
        curl_easy_cleanup(easy);
        transfers.erase(it);
    }
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, t] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_slist_free_all(t.headers);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::SetOptions(HttpOptions options) {
    impl_->options = std::move(options);
}

std::shared_ptr<HttpOperation> HttpClient::Post(const std::string& url, const HttpHeaders& headers,
                                                std::string body) {
    auto op = std::make_shared<HttpOperation>();
    CURL* easy = curl_easy_init();
    if (!easy) {
        op->error_ = "Network error: could not create a request";
        op->done_ = true;
        return op;
    }
    Impl::Transfer& t = impl_->transfers[easy];
    t.operation = op;
    t.body = std::move(body);
    // Only the caller's headers: no "Expect: 100-continue" and no default content type.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : headers) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    const HttpOptions& o = impl_->options;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
    // The explicit size lets a body containing zero bytes go out whole; without it curl would
    // measure the text up to the first one.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    t.maxAnswerBytes = o.maxAnswerBytes;
    // An answer whose announced length is over the limit is refused before its body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Impl::AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which could disturb other threads of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!o.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, o.caFile.c_str());
    }
    CURLMcode added = curl_multi_add_handle(impl_->multi, easy);
    // A request that was never added gets no completion message, so it is finished here and its
    // entry removed; otherwise FinishPending would wait for it forever.
    if (added != CURLM_OK) {
        op->error_ = std::string("Network error: ") + curl_multi_strerror(added);
        op->done_ = true;
        curl_slist_free_all(t.headers);
        impl_->transfers.erase(easy);
        curl_easy_cleanup(easy);
    }
    return op;
}

void HttpClient::Poll() {
    if (impl_->transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            // Both values are copied out of msg for the call, as the message is no longer valid
            // once Complete removes the handle.
            impl_->Complete(msg->easy_handle, msg->data.result);
        }
    }
}

void HttpClient::FinishPending() {
    constexpr int kPollMilliseconds = 100;
    while (!impl_->transfers.empty()) {
        Poll();
        if (!impl_->transfers.empty()) {
            // Sleeps until there is network activity or 100 ms have passed, so that the loop
            // doesn't spin at full load.
            curl_multi_poll(impl_->multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
}

std::size_t HttpClient::Pending() const {
    return impl_->transfers.size();
}

HttpClient& HttpClient::Of(World& world) {
    if (HttpClient* client = world.GetSystem<HttpClient>()) {
        return *client;
    }
    return world.AddSystem<HttpClient>();
}

}  // namespace engine
