/*
 * A mode passes the level root to its rules one by one, and the base ApplyRule has WriteRules fill
 * the root's rules_ directly.
 */
#include "level/ZBGameModes.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBGameManager.h"

ZB_REGISTER_ASSET(ZBGameModeRuleData);
ZB_REGISTER_ASSET(ZBGameModeData);
ZB_REGISTER_ASSET(ZBGameModesList);

void ZBGameModeRuleData::ApplyRule(ZBGameManager& root) { WriteRules(root.rules_); }

void ZBGameModeData::ApplyRules(ZBGameManager& root) const {
    // A null entry is skipped, so the rules after it still apply.
    for (const auto& ref : modeRules)
        if (ZBGameModeRuleData* rule = ref.Get()) rule->ApplyRule(root);
}

ZBGameModesList* ZBGameModesList::Get() {
    static engine::Ref<ZBGameModesList> cache;
    return ZBUtils::GetAsset(cache, "GameModesList");
}
