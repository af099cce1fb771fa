/*
 * Lists the levels as a scrolling column of buttons and starts the one the player picks. Build
 * makes the buttons once from the active level list; Refresh then pays a won play's coins, brings
 * each entry's status up to date from the profile and redraws it. PanelTick reads clicks against
 * the status of the last Refresh, and either hands off to the level or shows why it is locked. The
 * scroll methods work in canvas units measured downwards from the top of the content, the negative
 * of the buttons' y.
 */
#include "world_map/ZBMapLevelList.h"

#include <algorithm>
#include <string>

#include "core/CurrencyTypes.h"
#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "menus/ZBUIButton.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBTransaction.h"
#include "world_map/ZB3DWorldMenuController.h"

ZB_REGISTER_COMPONENT(ZBMapLevelList);

namespace {

// Two stars give two filled marks and a hollow one; counts outside 0..3 still give three marks.
std::string StarMarks(int stars) {
    std::string marks;
    for (int i = 0; i < 3; ++i) marks += i < stars ? "\u2605" : "\u2606";
    return marks;
}

}  // namespace

void ZBMapLevelList::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, levelButton);
    ZB_FIELD(v, content);
    ZB_FIELD(v, lockedNotice);
    ZB_FIELD(v, coinsReward);
    ZB_FIELD(v, showPurpleStarWithPerfect);
    ZB_FIELD(v, firstButtonY);
    ZB_FIELD(v, spacing);
    ZB_FIELD(v, bottomPadding);
    ZB_FIELD(v, openColor);
    ZB_FIELD(v, wonColor);
    ZB_FIELD(v, lockedColor);
    ZB_FIELD(v, buttonLabel);
    ZB_FIELD(v, lockedLabel);
    ZB_FIELD(v, wonLabel);
    ZB_FIELD(v, lockedByLevel);
    ZB_FIELD(v, lockedBySpell);
}

void ZBMapLevelList::Build() {
    if (built_) return;
    // Set before the checks below, so a missing template or level list is not tried again by a
    // later call.
    built_ = true;
    const ZBUIButton* original = levelButton.Get();
    if (!original) {
        ZBDebug::New("ZBMapLevelList")
            .Error(gameObject()->name + ": levelButton: no button template to list the levels with");
        return;
    }
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    if (!list) return;  // Get has logged the missing resource
    engine::Transform* parent = content ? content->transform() : transform();
    float y = firstButtonY;
    int place = 0;
    for (const engine::Ref<ScriptableLevelData>& ref : list->levels) {
        ScriptableLevelData* level = ref.Get();
        // Fixture levels sit off the list (idx -1); one put on it by mistake stays off the map.
        if (!level || level->idx < 0) continue;
        ZBUIButton* button = engine::Instantiate(*original, parent);
        if (!button) continue;
        // Counts only buttons really made, so skipped levels leave no gap in the numbers shown to
        // the player.
        ++place;
        button->gameObject()->name = "Level " + level->levelId;
        button->buttonId = level->levelId;
        if (engine::ui::RectTransform* rect = button->GetComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition.y = y;
            // The next button's top goes below this one. Y falls as the list grows, and a button
            // without a rectangle takes up no room.
            y -= rect->sizeDelta.y + spacing;
        }
        button->Init();
        Entry& entry = entries_.emplace_back();
        entry.button = button;
        entry.level = level;
        entry.place = place;
        ShowLook(entry);
    }
    // The gap after the last button is taken back out. With firstButtonY -20 and three buttons 100
    // high spaced by 10, the tops are -20, -130 and -240 and y ends at -350, so the height is 340
    // plus bottomPadding. An empty list gives no negative height.
    contentHeight_ = std::max(0.0f, -(y + spacing)) + bottomPadding;
    if (engine::ui::RectTransform* scrolled = ScrolledContent()) scrolled->sizeDelta.y = contentHeight_;
}

// Has to follow Build: with no entries the reward check finds no level, yet counts as done and is
// not repeated. Without a profile it returns before that check, so a later call can still pay.
void ZBMapLevelList::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    if (!profile) return;
    PayWonPlayReward(*profile);
    for (Entry& entry : entries_) {
        const ScriptableLevelData* level = entry.level.Get();
        if (!level) continue;
        // Comes before Evaluate, so that the status read next already includes what the reveal
        // wrote to the profile.
        ZBMap3DLevel::RevealInProfile(*level, *profile);
        entry.status = ZBMap3DLevel::Evaluate(*level, *profile, showPurpleStarWithPerfect);
        // The list has no unlock show to wait for: a newly opened level is open at once.
        if (entry.status.unlocked && entry.status.state == levelState::notAvailable) {
            // FinishUnlock changes the profile, so the status is evaluated again; the copy in the
            // entry would still say notAvailable.
            ZBMap3DLevel::FinishUnlock(*level, *profile);
            entry.status = ZBMap3DLevel::Evaluate(*level, *profile, showPurpleStarWithPerfect);
        }
        ShowLook(entry);
    }
    // Raised only once the entries have been gone through; a call that returned early for want of
    // a profile leaves it as it was.
    ZB3DWorldMenuController::LEVELES_WAS_LOADED = true;
}

void ZBMapLevelList::PayWonPlayReward(ZBPlayerProfile& profile) {
    if (rewardChecked_) return;
    // Spent on the first call whatever the outcome, so that refreshing the list again cannot pay
    // the same play twice.
    rewardChecked_ = true;
    ZBAppContext& context = ZBAppContext::Current();
    const ScriptableLevelData* played = context.lastPlayedLevel.Get();
    // Pays only for a completed play of a level in this list; the profile must also record it as
    // completed.
    if (!played || !context.lastPlayedLevelWasComplete || !EntryFor(played->levelId)) return;
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(played->levelId, false);
    if (!record || !record->completed) return;
    const ZBScriptableGiveCurrencyAfterLevel* range = coinsReward.Get();
    // A range of 10 to 20 pays 10 to 19 coins, and one of 15 to 15 pays exactly 15. A result of
    // zero or less opens no transaction.
    if (range) {
        // The upper bound is left out, as the engine's integer range does.
        const int gold = range->maxValue > range->minValue ? engine::Random::Range(range->minValue, range->maxValue)
                                                           : range->minValue;
        if (gold > 0) {
            // Init, GiveCurrency and Commit belong together in this order; lastCoinsReward_
            // changes only when the commit succeeds, so it does not report coins that were not
            // paid.
            ZBTransaction::Init(ZBTransaction::kCompleteLevel, "Complete level " + played->levelId);
            ZBTransaction::GiveCurrency(CurrencyTypes::Coins, gold);
            if (ZBTransaction::Commit()) lastCoinsReward_ = gold;
        }
    }
    // A play that opened a level is shown once; the map forgets it then.
    if (ZBPlayerProfile::hasPendingLevelSecuence) {
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        context.lastPlayedLevel = nullptr;
    }
}

void ZBMapLevelList::ShowLook(const Entry& entry) const {
    ZBUIButton* button = entry.button.Get();
    const ScriptableLevelData* level = entry.level.Get();
    if (!button || !level) return;
    const ZBMapLevelStatus& status = entry.status;
    std::string caption;
    engine::Color color = openColor;
    // Playability is tested first, so a level that cannot be played gets the locked look even if
    // its state says it was won.
    if (!status.CanPlay()) {
        caption = lockedLabel.GetLocalizedString(entry.place, level->lvlName);
        color = lockedColor;
    } else if (status.state == levelState::conquered || status.state == levelState::perfect) {
        caption = wonLabel.GetLocalizedString(entry.place, level->lvlName, StarMarks(status.stars));
        color = wonColor;
    } else {
        caption = buttonLabel.GetLocalizedString(entry.place, level->lvlName);
    }
    button->SetBtnText(caption);
    // The template's lock mark is looked up by this child name; a template without such a child
    // simply shows no mark.
    if (engine::Transform* lock = button->transform()->Find("Lock")) lock->gameObject()->SetActive(!status.CanPlay());
    // The button's own image reference wins; the component on the same object is used only when
    // that is unset.
    if (engine::ui::Image* image = button->image ? button->image.Get() : button->GetComponent<engine::ui::Image>())
        image->color = color;
}

// Empty for a level that can be played. A missing spell is named first; otherwise the reason is
// the level whose win opens this one, found by asking which listed level has this one as its next.
std::string ZBMapLevelList::LockReason(const Entry& entry) const {
    const ScriptableLevelData* level = entry.level.Get();
    if (!level || entry.status.CanPlay()) return {};
    if (entry.status.state == levelState::locked) {
        // The spell may be null even in this state; the text is then built with an empty name.
        const ZBSpells* spell = entry.status.missingSpell;
        return lockedBySpell.GetLocalizedString(spell ? spell->locName.GetLocalizedString() : std::string());
    }
    // The level before it in the chain is the one to win.
    if (const ScriptableActiveLevels* list = ScriptableActiveLevels::Get())
        for (const Entry& other : entries_)
            if (const ScriptableLevelData* before = other.level.Get();
                before && list->GetNextLevelFrom(before->levelId, before->isMainLevel) == level)
                return lockedByLevel.GetLocalizedString(other.place, before->lvlName);
    // Reached when no listed level leads here, as for the first of a chain; the notice then names
    // the locked level itself.
    return lockedByLevel.GetLocalizedString(entry.place, level->lvlName);
}

void ZBMapLevelList::PanelTick(float /*deltaTime*/) {
    for (const Entry& entry : entries_) {
        ZBUIButton* button = entry.button.Get();
        // CheckIfClicked comes before the other tests. The first clicked button in list order ends
        // the loop, and buttons after it are not read until the next call.
        if (!button || !button->CheckIfClicked()) continue;
        const ScriptableLevelData* level = entry.level.Get();
        if (!level) return;
        if (!entry.status.CanPlay()) {
            lastRefusal_ = LockReason(entry);
            if (engine::ui::Text* notice = lockedNotice.Get()) {
                notice->SetText(lastRefusal_);
                notice->gameObject()->SetActive(true);
            }
            return;
        }
        // A refusal shown earlier would otherwise stay on the screen while the chosen level is
        // being opened.
        if (lockedNotice) lockedNotice->gameObject()->SetActive(false);
        ZB3DWorldMenuController::HandOffToLevel(*level);
        return;  // one level a frame: the fade refuses a second anyway
    }
}

// Reads each button's click and ignores the answer, so that PanelTick does not act on taps made
// before the list was ready for them.
void ZBMapLevelList::DropClicks() {
    for (const Entry& entry : entries_)
        if (ZBUIButton* button = entry.button.Get()) button->CheckIfClicked();
}

// The result points into entries_, so use it at once rather than keep it across a call that could
// add entries. Entries whose level is gone are passed over.
const ZBMapLevelList::Entry* ZBMapLevelList::EntryFor(const std::string& levelId) const {
    for (const Entry& entry : entries_)
        if (const ScriptableLevelData* level = entry.level.Get(); level && level->levelId == levelId) return &entry;
    return nullptr;
}

ZBUIButton* ZBMapLevelList::ButtonFor(const std::string& levelId) const {
    const Entry* entry = EntryFor(levelId);
    return entry ? entry->button.Get() : nullptr;
}

engine::ui::RectTransform* ZBMapLevelList::ScrolledContent() const {
    // Without a content of its own the buttons sit on the list's rectangle and cannot move.
    engine::ui::RectTransform* scrolled = content.Get();
    // A content that is the list's own object counts as none: moving it would move the whole list,
    // so the scroll methods then do nothing or answer 0.
    return scrolled && scrolled->gameObject() != gameObject() ? scrolled : nullptr;
}

float ZBMapLevelList::ViewHeight() const {
    const auto* view = GetComponent<engine::ui::RectTransform>();
    return view ? view->rect().height : 0.0f;
}

float ZBMapLevelList::scroll() const {
    const engine::ui::RectTransform* scrolled = ScrolledContent();
    return scrolled ? scrolled->anchoredPosition.y : 0.0f;
}

float ZBMapLevelList::maxScroll() const {
    // Content 900 high in a view of 600 can move by 300; content shorter than the view gives 0,
    // which pins it to the top.
    return ScrolledContent() ? std::max(0.0f, contentHeight_ - ViewHeight()) : 0.0f;
}

void ZBMapLevelList::ScrollTo(float offset) {
    if (engine::ui::RectTransform* scrolled = ScrolledContent())
        scrolled->anchoredPosition.y = std::clamp(offset, 0.0f, maxScroll());
}

void ZBMapLevelList::ScrollIntoView(const Entry& entry) {
    const ZBUIButton* button = entry.button.Get();
    const auto* rect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const float top = -rect->anchoredPosition.y;
    const float bottom = top + rect->sizeDelta.y;
    const float view = ViewHeight();
    // A button already wholly in view leaves the scroll alone, so the list does not jump without
    // need.
    if (top >= scroll() && bottom <= scroll() + view) return;
    // Centres the button: top 800, bottom 900 and a view of 600 give 550, which puts the button's
    // middle, 850, halfway down the view. ScrollTo limits this near either end.
    ScrollTo((top + bottom - view) * 0.5f);
}

void ZBMapLevelList::ScrollToFurthestOpen() {
    if (entries_.empty()) return;
    // The first entry stands in when none can be played. Otherwise the last playable one in list
    // order wins, even if locked levels lie before it.
    const Entry* furthest = &entries_.front();
    for (const Entry& entry : entries_)
        if (entry.status.CanPlay()) furthest = &entry;
    // Starting from the top makes the result independent of the earlier scroll: a level that fits
    // in the first view leaves the list at 0.
    ScrollTo(0.0f);
    ScrollIntoView(*furthest);
}

void ZBMapLevelList::OnDrag(engine::ui::PointerEventData& e) {
    if (e.button != engine::ui::PointerButton::Left) return;
    const auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    // Screen y grows upwards: a finger moving up pulls the later levels into view.
    if (scale > 0.0f) ScrollTo(scroll() + e.delta.y / scale);
    e.Use();
}
