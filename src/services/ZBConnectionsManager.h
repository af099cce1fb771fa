#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"

class ZBAppContext;

// Watches the backend connection: tests it every checkTime seconds and, while it is lost,
// shows the "OFFLINE" box (no confirm: the player waits) and holds the level. One persistent
// instance, made from the resource "ConnectionsManager".
class ZBConnectionsManager : public engine::Script {
    ZB_TYPE(ZBConnectionsManager, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ConnectionsManager";
    // Entries of the "MessageBox" table.
    static constexpr std::string_view kOfflineTitleKey = "OFFLINE_TITLE";
    static constexpr std::string_view kOfflineTextKey = "OFFLINE_RECONNECTING";

    float checkTime = 5.0f;   // seconds between checks
    float checkTimer = 0.0f;  // seconds since the last check
    bool isOffline = false;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, checkTime); }

    // The application's watchdog, made on first use; subscribes its handlers to the
    // application's accounts manager's connection events unless they are already there.
    static ZBConnectionsManager* Of(ZBAppContext& app);

    // Tests the connection on the first frame more than checkTime seconds have added up (the
    // rest is dropped); the outcome comes back through the accounts manager's events.
    void Tick(float deltaTime);

    // The accounts manager's connection-lost and connection-succeeded handlers: they reach the
    // application's watchdog of the moment, one made again included.
    static void OnConnectLost(ZBAppContext& app);
    static void OnConnectionSucced(ZBAppContext& app);

    // Whether the handlers are on this accounts manager's events now.
    static bool IsSubscribedTo(const ZBGameAccountsManager& accounts);

    // The level being played, as the watchdog pauses it; the level root installs it. Only a
    // level on a game scene is paused.
    struct LevelPause {
        bool (*exists)(ZBAppContext& app);
        bool (*paused)(ZBAppContext& app);
        void (*setPaused)(ZBAppContext& app, bool);
        const void* (*current)(ZBAppContext& app);  // which level is being played
    };
    static inline LevelPause levelPause{};

private:
    void Subscribe();
    bool LevelRunning() const;
    void Lost();
    void Succeeded();

    // The level was running when the loss paused it, so only then does the return resume it:
    // a level the player had paused stays paused.
    bool pausedTheLevel_ = false;
    const void* pausedLevel_ = nullptr;  // the level the loss paused, and only it is resumed
    ZBAppContext* app_ = nullptr;        // the application that made it (Of)
};
