/*
 * Finds the quest record and the god entry a panel works on: Init caches the definitions and the
 * current god, while the getters look the record up anew at each call.
 */
#include "menus/ZBUiQuestBase.h"

#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"

ZB_REGISTER_COMPONENT(ZBUiQuestBase);

void ZBUiQuestBase::Init() {
    questScriptable = ZBQuestScriptable::Get();
    currentGod = ZBQuestQuestGodData::GetGodDataForLastUnlockedLevel();
    const ZBQuestScriptable* data = questScriptable.Get();
    const ZBQuestQuestGodData* god = currentGod.Get();
    // Null when the definitions or the god are missing, so a reader checks godData before using
    // it.
    godData = data && god ? data->GetData(god->god) : nullptr;
}

// A gap at any step, from context to accounts to profile to quests, gives null rather than a
// crash.
ZBQuestInventory* ZBUiQuestBase::QuestsOf(const ZBAppContext* app) {
    const ZBGameAccountsManager* accounts = app ? app->gameAccounts.Get() : nullptr;
    ZBPlayerProfile* profile = accounts ? accounts->LoadedProfile() : nullptr;
    return profile && profile->questInventory ? &*profile->questInventory : nullptr;
}

ZBQuestInventory* ZBUiQuestBase::Quests() const { return handedQuests ? handedQuests : QuestsOf(app_); }

ZBQuestInventoryGod* ZBUiQuestBase::GodEntry() const {
    ZBQuestInventory* quests = Quests();
    const ZBQuestQuestGodData* god = currentGod.Get();
    return quests && god ? &quests->GetGod(god->god) : nullptr;
}
