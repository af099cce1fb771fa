/*
 * Turns typed requests into JSON bodies and JSON answers back into typed results or a
 * BackendError. An answer passes two stages: ReadEnvelope checks the outer object and gives out
 * its data object, then the reader for that call picks the fields from it. Both stages hand back a
 * variant rather than throwing on a bad answer, so a caller tests which alternative it holds
 * before going on. The code keeps no state between calls. Faults in the shape of an answer go
 * through Malformed, which makes them look like an unavailable service.
 */
#include "engine/services/BackendProtocol.h"

#include <nlohmann/json.hpp>

namespace engine::backend_protocol {
namespace {

using json = nlohmann::json;

// Built on ServiceUnavailable, so it starts out retryable and with httpStatus 0; a caller that
// knows the status fills it in.
BackendError Malformed(std::string what) { return ServiceUnavailable("malformed answer: " + what); }

// Joins the per-field texts into one line: {"A": ["x", "y"], "B": "z"} becomes "A: x y; B: z".
// Lines that are not strings are skipped, and anything but an object gives an empty string.
std::string FlattenDetails(const json& details) {
    if (!details.is_object()) return {};
    std::string out;
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (!out.empty()) out += "; ";
        out += it.key() + ":";
        if (it.value().is_array()) {
            for (const json& line : it.value())
                if (line.is_string()) out += " " + line.get<std::string>();
        } else if (it.value().is_string()) {
            out += " " + it.value().get<std::string>();
        }
    }
    return out;
}

// A string field of an object, or nullptr when missing or not a string.
const std::string* StringField(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return nullptr;
    // Points into the JSON value itself, so it is good only while that value lives unchanged; the
    // readers copy the string at once.
    return it->get_ptr<const std::string*>();
}

// Gives 0 for a version that is missing, negative, fractional or a string, so a bad version does
// not fail the whole answer.
uint32_t VersionField(const json& object) {
    auto it = object.find("DataVersion");
    if (it == object.end() || !it->is_number_unsigned()) return 0;
    return static_cast<uint32_t>(it->get<uint64_t>());
}

}  // namespace

// Strings must be valid UTF-8 here and in the other bodies, since dump throws on anything else.
std::string LoginBody(const LoginWithAndroidDeviceIDRequest& request, std::string_view titleId) {
    json body = {{"TitleId", std::string(titleId)},
                 {"AndroidDeviceId", request.androidDeviceId},
                 {"AndroidDevice", request.androidDevice},
                 {"CreateAccount", request.createAccount}};
    return body.dump();
}

std::string GetUserDataBody(const GetUserDataRequest& request) { return json{{"PlayFabId", request.playFabId}}.dump(); }

std::string GetPlayerProfileBody(const GetPlayerProfileRequest& request) {
    // The doubled braces make ProfileConstraints a nested object: {"ProfileConstraints":
    // {"ShowLocations": true}}.
    json body = {{"PlayFabId", request.playFabId}, {"ProfileConstraints", {{"ShowLocations", request.showLocations}}}};
    return body.dump();
}

std::string UpdateUserDataBody(const UpdateUserDataRequest& request) {
    // Starts as an explicit object because a default json value is null; an empty request then
    // still sends "Data": {}.
    json data = json::object();
    // An empty optional must go out as JSON null, which asks for the key's deletion; leaving the
    // key out would not mention it at all.
    for (const auto& [key, value] : request.data) data[key] = value ? json(*value) : json(nullptr);
    return json{{"Data", std::move(data)}}.dump();
}

// Decides in order: not a JSON object, no integer code, success, an error without a number, and
// last a full error. Each step relies on the ones before it having returned.
std::variant<json, BackendError> ReadEnvelope(std::string_view body, int httpStatus) {
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    json envelope = json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        BackendError error = ServiceUnavailable(httpStatus >= 200 && httpStatus < 300
                                                    ? "the answer is not JSON"
                                                    : "HTTP " + std::to_string(httpStatus) + " without an answer",
                                                httpStatus);
        // The error starts out retryable, which suits a missing answer (status 0) or a garbled
        // 200. From 300 up the status decides: 503 stays retryable, 404 becomes final.
        if (httpStatus >= 300) error.retryable = IsRetryableHttpStatus(httpStatus);
        return error;
    }
    auto code = envelope.find("code");
    if (code == envelope.end() || !code->is_number_integer()) {
        BackendError error = Malformed("no code");
        error.httpStatus = httpStatus;
        return error;
    }
    auto errorCode = envelope.find("errorCode");
    // Success needs both code 200 and no errorCode; an envelope with code 200 and an errorCode is
    // read as an error below.
    if (code->get<int64_t>() == 200 && errorCode == envelope.end()) {
        auto data = envelope.find("data");
        if (data == envelope.end() || !data->is_object()) return Malformed("no data");
        // The envelope is a local about to die, so its data is moved out instead of copied in
        // depth.
        return std::move(*data);
    }
    // Reached with a code other than 200, or with an errorCode that is not an integer. There is no
    // error number to judge by, so the HTTP status settles retrying from 300 up.
    if (errorCode == envelope.end() || !errorCode->is_number_integer()) {
        BackendError error = Malformed("an error without errorCode");
        error.httpStatus = httpStatus;
        if (httpStatus >= 300) error.retryable = IsRetryableHttpStatus(httpStatus);
        return error;
    }
    BackendError error;
    error.code = static_cast<int>(errorCode->get<int64_t>());
    // The texts are optional: a missing one leaves its field empty and the error still stands on
    // its number.
    if (const std::string* name = StringField(envelope, "error")) error.name = *name;
    if (const std::string* message = StringField(envelope, "errorMessage")) error.message = *message;
    if (auto details = envelope.find("errorDetails"); details != envelope.end())
        error.details = FlattenDetails(*details);
    error.httpStatus = httpStatus;
    const int envelopeStatus = static_cast<int>(code->get<int64_t>());
    // One retryable sign out of three is enough. Error 1110 is not in the retryable code list, yet
    // with an envelope code of 500 it is retried; error 1000 with 400 in both places is final.
    error.retryable =
        IsRetryableErrorCode(error.code) || IsRetryableHttpStatus(envelopeStatus) || IsRetryableHttpStatus(httpStatus);
    return error;
}

// The id and the ticket must both be present and not empty, since a login without either is of no
// use to later calls. NewlyCreated is optional and stays false when missing or not a boolean.
std::variant<LoginResult, BackendError> ReadLogin(const json& data) {
    LoginResult result;
    const std::string* id = StringField(data, "PlayFabId");
    if (!id || id->empty()) return Malformed("data.PlayFabId missing");
    const std::string* ticket = StringField(data, "SessionTicket");
    if (!ticket || ticket->empty()) return Malformed("data.SessionTicket missing");
    result.playFabId = *id;
    result.sessionTicket = *ticket;
    if (auto created = data.find("NewlyCreated"); created != data.end() && created->is_boolean())
        result.newlyCreated = created->get<bool>();
    return result;
}

// All or nothing: one record without a string Value fails the whole answer, so the caller never
// takes a partial set for the player's full data.
std::variant<GetUserDataResult, BackendError> ReadGetUserData(const json& data) {
    GetUserDataResult result;
    result.dataVersion = VersionField(data);
    auto records = data.find("Data");
    if (records == data.end()) return result;  // a player without data
    // Only an absent Data means a player without data; an explicit null ends here as malformed.
    if (!records->is_object()) return Malformed("data.Data is not an object");
    for (auto it = records->begin(); it != records->end(); ++it) {
        const std::string* value = StringField(it.value(), "Value");
        if (!value) return Malformed("data.Data." + it.key() + ".Value missing");
        UserDataRecord record;
        record.value = *value;
        // LastUpdated and Permission are optional; without them the record keeps an empty time and
        // the "Private" default.
        if (const std::string* when = StringField(it.value(), "LastUpdated")) record.lastUpdated = *when;
        if (const std::string* permission = StringField(it.value(), "Permission")) record.permission = *permission;
        result.data.emplace(it.key(), std::move(record));
    }
    return result;
}

// Lenient where ReadLogin is strict: no profile, no PlayerId and no Locations are all successes
// with empty fields. Only a wrong type for the profile or the locations is an error.
std::variant<GetPlayerProfileResult, BackendError> ReadGetPlayerProfile(const json& data) {
    GetPlayerProfileResult result;
    auto profile = data.find("PlayerProfile");
    if (profile == data.end()) return result;  // a new player may have none
    if (!profile->is_object()) return Malformed("data.PlayerProfile is not an object");
    if (const std::string* id = StringField(*profile, "PlayerId")) result.playerId = *id;
    auto locations = profile->find("Locations");
    if (locations == profile->end() || locations->is_null()) return result;
    if (!locations->is_array()) return Malformed("data.PlayerProfile.Locations is not an array");
    // Locations without a country code are skipped, so countryCodes can be shorter than the list
    // and its indexes need not match.
    for (const json& location : *locations)
        if (const std::string* country = StringField(location, "CountryCode")) result.countryCodes.push_back(*country);
    return result;
}

// Has no failing path: an answer without a usable version is a success with version 0.
std::variant<UpdateUserDataResult, BackendError> ReadUpdateUserData(const json& data) {
    return UpdateUserDataResult{VersionField(data)};
}

}  // namespace engine::backend_protocol
