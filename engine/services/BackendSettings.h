#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// How requests are retried: capped exponential back-off with jitter.
struct BackoffPolicy {
    double baseSeconds = 1.0;
    double capSeconds = 60.0;

    // Delay before retry number `failures` (1 for the first): base * 2^(failures-1), capped,
    // then scaled by a jitter factor in [0.5, 1] drawn by the caller (0..1 in `unit`).
    double Delay(int failures, double unit) const;
};

// Where the game's backend is. From the environment (FromEnvironment):
//   ZB_BACKEND_TITLE_ID  the title id; requests go to https://{id}.playfabapi.com
//   ZB_BACKEND_URL       a base URL in place of that host (self-hosting, loopback tests),
//                        e.g. http://127.0.0.1:8080; the title id may then be empty
//   ZB_BACKEND_CA_FILE   a CA bundle to trust besides the system's (a self-signed server)
//   ZB_SAVE_DIR          the embedded store's folder, used when neither of the first two is set;
//                        else $XDG_DATA_HOME/zb/save, else ~/.local/share/zb/save
struct BackendSettings {
    std::string titleId;
    std::string baseUrl;
    std::string caFile;
    std::string storeDir;

    long connectTimeoutMs = 10000;
    long requestTimeoutMs = 30000;
    // Tries per call, the first included, before a retryable error reaches the caller.
    int maxAttempts = 5;
    BackoffPolicy backoff;
    // Seeds the jitter; FromEnvironment draws it, so two devices do not retry in step.
    uint32_t jitterSeed = 1;
    // Answers larger than this are refused (as a transport fault).
    size_t maxBodyBytes = 1u << 20;

    static BackendSettings FromEnvironment();

    bool UsesRemote() const { return !titleId.empty() || !baseUrl.empty(); }
    // The full address of one call: {base}/Client/{call}.
    std::string Url(std::string_view call) const;
    // The store folder with the environment's default filled in.
    std::string ResolvedStoreDir() const;
};

}  // namespace engine
