#pragma once

#include <functional>
#include <string>

namespace engine {

// The outcome of one batch POST to the event hub.
struct EventHubAnswer {
    int status = 0;              // HTTP status; 0 when no answer came (transport failure, time-out)
    std::string error;           // transport error text; empty when the hub answered
    int retryAfterSeconds = -1;  // the Retry-After header, when one came
};

// Sends prepared batch bodies (a JSON array of {"Body": ...} records) to the hub. No thread of
// its own: Poll, from the frame loop, moves transfers on and runs the callbacks of those that
// finished, so answers land on the main thread.
class EventHubSender {
public:
    using Done = std::function<void(const EventHubAnswer&)>;

    virtual ~EventHubSender() = default;
    virtual void Send(std::string body, Done done) = 0;
    virtual void Poll() = 0;
    // No transfer in flight.
    virtual bool Idle() const = 0;
};

}  // namespace engine
