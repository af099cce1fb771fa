/*
 * Queues backend calls and carries each through libcurl without blocking. A public method builds
 * the body and a typed handler, Send queues them, and Poll starts whatever is due, collects
 * finished transfers and runs the callbacks at the end. Finish either gives a failed request a new
 * due time, which leaves it in the queue, or turns its outcome into a callback. The login's ticket
 * is shared state: authenticated requests are answered with an error until a login has succeeded.
 */
#include "engine/services/HttpBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/services/CurlLibrary.h"
#include "engine/services/CurlTransfer.h"
#include "engine/core/Log.h"
#include "engine/services/BackendProtocol.h"

namespace engine {

// One queued call, kept across its retries. curl holds raw pointers to this object and to its
// body, so its address must not change during a transfer; the queue therefore owns it through
// unique_ptr, and growing the queue moves only the pointers.
struct HttpBackend::Request : CurlHandles {
    std::string call;
    std::string body;
    bool authenticated = false;
    DataHandler onData;
    ErrorHandler onError;
    int failures = 0;
    Clock::time_point due{};
    std::string response;
    bool overflow = false;
    double retryAfter = 0.0;  // seconds, from a Retry-After header
    size_t maxBody = 0;
};

namespace {

using json = nlohmann::json;

// Collects the answer in pieces as curl delivers them. The limit is inclusive: with maxBody 10 and
// 8 bytes held, 2 more are accepted, while 3 more set overflow and end the transfer. The flag lets
// Finish report the size rather than curl's generic write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpBackend::Request*>(user);
    const size_t bytes = size * count;
    if (request->response.size() + bytes > request->maxBody) {
        request->overflow = true;
        return 0;  // aborts the transfer
    }
    request->response.append(data, bytes);
    return bytes;
}

// Must return the full byte count, since curl treats a different number as a failure and aborts. A
// delay of zero or less is ignored, leaving the computed back-off in charge.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpBackend::Request*>(user);
    const size_t bytes = size * count;
    if (const std::optional<int> seconds = RetryAfterSeconds({data, bytes}); seconds && *seconds > 0)
        request->retryAfter = *seconds;
    return bytes;
}

// Turns a typed reader into the handler of the `data` object.
template <typename Result, typename Reader>
std::function<void(const json&)> Typed(Reader reader, BackendCallbacks<Result> callbacks,
                                       std::function<void(const Result&)> before = nullptr) {
    // The reader yields either a BackendError or a Result, so an answer that arrived intact can
    // still end in onError. The before hook runs ahead of onSuccess: login uses it to store the
    // ticket, so a success callback can already queue authenticated calls.
    return [reader, callbacks = std::move(callbacks), before = std::move(before)](const json& data) {
        auto result = reader(data);
        if (auto* error = std::get_if<BackendError>(&result)) {
            if (callbacks.onError) callbacks.onError(*error);
            return;
        }
        const Result& ok = std::get<Result>(result);
        if (before) before(ok);
        if (callbacks.onSuccess) callbacks.onSuccess(ok);
    };
}

}  // namespace

// The multi handle, and with it libcurl, comes with the first transfer.
HttpBackend::HttpBackend(BackendSettings settings) : settings_(std::move(settings)), jitter_(settings_.jitterSeed) {}

// Requests still waiting are dropped without calling their handlers. Easy handles leave the multi
// handle first, then the requests go, and the multi handle is cleaned up last, the order libcurl
// asks for.
HttpBackend::~HttpBackend() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    for (auto& request : requests_)
        if (request->easy) Curl()->multi_remove_handle(multi, request->easy);
    requests_.clear();
    Curl()->multi_cleanup(multi);
}

void HttpBackend::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                           BackendCallbacks<LoginResult> callbacks) {
    // Copied before callbacks is moved into the typed handler, because both paths need it: the
    // handler reports an unreadable result, while Finish and Poll report failures that never reach
    // the handler.
    ErrorHandler onError = callbacks.onError;
    Send("LoginWithAndroidDeviceID", backend_protocol::LoginBody(request, settings_.titleId), false,
         Typed<LoginResult>(backend_protocol::ReadLogin, std::move(callbacks),
                            [this](const LoginResult& ok) { sessionTicket_ = ok.sessionTicket; }),
         std::move(onError));
}

void HttpBackend::GetUserData(const GetUserDataRequest& request, BackendCallbacks<GetUserDataResult> callbacks) {
    ErrorHandler onError = callbacks.onError;
    Send("GetUserData", backend_protocol::GetUserDataBody(request), true,
         Typed<GetUserDataResult>(backend_protocol::ReadGetUserData, std::move(callbacks)), std::move(onError));
}

void HttpBackend::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                   BackendCallbacks<GetPlayerProfileResult> callbacks) {
    ErrorHandler onError = callbacks.onError;
    Send("GetPlayerProfile", backend_protocol::GetPlayerProfileBody(request), true,
         Typed<GetPlayerProfileResult>(backend_protocol::ReadGetPlayerProfile, std::move(callbacks)),
         std::move(onError));
}

void HttpBackend::UpdateUserData(const UpdateUserDataRequest& request,
                                 BackendCallbacks<UpdateUserDataResult> callbacks) {
    ErrorHandler onError = callbacks.onError;
    Send("UpdateUserData", backend_protocol::UpdateUserDataBody(request), true,
         Typed<UpdateUserDataResult>(backend_protocol::ReadUpdateUserData, std::move(callbacks)), std::move(onError));
}

// Only queues; no network work happens here. The due time is now, so the next Poll can start it,
// and a callback may call this while Poll is delivering results.
void HttpBackend::Send(std::string call, std::string body, bool authenticated, DataHandler onData,
                       ErrorHandler onError) {
    auto request = std::make_unique<Request>();
    request->call = std::move(call);
    request->body = std::move(body);
    request->authenticated = authenticated;
    request->onData = std::move(onData);
    request->onError = std::move(onError);
    request->maxBody = settings_.maxBodyBytes;
    request->due = Clock::now();
    requests_.push_back(std::move(request));
}

// Begins one attempt, first clearing what an earlier attempt left so that old response bytes or an
// old Retry-After cannot leak into this one. On false, Poll passes the request to Finish as a
// failed initialisation, which cleans up a half-built handle.
bool HttpBackend::Start(Request& request) {
    request.Release();
    request.response.clear();
    request.overflow = false;
    request.retryAfter = 0.0;
    const CurlLibrary* curl = Curl();
    if (!curl) return false;
    if (!multi_) multi_ = curl->multi_init();
    if (!multi_) return false;
    const auto setopt = curl->easy_setopt;
    const auto append = curl->slist_append;
    CURL* easy = curl->easy_init();
    if (!easy) return false;
    request.easy = easy;
    // A local is enough here because curl copies string options; CURLOPT_POSTFIELDS is the
    // exception and keeps only the pointer.
    const std::string url = settings_.Url(request.call);
    setopt(easy, CURLOPT_URL, url.c_str());
    setopt(easy, CURLOPT_POST, 1L);
    setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());  // the request outlives the transfer
    request.headers = append(request.headers, "Content-Type: application/json");
    request.headers = append(request.headers, "X-ReportErrorAsSuccess: true");
    // An empty value removes the header curl might add to larger posts, which would make it wait
    // for a 100-continue reply before sending the body.
    request.headers = append(request.headers, "Expect:");
    // The ticket is read for each attempt, so a retry after a new login carries the new one.
    if (request.authenticated)
        request.headers = append(request.headers, ("X-Authorization: " + sessionTicket_).c_str());
    setopt(easy, CURLOPT_HTTPHEADER, request.headers);
    setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    setopt(easy, CURLOPT_WRITEDATA, &request);
    setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    setopt(easy, CURLOPT_HEADERDATA, &request);
    setopt(easy, CURLOPT_PRIVATE, &request);
    // A certificate fault is a transport fault (1123), never a reason to go on.
    ApplyTransferSettings(easy,
                          {"http,https", settings_.caFile, settings_.connectTimeoutMs, settings_.requestTimeoutMs});
    ++attempts_;
    return curl->multi_add_handle(static_cast<CURLM*>(multi_), easy) == CURLM_OK;
}

// Settles one attempt. A transport failure and an error inside the answer's envelope both become a
// BackendError, so one retry rule covers them. The status is read before Release gives up the
// handle, and it stays 0 when no handle was made.
void HttpBackend::Finish(Request& request, int curlCode, std::vector<std::function<void()>>& done) {
    long status = 0;
    if (request.easy) Curl()->easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
    std::variant<json, BackendError> outcome;
    if (curlCode != CURLE_OK) {
        const std::string why = request.overflow
                                    ? "the answer is larger than " + std::to_string(request.maxBody) + " bytes"
                                    : CurlErrorText(static_cast<CURLcode>(curlCode));
        outcome = ServiceUnavailable(why, static_cast<int>(status));
    } else {
        outcome = backend_protocol::ReadEnvelope(request.response, static_cast<int>(status));
    }
    if (request.easy) Curl()->multi_remove_handle(static_cast<CURLM*>(multi_), request.easy);
    request.Release();

    if (auto* error = std::get_if<BackendError>(&outcome)) {
        // Counts failures including this one: with maxAttempts 3, the first two retryable failures
        // schedule another try and the third is reported.
        ++request.failures;
        if (error->retryable && request.failures < settings_.maxAttempts) {
            double delay =
                settings_.backoff.Delay(request.failures, std::uniform_real_distribution<double>(0, 1)(jitter_));
            // The server's wait can lengthen the back-off but not beyond the cap. With a cap of 30
            // and a computed delay of 2, a header of 10 gives 10 and a header of 120 gives 30.
            if (request.retryAfter > 0.0)
                delay = std::max(delay, std::min(request.retryAfter, settings_.backoff.capSeconds));
            Log::Warning("Backend: " + request.call + " failed, retrying in " + std::to_string(delay) +
                         " s: " + error->Report());
            request.due =
                Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
            return;
        }
        Log::Warning("Backend: " + request.call + " failed: " + error->Report());
        // Handler and error move into the closure because the request is erased before the closure
        // runs.
        done.push_back([onError = std::move(request.onError), error = std::move(*error)] {
            if (onError) onError(error);
        });
    } else {
        done.push_back([onData = std::move(request.onData), data = std::move(std::get<json>(outcome))] {
            if (onData) onData(data);
        });
    }
    request.call.clear();  // marks it done
}

void HttpBackend::Poll() {
    std::vector<std::function<void()>> done;
    // Taken once, so every request in this pass is compared with the same moment.
    const Clock::time_point now = Clock::now();
    for (auto& request : requests_) {
        // A set easy handle means the transfer is already running; a later due time means a retry
        // is still waiting.
        if (request->easy || request->due > now) continue;
        // Fails without a transfer and without a retry. The ticket is stored by a login callback
        // at the end of Poll, so a call queued together with the first login is rejected here;
        // callers have to wait for the login's success.
        if (request->authenticated && sessionTicket_.empty()) {
            BackendError error;
            error.code = backend_error::kNotAuthenticated;
            error.name = "NotAuthenticated";
            error.message = "no login yet";
            done.push_back([onError = std::move(request->onError), error] {
                if (onError) onError(error);
            });
            request->call.clear();
            continue;
        }
        if (!Start(*request)) {
            Finish(*request, CURLE_FAILED_INIT, done);
        }
    }
    // Stays null until some Start has created it, in which case nothing can be in flight.
    if (auto* multi = static_cast<CURLM*>(multi_))
        PerformAndCollect<Request>(multi, [&](Request& request, CURLcode result) { Finish(request, result, done); });
    // Finished requests have an empty call name, while those awaiting a retry keep theirs and
    // stay. Erasing before the callbacks means Pending no longer counts them when the callbacks
    // run.
    std::erase_if(requests_, [](const std::unique_ptr<Request>& r) { return r->call.empty(); });
    // Callbacks last: they may send new requests.
    for (auto& callback : done) callback();
}

}  // namespace engine
