#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/BackendClient.h"
#include "engine/services/BackendSettings.h"

namespace engine {

// The backend over HTTPS with libcurl's multi interface. No thread of its own: Poll (from
// the frame loop) moves every transfer on without waiting and runs the callbacks of those
// finished, so answers always land on the main thread. A retryable failure waits its
// back-off and is sent again, up to the settings' attempts; the caller sees only the last.
class HttpBackend final : public BackendClient {
public:
    explicit HttpBackend(BackendSettings settings);
    ~HttpBackend() override;
    HttpBackend(const HttpBackend&) = delete;
    HttpBackend& operator=(const HttpBackend&) = delete;

    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  BackendCallbacks<LoginResult> callbacks) override;
    void GetUserData(const GetUserDataRequest& request, BackendCallbacks<GetUserDataResult> callbacks) override;
    void GetPlayerProfile(const GetPlayerProfileRequest& request,
                          BackendCallbacks<GetPlayerProfileResult> callbacks) override;
    void UpdateUserData(const UpdateUserDataRequest& request,
                        BackendCallbacks<UpdateUserDataResult> callbacks) override;

    void Poll() override;
    int Pending() const override { return static_cast<int>(requests_.size()); }
    bool LoggedIn() const override { return !sessionTicket_.empty(); }

    // Transfers started, retries included (tests).
    int Attempts() const { return attempts_; }

    struct Request;

private:
    using Clock = std::chrono::steady_clock;
    using DataHandler = std::function<void(const nlohmann::json&)>;
    using ErrorHandler = std::function<void(const BackendError&)>;

    void Send(std::string call, std::string body, bool authenticated, DataHandler onData, ErrorHandler onError);
    bool Start(Request& request);
    // The outcome of a finished transfer: a retry scheduled, or the request done.
    void Finish(Request& request, int curlCode, std::vector<std::function<void()>>& done);

    BackendSettings settings_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Request>> requests_;
    std::string sessionTicket_;
    std::mt19937 jitter_;
    int attempts_ = 0;
};

}  // namespace engine
