/*
 * Fills a screen with one card per spell upgrade and sorts the cards into an unlocked and a locked
 * section. Showing the panel refreshes it: the cards are made once, each takes its state from the
 * player profile, and that state then decides its section and the count. While the panel ticks, a
 * click on an unlocked card opens the power detail, which gets the ticks instead of the cards as
 * long as its object is active. Buttons keep a click until it is polled, so showing and hiding the
 * panel both drain them.
 */
#include "menus/ZBUICollectionMenu.h"

#include <algorithm>
#include <cmath>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIPowerDetail.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"

ZB_REGISTER_COMPONENT(ZBUICollectionSkill);
ZB_REGISTER_COMPONENT(ZBUICollectionMenu);

namespace {

using engine::ui::SetText;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

// A bar filled by its right anchor; a fill that is not a number reads as full.
void SetFill(engine::ui::Image* bar, float fill) {
    if (!bar) return;
    // Comparisons with NaN are false, so the clamp below would let it through to the anchor.
    if (std::isnan(fill)) fill = 1.0f;
    ZBUtils::SetRightAnchor(bar->GetComponent<engine::ui::RectTransform>(), std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace

// ---- Card ----

void ZBUICollectionSkill::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uiButton);
    ZB_FIELD(v, backgroundImage);
    ZB_FIELD(v, image);
    ZB_FIELD(v, shadowedFilter);
    ZB_FIELD(v, ghostedFilter);
    ZB_FIELD(v, emptyFilter);
    ZB_FIELD(v, levelContainer);
    ZB_FIELD(v, levelText);
    ZB_FIELD(v, unlockLevelContainer);
    ZB_FIELD(v, unlockLevelText);
    ZB_FIELD(v, shards);
    ZB_FIELD(v, shardsProgressReady);
    ZB_FIELD(v, shardsProgressBar);
    ZB_FIELD(v, shardsText);
    ZB_FIELD(v, upgradeButton);
    ZB_FIELD(v, levelLabel);
    ZB_FIELD(v, maxLabel);
    ZB_FIELD(v, unlockRankLabel);
    ZB_FIELD(v, unlockNoRankLabel);
}

ZBUIButton* ZBUICollectionSkill::Button() const { return uiButton ? uiButton.Get() : GetComponent<ZBUIButton>(); }

void ZBUICollectionSkill::Init(ZBUpgradeData* spell, int unlockLevel) {
    // A second call is ignored whatever spell it brings, so a card stays bound to its first one.
    if (initialized) return;
    initialized = true;
    spellData = spell;
    // Rank 0: no star-road rank gives it; the player meets it through play.
    SetText(unlockLevelText,
            unlockLevel > 0 ? unlockRankLabel.GetLocalizedString(unlockLevel) : unlockNoRankLabel.GetLocalizedString());
    // Without an attached spell the icon and the background keep the template's look. With one,
    // its menu icon is preferred and its plain image is the fallback.
    const ZBSpells* attached = spell ? spell->attachedSpell.Get() : nullptr;
    if (engine::ui::Image* icon = image.Get(); icon && attached)
        icon->spriteName = attached->menuIconSpell.empty() ? attached->imageSpell : attached->menuIconSpell;
    if (engine::ui::Image* bg = backgroundImage.Get(); bg && attached) bg->color = attached->colorSpell;
    // Kept now because ShowClearState overwrites the bar's colour and needs this one to return to
    // when the shards fall short.
    if (engine::ui::Image* bar = shardsProgressBar.Get()) shardsProgressBase = bar->color;
    if (ZBUIButton* button = Button()) button->Init();
}

void ZBUICollectionSkill::Refresh(const ZBPlayerProfile& player, int lastUnlockedLevelIdx) {
    // Cleared first, as the hidden and the ghosted outcomes both rely on it being false. The menu
    // reads it after this call to choose the section and to decide which cards to poll.
    unlocked = false;
    const ZBUpgradeData* card = spellData.Get();
    // With hiddenUntilLevel 5, a last completed index of 4 leaves the card hidden and 5 lets it be
    // quoted.
    if (card && lastUnlockedLevelIdx >= card->hiddenUntilLevel) {
        const ZBSpellLevelUpQuote q = ZBSpellLevelUp::Quote(player, *card, 0.0f);
        // An owned card at level -1 with 3 shards still counts as unlocked, and its label reads
        // level 0; with 0 shards it is ghosted.
        if (!q.owned || (q.level < 0 && q.shards <= 0)) {
            ShowGhostedState();
        } else {
            unlocked = true;
            ShowClearState(q.level, q.shards, q.shardCost, q.enoughShards && q.enoughCoins);
        }
    }
    // Below its hidden level a card keeps the look it had.
    SetActive(unlockLevelContainer, !unlocked);
    SetActive(shards, unlocked);
}

void ZBUICollectionSkill::ShowClearState(int currentLevel, int currentShards, int nextLevelShards, bool upgradeReady) {
    const ZBUpgradeData* card = spellData.Get();
    SetText(levelText, levelLabel.GetLocalizedString(currentLevel + 1));
    // Levels count from 0. With a LevelCount of 5, level 3 still has a next one, while level 4 is
    // labelled 5 and gets the full bar and the max label.
    const bool hasNext = card && currentLevel + 1 < card->LevelCount();
    // A cost of 0 with none held is 0/0: full, but not ready.
    const float fill = hasNext ? static_cast<float>(currentShards) / static_cast<float>(nextLevelShards) : 1.0f;
    if (engine::ui::Image* bar = shardsProgressBar.Get()) {
        // The colour follows the raw ratio, before SetFill clamps it: 5 of 20 is 0.25 in the base
        // colour, 25 of 20 is 1.25 in the ready colour and drawn full. 0/0 fails this comparison,
        // which is why it stays in the base colour.
        bar->color = fill >= 1.0f ? shardsProgressReady : shardsProgressBase;
        SetFill(bar, fill);
    }
    SetText(shardsText, hasNext ? std::to_string(currentShards) + " / " + std::to_string(nextLevelShards)
                                : maxLabel.GetLocalizedString());
    SetActive(shards, true);
    SetActive(levelContainer, true);
    // Refresh passes upgradeReady only when the coins suffice as well as the shards, so a full bar
    // can stand without a badge. The hasNext test keeps the badge off at the last level.
    const bool badge = upgradeReady && hasNext;
    if (ZBUIButton* b = upgradeButton.Get()) {
        b->gameObject()->SetActive(badge);
        b->SetButtonInteractable(badge);
    }
    if (engine::ui::Image* icon = image.Get()) icon->color = engine::Color::white;
    SetActive(ghostedFilter, false);
    SetActive(shadowedFilter, false);
}

// Switches the same objects as ShowClearState, so a card can pass from either look to the other
// with no reset between.
void ZBUICollectionSkill::ShowGhostedState() {
    SetActive(shards, false);
    SetActive(levelContainer, false);
    if (ZBUIButton* b = upgradeButton.Get()) b->gameObject()->SetActive(false);
    if (engine::ui::Image* icon = image.Get()) icon->color = engine::Color::white;
    SetActive(ghostedFilter, true);
    SetActive(shadowedFilter, false);
}

// ---- Screen ----

void ZBUICollectionMenu::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, prizeDataList);
    ZB_FIELD(v, unlockedAmountTxt);
    ZB_FIELD(v, rectTransform);
    ZB_FIELD(v, unlockedContainer);
    ZB_FIELD(v, lockedContainer);
    ZB_FIELD(v, lockedTitle);
    ZB_FIELD(v, skillTemplate);
    ZB_FIELD(v, powerDetail);
    ZB_FIELD(v, zbUiAnimController);
    ZB_FIELD(v, unlockedAmountLabel);
}

void ZBUICollectionMenu::PanelShow() {
    Refresh();
    gameObject()->SetActive(true);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    // A tap kept from before the screen showed opens nothing.
    DropClicks();
}

void ZBUICollectionMenu::PanelHide() {
    // A detail left active would take the ticks at the next show, and the cards would not be
    // polled.
    if (ZBUIPowerDetail* detail = powerDetail.Get(); detail && detail->gameObject()->activeSelf()) detail->Hide();
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Disappear();
    DropClicks();
}

void ZBUICollectionMenu::Init() {
    if (initialized) return;
    // Set before the work is done, so a missing template is reported once and not retried on each
    // show. numSkills is filled in by then, so the label still gives the full number of spells.
    initialized = true;
    const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get();
    spellsData = list ? list->GetSpellUpgrades() : std::vector<ZBUpgradeData*>{};
    numSkills = static_cast<int>(spellsData.size());
    const ZBUICollectionSkill* original = skillTemplate.Get();
    if (!original) {
        ZBDebug::New("ZBUICollectionMenu")
            .Error(gameObject()->name + ": skillTemplate: no card to show the spells with");
        return;
    }
    // Only a first place: Refresh, the one caller, moves every card to its section straight
    // afterwards.
    engine::Transform* parent = unlockedContainer ? unlockedContainer->transform() : transform();
    for (ZBUpgradeData* spell : spellsData) {
        ZBUICollectionSkill* card = engine::Instantiate(*original, parent);
        if (!card) continue;
        card->gameObject()->name = "Card " + spell->upgradeUniqueId;
        card->Init(spell, GetUpgradeLevel(spell->upgradeUniqueId));
        skills.emplace_back(card);
    }
}

void ZBUICollectionMenu::Refresh() {
    Init();
    // Without a profile no card is refreshed. Each is still sorted and counted by the unlocked
    // value it last had, which is false for a new card.
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int lastCompleted = profile ? profile->GetLastCompletedLevelIdx() : -1;
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills)
        if (ZBUICollectionSkill* card = ref.Get(); card && profile) card->Refresh(*profile, lastCompleted);
    // Held on the screen's own object, then put back in spell order, so each section keeps that
    // order on every show.
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills)
        if (ZBUICollectionSkill* card = ref.Get()) card->transform()->SetParent(transform(), false);
    unlockedCount_ = 0;
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills) {
        ZBUICollectionSkill* card = ref.Get();
        if (!card) continue;
        engine::ui::RectTransform* section = card->unlocked ? unlockedContainer.Get() : lockedContainer.Get();
        card->transform()->SetParent(section ? section->transform() : transform(), false);
        if (card->unlocked) ++unlockedCount_;
    }
    if (engine::ui::Text* count = unlockedAmountTxt.Get())
        count->SetText(unlockedAmountLabel.GetLocalizedString(unlockedCount_, numSkills));
    // With 12 spells the title shows at 11 unlocked and goes at 12. An empty spell list hides it
    // too, since 0 < 0 is false.
    if (engine::GameObject* title = lockedTitle.Get()) title->SetActive(unlockedCount_ < numSkills);
    // Done last, once parents, label and title are settled, so that the layout is worked out from
    // the final arrangement.
    if (engine::ui::RectTransform* rect =
            rectTransform ? rectTransform.Get() : GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ZBUICollectionMenu::PanelTick(float deltaTime) {
    ZBUIPowerDetail* detail = powerDetail.Get();
    if (detail && detail->gameObject()->activeSelf()) {
        powerDetailShowed = true;
        detail->Tick(deltaTime);
        return;
    }
    // Falls on the first tick after the detail has closed, not at the moment it closes.
    powerDetailShowed = false;
    ZBUICollectionSkill* chosen = nullptr;
    // Every unlocked card is polled, so no click waits for a later frame; the last one wins.
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills) {
        ZBUICollectionSkill* card = ref.Get();
        ZBUIButton* button = card ? card->Button() : nullptr;
        // A click on a locked card is left unpolled here; DropClicks clears it at the next show or
        // hide.
        if (!button || !card->unlocked) continue;
        if (button->CheckIfClicked()) chosen = card;
    }
    // The polling above has already used up the clicks, so without a detail they are lost, not
    // kept for later.
    if (!chosen || !detail) return;
    detail->Configure(chosen->spellData.Get(), this);
    detail->Show();
}

// Polling is what clears a kept click, so the results are ignored on purpose. Locked cards are
// included, because a later Refresh may unlock them and an old click would then open the detail.
// PanelShow calls this after Refresh, when the cards exist even on the first show.
void ZBUICollectionMenu::DropClicks() {
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills)
        if (ZBUICollectionSkill* card = ref.Get())
            if (ZBUIButton* button = card->Button()) button->CheckIfClicked();
}

// Matches by pointer, so another object with the same upgrade id is not found.
ZBUICollectionSkill* ZBUICollectionMenu::GetBtnForUpgrade(const ZBUpgradeData* upgrade) const {
    for (const engine::Ref<ZBUICollectionSkill>& ref : skills)
        if (ZBUICollectionSkill* card = ref.Get(); card && card->spellData.Get() == upgrade) return card;
    ZBDebug::New("ZBUICollectionMenu")
        .Warn("Button not found for spell: " + (upgrade ? upgrade->name : std::string("(none)")));
    return nullptr;
}

// The gacha data is looked up only when there is a prize list; otherwise UnlockRank gets null for
// both. A card's Init shows any result of 0 or less as a spell won through play.
int ZBUICollectionMenu::GetUpgradeLevel(const std::string& upgradeId) const {
    return ZBSpellLevelUp::UnlockRank(prizeDataList.Get(), prizeDataList ? ZBGachaData::Get() : nullptr, upgradeId);
}
