/*
 * Builds and drives a road of prizes that unlock as a currency amount grows. Init makes one row
 * and one bar marker per prize and stacks them by row height; Refresh then reads the player
 * profile to place the bar, set each row's look and pick a scroll target. While the panel is open,
 * PanelTick polls the row buttons and sends a claim to ClaimRewards, which lets ZBStarRoadClaim
 * decide and pay, then starts a wait that PanelTick ends. Rows, markers, prize data and the
 * profile's claimed flags share one index, the prize's place in the list, so their order must stay
 * the same.
 */
#include "menus/ZBUIStarRoad.h"

#include <algorithm>
#include <string>

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBMenuPuppet.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIPawnStage.h"
#include "menus/ZBUIStarRoadItemOpener.h"
#include "menus/ZBUIStore.h"
#include "profile/ZBBoon.h"
#include "profile/ZBCurrencyDefinition.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBTransaction.h"

ZB_REGISTER_COMPONENT(ZBUIStarRoadCard);
ZB_REGISTER_COMPONENT(ZBUIStarRoadMarker);
ZB_REGISTER_COMPONENT(ZBUIStarRoadItem);
ZB_REGISTER_COMPONENT(ZBUIStarRoad);

namespace {

using engine::ui::SetText;

// The channel is a function-local static, so it is made on first use and does not depend on the
// order in which globals are initialised.
const ZBDebug& Log() {
    static const ZBDebug channel = ZBDebug::New("ZBUIStarRoad");
    return channel;
}

// Null references are ignored, and SetActive is called only on a real change, so repeated
// refreshes do not toggle objects that are already right.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get(); go && go->activeSelf() != active) go->SetActive(active);
}

// This and the helpers below accept null and answer null or 0, which lets the layout code pass
// missing rows and markers without checking each one.
engine::ui::RectTransform* RectOf(const engine::Script* script) {
    return script ? script->GetComponent<engine::ui::RectTransform>() : nullptr;
}

float HeightOf(const engine::Script* script) {
    const engine::ui::RectTransform* rect = RectOf(script);
    return rect ? rect->sizeDelta.y : 0.0f;
}

float YOf(const engine::Script* script) {
    const engine::ui::RectTransform* rect = RectOf(script);
    return rect ? rect->anchoredPosition.y : 0.0f;
}

void SetY(engine::ui::RectTransform* rect, float y) {
    if (rect) rect->anchoredPosition.y = y;
}

void SetHeight(const engine::Ref<engine::ui::RectTransform>& ref, float h) {
    if (engine::ui::RectTransform* rect = ref.Get()) rect->sizeDelta.y = h;
}

// The sprite an asset names without the inventory's lookup, which logs every asset that has
// none: most stand-in items show their name instead.
std::string SpriteOf(const engine::DataAsset* asset) {
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(asset)) return currency->iconLarge;
    if (const auto* boon = dynamic_cast<const ZBBoon*>(asset)) return boon->imageBoon;
    if (const auto* purchase = dynamic_cast<const ZBStorePurchaseDefinition*>(asset)) return purchase->image;
    // A card without an attached spell falls through to the empty string, which makes SetReward
    // show its name instead.
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(asset))
        if (const ZBSpells* spell = card->attachedSpell.Get()) return spell->menuIconSpell;
    return {};
}

// Each known type prefers its localized name and falls back to a raw id or name when no
// localization is set. Other assets, boons among them, give their resource name, and null gives an
// empty string.
std::string NameOf(const engine::DataAsset* asset) {
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(asset)) {
        if (!currency->pluralLocalizedName.IsEmpty()) return currency->pluralLocalizedName.GetLocalizedString();
        return currency->itemId;
    }
    if (const auto* purchase = dynamic_cast<const ZBStorePurchaseDefinition*>(asset)) {
        if (!purchase->purchaseLocalizedName.IsEmpty()) return purchase->purchaseLocalizedName.GetLocalizedString();
        return purchase->purchaseName;
    }
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(asset)) {
        if (const ZBSpells* spell = card->attachedSpell.Get(); spell && !spell->locName.IsEmpty())
            return spell->locName.GetLocalizedString();
        return card->upgradeName;
    }
    return asset ? asset->resourceName() : std::string();
}

}  // namespace

// ---- Card and marker ----

void ZBUIStarRoadCard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ready);
    ZB_FIELD(v, image);
    ZB_FIELD(v, amount);
    ZB_FIELD(v, name);
    ZB_FIELD(v, active);
    ZB_FIELD(v, lockedTint);
}

// Image and name are alternatives: with a sprite the image shows and the name is hidden, without
// one it is the reverse. A null asset has neither, so the card shows an empty name. A store
// purchase has its count forced to 0, which hides the amount whatever number the prize carries.
void ZBUIStarRoadCard::SetReward(const engine::DataAsset* asset, int count) {
    if (dynamic_cast<const ZBStorePurchaseDefinition*>(asset)) count = 0;
    const std::string sprite = SpriteOf(asset);
    if (engine::ui::Image* img = image.Get()) {
        if (!sprite.empty()) img->spriteName = sprite;
        img->gameObject()->SetActive(!sprite.empty());
    }
    if (engine::ui::Text* t = name.Get()) {
        t->gameObject()->SetActive(sprite.empty());
        t->SetText(NameOf(asset));
    }
    if (engine::ui::Text* t = amount.Get()) {
        t->gameObject()->SetActive(count != 0);
        if (count != 0) t->SetText(std::to_string(count));
    }
}

void ZBUIStarRoadCard::SetLocked(bool locked) {
    if (engine::ui::Image* img = image.Get()) img->color = locked ? lockedTint : engine::Color::white;
}

// ---- Row ----

void ZBUIStarRoadItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isRank);
    ZB_FIELD(v, skipChestAnimation);
    ZB_FIELD(v, button);
    ZB_FIELD(v, buttonInfo);
    ZB_FIELD(v, popupInfo);
    ZB_FIELD(v, objAvailable);
    ZB_FIELD(v, checkIcon);
    ZB_FIELD(v, lockIcon);
    ZB_FIELD(v, cardContainer);
    ZB_FIELD(v, cardTemplate);
    ZB_FIELD(v, txtLevel);
    ZB_FIELD(v, txtStars);
    ZB_FIELD(v, txtRankName);
    ZB_FIELD(v, txtRankDesc);
    ZB_FIELD(v, background);
    ZB_FIELD(v, claimVFX);
    ZB_FIELD(v, pawnView);
    ZB_FIELD(v, noPawn);
    ZB_FIELD(v, txtInfoTitle);
    ZB_FIELD(v, txtInfoBody);
    ZB_FIELD(v, txtInfoStatus);
    ZB_FIELD(v, infoLocked);
    ZB_FIELD(v, infoReady);
    ZB_FIELD(v, infoClaimed);
    ZB_FIELD(v, lockedColor);
    ZB_FIELD(v, readyColor);
    ZB_FIELD(v, claimedColor);
    ZB_FIELD(v, pawnLockedTint);
    ZB_FIELD(v, cardSpacing);
    ZB_FIELD(v, levelLabel);
    ZB_FIELD(v, rewardLabel);
}

// Can run again on the same row: cards already made are refilled, and new ones are added only
// where the prize has more rewards than there are cards. The row keeps the prize and its art
// because SetClaimed and ShowInfo read them later.
void ZBUIStarRoadItem::SetRewards(const ZBStarRoadPrize& prize, const ZBStarRoadPrizeArt& art) {
    prizeData = prize;
    prizeArt = art;
    numCards = static_cast<int>(prize.rewards.size());
    // Cleared first so that a prize without a pawn does not keep the one from an earlier call. An
    // id that resolves to something other than a ZBUpgradeData also ends as null, and ShowPawn
    // then shows the no-pawn object.
    rankPawnData = nullptr;
    if (!prize.rankUnlockedPawn.empty())
        rankPawnData = dynamic_cast<ZBUpgradeData*>(ZBStarRoadClaim::ResolveItem(prize.rankUnlockedPawn));
    const ZBUIStarRoadCard* original = cardTemplate.Get();
    engine::Transform* parent = cardContainer ? cardContainer->transform() : transform();
    float x = 0.0f;
    for (int i = 0; i < numCards; ++i) {
        const ZBStarRoadPrizeReward& reward = prize.rewards[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) >= cards.size()) {
            ZBUIStarRoadCard* card = original ? engine::Instantiate(*original, parent) : nullptr;
            // Stopping, not skipping, keeps each card's position in the vector equal to its reward
            // index, since cards are only ever appended.
            if (!card) break;
            card->gameObject()->name = "Card " + std::to_string(i);
            cards.emplace_back(card);
        }
        ZBUIStarRoadCard* card = cards[static_cast<size_t>(i)].Get();
        if (!card) continue;
        if (engine::ui::RectTransform* rect = RectOf(card)) {
            // Cards run left to right by their own widths: with widths of 100 and a spacing of 10
            // they land at x 0, 110 and 220.
            rect->anchoredPosition.x = x;
            x += rect->sizeDelta.x + cardSpacing;
        }
        // Chest ids name store purchases and are looked up there; other ids go through the claim
        // code's resolver.
        const engine::DataAsset* asset = reward.itemType == ZBStarRoadPrizeType::Chest
                                             ? ZBStorePurchaseDefinition::FromId(reward.itemId)
                                             : ZBStarRoadClaim::ResolveItem(reward.itemId);
        card->SetReward(asset, reward.amount);
    }
}

// The one place that turns the two flags into the row's look. Not reached shows the lock, reached
// and unclaimed shows the button and the ready marks, and claimed shows the check. For the
// background colour claimed wins over reached. It only paints; nothing is paid or saved here.
void ZBUIStarRoadItem::SetClaimed(bool reached, bool claimed) {
    available_ = reached && !claimed;
    claimed_ = claimed;
    if (engine::ui::Image* bg = background.Get())
        bg->color = claimed ? claimedColor : reached ? readyColor : lockedColor;
    if (ZBUIButton* b = button.Get()) b->gameObject()->SetActive(available_);
    SetActive(objAvailable, available_);
    SetActive(checkIcon, claimed);
    SetActive(lockIcon, !reached);
    // The pawn is the prize's picture: grey until the stars reach it, as the cards.
    if (ZBUIPawnStage* view = pawnView.Get())
        if (auto* img = view->GetComponent<engine::ui::Image>()) img->color = reached ? engine::Color::white : pawnLockedTint;
    // Both bounds are needed: numCards can exceed the cards made when there is no template, and
    // cards can outnumber the rewards after a shorter prize was set.
    for (int i = 0; i < numCards && static_cast<size_t>(i) < cards.size(); ++i)
        if (ZBUIStarRoadCard* card = cards[static_cast<size_t>(i)].Get(); card && card->active) {
            SetActive(card->ready, available_);
            card->SetLocked(!reached);
        }
    // Level 0 marks a plain reward row. Init picks the row template by the same test, so the two
    // must agree.
    const bool rank = prizeData.level != 0;
    if (txtStars) txtStars->gameObject()->SetActive(rank);
    if (txtLevel) txtLevel->gameObject()->SetActive(rank);
    if (rank) {
        SetText(txtStars, std::to_string(prizeData.starRequirement));
        SetText(txtLevel, levelLabel.IsEmpty() ? std::to_string(prizeData.level)
                                               : levelLabel.GetLocalizedString(prizeData.level));
        // An empty localized string leaves the text already on the label in place.
        if (!prizeArt.rankName.IsEmpty()) SetText(txtRankName, prizeArt.rankName.GetLocalizedString());
        const engine::loc::LocalizedString& desc = reached ? prizeArt.rankPawnObtained : prizeArt.rankPawnLocked;
        if (!desc.IsEmpty()) SetText(txtRankDesc, desc.GetLocalizedString());
    } else if (!rewardLabel.IsEmpty()) {
        SetText(txtRankName, rewardLabel.GetLocalizedString(prizeData.starRequirement));
    }
}

// Called by PanelTick when the wait after a claim is over. The prize was paid in ClaimRewards;
// this ends the claiming state and paints the row as claimed.
void ZBUIStarRoadItem::Claim() {
    isClaiming = false;
    SetClaimed(true, true);
}

void ZBUIStarRoadItem::OnHide() {
    SetActive(claimVFX, false);
    HideInfo();
    // The stage stays made; hidden, its pawn neither ticks nor is drawn.
    if (ZBUIPawnStage* view = pawnView.Get())
        if (engine::GameObject* stage = view->StageIfMade()) stage->SetActive(false);
}

// The puppet is made once, on the first call that has a view, a card with a spell and the
// templates; later openings only switch its stage back on after OnHide turned it off.
void ZBUIStarRoadItem::ShowPawn(ZBPawnTemplatesData* templates, const engine::Vector3& stagePosition) {
    ZBUIPawnStage* view = pawnView.Get();
    const ZBUpgradeData* card = rankPawnData.Get();
    const ZBSpells* spell = card ? card->attachedSpell.Get() : nullptr;
    if (view && spell && templates && !pawnPuppet.Get()) {
        view->stagePosition = stagePosition;
        if (engine::Transform* holder = view->PawnHolder()) {
            if (ZBPawnPuppet* puppet = ZBMenuPuppet::Make(*templates, spell->PawnTypeOrBasic(), holder)) {
                puppet->transform()->SetLocalScale(engine::Vector3::one * card->scaleInDetail);
                puppet->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, card->rotationInDetail, 0.0f));
                pawnPuppet = puppet;
            }
        }
    }
    // Judged by the puppet itself, not by the conditions above, so a reopened row still shows its
    // pawn and a failed Make falls back to the no-pawn object.
    const bool shown = pawnPuppet.Get() != nullptr;
    if (view) view->gameObject()->SetActive(shown);
    if (shown)
        if (engine::GameObject* stage = view->StageIfMade()) stage->SetActive(true);
    SetActive(noPawn, !shown);
}

// Fills and opens the row's popup. With a pawn card the title and body come from the card and its
// spell; otherwise they come from the prize art, and missing texts are blanked so that no old
// wording stays.
void ZBUIStarRoadItem::ShowInfo(int32_t amount) {
    const ZBUpgradeData* card = rankPawnData.Get();
    const ZBSpells* spell = card ? card->attachedSpell.Get() : nullptr;
    if (spell) {
        SetText(txtInfoTitle, NameOf(card));
        SetText(txtInfoBody, spell->locDescription.IsEmpty() ? std::string() : spell->locDescription.GetLocalizedString());
    } else {
        SetText(txtInfoTitle, prizeArt.rankName.IsEmpty() ? std::string() : prizeArt.rankName.GetLocalizedString());
        const engine::loc::LocalizedString& desc = prizeArt.rankPawnObtained;
        SetText(txtInfoBody, desc.IsEmpty() ? std::string() : desc.GetLocalizedString());
    }
    const bool reached = amount >= prizeData.starRequirement;
    // The claimed state is the one the last SetClaimed stored, while reached is worked out from
    // the amount passed in. With a requirement of 50, an amount of 30 picks the locked text and
    // fills in 20; an amount of 50 picks the ready or the claimed text.
    const engine::loc::LocalizedString& status = !reached ? infoLocked : claimed_ ? infoClaimed : infoReady;
    if (!status.IsEmpty())
        SetText(txtInfoStatus, reached ? status.GetLocalizedString()
                                       : status.GetLocalizedString(prizeData.starRequirement - amount));
    SetActive(popupInfo, true);
}

void ZBUIStarRoadItem::HideInfo() { SetActive(popupInfo, false); }

// ---- The road ----

void ZBUIStarRoad::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, prizeDataList);
    ZB_FIELD(v, currencyType);
    ZB_FIELD(v, container);
    ZB_FIELD(v, progressBarBg);
    ZB_FIELD(v, progressBar);
    ZB_FIELD(v, progressBarContainer);
    ZB_FIELD(v, progressMarker);
    ZB_FIELD(v, rewardsContainer);
    ZB_FIELD(v, progressAmount);
    ZB_FIELD(v, notifications);
    ZB_FIELD(v, markerTemplate);
    ZB_FIELD(v, rankTemplate);
    ZB_FIELD(v, rewardTemplate);
    ZB_FIELD(v, scrollRankPadding);
    ZB_FIELD(v, scrollMarkerPadding);
    ZB_FIELD(v, itemDelayAfterChestOpen);
    ZB_FIELD(v, pawnTemplatesData);
    ZB_FIELD(v, pawnStageOrigin);
    ZB_FIELD(v, pawnStageSpacing);
}

// Without a profile the amount is 0, so the road can still be laid out and drawn.
int32_t ZBUIStarRoad::Amount() const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile ? ZBStarRoadClaim::RoadAmount(*profile, currencyType) : 0;
}

// Safe to call on each opening: notifications are switched on every time, the rows are built once.
// The built flag is set before the data check, so a missing prize list is logged once and not
// tried again.
void ZBUIStarRoad::Init() {
    EnableNotifications();
    if (built_) return;
    built_ = true;
    const ZBStarRoadPrizeDataList* data = prizeDataList.Get();
    if (!data) {
        Log().Error(gameObject()->name + ": prizeDataList: no star-road data to build the road from");
        return;
    }
    prizesData = data->prizes;
    numPrizes = static_cast<int>(prizesData.size());
    // Both lists get a null slot per prize up front, so an index stays the prize's index even
    // where a row or marker could not be made. Code that walks them has to skip nulls.
    items.assign(prizesData.size(), {});
    markers.assign(prizesData.size(), {});
    engine::Transform* barParent = progressBarContainer ? progressBarContainer->transform() : transform();
    engine::Transform* rowParent = rewardsContainer ? rewardsContainer->transform() : transform();
    float h = 0.0f;
    for (int i = 0; i < numPrizes; ++i) {
        const ZBStarRoadPrize& prize = prizesData[static_cast<size_t>(i)];
        ZBUIStarRoadMarker* marker = markerTemplate ? engine::Instantiate(*markerTemplate, barParent) : nullptr;
        if (marker) {
            marker->gameObject()->name = "Marker " + std::to_string(i);
            SetText(marker->amount, std::to_string(prize.starRequirement));
            markers[static_cast<size_t>(i)] = marker;
        }
        const ZBUIStarRoadItem* original = prize.level != 0 ? rankTemplate.Get() : rewardTemplate.Get();
        ZBUIStarRoadItem* row = original ? engine::Instantiate(*original, rowParent) : nullptr;
        // A prize without a row takes no height, so the next row closes the gap.
        if (!row) continue;
        row->gameObject()->name = "Prize " + std::to_string(i);
        items[static_cast<size_t>(i)] = row;
        SetY(RectOf(row), h);
        // The art list may be shorter than the prize list; rows past its end get an empty art.
        static const ZBStarRoadPrizeArt kNoArt;
        row->SetRewards(
            prize, static_cast<size_t>(i) < data->prizesArt.size() ? data->prizesArt[static_cast<size_t>(i)] : kNoArt);
        if (ZBUIButton* b = row->button.Get()) b->Init();
        if (ZBUIButton* b = row->buttonInfo.Get()) b->Init();
        // Markers sit at the middle of their row. Rows 200 and 300 high start at 0 and 200, their
        // markers stand at 100 and 350, and the road ends at 500. Refresh measures the bar between
        // these same middles.
        SetY(RectOf(marker), h + HeightOf(row) * 0.5f);
        h += HeightOf(row);
    }
    contentHeight_ = h;
    // The containers and the bar's background get the same height, so a y value means the same
    // place in the rows and along the bar.
    for (const auto* ref : {&rewardsContainer, &container, &progressBarBg, &progressBarContainer}) SetHeight(*ref, h);
    Refresh();
}

// Updates only hasRewardsToClaim and touches no row, and it searches the prize list as Init or
// Refresh last copied it.
void ZBUIStarRoad::DataRefresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) {
        hasRewardsToClaim = false;
        return;
    }
    // The record is created and saved the first time it is found absent, so later calls do not
    // write the profile again.
    if (!profile->starsClaimed) {
        profile->starsClaimed.emplace();
        profile->Save();
    }
    hasRewardsToClaim = ZBStarRoadClaim::FirstClaimable(*profile, prizesData, Amount()) >= 0;
}

// Copies the prize list again but does not rebuild rows, so the list must keep the length and
// order it had when Init ran: the loop below indexes prizes by row.
void ZBUIStarRoad::Refresh() {
    if (const ZBStarRoadPrizeDataList* data = prizeDataList.Get()) prizesData = data->prizes;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t amount = Amount();
    SetText(progressAmount, std::to_string(amount));
    const ZBStarRoadSpan span = ZBStarRoadClaim::SpanFor(prizesData, amount);
    starsToPrevLevel = span.starsToPrevLevel;
    starsToNextLevel = span.starsToNextLevel;

    // Gives null for an index outside the rows, so the ends of the road, with no prize before or
    // after, need no special case below.
    auto row = [&](int i) -> const ZBUIStarRoadItem* {
        return i >= 0 && static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)].Get() : nullptr;
    };
    const float range = static_cast<float>(starsToNextLevel - starsToPrevLevel);
    // A span without width counts as full, which also avoids dividing by zero.
    const float fraction = range <= 0.0f ? 1.0f : static_cast<float>(amount - starsToPrevLevel) / range;
    const float d = row(span.prevIndex) ? HeightOf(row(span.prevIndex)) : 0.0f;
    const float e = row(span.nextIndex) ? HeightOf(row(span.nextIndex)) : d;
    const float f = row(span.prevIndex) ? YOf(row(span.prevIndex)) + d * 0.5f : 0.0f;
    // The bar runs from the middle of the previous row towards the middle of the next. With the
    // previous row at y 200 and 200 high, the next 300 high, and 150 stars between requirements
    // 100 and 200, the start is 300, the distance 250 and the fraction 0.5, giving 425. With no
    // previous row the start is 0, so the bar grows from the road's beginning to the first row's
    // middle.
    const float barTop = fraction * (d + e) * 0.5f + f;
    SetHeight(progressBar, barTop);
    SetY(progressMarker.Get(), barTop);

    bool scrolled = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        ZBUIStarRoadItem* item = items[static_cast<size_t>(i)].Get();
        if (!item) continue;
        const bool claimed = profile && profile->starRoad.IsPrizeClaimed(i);
        const bool reached = amount >= prizesData[static_cast<size_t>(i)].starRequirement;
        // A row that is inactive in the hierarchy is not repainted, but it can still become the
        // scroll target.
        if (item->gameObject()->activeInHierarchy()) item->SetClaimed(reached, claimed);
        // The first reached, unclaimed prize in list order wins; if there is none, the target is
        // the bar's end.
        if (!scrolled && reached && !claimed) {
            yToScroll = YOf(item) - scrollRankPadding;
            scrolled = true;
        }
    }
    if (!scrolled) yToScroll = barTop - scrollMarkerPadding;
}

float ZBUIStarRoad::ViewHeight() const {
    const auto* view = GetComponent<engine::ui::RectTransform>();
    return view ? view->rect().height : 0.0f;
}

float ZBUIStarRoad::ContentHeight() const { return contentHeight_; }

// Stores the clamped value, so the next drag starts from what is on screen. With content 1000 high
// and a view of 600, y is held between 0 and 400. Content shorter than the view makes the upper
// bound 0, which pins the road at its start and keeps the clamp's bounds in order.
void ZBUIStarRoad::PlaceContent(float y) {
    // The road never scrolls past its ends.
    yToScroll = std::clamp(y, 0.0f, std::max(0.0f, ContentHeight() - ViewHeight()));
    if (engine::ui::RectTransform* c = container.Get()) c->anchoredPosition.y = -yToScroll;
}

// The order matters: Init must have made the rows before their pawns can be shown, and Refresh
// must set yToScroll before PlaceContent uses it. Each row's stage is shifted along x by its index
// times the spacing, which keeps the pawns apart.
void ZBUIStarRoad::PanelShow() {
    isVisible = true;
    Init();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (ZBUIStarRoadItem* item = items[static_cast<size_t>(i)].Get())
            item->ShowPawn(pawnTemplatesData.Get(),
                           pawnStageOrigin + engine::Vector3(pawnStageSpacing * static_cast<float>(i), 0.0f, 0.0f));
    showingPopupInfo = false;
    Refresh();
    // The claimable row, or the bar's end, in view; a little below it the road's past.
    PlaceContent(yToScroll - ViewHeight() * 0.25f);
    DropClicks();
}

// A wait started by a claim is not cancelled here; it goes on with the next PanelTick.
void ZBUIStarRoad::PanelHide() {
    isVisible = false;
    for (const engine::Ref<ZBUIStarRoadItem>& ref : items)
        if (ZBUIStarRoadItem* item = ref.Get()) item->OnHide();
    DropClicks();
}

// Scrolls to the row's own y, without the quarter-view offset PanelShow applies. An index out of
// range does nothing, and an empty slot counts as y 0.
void ZBUIStarRoad::PanelShowForce(int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
    PlaceContent(YOf(items[static_cast<size_t>(index)].Get()));
}

// Reading each button's click and ignoring the answer discards presses made before the panel
// opened or closed, so they cannot trigger a claim later.
void ZBUIStarRoad::DropClicks() {
    for (const engine::Ref<ZBUIStarRoadItem>& ref : items)
        if (ZBUIStarRoadItem* item = ref.Get()) {
            if (ZBUIButton* b = item->button.Get()) b->CheckIfClicked();
            if (ZBUIButton* b = item->buttonInfo.Get()) b->CheckIfClicked();
        }
}

// Handles at most one row click per tick, then advances the wait after a claim. The claim button
// is tested before the info button of the same row.
void ZBUIStarRoad::PanelTick(float deltaTime) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        ZBUIStarRoadItem* item = items[static_cast<size_t>(i)].Get();
        if (!item) continue;
        if (ZBUIButton* b = item->button.Get(); b && b->CheckIfClicked()) {
            SetActive(item->claimVFX, true);
            // Set before ClaimRewards runs, because a refused claim clears it again there.
            item->isClaiming = true;
            ClaimRewards(i);
            break;
        }
        if (ZBUIButton* b = item->buttonInfo.Get(); b && b->CheckIfClicked()) {
            // One popup at a time: another row's goes when this one opens.
            for (const engine::Ref<ZBUIStarRoadItem>& other : items)
                if (ZBUIStarRoadItem* o = other.Get()) o->HideInfo();
            item->ShowInfo(Amount());
            showingPopupInfo = true;
            break;
        }
    }
    if (!openingRewards) return;
    // The tick that claims already counts towards the wait, and the limit must be passed, not just
    // met. With a delay of 1.0 and ticks of 0.5 the timer reads 0.5, then 1.0, and the wait ends
    // on the third tick.
    itemDelayAfterChestOpenTimer += deltaTime;
    if (itemDelayAfterChestOpenTimer <= itemDelayAfterChestOpen) return;
    openingRewards = false;
    if (openingChestIdx >= 0 && static_cast<size_t>(openingChestIdx) < items.size())
        if (ZBUIStarRoadItem* item = items[static_cast<size_t>(openingChestIdx)].Get()) item->Claim();
    Refresh();
}

// Hands the claim to ZBStarRoadClaim with the amount read at this moment and acts on its result;
// the row's look has no say in whether the prize is given. Chests are given through the callback.
void ZBUIStarRoad::ClaimRewards(int row) {
    lastClaim_ = ZBStarRoadClaim::Claim(prizesData, row, Amount(), [](const ZBStorePurchaseDefinition& chest) {
        ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&chest), ZBChest3DModel::Horns, false, nullptr,
                             true, true);
    });
    ZBUIStarRoadItem* item = static_cast<size_t>(row) < items.size() ? items[static_cast<size_t>(row)].Get() : nullptr;
    // On a refusal nothing is revealed, and Refresh repaints the rows from the profile.
    if (lastClaim_.refused != ZBStarRoadClaim::Refusal::None) {
        if (item) item->isClaiming = false;
        Refresh();
        return;
    }
    // The button goes at once: the row must not offer a prize that is already paid.
    if (item) item->SetClaimed(true, true);
    const bool reveals = !lastClaim_.items.empty();
    // Items always start the wait. A prize of chests alone starts it unless the row skips the
    // chest animation: one chest with the skip set means no wait and an immediate Refresh below.
    if (reveals || (lastClaim_.chests > 0 && !(item && item->skipChestAnimation))) {
        openingRewards = true;
        openingChestIdx = row;
        itemDelayAfterChestOpenTimer = 0.0f;
    }
    if (reveals)
        if (ZBUIStarRoadItemOpener* opener = ZBUIStarRoadItemOpener::Get()) {
            const ZBStarRoadPrize& prize = prizesData[static_cast<size_t>(row)];
            for (const ZBStarRoadClaim::GrantedItem& granted : lastClaim_.items) {
                // Works on a copy, so attaching the granted asset leaves the prize list unchanged.
                // The reward is found by the index the claim reports, as the granted items need
                // not match the rewards one for one.
                ZBStarRoadPrizeReward reward = prize.rewards[static_cast<size_t>(granted.rewardIndex)];
                reward.itemToGive = granted.asset;
                opener->PlayItemAnimation(reward, false, nullptr);
            }
        }
    // When a wait was started, PanelTick does this refresh at its end.
    if (!openingRewards) Refresh();
}

void ZBUIStarRoad::EnableNotifications() {
    for (const engine::Ref<engine::GameObject>& n : notifications) SetActive(n, true);
}

// Hides all notification objects or just one; an index out of range is ignored. The next Init
// switches them all on again.
void ZBUIStarRoad::DisableNotification(bool disableAll, int disableContainerIndex) {
    if (disableAll) {
        for (const engine::Ref<engine::GameObject>& n : notifications) SetActive(n, false);
    } else if (disableContainerIndex >= 0 && static_cast<size_t>(disableContainerIndex) < notifications.size()) {
        SetActive(notifications[static_cast<size_t>(disableContainerIndex)], false);
    }
}

// The flag lets OnPointerClick tell a tap from a click that arrives during a drag.
void ZBUIStarRoad::OnBeginDrag(engine::ui::PointerEventData& /*e*/) { isDragging = true; }
void ZBUIStarRoad::OnEndDrag(engine::ui::PointerEventData& /*e*/) { isDragging = false; }

void ZBUIStarRoad::OnDrag(engine::ui::PointerEventData& e) {
    if (e.button != engine::ui::PointerButton::Left) return;
    const auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    // A finger moving down pulls the higher prizes into view.
    if (scale > 0.0f) PlaceContent(yToScroll - e.delta.y / scale);
    e.Use();
}

void ZBUIStarRoad::OnPointerClick(engine::ui::PointerEventData& /*e*/) {
    // A click on the road closes an open popup, but not while dragging, so scrolling leaves it
    // open.
    if (!showingPopupInfo || isDragging) return;
    for (const engine::Ref<ZBUIStarRoadItem>& ref : items)
        if (ZBUIStarRoadItem* item = ref.Get()) item->HideInfo();
    showingPopupInfo = false;
}
