#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/BackendTypes.h"

namespace engine::backend_protocol {

// Request bodies, as the service reads them.
std::string LoginBody(const LoginWithAndroidDeviceIDRequest& request, std::string_view titleId);
std::string GetUserDataBody(const GetUserDataRequest& request);
std::string GetPlayerProfileBody(const GetPlayerProfileRequest& request);
std::string UpdateUserDataBody(const UpdateUserDataRequest& request);

// Reads one answer envelope. Success gives the `data` object; an error envelope gives its
// error; anything else (not JSON, no `code`, a success without `data`) is a 1123 naming what
// was wrong. httpStatus decides retrying when the body carries no error of its own.
std::variant<nlohmann::json, BackendError> ReadEnvelope(std::string_view body, int httpStatus);

// The results of the `data` object; a missing or mistyped field is a 1123 naming it.
std::variant<LoginResult, BackendError> ReadLogin(const nlohmann::json& data);
std::variant<GetUserDataResult, BackendError> ReadGetUserData(const nlohmann::json& data);
std::variant<GetPlayerProfileResult, BackendError> ReadGetPlayerProfile(const nlohmann::json& data);
std::variant<UpdateUserDataResult, BackendError> ReadUpdateUserData(const nlohmann::json& data);

}  // namespace engine::backend_protocol
