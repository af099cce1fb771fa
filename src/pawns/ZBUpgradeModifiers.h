#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"
#include "pawns/PawnsFwd.h"
#include "profile/ProfileFwd.h"

namespace engine {
class Object;
}

// The modifiers the profile's upgrade cards put on a pawn's attributes for one owner (the pawn
// or one of its parts): one per (stat, card), updated in place when applied again, so a
// second application never stacks.
class ZBUpgradeModifiers {
public:
    void Clear() { entries_.clear(); }
    // Every owned card of ZBPawn::upgradesSource that changes stat, each logged on logger as
    // found for pawnName. A stat the attributes do not hold is left alone.
    void ApplyForStat(engine::Object* owner, const ZBDebug& logger, std::string_view pawnName,
                      ZBAttributeController& attributes, const ZBStatsId* stat, const ZBPresetStats* preset);

private:
    struct Entry {
        const ZBStatsId* stat;
        const ZBUpgradeData* upgrade;
        std::shared_ptr<ZBAttributeModifier> modifier;
    };
    std::vector<Entry> entries_;
};
