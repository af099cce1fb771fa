#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Watches the backend connection from the level loop. One persistent instance, made from
// the resource "ConnectionsManager".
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

    static ZBConnectionsManager* Get();

    // Tests the connection once more than checkTime seconds have added up (the rest is
    // dropped); the outcome comes back through the accounts manager's events. No pause on a
    // loss yet (docs/STAND-INS.md).
    void Tick(float deltaTime);
    // Shows the "OFFLINE" box on a loss (unless another box is up) and hides it when back.
    void SetOffline(bool offline);

protected:
    void Awake() override;

};
