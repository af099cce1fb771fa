/*
 * Serves a small account and user-data API on a loopback port, from a thread that the constructor
 * starts and the destructor joins. One POST handler checks the headers, counts the request, spends
 * at most one matching fault, and then either logs a device in or finds the player by session
 * ticket and reads or changes that player's data. Requests may run on several server threads at
 * once, so mutex_ guards the maps and the fault queue, while the write counters and the header
 * flag are atomics. The test's thread takes the same lock to script faults and read results.
 */
#include "support/FakeBackend.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace zbtest {
namespace {

using json = nlohmann::json;

const char* ErrorName(int code) {
    switch (code) {
        case 1000:
            return "InvalidParams";
        case 1001:
            return "AccountNotFound";
        case 1074:
            return "NotAuthenticated";
        case 1100:
            return "InvalidSessionTicket";
        case 1123:
            return "ServiceUnavailable";
        case 1133:
            return "ConcurrentEditError";
        case 1199:
            return "APIClientRequestRateLimitExceeded";
        case 1287:
            return "DataUpdateRateExceeded";
        case 1342:
            return "APIConcurrentRequestLimitExceeded";
    }
    return "Unknown";
}

// Codes not listed, such as 1000 and 1001, fall back to 400.
int HttpStatusFor(int code) {
    if (code == 1123) return 503;
    if (code == 1199 || code == 1342) return 429;
    if (code == 1100 || code == 1074) return 401;
    return 400;
}

void Reply(httplib::Response& res, json data) {
    res.set_content(json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}.dump(), "application/json");
}

void ReplyError(const httplib::Request& req, httplib::Response& res, int code, std::string message) {
    const int status = HttpStatusFor(code);
    json body = {{"code", status},
                 {"status", status == 400 ? "BadRequest" : "Error"},
                 {"error", ErrorName(code)},
                 {"errorCode", code},
                 {"errorMessage", std::move(message)},
                 {"errorDetails", {{"Request", {"scripted"}}}}};
    // The body keeps the real status whatever the transport says: with the header set, error 1199
    // arrives as HTTP 200 with code 429 inside; without it, as HTTP 429.
    res.status = req.get_header_value("X-ReportErrorAsSuccess") == "true" ? 200 : status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

// When the TLS set-up fails it returns early with server_ null, port_ 0 and no thread started; the
// destructor relies on that.
FakeBackend::FakeBackend(Transport transport) {
    if (transport == Transport::Tls) {
        certificate_ = std::make_unique<TestCertificate>();
        if (!certificate_->Valid()) {
            error_ = certificate_->Error();
            return;
        }
        auto tls = std::make_unique<httplib::SSLServer>(certificate_->ServerCertificate(), certificate_->ServerKey());
        if (!tls->is_valid()) {
            error_ = "the TLS server could not be made";
            return;
        }
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->Post(R"(/Client/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string call = req.matches[1];
        // The flag is never set back to true, so one wrong request marks the whole run.
        if (req.get_header_value("Content-Type") != "application/json" ||
            req.get_header_value("X-ReportErrorAsSuccess") != "true")
            headersRight_ = false;

        std::optional<Fault> fault;
        {
            std::lock_guard lock(mutex_);
            ++requests_[call];
            // Takes the first fault that names this call or names none; the others keep their
            // place. With a Drop for GetUserData queued ahead of an Error for any call, a login
            // takes the Error and the Drop waits.
            for (auto it = faults_.begin(); it != faults_.end(); ++it)
                if (it->call.empty() || it->call == call) {
                    fault = *it;
                    faults_.erase(it);
                    break;
                }
        }
        // Runs after the lock is released, so a Delay holds up its own request only. The other
        // kinds answer here, before the body or the ticket is looked at.
        if (fault) {
            switch (fault->kind) {
                case FaultKind::Error:
                    ReplyError(req, res, fault->value, "scripted failure");
                    return;
                case FaultKind::Delay:
                    std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
                    break;
                case FaultKind::Drop:
                    // Promises 1000 bytes, then the provider gives up before writing one, so the
                    // client gets headers and a body cut short.
                    res.set_content_provider(1000, "application/json",
                                             [](size_t, size_t, httplib::DataSink&) { return false; });
                    return;
                case FaultKind::NotJson:
                    res.set_content("<html>gateway</html>", "text/html");
                    return;
                case FaultKind::HttpError:
                    res.status = fault->value;
                    res.set_content("upstream trouble", "text/plain");
                    return;
                case FaultKind::NoData:
                    res.set_content(R"({"code":200,"status":"OK"})", "application/json");
                    return;
            }
        }

        // The false argument makes a parse error a discarded value instead of an exception;
        // is_object() then turns it away along with arrays and scalars.
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object()) return ReplyError(req, res, 1000, "body is not JSON");

        // Login is handled ahead of the ticket check because it is the call that issues tickets.
        if (call == "LoginWithAndroidDeviceID") {
            const std::string device = body.value("AndroidDeviceId", "");
            if (device.empty()) return ReplyError(req, res, 1000, "AndroidDeviceId missing");
            std::lock_guard lock(mutex_);
            auto it = playerByDevice_.find(device);
            const bool created = it == playerByDevice_.end();
            if (created) {
                if (!body.value("CreateAccount", false)) return ReplyError(req, res, 1001, "no account");
                it = playerByDevice_.emplace(device, NewPlayerLocked()).first;
            }
            // The number of tickets issued so far keeps each one unique. If one device logs in
            // twice on a new backend, its tickets end in 0 and 1, and both stay valid for the same
            // player.
            const std::string ticket = it->second + "-ticket-" + std::to_string(playerByTicket_.size());
            playerByTicket_[ticket] = it->second;
            return Reply(res, {{"PlayFabId", it->second}, {"SessionTicket", ticket}, {"NewlyCreated", created}});
        }

        std::string player;
        {
            std::lock_guard lock(mutex_);
            // A missing header reads as an empty string, which matches no ticket, so it gets 1100
            // as well.
            auto it = playerByTicket_.find(req.get_header_value("X-Authorization"));
            if (it == playerByTicket_.end()) return ReplyError(req, res, 1100, "bad ticket");
            player = it->second;
        }
        if (call == "GetUserData") {
            std::lock_guard lock(mutex_);
            const Player& p = players_[player];
            // Starts as an object so that a player without data gets an empty Data object, not
            // null.
            json data = json::object();
            for (const auto& [key, value] : p.data)
                data[key] = {{"Value", value}, {"LastUpdated", "2024-01-01T00:00:00Z"}, {"Permission", "Private"}};
            return Reply(res, {{"Data", std::move(data)}, {"DataVersion", p.dataVersion}});
        }
        if (call == "GetPlayerProfile") {
            return Reply(res, {{"PlayerProfile", {{"PlayerId", player}, {"Locations", {{{"CountryCode", "NZ"}}}}}}});
        }
        if (call == "UpdateUserData") {
            // Raised before the delay and lowered after the change is stored, so overlapping
            // writes push the count above 1.
            const int now = ++writes_;
            // Raises the maximum without a lock: a failed exchange reloads seen, and the loop ends
            // once seen has reached now. If now is 2 and another thread has just stored 3, seen
            // becomes 3 and nothing is written.
            for (int seen = maxWrites_; now > seen && !maxWrites_.compare_exchange_weak(seen, now);) {
            }
            // Sleeps without mutex_; holding it would stop other requests at the request count
            // above, and overlaps would never show.
            std::this_thread::sleep_for(std::chrono::milliseconds(writeDelayMs_.load()));
            uint32_t version = 0;
            {
                std::lock_guard lock(mutex_);
                Player& p = players_[player];
                auto data = body.find("Data");
                if (data != body.end() && data->is_object())
                    for (auto it = data->begin(); it != data->end(); ++it) {
                        // Null removes the key and a string sets it; other types are passed over,
                        // and keys not named here keep their values.
                        if (it->is_null())
                            p.data.erase(it.key());
                        else if (it->is_string())
                            p.data[it.key()] = it->get<std::string>();
                    }
                // Goes up once for each request, not for each key, even when Data is absent.
                version = ++p.dataVersion;
            }
            --writes_;
            return Reply(res, {{"DataVersion", version}});
        }
        // Comes after the ticket check, so an unknown call with a bad ticket gets 1100 instead.
        ReplyError(req, res, 1071, "unknown call");
    });
    // Bound before the thread starts, so BaseUrl() has the port once the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the listen loop runs would be lost, and the join would wait for ever.
    while (port_ > 0 && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeBackend::~FakeBackend() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeBackend::BaseUrl() const {
    return (certificate_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void FakeBackend::Script(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

int FakeBackend::Requests(const std::string& call) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(call);
    return it == requests_.end() ? 0 : it->second;
}

// An unknown player and a missing key both give nullopt.
std::optional<std::string> FakeBackend::Value(const std::string& playFabId, const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto player = players_.find(playFabId);
    if (player == players_.end()) return std::nullopt;
    auto it = player->second.data.find(key);
    if (it == player->second.data.end()) return std::nullopt;
    return it->second;
}

uint32_t FakeBackend::DataVersion(const std::string& playFabId) const {
    std::lock_guard lock(mutex_);
    auto player = players_.find(playFabId);
    return player == players_.end() ? 0 : player->second.dataVersion;
}

// Ids are 16 hex digits counted up from A000 by the number of known devices: 000000000000A000,
// then 000000000000A001. The caller must add the device under the same lock, or the next id would
// repeat.
std::string FakeBackend::NewPlayerLocked() {
    char id[17];
    std::snprintf(id, sizeof id, "%016X", static_cast<unsigned>(0xA000 + playerByDevice_.size()));
    // Makes the empty entry, so Players() counts the account before its first write.
    players_[id];
    return id;
}

void FakeBackend::SetValueForDevice(const std::string& device, const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    auto it = playerByDevice_.find(device);
    if (it == playerByDevice_.end()) it = playerByDevice_.emplace(device, NewPlayerLocked()).first;
    Player& p = players_[it->second];
    p.data[key] = value;
    // Raised as a client's write would raise it, so a stored value also shows as a newer version.
    ++p.dataVersion;
}

std::string FakeBackend::PlayerOfDevice(const std::string& device) const {
    std::lock_guard lock(mutex_);
    auto it = playerByDevice_.find(device);
    return it == playerByDevice_.end() ? std::string() : it->second;
}

int FakeBackend::Players() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(players_.size());
}

}  // namespace zbtest
