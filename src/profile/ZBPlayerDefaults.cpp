#include "profile/ZBPlayerDefaults.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Register.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_ASSET(ZBPlayerDefaults);

void ZBPlayerDefaults::OnLoaded() {
    defaultPlayer = ZBPlayerProfile{};
    if (defaultPlayerDocument.empty()) return;
    const ZBDebug log = ZBDebug::New("ZBPlayerDefaults");
    const std::string* text = engine::Resources::LoadText(defaultPlayerDocument);
    if (!text) {
        log.Error("The default player's document '" + defaultPlayerDocument + "' (from " + resourceName() +
                  ") was not found; players start from a new record");
        return;
    }
    ZBPlayerProfile read;
    std::string error;
    if (!ZBGameAccountsManager::ProfileFromJson(*text, read, error)) {
        log.Error("The default player's document '" + defaultPlayerDocument + "' cannot be read: " + error +
                  "; players start from a new record");
        return;
    }
    defaultPlayer = std::move(read);
}

ZBPlayerDefaults* ZBPlayerDefaults::Get() {
    static engine::Ref<ZBPlayerDefaults> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

void ZBPlayerDefaults::ApplyDefaultsToProfile(ZBPlayerProfile& profile) {
    const ZBPlayerDefaults* defaults = Get();
    if (!defaults) return;
    // Run on a profile the accounts manager may not hold yet: its saves wait for the manager.
    ZBPlayerProfile::ScopedCurrent current(profile);
    const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get();
    const std::vector<ZBUpgradeData*> spellCards = list ? list->GetSpellUpgrades() : std::vector<ZBUpgradeData*>{};
    for (const engine::Ref<ZBSpells>& entry : defaults->defaultSpells) {
        const ZBSpells* spell = entry.Get();
        if (!spell) continue;
        profile.inventory.GiveSpell(spell);
        // A default spell's card still at level 0 or below holds at least one shard, so the
        // player can see and level it.
        const auto card = std::find_if(spellCards.begin(), spellCards.end(),
                                       [spell](const ZBUpgradeData* c) { return c->attachedSpell.Get() == spell; });
        if (card == spellCards.end()) continue;
        const ZBUpgradeProgress* progress = profile.GetUpgradeProgress(*card);
        if (progress && progress->currentLevel > 0) continue;
        if (profile.GetShardAmount(*card) >= 1) continue;
        ZBDebug::New("ZBPlayerDefaults").Log("Giving free shard: " + spell->name);
        profile.GiveShards((*card)->upgradeUniqueId, 1);
    }
}
