// The backend's answers: the first byte picks the HTTP status and the call, the rest is the body.
#include <nlohmann/json.hpp>

#include "engine/services/BackendProtocol.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(backend) {
    if (size == 0) return 0;
    static constexpr int kStatus[] = {200, 400, 401, 429, 500, 503, 0, 302};
    const int status = kStatus[data[0] & 7];
    const int call = (data[0] >> 3) & 3;
    auto envelope = engine::backend_protocol::ReadEnvelope(zbfuzz::Text(data + 1, size - 1), status);
    const nlohmann::json* body = std::get_if<nlohmann::json>(&envelope);
    if (!body) return 0;
    switch (call) {
        case 0: (void)engine::backend_protocol::ReadLogin(*body); break;
        case 1: (void)engine::backend_protocol::ReadGetUserData(*body); break;
        case 2: (void)engine::backend_protocol::ReadGetPlayerProfile(*body); break;
        default: (void)engine::backend_protocol::ReadUpdateUserData(*body); break;
    }
    return 0;
}
