/*
 * Runs a TLS event endpoint on a loopback port that checks the form and token of each posted batch
 * and records its body with the status given. The handler picks the answer under mutex_ in a fixed
 * order: 401 for a bad token, then a refused marker, the next scripted answer, a random failure,
 * and last 201. It sends the answer after letting go of the lock, so a slow one does not block
 * other requests. Settings() gives a client the same names and key that the handler checks
 * against.
 */
#include "support/FakeEventHub.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "engine/services/EventHubToken.h"

namespace zbtest {
namespace {

constexpr const char* kNamespace = "my-ns";
constexpr const char* kHub = "zb-events";
constexpr const char* kKeyName = "ReadWrite";
// Kept in lower case because the handler lowers each header name before the lookup.
const std::set<std::string> kExpectedHeaders = {"authorization", "content-type", "content-length",
                                                "host",          "accept",       "remote_addr",
                                                "remote_port",   "local_addr",   "local_port"};

std::string Lower(std::string text) {
    // Takes unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The service's check: the HMAC of sr as sent and the signature compared in constant time; se
// must lie ahead, skn must name the key, and sr must cover the host and path. cpp-httplib (0.11)
// percent-decodes header values on arrival, so sig and sr come here decoded already: sr is
// encoded again for the HMAC (our resource holds no byte that two encoders would write apart).
bool TokenIsValid(const std::string& header, const std::string& resource) {
    constexpr std::string_view kScheme = "SharedAccessSignature ";
    if (header.compare(0, kScheme.size(), kScheme) != 0) return false;
    std::map<std::string, std::string> fields;
    std::string_view rest = std::string_view(header).substr(kScheme.size());
    // Splits the token like a query string: sr=a&sig=b=&se=5 gives a, b= and 5. A repeated name
    // keeps its last value.
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return false;
        // The signature's Base64 padding is '=' too: split at the first one only.
        fields[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    // Checked first, since the operator[] reads below would quietly create an empty entry for a
    // missing field.
    if (!fields.count("sr") || !fields.count("sig") || !fields.count("se") || !fields.count("skn")) return false;
    if (fields["skn"] != kKeyName) return false;
    int64_t expiry = 0;
    try {
        size_t used = 0;
        expiry = std::stoll(fields["se"], &used);
        // stoll stops at the first character that is not a digit, so 123abc is caught by the count
        // of characters used; an empty or too large number throws and is caught below.
        if (used != fields["se"].size()) return false;
    } catch (...) {
        return false;
    }
    if (expiry <= engine::event_hub::UtcNowSeconds()) return false;
    const std::string& resourceSent = fields["sr"];
    const std::string& signature = fields["sig"];
    // A search pinned to position 0 is a prefix test: sr may name the hub without /messages, in
    // any letter case.
    if (Lower(resource).rfind(Lower(resourceSent), 0) != 0) return false;
    // Signs the expiry text as it was sent, not the parsed number, so the bytes match what the
    // client signed.
    const std::string expected =
        engine::event_hub::Sign(FakeEventHub::kKey, engine::event_hub::UrlEncode(resourceSent) + "\n" + fields["se"]);
    // CRYPTO_memcmp reads the same length from both sides, so the sizes must agree first.
    return expected.size() == signature.size() &&
           CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

}  // namespace

FakeEventHub::FakeEventHub() {
    if (!certificate_.Valid()) {
        error_ = certificate_.Error();
        return;
    }
    server_ = std::make_unique<httplib::SSLServer>(certificate_.ServerCertificate(), certificate_.ServerKey());
    if (!server_->is_valid()) {
        error_ = "the TLS server could not be made";
        return;
    }
    server_->Post(R"(/([^/]+)/messages)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string hub = req.matches[1];
        bool wellFormed = hub == kHub &&
                          req.get_header_value("Content-Type") == "application/vnd.microsoft.servicebus.json" &&
                          req.get_param_value("timeout") == "60" && req.get_param_value("api-version") == "2014-01";
        // The client adds the two headers only; the rest are the transport's own (and httplib's
        // notes of the peer).
        for (const auto& [name, value] : req.headers)
            if (!kExpectedHeaders.count(Lower(name))) wellFormed = false;
        // The token has to name the namespace's host, not the loopback address that the client
        // connects to.
        const std::string resource = std::string(kNamespace) + ".servicebus.windows.net/" + hub + "/messages";
        const bool authorized = TokenIsValid(req.get_header_value("Authorization"), resource);

        Answer answer;
        {
            std::lock_guard lock(mutex_);
            // A malformed request only lowers the flag, for good, and is still answered by the
            // rules below.
            if (!wellFormed) wellFormed_ = false;
            // Returns before the script is touched, so a bad token does not use up a scripted
            // answer.
            if (!authorized) {
                ++unauthorized_;
                received_.push_back({req.body, 401});
                res.status = 401;
                res.set_content("<Error><Code>401</Code><Detail>InvalidSignature</Detail></Error>", "application/xml");
                return;
            }
            // The first refused marker found in the body decides, and it too leaves the script
            // unspent.
            const auto refused = std::find_if(refused_.begin(), refused_.end(), [&](const auto& r) {
                return req.body.find(r.first) != std::string::npos;
            });
            if (refused != refused_.end()) {
                answer.status = refused->second;
            } else if (!script_.empty()) {
                answer = script_.front();
                script_.pop_front();
            } else if (failFraction_ > 0.0 && std::uniform_real_distribution<double>(0, 1)(failures_) < failFraction_) {
                // With a fraction of 0.25, a draw of 0.1 fails and one of 0.25 does not. Draws are
                // made only when the script is empty, so scripted answers do not shift the seeded
                // sequence.
                answer.status = failStatus_;
            }
            // Recorded before the answer goes out, so a test can see a batch whose request is
            // still hanging. A hang or a drop is stored as 0, which keeps it out of Accepted().
            received_.push_back({req.body, answer.kind == Kind::Status ? answer.status : 0});
        }
        switch (answer.kind) {
            case Kind::Status:
                res.status = answer.status;
                if (answer.retryAfterSeconds >= 0)
                    res.set_header("Retry-After", std::to_string(answer.retryAfterSeconds));
                if (answer.status != 201) res.set_content("<Error>scripted</Error>", "application/xml");
                return;
            case Kind::Hang: {
                std::unique_lock lock(mutex_);
                // The wait lets go of mutex_ while it sleeps and ends early once stopped_ is set,
                // even if that happened before the wait began.
                stopping_.wait_for(lock, std::chrono::milliseconds(answer.hangMs), [this] { return stopped_; });
                res.status = 201;
                return;
            }
            case Kind::Drop:
                res.status = 201;
                // Promises 1000 bytes and delivers none, so the client sees a 201 whose body
                // breaks off.
                res.set_content_provider(1000, "application/xml",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
        }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Returns before the thread is made, so the wait for the listen loop below cannot run without
    // a bound port.
    if (port_ <= 0) {
        error_ = "could not bind 127.0.0.1";
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the listen loop runs would be lost, and the join would wait for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeEventHub::~FakeEventHub() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a hanging handler cannot miss the wake-up between testing the
        // flag and going to sleep.
        stopped_ = true;
    }
    // Hanging handlers must be woken before the join, because the listen call waits for its
    // workers to finish.
    stopping_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

engine::EventHubSettings FakeEventHub::Settings() const {
    engine::EventHubSettings settings;
    settings.namespaceName = kNamespace;
    settings.hubName = kHub;
    settings.keyName = kKeyName;
    settings.key = kKey;
    settings.baseUrl = BaseUrl();
    settings.caFile = CaFile();
    settings.connectTimeoutMs = 2000;
    // Shorter than the default hangMs of 3000, so a default Hang outlasts the client's 2000 ms.
    settings.requestTimeoutMs = 2000;
    return settings;
}

std::string FakeEventHub::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

void FakeEventHub::Script(Answer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(answer);
}

void FakeEventHub::Refuse(std::string marker, int status) {
    std::lock_guard lock(mutex_);
    refused_.emplace_back(std::move(marker), status);
}

void FakeEventHub::FailRandomly(double fraction, uint32_t seed, int status) {
    std::lock_guard lock(mutex_);
    failFraction_ = fraction;
    failStatus_ = status;
    // Seeding restarts the sequence, so a second call with the same seed repeats the same draws.
    failures_.seed(seed);
}

// Returns a copy made under the lock, which later requests do not change.
std::vector<FakeEventHub::Received> FakeEventHub::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> FakeEventHub::Accepted() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> bodies;
    for (const auto& received : received_)
        if (received.status == 201) bodies.push_back(received.body);
    return bodies;
}

int FakeEventHub::Unauthorized() const {
    std::lock_guard lock(mutex_);
    return unauthorized_;
}

bool FakeEventHub::RequestsWereWellFormed() const {
    std::lock_guard lock(mutex_);
    return wellFormed_;
}

}  // namespace zbtest
