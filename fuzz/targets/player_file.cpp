// The embedded store's player file, read when the device logs in and on each later call.
#include "engine/services/LocalBackend.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(player_file) {
    static const std::string folder = zbfuzz::Scratch() + "/store";
    static const std::string device = "fuzz-device";
    engine::LocalBackend backend(folder);
    // The bytes must be in place under the same device's player id before the login below, or the
    // login would not meet them.
    zbfuzz::WriteBytes(backend.PlayerPath(engine::LocalBackend::PlayerIdFor(device)), data, size);
    std::string playerId;
    backend.LoginWithAndroidDeviceID({device, "fuzz", true},
                                     {[&](const engine::LoginResult& r) { playerId = r.playFabId; }, nullptr});
    backend.Poll();
    // Only the success callback fills playerId, so an empty one means no login succeeded, and the
    // calls that follow a login are skipped.
    if (!playerId.empty()) {
        backend.GetUserData({playerId}, {});
        backend.GetPlayerProfile({playerId, true}, {});
        engine::UpdateUserDataRequest update;
        update.data["Fuzz"] = std::string("1");
        backend.UpdateUserData(update, {});
        backend.Poll();
    }
    return 0;
}
