/*
 * Runs the chest-opening show. PlayChestAnimation fills one summary card per reward from the
 * profile, readies the chest models and starts the Opening routine, which walks through the chest,
 * the single rewards, the summary and the exit, waiting for taps between them. PlayStage moves
 * progress values over time, while Update samples the touches and redraws the cards from those
 * values. The flag tapped_ carries a tap from one stage to the next, so where it is cleared
 * decides what a tap does. The caller's endAction runs on the closing tap, before the opener hides
 * itself.
 */
#include "menus/ZBUIChestOpener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBChest3DController.h"
#include "menus/ZBMenuPuppet.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUIPawnStage.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/audio/ZBAudioManager.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBBoon.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"

ZB_REGISTER_COMPONENT(ZBUIChestSummaryItem);
ZB_REGISTER_COMPONENT(ZBUIChestOpener);

engine::Ref<ZBUIChestOpener> ZBUIChestOpener::instance_;

namespace {

using engine::ui::SetText;

ZBDebug& Log() {
    static ZBDebug log = ZBDebug::New("ZBUIChestOpener");
    return log;
}

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
// An item the inventory has no name for gives an empty string, so callers need no null check.
std::string NameOf(const engine::DataAsset* item, bool plural) {
    const engine::loc::LocalizedString* name = ZBPlayerInventory::GetLocalizedName(item, plural);
    return name ? name->GetLocalizedString() : std::string();
}
// Under the default rounding mode a half goes to the even neighbour: 12.5 gives 12 and 17.5 gives
// 18.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// The mix ducks the music and the level's sounds while a chest opens; nothing to move where
// nothing is heard.
void Snapshot(AudioMixerSnapShot snapshot) {
    if (!ZBUIFx::Presented()) return;
    if (ZBAudioManager* audio = ZBAudioManager::Instance()) audio->ChangeSnapShoot(snapshot);
}

// A card's picture is its spell's icon, as in the collection; the inventory knows only
// currencies, boons and purchases.
std::string PictureOf(const engine::DataAsset* item) {
    if (!item) return {};
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(item)) {
        // The first non-empty name wins: menu icon, spell image, then the card's own thumbnail. A
        // card with none of them falls through to the inventory's lookup.
        const ZBSpells* spell = card->attachedSpell.Get();
        if (spell && !spell->menuIconSpell.empty()) return spell->menuIconSpell;
        if (spell && !spell->imageSpell.empty()) return spell->imageSpell;
        if (!card->GetThumbnail().empty()) return card->GetThumbnail();
    }
    return ZBPlayerInventory::GetItemSprite(item);
}

}  // namespace

void ZBUIChestSummaryItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtName);
    ZB_FIELD(v, txtCount);
    ZB_FIELD(v, txtProgress);
    ZB_FIELD(v, imgIcon);
    ZB_FIELD(v, fillRect);
    ZB_FIELD(v, fillImage);
    ZB_FIELD(v, fillBlue);
    ZB_FIELD(v, fillGreen);
    ZB_FIELD(v, appearCardFx);
}

// Takes a snapshot of what the player holds before the reward and works out the total after it.
// Nothing is read from the profile later, so a grant made during the show leaves the shown numbers
// alone.
void ZBUIChestSummaryItem::Setup(const ZBChestReward& reward) {
    const engine::DataAsset* item = reward.itemToGive.Get();
    SetText(txtName, NameOf(item, true));
    SetText(txtCount, "x" + std::to_string(reward.amount));
    if (engine::ui::Image* icon = imgIcon.Get()) icon->spriteName = PictureOf(item);
    // Cards are reused from one opening to the next, so the flags of an earlier reward must go
    // before the early return below.
    animProgress = 0.0f;
    hasMaxAmount = false;
    isNew = false;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(item)) {
        const ZBUpgradeProgress* progress = profile->GetUpgradeProgress(card);
        // An upgrade without progress counts as level -1, so the cost looked up below is that of
        // level 0.
        const int level = progress ? progress->currentLevel : -1;
        const int held = profile->GetShardAmount(card);
        prevAmount = held;
        nextAmount = held + reward.amount;
        // New means no shards and no level: a card at level 0 with all its shards spent is not
        // new.
        isNew = held == 0 && level == -1;
        hasMaxAmount = true;
        // At least 1, because Refresh and RefreshRewardCard divide by it.
        maxAmount = std::max(1, card->GetUpgradeShardCost(level + 1));
    } else if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(item)) {
        prevAmount = profile->inventory.GetCurrencyAmount(currency->currencyType);
        nextAmount = prevAmount + reward.amount;
    } else if (const auto* boon = dynamic_cast<const ZBBoon*>(item)) {
        prevAmount = profile->inventory.GetBoons(boon->type);
        nextAmount = prevAmount + reward.amount;
    }
}

// The count at the present point of the animation: from 10 to 30 at a progress of 0.25 it gives
// 15. At progress 1 it is nextAmount.
int ZBUIChestSummaryItem::ShownAmount() const {
    return RoundHalfEven(static_cast<float>(prevAmount) + animProgress * static_cast<float>(nextAmount - prevAmount));
}

void ZBUIChestSummaryItem::Refresh() {
    // The bar follows the unrounded value, so it glides while the number beside it moves in whole
    // steps.
    const float value = static_cast<float>(prevAmount) + animProgress * static_cast<float>(nextAmount - prevAmount);
    const int shown = ShownAmount();
    // A currency has no top: its bar shows full.
    const float fill = hasMaxAmount ? value / static_cast<float>(maxAmount) : 1.0f;
    // Holdings may pass the cost: 30 shards against 20 give 1.5, cut to a full bar, while the text
    // still reads 30 / 20.
    ZBUtils::SetRightAnchor(fillRect.Get(), std::clamp(fill, 0.0f, 1.0f));
    // The colour goes by the rounded count, to turn green together with the text: 19.6 of 20
    // already reads 20 / 20.
    if (engine::ui::Image* image = fillImage.Get()) image->color = hasMaxAmount && shown >= maxAmount ? fillGreen : fillBlue;
    SetText(txtProgress, hasMaxAmount ? std::to_string(shown) + " / " + std::to_string(maxAmount) : std::to_string(shown));
}

void ZBUIChestOpener::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnTemplatesData);
    ZB_FIELD(v, newUpgradeContainer);
    ZB_FIELD(v, pawnStage);
    ZB_FIELD(v, newUpgradeName);
    ZB_FIELD(v, newUpgradeDescription);
    ZB_FIELD(v, chestContainer);
    ZB_FIELD(v, chestStage);
    ZB_FIELD(v, chestPanelButton);
    ZB_FIELD(v, tapHint);
    ZB_FIELD(v, animationSpeed);
    ZB_FIELD(v, chestAppearSeconds);
    ZB_FIELD(v, chestOpenSeconds);
    ZB_FIELD(v, itemAppearSeconds);
    ZB_FIELD(v, itemExitSeconds);
    ZB_FIELD(v, summaryEnterSeconds);
    ZB_FIELD(v, timeBetweenCards);
    ZB_FIELD(v, minTimeShowingCards);
    ZB_FIELD(v, itemsContainer);
    ZB_FIELD(v, itemName);
    ZB_FIELD(v, itemDescription);
    ZB_FIELD(v, itemNameAndRewardAmount);
    ZB_FIELD(v, itemAmountCurrency);
    ZB_FIELD(v, itemAmountShards);
    ZB_FIELD(v, itemNewLabel);
    ZB_FIELD(v, itemProgressBar);
    ZB_FIELD(v, itemProgressImg);
    ZB_FIELD(v, itemImage);
    ZB_FIELD(v, objProgressBarShards);
    ZB_FIELD(v, objProgressBarCurrency);
    ZB_FIELD(v, cardChestText);
    ZB_FIELD(v, introFx);
    ZB_FIELD(v, rumbleFx);
    ZB_FIELD(v, rewardFx);
    ZB_FIELD(v, secondRewardFx);
    ZB_FIELD(v, endFx);
    ZB_FIELD(v, summaryContainer);
    ZB_FIELD(v, summaryItemTemplate);
    ZB_FIELD(v, summaryItemsContainer);
    ZB_FIELD(v, summarySpacing);
}

ZBUIChestOpener* ZBUIChestOpener::Get() { return ZBUtils::GetInstance(instance_, ASSET_PATH); }

// With create false this only looks, so a caller can ask about an opener without making one. A
// newly made one is left inactive until PlayChestAnimation turns it on.
ZBUIChestOpener* ZBUIChestOpener::GetInstance(bool create) {
    if (ZBUIChestOpener* existing = instance_.Get()) return existing;
    if (!create) return nullptr;
    ZBUIChestOpener* made = Get();
    if (made) made->gameObject()->SetActive(false);
    return made;
}

void ZBUIChestOpener::OnDestroy() {
    // Only the registered opener clears the handle; the end of another copy leaves it in place.
    if (instance_.Get() == this) instance_ = nullptr;
    // EndPawnReveal empties this reference, so a puppet still held here comes from a reveal that
    // was cut short.
    if (ZBPawnPuppet* puppet = pawnPuppet.Get()) engine::Destroy(puppet->gameObject());
}

// Keeps the last two touch counts for CheckForTap and redraws the reward card and the visible
// summary cards. The routine just moves animProgress; the numbers and bars reach the screen from
// here.
void ZBUIChestOpener::Update() {
    prevTouches_ = currTouches_;
    currTouches_ = engine::Input::touchCount();
    RefreshRewardCard();
    for (const engine::Ref<ZBUIChestSummaryItem>& card : summaryItems)
        if (ZBUIChestSummaryItem* c = card.Get(); c && c->gameObject()->activeSelf()) c->Refresh();
}

// A touch tap is the lift of a single finger, seen as a count falling from 1 to 0 between two
// updates. By touch count, two fingers lifted at once (2 to 0) are no tap. Releasing the left
// mouse button counts too.
bool ZBUIChestOpener::CheckForTap() const {
    return (prevTouches_ == 1 && currTouches_ == 0) || engine::Input::GetMouseButtonUp(0);
}

// Sets up the whole show before the routine starts, since Opening relies on the cards, the
// selected chest and the cleared flags. The rewards are copied, so the caller's list need not
// outlive the call.
void ZBUIChestOpener::PlayChestAnimation(const std::vector<ZBChestReward>& rewards, int chestType, bool showButton,
                                         std::function<void()> endAction) {
    gameObject()->SetActive(true);
    isShowingChest = true;
    isOnExitSecuence = false;
    rewards_ = rewards;
    shownReward_ = -1;
    tapped_ = false;
    currentSummaryItem = nullptr;

    // The cards read the holdings now, before the caller's grant, so they count up from them.
    const ZBUIChestSummaryItem* original = summaryItemTemplate.Get();
    engine::Transform* parent = summaryItemsContainer ? summaryItemsContainer->transform() : transform();
    for (size_t i = 0; i < rewards_.size(); ++i) {
        // Cards are pooled: after a chest of three, a chest of five makes two more. A slot whose
        // card has been destroyed is filled again in place.
        if (i >= summaryItems.size() || !summaryItems[i]) {
            ZBUIChestSummaryItem* made = original ? engine::Instantiate(*original, parent) : nullptr;
            if (i >= summaryItems.size()) summaryItems.emplace_back(made);
            else summaryItems[i] = made;
        }
        ZBUIChestSummaryItem* card = summaryItems[i].Get();
        if (!card) continue;
        card->Setup(rewards_[i]);
        // Cards stack downwards from the top: with a spacing of 100 the third one (index 2) sits
        // at y -200.
        if (engine::ui::RectTransform* rect = card->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.y = -static_cast<float>(i) * summarySpacing;
        // Hidden until the summary, where Opening turns them on one by one.
        card->gameObject()->SetActive(false);
    }
    // Cards left over from a longer list stay in the pool, hidden.
    for (size_t i = rewards_.size(); i < summaryItems.size(); ++i)
        if (ZBUIChestSummaryItem* card = summaryItems[i].Get()) card->gameObject()->SetActive(false);

    ShowChest(chestType);
    // With a panel button the chest stays out of sight until Opening sees the button pressed.
    Show(chestContainer, !showButton);
    Show(itemsContainer, false);
    Show(summaryContainer, false);
    if (ZBUIButton* b = chestPanelButton.Get()) {
        b->gameObject()->SetActive(showButton);
        // Init drops a click held from before, which would otherwise open the panel at once.
        b->Init();
    }
    // One Opening at a time: two would share tapped_ and the same cards.
    StopAllRoutines();
    Snapshot(AudioMixerSnapShot::OpenChestInMenuSnapShot);
    StartRoutine(Opening(showButton, std::move(endAction)));
    Log().Log("Playing chest animation");
}

// Zero or negative seconds return without waiting a frame.
engine::Routine ZBUIChestOpener::WaitSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += engine::Time::DeltaTime()) co_await engine::NextFrame{};
}

// Returns at once if a stage has already kept a tap. It leaves tapped_ set, so the caller clears
// it when the next stage should not inherit the tap.
engine::Routine ZBUIChestOpener::WaitForTap() {
    if (tapped_) co_return;
    while (!(tapped_ = CheckForTap())) co_await engine::NextFrame{};
}

// A stage of the show in place of its clip: the card's count runs with it, and a tap while it
// plays speeds it up and is kept for the wait that follows.
engine::Routine ZBUIChestOpener::PlayStage(float seconds, bool speedUpWhenTapped, ZBUIChestSummaryItem* card,
                                           float* progress) {
    if (progress) *progress = 0.0f;
    // A tap kept from before makes the whole stage fast, not just what is left of it.
    float speed = speedUpWhenTapped && tapped_ ? static_cast<float>(animationSpeed) : 1.0f;
    for (float t = 0.0f; t < seconds;) {
        co_await engine::NextFrame{};
        if (CheckForTap()) {
            tapped_ = true;
            if (speedUpWhenTapped) speed = static_cast<float>(animationSpeed);
        }
        // A tap speeds up only the time still to run: with animationSpeed 4, a one-second stage
        // tapped halfway needs another 0.125 seconds.
        t += engine::Time::DeltaTime() * speed;
        const float share = std::clamp(seconds > 0.0f ? t / seconds : 1.0f, 0.0f, 1.0f);
        if (card) card->animProgress = share;
        if (progress) *progress = share;
    }
    // A stage of zero length skips the loop, so the end values are set here as well.
    if (card) card->animProgress = 1.0f;
    if (progress) *progress = 1.0f;
}

// Null when no chest models were found, which Opening allows for: the stages then run their time
// without a model to move.
ZBChest3DController* ZBUIChestOpener::SelectedChest() const {
    return chestSelected >= 0 && static_cast<size_t>(chestSelected) < chests3D.size()
               ? chests3D[static_cast<size_t>(chestSelected)].Get()
               : nullptr;
}

void ZBUIChestOpener::ShowChest(int chestType) {
    ZBUIPawnStage* stage = chestStage.Get();
    // The stage lives in the scene and the opener across scenes: a new scene makes it anew.
    if (std::any_of(chests3D.begin(), chests3D.end(), [](const auto& c) { return !c.Get(); })) chests3D.clear();
    // Collected once and kept while every reference is alive. The order of the holder's children
    // is the chest type's index.
    if (stage && chests3D.empty())
        if (engine::Transform* holder = stage->Holder("Chest"))
            for (int i = 0; i < holder->childCount(); ++i)
                if (auto* chest = holder->GetChild(i)->gameObject()->GetComponent<ZBChest3DController>())
                    chests3D.emplace_back(chest);
    // A model the opener has no chest for shows the first.
    chestSelected = chestType >= 0 && static_cast<size_t>(chestType) < chests3D.size() ? chestType : 0;
    // Every chest is reset, not just the chosen one, so none keeps the pose of an earlier opening.
    for (size_t i = 0; i < chests3D.size(); ++i)
        if (ZBChest3DController* chest = chests3D[i].Get()) {
            chest->gameObject()->SetActive(static_cast<int>(i) == chestSelected);
            chest->ResetChest();
        }
    if (stage)
        if (engine::GameObject* go = stage->Stage()) go->SetActive(true);
}

void ZBUIChestOpener::HideChest() {
    Show(chestContainer, false);
    if (ZBUIPawnStage* stage = chestStage.Get())
        if (engine::GameObject* go = stage->StageIfMade()) go->SetActive(false);
}

// The show from start to end. shownReward_ tells how far it is: -1 for the chest, 0 to n-1 for the
// rewards, n for the summary. An empty reward list goes from the chest straight to the summary.
engine::Routine ZBUIChestOpener::Opening(bool showButton, std::function<void()> endAction) {
    // The tap that granted the chest is not one of the opener's.
    co_await engine::NextFrame{};
    if (showButton) {
        ZBUIButton* button = chestPanelButton.Get();
        while (button && !button->CheckIfClicked()) co_await engine::NextFrame{};
        if (button) button->gameObject()->SetActive(false);
        Show(chestContainer, true);
    }
    // Taps up to here belonged to the panel. One made while the chest appears is kept, so
    // WaitForTap below passes at once and the chest opens without a second tap.
    tapped_ = false;
    SetText(tapHint, engine::loc::LocalizedString("Store", "CHEST_TAP_TO_OPEN").GetLocalizedString());
    ZBChest3DController* chest = SelectedChest();
    ZBUIFx::Play(introFx.Get());
    co_await PlayStage(chestAppearSeconds, true, nullptr, chest ? &chest->appearProgress : nullptr);
    if (!tapped_) ZBUIFx::Play(rumbleFx.Get());  // landed and waiting: it shakes to be opened
    co_await WaitForTap();
    // Cleared so the lid starts at normal speed. A tap while it opens is kept in turn and makes
    // the first reward appear fast.
    tapped_ = false;
    SetText(tapHint, std::string());  // the tap is in: nothing to ask while the lid flies
    SetText(cardChestText, std::to_string(rewards_.size()));
    if (chest) chest->ActiveParticles();
    ZBUIFx::Play(rewardFx.Get());
    co_await PlayStage(chestOpenSeconds, true, nullptr, chest ? &chest->openProgress : nullptr);
    if (chest) chest->StopParticles();

    HideChest();
    Show(itemsContainer, !rewards_.empty());
    SetText(tapHint, engine::loc::LocalizedString("Store", "CHEST_TAP_NEXT").GetLocalizedString());
    for (size_t i = 0; i < rewards_.size(); ++i) {
        shownReward_ = static_cast<int>(i);
        // How many rewards are still in the chest after this one: with three, the first shows 2
        // and the last 0.
        SetText(cardChestText, std::to_string(rewards_.size() - i - 1));
        if (i > 0) ZBUIFx::Play(secondRewardFx.Get());
        ZBUIChestSummaryItem* card = i < summaryItems.size() ? summaryItems[i].Get() : nullptr;
        // The reveal is tried for new cards alone. When it yields no puppet, the reward is shown
        // as an ordinary card.
        if (card && card->isNew && StartPawnReveal(rewards_[i])) {
            // With no current card, RefreshRewardCard has nothing to draw during the reveal.
            currentSummaryItem = nullptr;
            Show(itemsContainer, false);
            co_await PlayStage(itemAppearSeconds, true, nullptr);
            tapped_ = false;
            co_await WaitForTap();
            tapped_ = false;
            EndPawnReveal();
            // The reveal ran no count, so the card is put at its final amount here.
            card->animProgress = 1.0f;
            // Timed as a card, so a script's taps land on the same stages.
            co_await PlayStage(itemExitSeconds, true, nullptr);
            Show(itemsContainer, true);
            continue;
        }
        if (card) SetupForReward(rewards_[i], *card);
        co_await PlayStage(itemAppearSeconds, true, card);
        // The tap that sped up the entrance must not dismiss the card as well, so a fresh one is
        // asked for.
        tapped_ = false;
        co_await WaitForTap();
        // The exit starts at normal speed again; a tap during it carries over to the next reward's
        // entrance.
        tapped_ = false;
        co_await PlayStage(itemExitSeconds, true, nullptr);
    }
    shownReward_ = static_cast<int>(rewards_.size());
    currentSummaryItem = nullptr;
    Show(itemsContainer, false);
    Show(summaryContainer, true);
    SetText(tapHint, engine::loc::LocalizedString("Store", "CHEST_TAP_CLOSE").GetLocalizedString());
    ZBUIFx::Play(endFx.Get());
    co_await PlayStage(summaryEnterSeconds, false, nullptr);
    for (size_t i = 0; i < rewards_.size() && i < summaryItems.size(); ++i) {
        ZBUIChestSummaryItem* card = summaryItems[i].Get();
        if (!card) continue;
        // The count already ran on the reward card, so the summary shows final amounts.
        card->animProgress = 1.0f;
        card->gameObject()->SetActive(true);
        ZBUIFx::Play(card->appearCardFx.Get());
        if (timeBetweenCards > 0.0f) co_await WaitSeconds(timeBetweenCards);
    }
    // WaitSeconds does not look for taps, and the clear below drops one kept from the summary's
    // entrance, so hasty tapping cannot close the summary before it has been seen.
    co_await WaitSeconds(minTimeShowingCards);
    tapped_ = false;
    co_await WaitForTap();

    isOnExitSecuence = true;
    Log().Log("Setting exit secuence to true");
    // Runs while isShowingChest and isOnExitSecuence are both true and the cards are still up.
    // They keep the amounts read at the start, so a grant made here does not shift them.
    if (endAction) endAction();
    for (size_t i = 0; i < rewards_.size() && i < summaryItems.size(); ++i) {
        if (ZBUIChestSummaryItem* card = summaryItems[i].Get()) card->gameObject()->SetActive(false);
        if (timeBetweenCards > 0.0f) co_await WaitSeconds(timeBetweenCards);
    }
    // The sound mix and both flags are put back before the object goes inactive, which is left for
    // last.
    Snapshot(AudioMixerSnapShot::DefaultSnapshot);
    isShowingChest = false;
    isOnExitSecuence = false;
    Log().Log("Setting exit secuence to false, cleaning up");
    gameObject()->SetActive(false);
}

// Put together anew on each call, so Start and End work with what the references point to at that
// moment.
ZBPawnReveal ZBUIChestOpener::PawnReveal() const {
    return {pawnStage.Get(), pawnTemplatesData.Get(), newUpgradeContainer.Get(), newUpgradeName.Get(),
            newUpgradeDescription.Get()};
}

// False means there is no puppet to show, and Opening then takes the ordinary card path without
// calling EndPawnReveal.
bool ZBUIChestOpener::StartPawnReveal(const ZBChestReward& reward) {
    pawnPuppet = PawnReveal().Start(reward.itemToGive.Get());
    return pawnPuppet.Get() != nullptr;
}

// The puppet is handed to End before the reference is dropped; after that OnDestroy finds nothing
// left to destroy.
void ZBUIChestOpener::EndPawnReveal() {
    PawnReveal().End(pawnPuppet.Get());
    pawnPuppet = nullptr;
}

// Fills the large reward card and makes the summary card its source of numbers: PlayStage moves
// that card's animProgress and RefreshRewardCard reads it back.
void ZBUIChestOpener::SetupForReward(const ZBChestReward& reward, ZBUIChestSummaryItem& card) {
    currentSummaryItem = &card;
    const engine::DataAsset* item = reward.itemToGive.Get();
    const std::string name = NameOf(item, true);
    Log().Log("Setting up reward: " + name);
    SetText(itemName, name);
    const engine::loc::LocalizedString* description = item ? ZBPlayerInventory::GetLocalizedDescription(item) : nullptr;
    SetText(itemDescription, description ? description->GetLocalizedString() : std::string());
    SetText(itemNameAndRewardAmount, name + " x" + std::to_string(reward.amount));
    if (engine::ui::Image* image = itemImage.Get()) image->spriteName = PictureOf(item);
    Show(itemNewLabel, card.isNew);
    // The same type test by which Setup, given a profile, sets hasMaxAmount, so the bar shown is
    // the one RefreshRewardCard writes to.
    const bool shards = dynamic_cast<const ZBUpgradeData*>(item) != nullptr;
    Show(objProgressBarShards, shards);
    Show(objProgressBarCurrency, !shards);
    card.animProgress = 0.0f;
    // Drawn at once, so the previous reward's count does not linger until the next Update.
    RefreshRewardCard();
}

// Mirrors the summary card's Refresh on the large card. It does nothing between rewards, during a
// reveal or in the summary, when currentSummaryItem is null.
void ZBUIChestOpener::RefreshRewardCard() {
    const ZBUIChestSummaryItem* card = currentSummaryItem.Get();
    if (!card) return;
    const float value =
        static_cast<float>(card->prevAmount) + card->animProgress * static_cast<float>(card->nextAmount - card->prevAmount);
    const int shown = card->ShownAmount();
    if (card->hasMaxAmount) {
        SetText(itemAmountShards, std::to_string(shown) + " / " + std::to_string(card->maxAmount));
        // As on the summary card, the bar takes the unrounded value and the colour the rounded
        // one.
        const float share = std::clamp(value / static_cast<float>(card->maxAmount), 0.0f, 1.0f);
        ZBUtils::SetRightAnchor(itemProgressBar.Get(), share);
        if (engine::ui::Image* image = itemProgressImg.Get())
            image->color = shown >= card->maxAmount ? card->fillGreen : card->fillBlue;
    } else {
        SetText(itemAmountCurrency, std::to_string(shown));
    }
}
