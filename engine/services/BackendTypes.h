#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Error codes of the backend's client protocol that the game and the client act on.
namespace backend_error {
constexpr int kInvalidParams = 1000;
constexpr int kAccountNotFound = 1001;
constexpr int kNotAuthenticated = 1074;
constexpr int kInvalidSessionTicket = 1100;
constexpr int kInternalServerError = 1110;
constexpr int kServiceUnavailable = 1123;
constexpr int kConcurrentEditError = 1133;
constexpr int kAPIClientRequestRateLimitExceeded = 1199;
constexpr int kDataUpdateRateExceeded = 1287;
constexpr int kAPIConcurrentRequestLimitExceeded = 1342;
// The embedded store only: the player's file is there but cannot be read. Final: trying
// again reads the same bytes; the message names the file.
constexpr int kSaveFileUnreadable = 9001;
// The embedded store only: a file or folder could not be written (a full disk, a read-only
// folder); retried, since room may be made. The message names the file or the folder.
constexpr int kSaveFileUnwritable = 9002;
}  // namespace backend_error

// A failed call. Transport faults (no answer, DNS, connect, TLS, timeout, a body that is not
// an answer) arrive as 1123 ServiceUnavailable, so the game sees one code for "no service".
struct BackendError {
    int code = 0;
    std::string name;     // "ServiceUnavailable"
    std::string message;  // never holds a session ticket or device id
    std::string details;  // errorDetails flattened: "Field: text; ..."
    int httpStatus = 0;   // 0 when no answer came
    bool retryable = false;

    // One printable line: "ServiceUnavailable (1123): message [details]".
    std::string Report() const;
};

// Codes retried with back-off; everything else is final.
bool IsRetryableErrorCode(int code);
bool IsRetryableHttpStatus(int status);
// A transport fault or malformed answer, as the game sees it.
BackendError ServiceUnavailable(std::string message, int httpStatus = 0);

struct LoginWithAndroidDeviceIDRequest {
    std::string androidDeviceId;  // secret: never logged
    std::string androidDevice;    // the device's model name
    bool createAccount = true;
};
struct LoginResult {
    std::string playFabId;
    std::string sessionTicket;  // kept by the client for the other calls; never logged
    bool newlyCreated = false;
};

struct GetUserDataRequest {
    std::string playFabId;  // no key filter: every key comes back
};
struct UserDataRecord {
    std::string value;
    std::string lastUpdated;  // ISO 8601, as the service writes it
    std::string permission = "Private";
};
struct GetUserDataResult {
    // std::map keeps the keys in a stable order, whatever order the answer gave.
    std::map<std::string, UserDataRecord> data;
    uint32_t dataVersion = 0;
};

struct GetPlayerProfileRequest {
    std::string playFabId;
    bool showLocations = true;
};
struct GetPlayerProfileResult {
    std::string playerId;
    std::vector<std::string> countryCodes;  // Locations[i].CountryCode; often empty
};

struct UpdateUserDataRequest {
    // Key to value; an empty optional deletes the key. The game sends one pair.
    std::map<std::string, std::optional<std::string>> data;
};
struct UpdateUserDataResult {
    uint32_t dataVersion = 0;
};

template <typename Result>
struct BackendCallbacks {
    std::function<void(const Result&)> onSuccess;
    std::function<void(const BackendError&)> onError;
};

}  // namespace engine
