#pragma once

#include "engine/services/BackendClient.h"
#include "engine/services/BackendSettings.h"
#include "engine/services/UserDataWriter.h"

namespace engine {

// The process's backend: the HTTP client when the settings name a title or a URL, else the
// embedded store. Made from the environment on first use unless Configure came first. The
// frame loop calls Poll once a frame (Application::RunFrame); it does nothing until the
// backend has been asked for, so runs that never log in are unchanged.
class Services {
public:
    static void Configure(const BackendSettings& settings);
    static BackendClient& Client();
    // The cloud-write rules over Client(): one write in flight, latest value wins.
    static UserDataWriter& Writer();
    static const BackendSettings& Settings();

    // A remote backend has requests out, whose answers come on the real clock; false (and
    // nothing built) before the backend has been asked for.
    static bool AwaitingRemote();

    // Moves the writer on and runs the answers that arrived, on this thread.
    static void Poll();
    // Drops the backend, what is in flight with it, and the settings (tests).
    static void Reset();
};

}  // namespace engine
