#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;

// The marketing service's wrapper: starts the service for the logged-in player. One persistent
// instance, made from the resource "Leanplum". The app id and keys are the deployment's
// (engine::MarketingSettings), never the template's and never logged; the service on this
// machine is a stand-in (docs/STAND-INS.md).
class LeanplumWrapper : public engine::Script {
    ZB_TYPE(LeanplumWrapper, engine::Script)
public:
    static constexpr std::string_view kResourceName = "Leanplum";

    std::string AppID;
    std::string ProductionKey;
    std::string DevelopmentKey;
    std::string AppVersion;  // from the template

    void Fields(engine::FieldVisitor& v) override;

    // The one kept in that application, made on first use (the reader holds the context).
    static LeanplumWrapper* Of(ZBAppContext& app);

    void inboxChanged();
    void forceContentUpdate(bool success);

protected:
    void Awake() override;
    void Start() override;

private:
    ZBAppContext* app_ = nullptr;  // the application that made it (Of): its player starts the service
};
