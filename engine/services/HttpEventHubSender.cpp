#include "engine/services/HttpEventHubSender.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/services/CurlLibrary.h"
#include "engine/services/CurlTransfer.h"
#include "engine/core/Log.h"
#include "engine/services/EventHubToken.h"

namespace engine {

struct HttpEventHubSender::Transfer : CurlHandles {
    std::string body;  // curl reads it in place: it must outlive the transfer
    Done done;
    EventHubAnswer answer;
    bool finished = false;
};

namespace {

// The hub answers 201 with an empty body; an error page is not kept (the status says enough),
// and the total time-out bounds an answer that never ends.
size_t OnBody(char*, size_t size, size_t count, void*) { return size * count; }

// Only the delay-seconds form; with an HTTP date the caller's back-off stands.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    if (const std::optional<int> seconds = RetryAfterSeconds({data, bytes}))
        static_cast<EventHubAnswer*>(user)->retryAfterSeconds = *seconds;
    return bytes;
}

}  // namespace

HttpEventHubSender::HttpEventHubSender(EventHubSettings settings, UtcClock clock)
    : settings_(std::move(settings)), clock_(clock ? std::move(clock) : UtcClock(event_hub::UtcNowSeconds)) {}

HttpEventHubSender::~HttpEventHubSender() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    for (auto& transfer : transfers_)
        if (transfer->easy) Curl()->multi_remove_handle(multi, transfer->easy);
    transfers_.clear();
    Curl()->multi_cleanup(multi);
}

void HttpEventHubSender::Send(std::string body, Done done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->body = std::move(body);
    transfer->done = std::move(done);
    if (!settings_.Configured()) {
        transfer->answer.error = "no event hub is configured";
        transfer->finished = true;
    } else if (!Start(*transfer)) {
        transfer->answer.error = "could not start the transfer";
        transfer->finished = true;
    }
    // Answered from Poll even when it failed at once, so callers never see a callback inside Send.
    transfers_.push_back(std::move(transfer));
}

bool HttpEventHubSender::Start(Transfer& transfer) {
    const CurlLibrary* curl = Curl();
    if (!curl) return false;
    if (!multi_) multi_ = curl->multi_init();
    if (!multi_) return false;
    CURL* easy = curl->easy_init();
    if (!easy) return false;
    const auto setopt = curl->easy_setopt;
    const auto append = curl->slist_append;
    transfer.easy = easy;
    const std::string url = settings_.Url();
    const EventHubToken token = EventHubToken::ForNow(settings_.Host(), settings_.keyName, settings_.key, clock_());
    setopt(easy, CURLOPT_URL, url.c_str());
    setopt(easy, CURLOPT_POST, 1L);
    setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.body.size()));
    setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
    transfer.headers = append(transfer.headers, ("Authorization: " + token.Text()).c_str());
    transfer.headers = append(transfer.headers, "Content-Type: application/vnd.microsoft.servicebus.json");
    // Suppresses curl's own 100-continue header: the request carries the two headers only.
    transfer.headers = append(transfer.headers, "Expect:");
    setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    setopt(easy, CURLOPT_HEADERDATA, &transfer.answer);
    setopt(easy, CURLOPT_PRIVATE, &transfer);
    ApplyTransferSettings(easy, {"https", settings_.caFile, settings_.connectTimeoutMs, settings_.requestTimeoutMs});
    ++requests_;
    return curl->multi_add_handle(static_cast<CURLM*>(multi_), easy) == CURLM_OK;
}

void HttpEventHubSender::Finish(Transfer& transfer, int curlCode) {
    if (curlCode == CURLE_OK) {
        long status = 0;
        Curl()->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.answer.status = static_cast<int>(status);
    } else {
        // A transfer cut short proves nothing, whatever status line came before the cut.
        transfer.answer.status = 0;
        transfer.answer.error = CurlErrorText(static_cast<CURLcode>(curlCode));
        Log::Warning("Event hub: POST to " + settings_.Url() + " failed: " + transfer.answer.error);
    }
    if (transfer.easy) Curl()->multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    transfer.Release();
    transfer.finished = true;
}

void HttpEventHubSender::Poll() {
    if (transfers_.empty()) return;  // the usual frame: nothing to move on
    if (auto* multi = static_cast<CURLM*>(multi_))
        PerformAndCollect<Transfer>(multi, [this](Transfer& transfer, CURLcode result) { Finish(transfer, result); });
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& transfer : transfers_)
        if (transfer->finished) finished.push_back(std::move(transfer));
    std::erase(transfers_, nullptr);
    // Callbacks last: they may send the next batch.
    for (auto& transfer : finished)
        if (transfer->done) transfer->done(transfer->answer);
}

}  // namespace engine
