/*
 * Turns the default player's document into a ready profile when the asset loads, and tops up a
 * given profile with the spells every player must own. ApplyDefaultsToProfile hands each spell to
 * the profile's inventory first, then finds that spell's card and adds a shard if the card has
 * neither a level nor a shard. It needs no stored marker of earlier runs, since each step looks at
 * what the profile already holds.
 */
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
    // Reset before anything can fail, so each early return below leaves a new record and not the
    // player of an earlier load.
    defaultPlayer = ZBPlayerProfile{};
    if (defaultPlayerDocument.empty()) return;
    const ZBDebug log = ZBDebug::New("ZBPlayerDefaults");
    const std::string* text = engine::Resources::LoadText(defaultPlayerDocument);
    if (!text) {
        log.Error("The default player's document '" + defaultPlayerDocument + "' (from " + resourceName() +
                  ") was not found; players start from a new record");
        return;
    }
    // Parsed into a local and moved over only on success, so defaultPlayer is either the whole
    // document or a new record.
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
    const std::vector<engine::Ref<ZBUpgradeData>>& named = defaults->defaultSpellCards;
    // The full card list is fetched only when no cards are named; otherwise spellCards stays empty
    // and is not searched.
    const ZBUpgradeDatasList* list = named.empty() ? ZBUpgradeDatasList::Get() : nullptr;
    const std::vector<ZBUpgradeData*> spellCards = list ? list->GetSpellUpgrades() : std::vector<ZBUpgradeData*>{};
    for (size_t i = 0; i < defaults->defaultSpells.size(); ++i) {
        const ZBSpells* spell = defaults->defaultSpells[i].Get();
        if (!spell) continue;
        profile.inventory.GiveSpell(spell);
        // A default spell's card still at level 0 or below holds at least one shard, so the
        // player can see and level it.
        ZBUpgradeData* card = nullptr;
        if (named.empty()) {
            const auto found = std::find_if(spellCards.begin(), spellCards.end(),
                                            [spell](const ZBUpgradeData* c) { return c->attachedSpell.Get() == spell; });
            if (found != spellCards.end()) card = *found;
        } else if (i < named.size()) {
            // Slots pair by index. With two default spells and one named card, the second spell is
            // still given but gets no shard.
            card = named[i].Get();
            if (card && card->attachedSpell.Get() != spell) {
                ZBDebug::New("ZBPlayerDefaults")
                    .Error(defaults->resourceName() + ": defaultSpellCards[" + std::to_string(i) + "] is not " +
                           spell->name + "'s card");
                card = nullptr;
            }
        }
        if (!card) continue;
        // No progress entry counts like level 0. A card at level 0 with 0 shards gets 1; one at
        // level 0 with 3 shards, or at level 1 with none, is left alone.
        const ZBUpgradeProgress* progress = profile.GetUpgradeProgress(card);
        if (progress && progress->currentLevel > 0) continue;
        if (profile.GetShardAmount(card) >= 1) continue;
        ZBDebug::New("ZBPlayerDefaults").Log("Giving free shard: " + spell->name);
        profile.GiveShards(card, 1);
    }
}
