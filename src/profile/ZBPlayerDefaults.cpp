#include "profile/ZBPlayerDefaults.h"

#include <string>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Register.h"
#include "profile/ZBGameAccountsManager.h"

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
    for (const engine::Ref<ZBSpells>& entry : defaults->defaultSpells) {
        const ZBSpells* spell = entry.Get();
        if (!spell) continue;
        profile.inventory.GiveSpell(spell);
    }
}
