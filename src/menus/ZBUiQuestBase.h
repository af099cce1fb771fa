#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBQuestScriptable.h"

class ZBAppContext;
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

    // A record of quests handed in for the panel's own (a test's); without one the panel reads
    // the quests of its application's loaded profile.
    ZBQuestInventory* handedQuests = nullptr;

    // The quests, and the current god's entry in them (made when missing); null before a
    // profile or without a god.
    ZBQuestInventory* Quests() const;
    ZBQuestInventoryGod* GodEntry() const;
    // The quests of that application's loaded profile; null without one.
    static ZBQuestInventory* QuestsOf(const ZBAppContext* app);

protected:
    ZBAppContext* app_ = nullptr;  // handed by the opener; read on every look, as a reset replaces the profile
};
