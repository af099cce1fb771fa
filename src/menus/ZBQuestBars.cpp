/*
 * Drives the quest widgets of the menu: a bar that turns a value and its goal into a fill, a count
 * and a claimable state, a badge that follows the quest inventory, and a toast that times itself
 * out. On the bar, UpdateBar reads the claimed state that SetClaimed stores, so after a claim is
 * taken back the icons return only with the next UpdateBar.
 */
#include "menus/ZBQuestBars.h"

#include <algorithm>

#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIButton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUiQuestBase.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBQuestScriptable.h"

ZB_REGISTER_COMPONENT(ZBQuestBars);
ZB_REGISTER_COMPONENT(ZBUiQuesButton);
ZB_REGISTER_COMPONENT(ZBQuestCompleteUI);

void ZBQuestBars::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, showTotal);
    ZB_FIELD(v, fillRect);
    ZB_FIELD(v, questAmmount);
    ZB_FIELD(v, completeIcons);
    ZB_FIELD(v, chestButton);
    ZB_FIELD(v, descriptionText);
    ZB_FIELD(v, decoration);
    ZB_FIELD(v, claimed);
}

void ZBQuestBars::UpdateBar(float currentValue, float maxValue) {
    // A goal of 0 shows empty and never claims; a negative value is not raised to 0.
    fill_ = std::min(maxValue > 0.0f ? currentValue / maxValue : 0.0f, 1.0f);
    ZBUtils::SetRightAnchor(fillRect.Get(), std::max(fill_, 0.0f));
    // The count is capped at the goal and cut to a whole number: 25 of 20 reads 20, and 3.7 reads
    // 3.
    const int shown = static_cast<int>(std::min(currentValue, maxValue));
    if (engine::ui::Text* text = questAmmount.Get())
        text->SetText(showTotal ? std::to_string(shown) + "/" + std::to_string(static_cast<int>(maxValue))
                                : std::to_string(shown));
    // 19 of 20 fills 0.95 and hides the icons; 20 of 20 shows them unless the quest is already
    // claimed.
    canClaim = !isClaimed && fill_ >= 1.0f;
    for (const engine::Ref<engine::GameObject>& icon : completeIcons)
        if (engine::GameObject* o = icon.Get()) o->SetActive(canClaim);
}

void ZBQuestBars::SetDescriptionText(const std::string& text) {
    if (engine::ui::Text* label = descriptionText.Get()) label->SetText(text);
}

void ZBQuestBars::Configure(const ZBQuestQuestGodData& god) {
    if (engine::ui::Image* image = decoration.Get()) {
        image->color = god.progressColor;
        // An empty name keeps the sprite the image already has, though the colour above is
        // replaced regardless.
        if (!god.barDecoration.empty()) image->spriteName = god.barDecoration;
    }
    if (engine::GameObject* mark = claimed.Get(); mark && !god.barClaimedBackground.empty())
        if (auto* image = mark->GetComponent<engine::ui::Image>()) image->spriteName = god.barClaimedBackground;
}

void ZBQuestBars::SetClaimed(bool value) {
    isClaimed = value;
    if (engine::GameObject* mark = claimed.Get()) mark->SetActive(value);
    if (value) {
        canClaim = false;
        for (const engine::Ref<engine::GameObject>& icon : completeIcons)
            if (engine::GameObject* o = icon.Get()) o->SetActive(false);
    }
}

void ZBUiQuesButton::tick(const ZBAppContext& app) {
    const ZBQuestInventory* quests = ZBUiQuestBase::QuestsOf(&app);
    // Without an inventory the badge is hidden.
    TryEnableChallengeNotification(quests && quests->HasReadyToClaimChallenges());
}

void ZBUiQuesButton::TryEnableChallengeNotification(bool enable) {
    if (engine::GameObject* badge = challengeCompletedNotification.Get()) badge->SetActive(enable);
}

void ZBQuestCompleteUI::Show() {
    // Restarting the count gives a toast that is shown again while still up its full time once
    // more.
    currentShowTime = 0.0f;
    gameObject()->SetActive(true);
}

void ZBQuestCompleteUI::Tick(float deltaTime) {
    if (!gameObject()->activeSelf()) return;
    currentShowTime += deltaTime;
    // With showTime 2 and ticks of 0.5, the fourth tick hides it.
    if (currentShowTime >= showTime) gameObject()->SetActive(false);
}
