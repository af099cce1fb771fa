#include "menus/ZBUiQuestBase.h"

#include "engine/serialize/Register.h"
#include "profile/ZBQuestInventory.h"

ZB_REGISTER_COMPONENT(ZBUiQuestBase);

void ZBUiQuestBase::Init() {
    questScriptable = ZBQuestScriptable::Get();
    currentGod = ZBQuestQuestGodData::GetGodDataForLastUnlockedLevel();
    const ZBQuestScriptable* data = questScriptable.Get();
    const ZBQuestQuestGodData* god = currentGod.Get();
    godData = data && god ? data->GetData(god->god) : nullptr;
}

ZBQuestInventory* ZBUiQuestBase::Quests() { return ZBQuestInventory::Current(); }

ZBQuestInventoryGod* ZBUiQuestBase::GodEntry() const {
    ZBQuestInventory* quests = Quests();
    const ZBQuestQuestGodData* god = currentGod.Get();
    return quests && god ? &quests->GetGod(god->god) : nullptr;
}
