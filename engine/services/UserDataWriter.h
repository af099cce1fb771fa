#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/services/BackendClient.h"
#include "engine/services/BackendSettings.h"

namespace engine {

// Writes user data one request at a time, latest value wins. A Write while a request is in
// flight only replaces what is waiting, so a burst of saves sends one request after another
// and always ends with the newest value stored; an older value never lands after a newer one.
// A failed write keeps its value waiting: a retryable failure is sent again after a back-off
// (capped, jittered), a final one (too large, bad key) waits for the next Write of that key.
class UserDataWriter {
public:
    UserDataWriter(BackendClient& client, BackoffPolicy backoff, uint32_t jitterSeed);

    void Write(const std::string& key, std::string value);
    // From the frame loop: sends the next waiting value when nothing is in flight and no
    // back-off is running.
    void Poll();

    bool InFlight() const { return inFlight_; }
    // Something is waiting to be written or in flight.
    bool Dirty() const { return inFlight_ || !waiting_.empty(); }
    int RequestsSent() const { return sent_; }
    // A value of that key is waiting, in flight or refused (not yet stored).
    bool Waiting(const std::string& key) const { return waiting_.count(key) != 0; }
    // The key's value had a final failure and waits for the next Write of it.
    bool Refused(const std::string& key) const {
        auto it = waiting_.find(key);
        return it != waiting_.end() && it->second.parked;
    }

    // Each request's outcome, for the game's connection events.
    std::function<void()> onSucceeded;
    std::function<void(const BackendError&)> onFailed;

private:
    using Clock = std::chrono::steady_clock;
    struct Value {
        std::string text;
        uint64_t generation = 0;
        bool parked = false;  // a final failure: not sent until written again
    };

    BackendClient& client_;
    BackoffPolicy backoff_;
    std::mt19937 jitter_;
    std::map<std::string, Value> waiting_;
    uint64_t generation_ = 0;
    bool inFlight_ = false;
    int failures_ = 0;
    Clock::time_point retryAt_{};
    int sent_ = 0;
};

}  // namespace engine
