#pragma once

// The local backend's errors, for its two files only.
#include <string>
#include <utility>

#include "engine/services/BackendTypes.h"

namespace engine::local_backend {

inline BackendError MakeError(int code, const char* name, std::string message, bool retryable = false) {
    BackendError error;
    error.code = code;
    error.name = name;
    error.message = std::move(message);
    error.retryable = retryable;
    return error;
}

}  // namespace engine::local_backend
