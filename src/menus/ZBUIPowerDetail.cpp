/*
 * Runs the detail screen of one upgradable card, from its price to the purchase and the count-up
 * that follows. Configure() binds the card and has to come before Show(), which builds the puppet
 * from it. Refresh() stores a new quote and derives the affordability flags, and Tick() uses them
 * to send a press to the purchase, the coin offer or the tooltip. LevelUp() buys and starts the
 * celebration, TickLevelUp() plays it, and HideLevelUp() puts the screen back to rest.
 */
#include "menus/ZBUIPowerDetail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBMenuPuppet.h"
#include "menus/ZBPawnContainer.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIPawnRotate.h"
#include "menus/ZBUIPawnStage.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBStoreData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSet.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/AnimationExtensions.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(ZBUIPowerDetail);

namespace {

using engine::ui::SetText;

const ZBDebug& Log() {
    static const ZBDebug channel = ZBDebug::New("ZBUIPowerDetail");
    return channel;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Stat values as the detail shows them: whole numbers bare, others to one decimal.
std::string Number(float value) {
    // The tolerance hides float noise: 3.0004 shows as "3", while 2.46 shows as "2.5".
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) < 0.001f) return std::to_string(static_cast<long long>(rounded));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// An index outside the list gives null, the same as an unset reference, so lists of different
// lengths can be walked with one index and a single null check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& refs, int i) {
    return i >= 0 && i < static_cast<int>(refs.size()) ? refs[static_cast<size_t>(i)].Get() : nullptr;
}

// Rows are switched through the icon's parent, so that the icon and the texts beside it appear and
// vanish together.
engine::GameObject* RowOf(const engine::ui::Image* icon) {
    const engine::Transform* parent = icon ? icon->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

// Clamps the level into the table: with three values, level 5 reads the third and level -1 the
// first. An empty table gives 0. Past the end of a table two neighbouring levels therefore have
// equal values, which LevelUp() treats as no rise.
float ValueAt(const ZBUpgradableStat& stat, int level) {
    if (stat.valuesPerLevel.empty()) return 0.0f;
    const int at = std::clamp(level, 0, static_cast<int>(stat.valuesPerLevel.size()) - 1);
    return stat.valuesPerLevel[static_cast<size_t>(at)];
}

}  // namespace

void ZBUIPowerDetail::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, upgradeButton);
    ZB_FIELD(v, upgradeButtonImage);
    ZB_FIELD(v, upgradeButtonDisabled);
    ZB_FIELD(v, spellImage);
    ZB_FIELD(v, backgroundImage);
    ZB_FIELD(v, powerNameTxt);
    ZB_FIELD(v, powerDescriptionTxt);
    ZB_FIELD(v, uprgadeGoldCostTxt);
    ZB_FIELD(v, uprgadeProgressTxt);
    ZB_FIELD(v, upgradeLvlLabelTxt);
    ZB_FIELD(v, upgradeLvlNumberTxt);
    ZB_FIELD(v, upgradeProgressReady);
    ZB_FIELD(v, upgradeProgressBar);
    ZB_FIELD(v, statIcons);
    ZB_FIELD(v, statTxts);
    ZB_FIELD(v, otherToDisable);
    ZB_FIELD(v, UpgradeIndicator);
    ZB_FIELD(v, missingGoldColor);
    ZB_FIELD(v, notEnoughGoldPanel);
    ZB_FIELD(v, notEnoughGemsPanel);
    ZB_FIELD(v, experienceTooltip);
    ZB_FIELD(v, experienceTooltipSeconds);
    ZB_FIELD(v, levelUpObjects);
    ZB_FIELD(v, levelUplvlPrev);
    ZB_FIELD(v, levelUplvlNext);
    ZB_FIELD(v, levelUpStatIcons);
    ZB_FIELD(v, levelUpStatTxtsPrev);
    ZB_FIELD(v, levelUpStatTxtsNext);
    ZB_FIELD(v, levelUpStatBeforeShowDelay);
    ZB_FIELD(v, levelUpStatShowDelay);
    ZB_FIELD(v, levelUpStatBeforeCountDelay);
    ZB_FIELD(v, levelUpStatCounterDelay);
    ZB_FIELD(v, levelUpFx);
    ZB_FIELD(v, maxLevelUpAnimationTime);
    ZB_FIELD(v, pawnTemplatesData);
    ZB_FIELD(v, pawnStage);
    ZB_FIELD(v, allowDancePuppet);
    ZB_FIELD(v, danceTimeToActivate);
    ZB_FIELD(v, danceCooldown);
    ZB_FIELD(v, rotateSensitivity);
    ZB_FIELD(v, levelLabel);
    ZB_FIELD(v, maxLabel);
}

void ZBUIPowerDetail::Init() {
    // Must run once, before the first Refresh(): the colours stored below are the designed ones,
    // and a second capture would take a tinted colour for the base.
    if (initialized) return;
    initialized = true;
    if (engine::ui::Image* image = upgradeButtonImage.Get()) upgradeButtonImageOn = image->color;
    if (engine::ui::Text* cost = uprgadeGoldCostTxt.Get()) uprgadeGoldCostTxtColor = cost->color;
    if (engine::ui::Image* bar = upgradeProgressBar.Get()) upgradeProgressBase = bar->color;
    // The per-row arrays get the length of levelUpStatTxtsNext. LevelUp() caps its row count by
    // the same list, which keeps the indexing there and in TickLevelUp() in range.
    const size_t rows = levelUpStatTxtsNext.size();
    for (std::vector<float>* values : {&levelUpStatBeforeShowCountTimer, &levelUpStatCounterTimer,
                                       &prevLevelUpStatValues, &nextLevelUpStatValues, &currentLevelUpStatValues})
        values->assign(rows, 0.0f);
    SetActive(experienceTooltip.Get(), false);
    for (const engine::Ref<ZBUIButton>& b : {backButton, upgradeButton})
        if (ZBUIButton* button = b.Get()) button->Init();
}

// Without store data a gem is worth 0 coins, and that value goes into the quote and the purchase
// as it is.
float ZBUIPowerDetail::GemValueInGold() const {
    const ZBStoreData* store = ZBStoreData::Get();
    return store ? store->gemValueInGold : 0.0f;
}

void ZBUIPowerDetail::Configure(ZBUpgradeData* spell, ZBUICollectionMenu* owner) {
    Init();
    spellData = spell;
    menu = owner;
    const ZBSpells* attached = spell ? spell->attachedSpell.Get() : nullptr;
    if (engine::ui::Image* bg = backgroundImage.Get(); bg && attached) {
        // Darkened: the pawn standing on it often wears the spell's own colour.
        engine::Color c = engine::Color::Lerp(attached->colorSpell, engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.45f);
        // The black in the mix has full alpha, so the image's own transparency is put back here.
        c.a = bg->color.a;
        bg->color = c;
    }
    if (engine::ui::Image* icon = spellImage.Get(); icon && attached)
        icon->spriteName = attached->menuIconSpell.empty() ? attached->imageSpell : attached->menuIconSpell;
    Refresh();
}

// Takes a new quote and redraws the screen from it. Without a card or a profile it returns early,
// leaving quote_, the flags and the texts as they were.
void ZBUIPowerDetail::Refresh() {
    const ZBUpgradeData* card = spellData.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!card || !profile) return;
    quote_ = ZBSpellLevelUp::Quote(*profile, *card, GemValueInGold());
    const ZBSpellLevelUpQuote& q = quote_;
    if (const ZBSpells* spell = card->attachedSpell.Get()) {
        SetText(powerNameTxt, spell->locName.GetLocalizedString());
        SetText(powerDescriptionTxt, spell->locDescription.GetLocalizedString());
    }
    SetText(upgradeLvlLabelTxt, levelLabel.GetLocalizedString());
    // Levels count from 0 in the data and from 1 on screen: level 4 shows as "5".
    SetText(upgradeLvlNumberTxt, std::to_string(q.level + 1));

    // 30 shards of 50 fill the bar to 0.6. With 60 of 50 the ratio is 1.2, which selects the ready
    // colour and is clamped to 1 for the anchor. The last level counts as full.
    float fill = q.hasNextLevel ? static_cast<float>(q.shards) / static_cast<float>(q.shardCost) : 1.0f;
    // A cost of 0 with 0 shards divides to NaN, which would pass through the clamp unchanged; it
    // counts as full. A cost of 0 with some shards gives infinity, which the clamp handles.
    if (std::isnan(fill)) fill = 1.0f;
    if (engine::ui::Image* bar = upgradeProgressBar.Get()) {
        bar->color = fill >= 1.0f ? upgradeProgressReady : upgradeProgressBase;
        ZBUtils::SetRightAnchor(bar->GetComponent<engine::ui::RectTransform>(), std::clamp(fill, 0.0f, 1.0f));
    }
    SetText(uprgadeProgressTxt, q.hasNextLevel ? std::to_string(q.shards) + "/" + std::to_string(q.shardCost)
                                               : maxLabel.GetLocalizedString());
    SetText(uprgadeGoldCostTxt, std::to_string(q.coinNeed));

    // While the quote is waiting, the flags, prices, colours and button keep their last settled
    // state, so the screen does not flicker between answers. Code that acts on a press has to look
    // at quote_.waiting before it trusts the flags.
    if (!q.waiting) {
        hasEnoughExperience = q.hasNextLevel && q.enoughShards;
        hasEnoughGold = q.hasNextLevel && q.enoughCoins;
        missingGold = q.missingCoins;
        gemsToSpend = q.gemsForMissingCoins;
        if (engine::ui::Text* cost = uprgadeGoldCostTxt.Get())
            cost->color = hasEnoughGold ? uprgadeGoldCostTxtColor : missingGoldColor;
        if (engine::ui::Image* image = upgradeButtonImage.Get())
            image->color = hasEnoughExperience ? upgradeButtonImageOn : upgradeButtonDisabled;
        SetActive(UpgradeIndicator.Get(), hasEnoughExperience && hasEnoughGold);
        if (ZBUIButton* button = upgradeButton.Get()) button->gameObject()->SetActive(q.hasNextLevel);
    }

    // A card with 7 stats shows the first 5; one with 3 fills rows 0 to 2 and hides rows 3 and 4.
    const int shown = std::min(static_cast<int>(card->cosmeticStats.size()), kStatRows);
    for (int i = 0; i < kStatRows; ++i) {
        engine::ui::Image* icon = At(statIcons, i);
        SetActive(RowOf(icon), i < shown);
        if (i >= shown) continue;
        const ZBUpgradableStat& stat = card->cosmeticStats[static_cast<size_t>(i)];
        if (icon) icon->spriteName = stat.upgradeIcon;
        if (engine::ui::Text* text = At(statTxts, i)) text->SetText(Number(ValueAt(stat, q.level)));
    }
}

void ZBUIPowerDetail::Show() {
    Init();
    for (const engine::Ref<engine::GameObject>& go : otherToDisable) SetActive(go.Get(), false);
    // Clears what an earlier level-up may have left, before the puppet is replaced: the material
    // reset inside applies to the puppet still held at this point.
    HideLevelUp();
    gameObject()->SetActive(true);
    ShowPuppet();
    // A tap kept from the card that opened the detail presses nothing here.
    for (const engine::Ref<ZBUIButton>& b : {backButton, upgradeButton})
        if (ZBUIButton* button = b.Get()) button->CheckIfClicked();
}

void ZBUIPowerDetail::Hide() {
    for (const engine::Ref<engine::GameObject>& go : otherToDisable) SetActive(go.Get(), true);
    SetActive(experienceTooltip.Get(), false);
    if (ZBUINotEnoughGoldPanel* panel = notEnoughGoldPanel.Get()) {
        if (ZBUiPanel* p = panel->panelComp.Get()) p->ClosePanel(true);
        panel->gameObject()->SetActive(false);
    }
    if (ZBUINotEnoughGems* panel = notEnoughGemsPanel.Get()) {
        if (ZBUiPanel* p = panel->panelComp.Get()) p->ClosePanel(true);
        panel->gameObject()->SetActive(false);
    }
    // Closing in the middle of a celebration must still end it, or the upgrade button would stay
    // locked and the puppet would keep its upgrade material.
    if (animatingLevelUp) HideLevelUp();
    gameObject()->SetActive(false);
    // StageIfMade() is used because Stage() would create the stage just to switch it off.
    if (ZBUIPawnStage* stage = pawnStage.Get())
        if (engine::GameObject* go = stage->StageIfMade()) go->SetActive(false);
}

// The old puppet goes first, even if no new one can be made afterwards, so the pawn of the
// previous card does not stay on the stage.
void ZBUIPowerDetail::ShowPuppet() {
    if (ZBPawnPuppet* old = pawnPuppet.Get()) engine::Destroy(old->gameObject());
    pawnPuppet = nullptr;
    ZBUIPawnStage* stage = pawnStage.Get();
    const ZBUpgradeData* card = spellData.Get();
    const ZBSpells* spell = card ? card->attachedSpell.Get() : nullptr;
    engine::Transform* holder = stage ? stage->PawnHolder() : nullptr;
    ZBPawnTemplatesData* templates = pawnTemplatesData.Get();
    if (!holder || !templates || !spell) return;
    // Hide() switches the stage off, so it has to be switched on again for a later showing.
    stage->Stage()->SetActive(true);
    ZBPawnPuppet* puppet = ZBMenuPuppet::Make(*templates, spell->PawnTypeOrBasic(), holder);
    if (!puppet) return;
    pawnPuppet = puppet;
    // Starting at a random point varies the wait for the first dance: a draw of 15 with the
    // default 20 leaves 5 seconds.
    timerDance = AnimationExtensions::AnimRandom().Range(0.0f, danceTimeToActivate);
    inDanceCooldown = false;
    engine::Transform* t = puppet->transform();
    t->SetLocalScale(engine::Vector3::one * card->scaleInDetail);
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, card->rotationInDetail, 0.0f));
    // A drag on the pawn turns it: the press must land on its own collider.
    auto* body = puppet->gameObject()->AddComponent<engine::CapsuleCollider>();
    // The centre lies at half the height, so the capsule reaches from 0 to 2 above the puppet's
    // origin.
    body->center = engine::Vector3(0.0f, 1.0f, 0.0f);
    body->radius = 0.6f;
    body->height = 2.0f;
    auto* rotate = puppet->gameObject()->AddComponent<ZBUIPawnRotate>();
    // The ray of a press has to come from the camera that draws the stage; through another camera
    // the same pixel would point elsewhere.
    rotate->main = stage->StageCamera();
    rotate->sensitivity = rotateSensitivity;
    if (ZBPawnContainer* container = holder->GetComponent<ZBPawnContainer>()) container->Init();
}

// One timer serves two phases: it counts up to danceTimeToActivate, then, after a dance, up to
// danceCooldown. Leaving the cooldown sets it to 0, so with the defaults about 30 seconds pass
// between the end of one dance and the start of the next.
void ZBUIPowerDetail::TickDance(float deltaTime) {
    ZBPawnPuppet* puppet = pawnPuppet.Get();
    ZBAnimPlayerController* clips = ZBMenuPuppet::Clips(puppet);
    if (!clips || !allowDancePuppet) return;
    timerDance += deltaTime;
    if (inDanceCooldown) {
        if (timerDance > danceCooldown) {
            inDanceCooldown = false;
            timerDance = 0.0f;
        }
        return;
    }
    const ZBAnimPlayerClips* set = clips->clips.Get();
    // Without a valid clip the timer simply runs on, and the dance starts on the first tick that
    // finds one.
    if (!set || !set->DanceClip.IsValid() || timerDance < danceTimeToActivate) return;
    // If Dance() returns 3, the timer starts at -3, and with a cooldown of 10 this phase lasts 13
    // seconds from the dance's start.
    inDanceCooldown = true;
    // The cooldown counts from the dance's end.
    timerDance = -clips->Dance(true);
}

// Leaving by the back button redraws the collection, so a level bought here shows there; Hide()
// alone does not do that.
void ZBUIPowerDetail::UpdateAndHide() {
    if (ZBUICollectionMenu* owner = menu.Get()) owner->Refresh();
    Hide();
}

// Another press while the tooltip shows restarts its full time and does not add to it.
void ZBUIPowerDetail::ShowTooltip() {
    SetActive(experienceTooltip.Get(), true);
    tooltipTimer_ = experienceTooltipSeconds;
}

// This class has no Update() override, so presses, timers, the dance and the celebration advance
// only when the owner calls this.
void ZBUIPowerDetail::Tick(float deltaTime) {
    if (ZBUINotEnoughGoldPanel* panel = notEnoughGoldPanel.Get()) panel->Tick(deltaTime);
    if (ZBUINotEnoughGems* panel = notEnoughGemsPanel.Get()) panel->Tick(deltaTime);
    if (ZBUIButton* back = backButton.Get(); back && back->CheckIfClicked()) {
        UpdateAndHide();
        // The detail is hidden now, so an upgrade press in the same tick must not buy anything.
        return;
    }
    if (ZBUIButton* upgrade = upgradeButton.Get(); upgrade && upgrade->CheckIfClicked()) {
        // Shards and coins may have changed since the last redraw, so the press is judged by a new
        // quote.
        Refresh();
        // Has to be tested first: during a wait Refresh() leaves the flags below at older values.
        if (quote_.waiting) {
            lastResult_ = ZBSpellLevelUpResult::Waiting;
        } else if (!hasEnoughExperience) {
            // hasEnoughExperience is false for two reasons, too few shards or no further level,
            // and hasNextLevel tells them apart.
            lastResult_ =
                quote_.hasNextLevel ? ZBSpellLevelUpResult::NotEnoughShards : ZBSpellLevelUpResult::AtMaxLevel;
            ShowTooltip();
        } else if (hasEnoughGold) {
            LevelUp();
        } else if (ZBUINotEnoughGoldPanel* panel = notEnoughGoldPanel.Get()) {
            lastResult_ = ZBSpellLevelUpResult::NotEnoughCoins;
            // The price shown is the one the Refresh() above worked out. The callback holds a
            // plain `this`, so it may run only while this detail exists.
            panel->OpenPanel(missingGold, gemsToSpend, [this] { AcceptUpgradeWithGems(); });
        }
    }
    // A timer at or below 0 means there is nothing to hide, so the tooltip is switched off once,
    // on the tick that crosses 0.
    if (tooltipTimer_ > 0.0f) {
        tooltipTimer_ -= deltaTime;
        if (tooltipTimer_ <= 0.0f) SetActive(experienceTooltip.Get(), false);
    }
    TickDance(deltaTime);
    if (animatingLevelUp) TickLevelUp(deltaTime);
}

void ZBUIPowerDetail::AcceptUpgradeWithGems() {
    // The offer closes at once: its button cannot be pressed a second time.
    if (ZBUINotEnoughGoldPanel* panel = notEnoughGoldPanel.Get())
        if (ZBUiPanel* p = panel->panelComp.Get()) p->ClosePanel(false);
    if (animatingLevelUp) return;
    Refresh();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // The balance is compared with the price that Refresh() has just updated, not with the one in
    // the accepted offer: 8 gems against a price of 12 lead to the gem panel and no purchase.
    if (profile && quote_.gems < gemsToSpend) {
        lastResult_ = ZBSpellLevelUpResult::NotEnoughGems;
        ZBUiMenuController* main = ZBUiMenuController::Instance.Get();
        ZBUINotEnoughGems* gems =
            main && main->notEnoughGemsPanel ? main->notEnoughGemsPanel.Get() : notEnoughGemsPanel.Get();
        if (!gems) return;
        // The action captures a Ref and not `this`, and looks the panel up again when it runs, so
        // it does not depend on this detail.
        engine::Ref<ZBUINotEnoughGems> shown = gems;
        // Its action leads to the store's gems; leaving the collection closes this detail.
        gems->OpenPanel([shown] {
            if (ZBUINotEnoughGems* panel = shown.Get())
                if (ZBUiPanel* p = panel->panelComp.Get()) p->ClosePanel(false);
            if (ZBUiMenuController* menu = ZBUiMenuController::Instance.Get()) menu->ActiveGemsPanel();
        });
        return;
    }
    LevelUp();
}

// Fills the celebration with the old values, buys, then adds the new values and starts the
// animation. It relies on quote_ and hasEnoughGold being current; both callers run Refresh() just
// before.
void ZBUIPowerDetail::LevelUp() {
    ZBUpgradeData* card = spellData.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (animatingLevelUp || !card || !profile) return;
    const int before = quote_.level;
    // Same shift by one as on the main screen: stored level 4 announces "5" and "6".
    SetText(levelUplvlPrev, std::to_string(before + 1));
    SetText(levelUplvlNext, std::to_string(before + 2));
    const int rows = static_cast<int>(levelUpStatTxtsNext.size());
    // The smallest of the three limits wins: 6 stats, 5 rows and 4 texts give 4. The text count
    // matters most, since the value arrays have that length.
    levelUpMaxStatShow = std::min({static_cast<int>(card->cosmeticStats.size()), kStatRows, rows});
    for (int i = 0; i < levelUpMaxStatShow; ++i) {
        const ZBUpgradableStat& stat = card->cosmeticStats[static_cast<size_t>(i)];
        if (engine::ui::Image* icon = At(levelUpStatIcons, i)) icon->spriteName = stat.upgradeIcon;
        // Both start at the old value: the previous one stays fixed to measure the rise, the
        // current one is what TickLevelUp() counts up.
        prevLevelUpStatValues[static_cast<size_t>(i)] = currentLevelUpStatValues[static_cast<size_t>(i)] =
            ValueAt(stat, before);
        if (engine::ui::Text* next = At(levelUpStatTxtsNext, i)) next->SetText(Number(ValueAt(stat, before)));
    }
    // Goes over the whole icon list, not just the rows in use, so none is left from a card with
    // more stats. TickLevelUp() reveals them one by one.
    for (int i = 0; i < static_cast<int>(levelUpStatIcons.size()); ++i)
        SetActive(RowOf(At(levelUpStatIcons, i)), false);

    // Coins short: the offer was accepted, and the purchase goes in the level-up's transaction.
    lastResult_ = ZBSpellLevelUp::LevelUp(*profile, *card, !hasEnoughGold, GemValueInGold());
    // The celebration objects are still hidden and the button still unlocked here, so a refused
    // purchase needs no undoing beyond a redraw.
    if (lastResult_ != ZBSpellLevelUpResult::LeveledUp) {
        Log().Error("we expect that if you got this far, the upgrade shouldn't fail (" +
                    std::string(ZBSpellLevelUp::ResultName(lastResult_)) + ")");
        Refresh();
        return;
    }
    // The new level is read back from the profile, so the values follow what the purchase
    // recorded.
    const int after = profile->GetUpgradeProgress(card)->currentLevel;
    for (int i = 0; i < levelUpMaxStatShow; ++i) {
        const float next = ValueAt(card->cosmeticStats[static_cast<size_t>(i)], after);
        nextLevelUpStatValues[static_cast<size_t>(i)] = next;
        // Going from 12 to 15 shows "+3". Without a rise the label is hidden, and the row just
        // shows its value.
        const float rise = next - prevLevelUpStatValues[static_cast<size_t>(i)];
        if (engine::ui::Text* plus = At(levelUpStatTxtsPrev, i)) {
            plus->SetText("+" + Number(rise));
            plus->gameObject()->SetActive(rise > 0.0f);
        }
    }
    for (const engine::Ref<engine::GameObject>& go : levelUpObjects) SetActive(go.Get(), true);
    // An earlier run leaves these timers at their end values; without the reset the rows would
    // appear at once.
    levelUpAnimationTime = levelUpStatBeforeShowDelayTimer = levelUpStatShowTimer = 0.0f;
    std::fill(levelUpStatBeforeShowCountTimer.begin(), levelUpStatBeforeShowCountTimer.end(), 0.0f);
    std::fill(levelUpStatCounterTimer.begin(), levelUpStatCounterTimer.end(), 0.0f);
    levelUpStatShowIndex = 0;
    animatingLevelUp = true;
    // Stays locked until HideLevelUp() unlocks it, so each path out of the celebration has to pass
    // through there.
    if (ZBUIButton* button = upgradeButton.Get()) button->SetButtonInteractable(false);
    Refresh();
    if (ZBPawnPuppet* puppet = pawnPuppet.Get()) {
        if (ZBAnimPlayerController* clips = ZBMenuPuppet::Clips(puppet)) clips->PlayLevelUp();
        puppet->SetUpgradeMaterial();
    }
    ZBUIFx::Play(levelUpFx.Get());
}

// Two things run side by side: rows are revealed in turn, and those already revealed count towards
// their new values.
void ZBUIPowerDetail::TickLevelUp(float deltaTime) {
    levelUpAnimationTime += deltaTime;
    if (levelUpStatShowIndex < levelUpMaxStatShow) {
        // The first wait happens once, then a row follows after each levelUpStatShowDelay. With
        // the defaults the rows appear a little after 0.5, 0.7, 0.9, 1.1 and 1.3 seconds.
        if (levelUpStatBeforeShowDelayTimer < levelUpStatBeforeShowDelay) {
            levelUpStatBeforeShowDelayTimer += deltaTime;
        } else if ((levelUpStatShowTimer += deltaTime) >= levelUpStatShowDelay) {
            levelUpStatShowTimer = 0.0f;
            SetActive(RowOf(At(levelUpStatIcons, levelUpStatShowIndex)), true);
            ++levelUpStatShowIndex;
        }
    }
    // Each revealed row has its own two timers, so a later row starts its pause and count while
    // earlier ones are still counting.
    for (int i = 0; i < levelUpStatShowIndex; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (levelUpStatBeforeShowCountTimer[at] < levelUpStatBeforeCountDelay) {
            levelUpStatBeforeShowCountTimer[at] += deltaTime;
            continue;
        }
        if ((levelUpStatCounterTimer[at] += deltaTime) < levelUpStatCounterDelay) continue;
        // Restarting at 0 drops any surplus time, so a long frame still makes a single step.
        levelUpStatCounterTimer[at] = 0.0f;
        float& current = currentLevelUpStatValues[at];
        const float next = nextLevelUpStatValues[at];
        engine::ui::Text* plus = At(levelUpStatTxtsPrev, i);
        if (current < next) {
            // Steps by 1 and shortens the last step to land exactly on the target: 10 to 12.5 goes
            // 11, 12, 12.5.
            current += std::min(next - current, 1.0f);
            SetText(levelUpStatTxtsNext[at], Number(current));
            if (plus) plus->SetText("+" + Number(next - current));
        }
        // Also reached by rows with nothing to count, whose current value equals the target from
        // the start.
        if (current >= next && plus) plus->gameObject()->SetActive(false);
    }
    // The end is set by time alone; a row still counting is cut off, and Refresh() then draws the
    // final values on the main rows.
    if (levelUpAnimationTime > maxLevelUpAnimationTime) {
        HideLevelUp();
        Refresh();
    }
}

// Called on opening as well as at the end of a celebration, so it has to work when no level-up is
// playing.
void ZBUIPowerDetail::HideLevelUp() {
    for (int i = 0; i < static_cast<int>(levelUpStatIcons.size()); ++i)
        SetActive(RowOf(At(levelUpStatIcons, i)), false);
    for (const engine::Ref<engine::GameObject>& go : levelUpObjects) SetActive(go.Get(), false);
    if (ZBUIFx* fx = levelUpFx.Get()) fx->Stop();
    if (ZBUIButton* button = upgradeButton.Get()) button->SetButtonInteractable(true);
    // The flag tells whether the upgrade material was put on, so it has to be tested before it is
    // cleared below.
    if (animatingLevelUp)
        if (ZBPawnPuppet* puppet = pawnPuppet.Get()) puppet->ResetSkinMaterial();
    animatingLevelUp = false;
}
