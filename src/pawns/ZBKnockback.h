#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// One push between two targets. Reused for every exchange of its component: users may edit it
// during a call but must not keep it.
struct ZBKnockbackInfo {
    engine::Ref<ZBTarget> sender;
    engine::Vector3 hitDir;
    float knockAmount = 0.0f;
    float ragdollDuration = 0.0f;  // seconds
    bool ignoreY = false;
    float yMultiplier = 1.0f;
};

// Veto hooks on a knockback component, asked in registration order; false stops the exchange.
class iZBKnockbackUser {
public:
    virtual ~iZBKnockbackUser() = default;
    virtual bool OnReceiveKnockBack(ZBKnockbackInfo& knockbackInfo) = 0;
    virtual bool OnSendKnockBack(ZBKnockbackInfo& knockbackInfo) = 0;
};

// The knockback side of a target: sends pushes to other targets and turns the ones it receives,
// less its resistance, into a force on its own physic body.
class ZBKnockback : public engine::Script {
    ZB_TYPE(ZBKnockback, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    float knockbackResistance = 0.0f;  // below it a push is ignored; above it, reduced by it
    float currKnockbackAmount = 0.0f;
    engine::Ref<ZBTarget> lastKnockbackSender;
    // Components of the same object; they register again after every Init.
    std::vector<iZBKnockbackUser*> knockbackUsers;
    std::optional<ZBKnockbackInfo> knockInfo;  // made on first use, then overwritten

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void AddUser(iZBKnockbackUser* user);
    // False when the target has no knockback or one of our users vetoed; true even when the
    // receiver then ignores the push.
    bool SendKnockback(ZBTarget* target, const engine::Vector3& hitDir, float knockAmount, float ragdollDuration,
                       bool ignoreY, float yMultiplier);
    void ReceiveKnockback(ZBTarget* sender, const engine::Vector3& hitDir, float knockAmount, float ragdollDuration,
                          bool ignoreY, float yMultiplier);
    ZBKnockbackInfo& UpdateKnockInfo(ZBTarget* sender, const engine::Vector3& hitDir, float knockAmount,
                                     float ragdollDuration, bool ignoreY, float yMultiplier);
};
