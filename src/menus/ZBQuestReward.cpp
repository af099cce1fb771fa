/*
 * Fills a quest's reward panel and pays the reward through the quest board. SetupRewardData stores
 * the reward and multiplier that ClaimReward reads later, so it has to run first. The amount shown
 * is for a single payment; how many payments are made is decided at the claim.
 */
#include "menus/ZBQuestReward.h"

#include <string>

#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBQuestBoard.h"
#include "profile/ZBQuestScriptable.h"
#include "services/GameNotificationsManager.h"

ZB_REGISTER_COMPONENT(ZBQuestReward);

void ZBQuestReward::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, IconImage);
    ZB_FIELD(v, gemsAmmountText);
    ZB_FIELD(v, rewardAmmountText);
    ZB_FIELD(v, rewardKindText);
    ZB_FIELD(v, duplicateRewardButton);
    ZB_FIELD(v, continueButton);
}

void ZBQuestReward::SetupRewardData(QuestRewardScriptable* reward, float multiplier, int starAmount) {
    stars = starAmount;
    rewardMultiplier = multiplier;
    questRewardData = reward;
    // The fields are stored before this return, so a null reward replaces the previous one and
    // ClaimReward then returns false. The texts keep what they last showed.
    if (!reward) return;
    if (engine::ui::Text* text = gemsAmmountText.Get()) text->SetText(std::to_string(reward->gemsToDuplicateReward));
    if (engine::ui::Text* text = rewardAmmountText.Get())
        text->SetText(std::to_string(ZBQuestBoard::RewardAmount(*reward, multiplier, 1)));
    if (engine::ui::Text* text = rewardKindText.Get()) {
        const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(reward->typeOfReward.Get());
        // The localized plural is preferred, then the name of the currency's type. A reward that
        // is no currency leaves this empty, which clears the kind shown for an earlier reward.
        std::string name;
        if (currency && !currency->pluralLocalizedName.IsEmpty())
            name = currency->pluralLocalizedName.GetLocalizedString();
        else if (currency)
            name = std::string(ZBEnumToName(currency->currencyType).value_or(""));
        text->SetText(name);
    }
}

bool ZBQuestReward::ClaimReward(ZBQuestInventoryGod& god, ZBQuestInventoryChallenge& challenge, int times) {
    const QuestRewardScriptable* reward = questRewardData.Get();
    return reward && ZBQuestBoard::ClaimChallenge(god, challenge, *reward, rewardMultiplier, times);
}

void ZBQuestReward::CancelClaimReminder(GameNotificationsManager* reminders) {
    if (reminders) reminders->CancelNotification(GameNotificationsManager::QUEST_UNCLAIM_ID);
}
