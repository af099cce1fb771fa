/*
 * Holds the newest value of each key and sends them one by one through the backend client. Write
 * only stores; Poll picks a value and sends it, and the answer's callback removes it, parks it or
 * sets the time before which Poll stays idle. The callbacks capture this, so the writer must still
 * exist when an answer is run.
 */
#include "engine/services/UserDataWriter.h"

#include "engine/core/Log.h"

namespace engine {

UserDataWriter::UserDataWriter(BackendClient& client, BackoffPolicy backoff, uint32_t jitterSeed)
    : client_(client), backoff_(backoff), jitter_(jitterSeed) {}

void UserDataWriter::Write(const std::string& key, std::string value) {
    waiting_.insert_or_assign(key, Value{std::move(value), ++generation_, false});
}

void UserDataWriter::Poll() {
    if (inFlight_ || Clock::now() < retryAt_) return;
    auto next = waiting_.begin();
    while (next != waiting_.end() && next->second.parked) ++next;
    if (next == waiting_.end()) return;

    // Copied because the entry may change before the answer: if generation 4 is in flight and
    // Write makes 5, the answer to 4 neither removes nor parks 5.
    const std::string key = next->first;
    const uint64_t generation = next->second.generation;
    UpdateUserDataRequest request;
    request.data.emplace(key, next->second.text);
    // Set before the call, so a client that answered from within it would not leave the flag
    // stuck.
    inFlight_ = true;
    ++sent_;
    BackendCallbacks<UpdateUserDataResult> callbacks;
    callbacks.onSuccess = [this, key, generation](const UpdateUserDataResult&) {
        inFlight_ = false;
        failures_ = 0;
        retryAt_ = {};
        // A newer value written meanwhile stays waiting and goes next.
        if (auto it = waiting_.find(key); it != waiting_.end() && it->second.generation == generation)
            waiting_.erase(it);
        if (onSucceeded) onSucceeded();
    };
    callbacks.onError = [this, key, generation](const BackendError& error) {
        inFlight_ = false;
        if (error.retryable) {
            ++failures_;
            // One back-off holds up all keys, not just the failed one, and only a success clears
            // the count.
            const double delay = backoff_.Delay(failures_, std::uniform_real_distribution<double>(0, 1)(jitter_));
            retryAt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
        } else if (auto it = waiting_.find(key); it != waiting_.end() && it->second.generation == generation) {
            Log::Error("Backend: '" + key + "' was refused and is kept until it changes: " + error.Report());
            it->second.parked = true;
        }
        if (onFailed) onFailed(error);
    };
    client_.UpdateUserData(request, std::move(callbacks));
}

}  // namespace engine
