#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/EventHubSettings.h"
#include "support/TestCertificate.h"

namespace httplib {
class SSLServer;
}

namespace zbtest {

// A loopback event hub over TLS on 127.0.0.1 with a certificate made at test time. It checks
// each request's token against its key as the service does (401 for a wrong or expired one),
// records the bodies it receives, and answers as scripted: each scripted answer takes the next
// request; with none left it answers 201.
class FakeEventHub {
public:
    static constexpr const char* kKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

    enum class Kind {
        Status,  // answers `status` (with Retry-After when retryAfterSeconds >= 0)
        Hang,    // waits `hangMs` before answering 201, past the client's time-out
        Drop,    // sends a 201 status line, then closes the connection mid-body
    };
    struct Answer {
        Kind kind = Kind::Status;
        int status = 201;
        int retryAfterSeconds = -1;
        int hangMs = 3000;
    };
    struct Received {
        std::string body;
        int status = 0;  // what it answered; 0 for a drop or a hang
    };

    FakeEventHub();
    ~FakeEventHub();
    FakeEventHub(const FakeEventHub&) = delete;
    FakeEventHub& operator=(const FakeEventHub&) = delete;

    // False when the certificate or the server could not be made (the test should say why).
    bool Running() const { return port_ > 0; }
    const std::string& Error() const { return error_; }

    // Settings that point a client at this hub (namespace my-ns, hub zb-events, its key, its CA).
    engine::EventHubSettings Settings() const;
    std::string BaseUrl() const;
    const std::string& CaFile() const { return certificate_.CaFile(); }

    void Script(Answer answer);
    // After the scripted answers run out: answer `status` to a `fraction` of requests, drawn
    // from a generator seeded with `seed`.
    void FailRandomly(double fraction, uint32_t seed, int status = 500);

    // Answers `status` to every batch holding `marker`, as the service does for a record it
    // cannot take, before any scripted answer.
    void Refuse(std::string marker, int status);

    std::vector<Received> Requests() const;
    // The bodies it answered 201, in order of arrival.
    std::vector<std::string> Accepted() const;
    // Requests refused for their token; and whether every request had the path, query and
    // content type the service expects, and no header the client need not send.
    int Unauthorized() const;
    bool RequestsWereWellFormed() const;

private:
    TestCertificate certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::string error_;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::deque<Answer> script_;
    std::vector<std::pair<std::string, int>> refused_;
    double failFraction_ = 0.0;
    int failStatus_ = 500;
    std::mt19937 failures_;
    std::vector<Received> received_;
    int unauthorized_ = 0;
    bool wellFormed_ = true;
};

}  // namespace zbtest
