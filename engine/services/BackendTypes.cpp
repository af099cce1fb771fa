/*
 * Builds and prints backend errors and holds the two lists that decide which failures are worth
 * another try.
 */
#include "engine/services/BackendTypes.h"

namespace engine {

// Empty parts are left out with their punctuation, so a bare code 1000 prints as "Error (1000)".
std::string BackendError::Report() const {
    std::string report = name.empty() ? std::string("Error") : name;
    report += " (" + std::to_string(code) + ")";
    if (!message.empty()) report += ": " + message;
    if (!details.empty()) report += " [" + details + "]";
    return report;
}

bool IsRetryableErrorCode(int code) {
    using namespace backend_error;
    return code == kServiceUnavailable || code == kAPIClientRequestRateLimitExceeded ||
           code == kDataUpdateRateExceeded || code == kAPIConcurrentRequestLimitExceeded ||
           code == kConcurrentEditError;
}

// Status 0, meaning no answer, is not in the list; such errors are retryable because
// ServiceUnavailable sets the flag itself.
bool IsRetryableHttpStatus(int status) {
    return status == 429 || status == 500 || status == 502 || status == 503 || status == 504;
}

BackendError ServiceUnavailable(std::string message, int httpStatus) {
    BackendError error;
    error.code = backend_error::kServiceUnavailable;
    error.name = "ServiceUnavailable";
    error.message = std::move(message);
    error.httpStatus = httpStatus;
    // Retryable by default; a caller that holds a final HTTP status has to clear it.
    error.retryable = true;
    return error;
}

}  // namespace engine
