/*
 * Builds the process's backend client and its writer on first use and hands out references to
 * them. Client, Writer and Settings each trigger Build, while Poll and AwaitingRemote leave an
 * unbuilt backend alone. References taken earlier are no longer valid after Configure or Reset.
 */
#include "engine/services/Services.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/HttpBackend.h"
#include "engine/services/LocalBackend.h"

namespace engine {
namespace {

// The writer refers to the client, so it is declared last and destroyed first.
struct ServicesState {
    std::optional<BackendSettings> settings;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<UserDataWriter> writer;
};

ServicesState& State() {
    static ServicesState state;
    return state;
}

void Build() {
    ServicesState& s = State();
    if (!s.settings) s.settings = BackendSettings::FromEnvironment();
    s.writer.reset();
    if (s.settings->UsesRemote()) {
        // The title id names the service, not the player: fine to log.
        Log::Info("Backend: " + s.settings->Url("…"));
        s.client = std::make_unique<HttpBackend>(*s.settings);
    } else {
        Log::Info("Backend: no title or URL set; saving in " + s.settings->ResolvedStoreDir());
        s.client = std::make_unique<LocalBackend>(s.settings->ResolvedStoreDir());
    }
    // The offset gives the writer a random sequence of its own, apart from one seeded with
    // jitterSeed.
    s.writer = std::make_unique<UserDataWriter>(*s.client, s.settings->backoff, s.settings->jitterSeed + 1);
}

}  // namespace

void Services::Configure(const BackendSettings& settings) {
    Reset();
    State().settings = settings;
}

BackendClient& Services::Client() {
    if (!State().client) Build();
    return *State().client;
}

UserDataWriter& Services::Writer() {
    if (!State().client) Build();
    return *State().writer;
}

const BackendSettings& Services::Settings() {
    if (!State().client) Build();
    return *State().settings;
}

bool Services::AwaitingRemote() {
    const ServicesState& s = State();
    // settings is read only once a client exists, because Build fills it first.
    return s.client && s.settings->UsesRemote() && s.client->Pending() > 0;
}

void Services::Poll() {
    ServicesState& s = State();
    if (!s.client) return;
    // The writer goes first, so the local backend can answer a write in the frame that sent it.
    s.writer->Poll();
    s.client->Poll();
}

void Services::Reset() {
    ServicesState& s = State();
    s.writer.reset();
    s.client.reset();
    s.settings.reset();
}

}  // namespace engine
