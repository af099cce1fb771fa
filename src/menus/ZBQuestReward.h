#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class QuestRewardScriptable;
class GameNotificationsManager;
struct ZBQuestInventoryChallenge;
struct ZBQuestInventoryGod;

// The reward panel of a quest: its reward, taken once or doubled.
class ZBQuestReward : public engine::Script {
    ZB_TYPE(ZBQuestReward, engine::Script)
public:
    engine::Ref<engine::ui::Image> IconImage;
    engine::Ref<engine::ui::Text> gemsAmmountText;
    engine::Ref<engine::ui::Text> rewardAmmountText;
    engine::Ref<engine::ui::Text> rewardKindText;  // what the amount is of
    engine::Ref<ZBUIButton> duplicateRewardButton;
    engine::Ref<ZBUIButton> continueButton;
    engine::Ref<QuestRewardScriptable> questRewardData;
    float rewardMultiplier = 1.0f;
    int stars = 0;  // kept; this panel pays no stars

    void Fields(engine::FieldVisitor& v) override;

    void SetupRewardData(QuestRewardScriptable* reward, float multiplier, int starAmount);
    // Pays the challenge times over and marks it claimed, in one transaction. False when
    // nothing was paid.
    bool ClaimReward(ZBQuestInventoryGod& god, ZBQuestInventoryChallenge& challenge, int times);
    bool ClaimDuplicateReward(ZBQuestInventoryGod& god, ZBQuestInventoryChallenge& challenge) {
        return ClaimReward(god, challenge, 2);
    }
    // The claim reminder of that manager (none outside a running game) is taken back.
    static void CancelClaimReminder(GameNotificationsManager* reminders);
};
