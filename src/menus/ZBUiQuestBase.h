#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBQuestScriptable.h"

struct ZBQuestInventory;
struct ZBQuestInventoryGod;

// What both quest panels start from: the quest definitions, the god of the player's current
// island and that god's quests. Each panel calls Init before it reads them.
class ZBUiQuestBase : public engine::Script {
    ZB_TYPE(ZBUiQuestBase, engine::Script)
public:
    engine::Ref<ZBQuestScriptable> questScriptable;
    engine::Ref<ZBQuestQuestGodData> currentGod;
    const QuestGodData* godData = nullptr;  // inside questScriptable; null without definitions

    void Init();

    // The profile's quests, and the current god's entry in them (made when missing); null
    // before a profile or without a god.
    static ZBQuestInventory* Quests();
    ZBQuestInventoryGod* GodEntry() const;
};
