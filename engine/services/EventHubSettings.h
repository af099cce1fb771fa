#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Where the game's analytics go. From the environment (FromEnvironment):
//   ZB_EVENT_HUB_NAMESPACE    the namespace name, the first label of its host name
//   ZB_EVENT_HUB_HOST_SUFFIX  the service's domain (default servicebus.windows.net)
//   ZB_EVENT_HUB_NAME         the hub inside the namespace
//   ZB_EVENT_HUB_KEY_NAME     the access policy's name (default ReadWrite)
//   ZB_EVENT_HUB_KEY          the policy's key, the Base64 text exactly as issued
//   ZB_EVENT_HUB_URL          a base URL in place of https://{host} (loopback tests)
//   ZB_EVENT_HUB_CA_FILE      a CA bundle to trust besides the system's
//   ZB_EVENT_HUB_CONNECT_TIMEOUT_MS, ZB_EVENT_HUB_TIMEOUT_MS  the client's time-outs
//   ZB_ANALYTICS_SPOOL        the offline spool file; else $XDG_DATA_HOME/zb/analytics/spool.jsonl,
//                             else ~/.local/share/zb/analytics/spool.jsonl
//   ZB_ANALYTICS_SPOOL_MAX_BYTES  the spool's cap
// The key is a secret: nothing here or in the clients ever logs it.
struct EventHubSettings {
    std::string namespaceName;
    std::string hostSuffix = "servicebus.windows.net";
    std::string hubName;
    std::string keyName = "ReadWrite";
    std::string key;
    std::string baseUrl;
    std::string caFile;

    long connectTimeoutMs = 10000;
    long requestTimeoutMs = 30000;

    std::string spoolPath;
    size_t spoolMaxBytes = size_t{4} << 20;

    static EventHubSettings FromEnvironment();
    // The spool's place when ZB_ANALYTICS_SPOOL is not set.
    static std::string DefaultSpoolPath();

    // Only a namespace, a hub and a key make a hub to send to; anything less stays offline.
    bool Configured() const { return !namespaceName.empty() && !hubName.empty() && !key.empty(); }
    // The namespace's host name, which is also the token's resource.
    std::string Host() const;
    // {base}/{hub}/messages?timeout=60&api-version=2014-01; 60 is the service's time-out parameter.
    std::string Url() const;
    // For log lines: where the events go, never the key.
    std::string Describe() const;
};

}  // namespace engine
