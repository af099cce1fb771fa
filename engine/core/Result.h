#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// The message of a failed operation; converts to a Result of any type.
struct Failure {
    std::string message;
};

inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

// A value, or the message of why there is none. What can fail returns one; the message names
// the file and the field (`data/levels/lane.scene.json: objects[3].speed: expected a number`).
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        ZB_ASSERT(ok(), "a failed result has no value: " + error_);
        return *value_;
    }
    const T& value() const& {
        ZB_ASSERT(ok(), "a failed result has no value: " + error_);
        return *value_;
    }
    T&& value() && {
        ZB_ASSERT(ok(), "a failed result has no value: " + error_);
        return std::move(*value_);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Empty when the result holds a value.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// An operation with nothing to return but success.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
