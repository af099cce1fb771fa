#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "support/TestCertificate.h"

namespace httplib {
class Server;
}

namespace zbtest {

// A loopback stand-in for the game's backend, speaking its client protocol over plain HTTP, or
// over TLS with a certificate made at test time, on 127.0.0.1 at a port of its own. Keeps
// accounts by device id and each player's user data with a DataVersion. Faults are scripted:
// each one answers the next request of its call.
class FakeBackend {
public:
    enum class FaultKind {
        Error,      // an error envelope with `value` as its errorCode
        Delay,      // waits `value` ms, then answers normally
        Drop,       // sends the headers, then closes the connection mid-body
        NotJson,    // HTTP 200 with a body that is not JSON
        HttpError,  // HTTP `value` with a body that is not an envelope
        NoData,     // {"code":200,"status":"OK"} without data
    };
    struct Fault {
        FaultKind kind = FaultKind::Error;
        int value = 0;
        std::string call;  // empty: any call
    };

    enum class Transport { Http, Tls };

    explicit FakeBackend(Transport transport = Transport::Http);
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // False when the certificate or the server could not be made (the test should say why).
    bool Running() const { return port_ > 0; }
    const std::string& Error() const { return error_; }
    // http:// or https:// by the transport.
    std::string BaseUrl() const;
    // The CA that signed the TLS server's certificate (Tls only).
    const std::string& CaFile() const { return certificate_->CaFile(); }
    void Script(Fault fault);
    // Every UpdateUserData takes this long, so overlapping writes would show.
    void SetWriteDelayMs(int ms) { writeDelayMs_ = ms; }

    int Requests(const std::string& call) const;
    int MaxConcurrentWrites() const { return maxWrites_; }
    std::optional<std::string> Value(const std::string& playFabId, const std::string& key) const;
    uint32_t DataVersion(const std::string& playFabId) const;
    int Players() const;
    // Stores a value for the device's player, making the account when there is none, as if
    // an earlier run had written it.
    void SetValueForDevice(const std::string& device, const std::string& key, const std::string& value);
    std::string PlayerOfDevice(const std::string& device) const;
    // Every request so far carried X-ReportErrorAsSuccess and a JSON content type.
    bool HeadersWereRight() const { return headersRight_; }

private:
    struct Player {
        uint32_t dataVersion = 0;
        std::map<std::string, std::string> data;
    };

    std::string NewPlayerLocked();  // mutex_ held

    std::unique_ptr<TestCertificate> certificate_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string error_;
    mutable std::mutex mutex_;
    std::deque<Fault> faults_;
    std::map<std::string, int> requests_;
    std::map<std::string, std::string> playerByDevice_;
    std::map<std::string, std::string> playerByTicket_;
    std::map<std::string, Player> players_;
    std::atomic<int> writes_{0};
    std::atomic<int> maxWrites_{0};
    std::atomic<int> writeDelayMs_{0};
    std::atomic<bool> headersRight_{true};
};

}  // namespace zbtest
