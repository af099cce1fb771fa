#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/EventHubSender.h"
#include "engine/services/EventHubSettings.h"

namespace engine {

// Posts batches to the event hub over HTTPS with libcurl's multi interface. No thread of its
// own: Poll moves the transfers on without waiting and answers those finished. Every request
// carries a fresh token; TLS is always verified. It never retries: the dispatcher decides that.
class HttpEventHubSender final : public EventHubSender {
public:
    // UTC seconds since 1970; tests turn it back to make expired tokens.
    using UtcClock = std::function<int64_t()>;

    explicit HttpEventHubSender(EventHubSettings settings, UtcClock clock = nullptr);
    ~HttpEventHubSender() override;
    HttpEventHubSender(const HttpEventHubSender&) = delete;
    HttpEventHubSender& operator=(const HttpEventHubSender&) = delete;

    void Send(std::string body, Done done) override;
    void Poll() override;
    bool Idle() const override { return transfers_.empty(); }

    // Transfers started (tests).
    int Requests() const { return requests_; }

    struct Transfer;

private:
    bool Start(Transfer& transfer);
    void Finish(Transfer& transfer, int curlCode);

    EventHubSettings settings_;
    UtcClock clock_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    int requests_ = 0;
};

}  // namespace engine
