/*
 * Drives the panel where a building and its item cards are upgraded. OpenBuilding fills the
 * folders and focuses the first; from then on Tick reads the taps, passes them to
 * ZBBuildingUpgrades and calls Refresh, which redraws from a fresh status instead of cached state.
 * Folder 0 is the building itself, paid in coins, and the others are items paid in shards;
 * selected_ == 0 decides this throughout. StartAnim and OnAnimEnded chain the clips, with
 * playSerial_ telling the current clip's end from a stale one. Levels count from 0 in the data and
 * from 1 on screen.
 */
#include "menus/ZBUIUpgradeBuilding.h"

#include <algorithm>
#include <memory>

#include "core/ZBTime.h"
#include "core/ZBUtils.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUIUpgradeBuilding);

namespace {

// Asking uses the click up, which DropClicks relies on, so test each button once per tick and keep
// the answer. A missing button counts as not clicked.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// Compares first because Refresh comes through here on every tick; SetActive is called only on a
// real change.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

template <class T>
void ShowOf(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) Show(c->gameObject(), shown);
}

// The fallback serves three cases: no currency, a currency without a definition, and a definition
// without an icon.
std::string CurrencyIcon(CurrencyTypes type, const char* fallback) {
    const ZBCurrencyDefinition* c = type == CurrencyTypes::NONE ? nullptr : ZBCurrencyDefinition::FromCurrencyType(type);
    return c && !c->icon.empty() ? c->icon : std::string(fallback);
}

constexpr const char* kClipPrefix = "UI/UpgradeBuilding#";
// Not 0: a scale of 0 cannot be mapped back to a point on the screen.
constexpr float kHidden = 0.001f;

// The transforms the stand-in clips move, with the scale each rests at. Every clip keys all
// of them, so a clip cut short by the next one leaves nothing half scaled.
struct Part {
    const char* path;
    // The scale held in a clip that has no keys of its own for this part.
    float rest;
};
constexpr Part kParts[] = {
    {"Window/Box", 1.0f}, {"Window/Box/Stats", 1.0f}, {"Window/Box/UpgradeButton", 1.0f},
    {"Window/Box/Timer", 1.0f}, {"Window/Box/LevelPop", kHidden},
};

// times and scales pair up by index, so both lists need the same length.
struct Keys {
    const char* path;
    std::vector<float> times;
    std::vector<float> scales;
};

// Builds one channel per entry of kParts: the given keys where "moving" names the part, otherwise
// two equal keys that hold its rest scale for the whole length. A path in "moving" that is not in
// kParts gets no channel.
void AddClip(const char* name, float length, bool loop, std::vector<Keys> moving) {
    const std::string full = std::string(kClipPrefix) + name;
    // A name already in the library is kept, so registering again is harmless and a clip added
    // earlier under that name wins.
    if (engine::ClipLibrary::Contains(full)) return;
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = full;
    clip->length = length;
    clip->loop = loop;
    for (const Part& part : kParts) {
        engine::AnimationChannel ch;
        ch.path = part.path;
        ch.property = engine::AnimationChannel::Property::Scale;
        // Goes through string_view to compare the text of the paths, not the pointers.
        const auto keyed = std::find_if(moving.begin(), moving.end(),
                                        [&](const Keys& k) { return std::string_view(k.path) == part.path; });
        if (keyed != moving.end()) {
            ch.times = keyed->times;
            // One number scales x and y alike; z stays at 1.
            for (float s : keyed->scales) ch.values.push_back({s, s, 1.0f, 0.0f});
        } else {
            ch.times = {0.0f, length};
            ch.values = {{part.rest, part.rest, 1.0f, 0.0f}, {part.rest, part.rest, 1.0f, 0.0f}};
        }
        clip->channels.push_back(std::move(ch));
    }
    engine::ClipLibrary::Add(full, std::move(clip));
}

}  // namespace

// The order of the tests is the rule: a finished upgrade waiting to be claimed comes before a
// running one, and both before the maximum. OnUpgradeBuildingBtn tests in the same order, so keep
// the two together or the caption will promise something other than what the tap does.
ZBUpgradeButtonLook ZBUpgradeButtonLook::For(const ZBBuildingUpgrades::Status& s, bool isBuilding, bool details,
                                             bool canAfford, int32_t gemsToFinish) {
    ZBUpgradeButtonLook look;
    if (s.pending) {
        look.kind = Kind::Claim;
        look.costShown = false;
    } else if (s.running) {
        look.kind = Kind::FinishNow;
        look.cost = gemsToFinish;
        look.costCurrency = CurrencyTypes::Gems;
    } else if (s.AtMax()) {
        look.kind = Kind::Max;
        look.enabled = false;
        look.costShown = false;
    } else {
        // The same upgrade takes two taps: Upgrade while the details are closed, Confirm once they
        // are open.
        look.kind = details ? Kind::Confirm : Kind::Upgrade;
        look.enabled = canAfford;
        look.cost = isBuilding ? s.nextCoins : s.nextShards;
        // NONE stands for shards here; RefreshButton turns it into the shard icon.
        look.costCurrency = isBuilding ? CurrencyTypes::Coins : CurrencyTypes::NONE;
    }
    return look;
}

// Each one-shot ends on the scales with which its follow-up begins, so the hand-over shows no
// jump. timed_start, for example, leaves the timer at 1.0, where timed_idle picks it up.
void ZBUIUpgradeBuilding::RegisterClips() {
    AddClip("appear", 0.3f, false, {{"Window/Box", {0.0f, 0.2f, 0.3f}, {0.8f, 1.04f, 1.0f}}});
    AddClip("idle", 1.0f, true, {});
    AddClip("details_start", 0.25f, false, {{"Window/Box/Stats", {0.0f, 0.12f, 0.25f}, {1.0f, 1.08f, 1.0f}}});
    AddClip("details_idle", 1.0f, true, {});
    AddClip("timed_start", 0.4f, false,
            {{"Window/Box/UpgradeButton", {0.0f, 0.12f, 0.28f, 0.4f}, {1.0f, 0.9f, 1.08f, 1.0f}},
             {"Window/Box/Timer", {0.0f, 0.25f, 0.4f}, {kHidden, 1.1f, 1.0f}}});
    AddClip("timed_idle", 1.2f, true, {{"Window/Box/Timer", {0.0f, 0.6f, 1.2f}, {1.0f, 1.03f, 1.0f}}});
    // The level number pops to 1.3 at 0.2 s, settles at 1.0 by 0.3 s, holds until 0.85 s and is
    // hidden again at 1.0 s, matching its rest scale in the idle clip.
    AddClip("timed_end", 1.0f, false, {{"Window/Box/LevelPop", {0.0f, 0.2f, 0.3f, 0.85f, 1.0f}, {kHidden, 1.3f, 1.0f, 1.0f, kHidden}}});
}

void ZBUIUpgradeBuilding::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, window);
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, PanelBgAllScreenCloseBtn);
    ZB_FIELD(v, closePanelButton);
    ZB_FIELD(v, txtBuildingName);
    ZB_FIELD(v, descriptionSlider);
    ZB_FIELD(v, txtDescription);
    ZB_FIELD(v, txtNextLevels);
    ZB_FIELD(v, btnUpgrade);
    ZB_FIELD(v, upgradeBtnColor);
    ZB_FIELD(v, finishNowBtnColor);
    ZB_FIELD(v, hasPendingUpgradeBtnColor);
    ZB_FIELD(v, maxBtnColor);
    ZB_FIELD(v, btnUpgradeCheckMarkSprite);
    ZB_FIELD(v, btnUpgradeLabel);
    ZB_FIELD(v, btnUpgradeLabelBig);
    ZB_FIELD(v, txtUpgradeItemCost);
    ZB_FIELD(v, iconUpgradeItem);
    ZB_FIELD(v, rectBuildingBankBar);
    ZB_FIELD(v, txtBuildingTokenCount);
    ZB_FIELD(v, bankCurrencyIcon);
    ZB_FIELD(v, upgradeItems);
    ZB_FIELD(v, txtUpgradeName);
    ZB_FIELD(v, txtUpgradeLevel);
    ZB_FIELD(v, imgUpgradeIcon);
    ZB_FIELD(v, upgradeStats);
    ZB_FIELD(v, requirements);
    ZB_FIELD(v, upgradeSecuenceLevelTxt);
    ZB_FIELD(v, timerUpgradeInfoPanel);
    ZB_FIELD(v, txtUpgradeTimer);
    ZB_FIELD(v, timerFill);
    ZB_FIELD(v, txtMessage);
    ZB_FIELD(v, confirmRoot);
    ZB_FIELD(v, txtConfirm);
    ZB_FIELD(v, btnConfirmYes);
    ZB_FIELD(v, btnConfirmNo);
    ZB_FIELD(v, appearAnim);
    ZB_FIELD(v, IdleAnim);
    ZB_FIELD(v, showUpgradeDetailsStartAnim);
    ZB_FIELD(v, showUpgradeDetailsIdleAnim);
    ZB_FIELD(v, startTimedUpgradeAnim);
    ZB_FIELD(v, timedUpgradeIdleAnim);
    ZB_FIELD(v, endTimedUpgradeAnim);
    ZB_FIELD(v, lockStoreState);
}

// Returns null, after logging, when the resource is missing or lacks the component, and null
// without a log when the copy fails. The panel it returns is active but its window is hidden until
// OpenBuilding.
ZBUIUpgradeBuilding* ZBUIUpgradeBuilding::Create(engine::Transform* parent) {
    RegisterClips();
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const ZBUIUpgradeBuilding* model = source ? source->GetComponent<ZBUIUpgradeBuilding>() : nullptr;
    if (!model) {
        engine::Log::Error("ZBUIUpgradeBuilding: the resource \"" + std::string(kTemplateName) +
                           "\" has no ZBUIUpgradeBuilding");
        return nullptr;
    }
    ZBUIUpgradeBuilding* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    made->Init();
    return made;
}

void ZBUIUpgradeBuilding::Init() {
    // Repeated here for a panel that was not made through Create; names already registered are
    // skipped.
    RegisterClips();
    for (const engine::Ref<ZBUIButton>& b :
         {PanelBgAllScreenCloseBtn, closePanelButton, btnUpgrade, btnConfirmYes, btnConfirmNo})
        if (ZBUIButton* button = b.Get()) button->Init();
    for (const engine::Ref<ZBUIProfUpgradeItemFolder>& f : upgradeItems)
        if (ZBUIProfUpgradeItemFolder* folder = f.Get())
            if (ZBUIButton* button = folder->uiButton.Get()) button->Init();
    // IsShowing reads the window's active state, so this is also what puts the panel in its closed
    // state.
    Show(window.Get(), false);
    Show(confirmRoot.Get(), false);
}

bool ZBUIUpgradeBuilding::IsShowing() const {
    const engine::GameObject* w = window.Get();
    return w && w->activeSelf();
}

bool ZBUIUpgradeBuilding::IsConfirming() const {
    const engine::GameObject* c = confirmRoot.Get();
    return IsShowing() && c && c->activeSelf();
}

// The building's own card always comes first, which is why index 0 means "the building" everywhere
// else. Without a building or without its card the list is empty, even if there are items.
std::vector<const ZBUpgradeData*> ZBUIUpgradeBuilding::Folders() const {
    std::vector<const ZBUpgradeData*> folders;
    const ZBBuildingData* data = building_.Get();
    if (!data || !data->upgrade.Get()) return folders;
    folders.push_back(data->upgrade.Get());
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    for (const engine::Ref<ZBUpgradeData>& item : data->itemUpgrades) {
        const ZBUpgradeData* card = item.Get();
        if (!card) continue;
        // An item of a spell the player lacks is not offered.
        const ZBSpells* spell = card->attachedSpell.Get();
        // Without a profile no spell counts as owned, so spell items are left out; cards with no
        // spell attached are still listed.
        if (spell && !(profile && profile->inventory.CheckIfHasSpell(spell))) continue;
        folders.push_back(card);
    }
    return folders;
}

// Goes through the folder rather than the list from Folders, so it is valid only after
// PopulatePanel. Null for an index out of range, an empty slot or a folder without a card.
const ZBUpgradeData* ZBUIUpgradeBuilding::selectedUpgrade() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(upgradeItems.size())) return nullptr;
    const ZBUIProfUpgradeItemFolder* folder = upgradeItems[static_cast<size_t>(selected_)].Get();
    return folder ? folder->upgradeData() : nullptr;
}

// The check on target keeps a null from matching a folder that holds no card.
ZBUIProfUpgradeItemFolder* ZBUIUpgradeBuilding::GetFolderItemBtn(const ZBUpgradeData* target) const {
    for (const engine::Ref<ZBUIProfUpgradeItemFolder>& f : upgradeItems)
        if (ZBUIProfUpgradeItemFolder* folder = f.Get(); folder && target && folder->upgradeData() == target)
            return folder;
    return nullptr;
}

void ZBUIUpgradeBuilding::PopulatePanel() {
    const std::vector<const ZBUpgradeData*> folders = Folders();
    // Upgrades beyond the last folder are only reported here; they cannot be shown or selected.
    if (folders.size() > upgradeItems.size())
        engine::Log::Warning("ZBUIUpgradeBuilding: " + std::to_string(folders.size()) + " upgrades and only " +
                             std::to_string(upgradeItems.size()) + " folders");
    for (size_t i = 0; i < upgradeItems.size(); ++i) {
        ZBUIProfUpgradeItemFolder* folder = upgradeItems[i].Get();
        if (!folder) continue;
        // The flag tells the folder that it holds the building's own card.
        if (i < folders.size()) folder->Init(*folders[i], i == 0);
        else folder->Hide();
    }
    const ZBBuildingData* data = building_.Get();
    const CurrencyTypes bank = data ? data->generatedCurrency : CurrencyTypes::NONE;
    // The bank bar is shown only for a building that generates a currency.
    Show(rectBuildingBankBar.Get(), bank != CurrencyTypes::NONE);
    if (engine::ui::Image* icon = bankCurrencyIcon.Get()) icon->spriteName = CurrencyIcon(bank, "Models/IconCoin.png");
}

// Resets what the last visit left, then fills the folders, then focuses: FocusUpgrade reads the
// cards out of the folders, so it cannot come earlier. The message is cleared first because a
// claim at the end writes a new one.
void ZBUIUpgradeBuilding::OpenBuilding(const ZBBuildingData* data) {
    building_ = const_cast<ZBBuildingData*>(data);
    SetMessage({});
    Show(window.Get(), true);
    Show(confirmRoot.Get(), false);
    // Clicks made before the panel opened must not act on it.
    DropClicks();
    current_ = pending_ = Clip::None;
    playingUpgradeAnim_ = false;
    PopulatePanel();
    FocusUpgrade(0);
    const ZBUpgradeData* card = data ? data->upgrade.Get() : nullptr;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBBuildingUpgrades::Status s =
        card && profile ? ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()) : ZBBuildingUpgrades::Status{};
    // An upgrade that finished earlier is claimed at once, and its level-up clip plays in place of
    // the entrance.
    if (s.pending) ClaimPendingBuildingUpgrade();
    else StartAnim(Clip::Appear, true, s.running ? Clip::TimedIdle : Clip::Idle);
}

// Returns false when the panel has to stay: locked from outside, playing the level-up clip or
// still entering. The clip that starts a timed upgrade does not hold it open.
bool ZBUIUpgradeBuilding::ClosePanel() {
    if (lockStoreState) {
        engine::Log::Info("Building panel won't close as tutorial locked it");
        return false;
    }
    if (current_ == Clip::TimedEnd) {
        engine::Log::Info("Building panel won't close because is playing the upgrade animation");
        return false;
    }
    if (current_ == Clip::Appear) {
        engine::Log::Info("Building panel won't close because is Enter the panel");
        return false;
    }
    Show(confirmRoot.Get(), false);
    Show(window.Get(), false);
    // Raised before the player stops, so an end callback from the clip being cut off no longer
    // matches and is ignored.
    ++playSerial_;
    current_ = pending_ = Clip::None;
    if (engine::AnimationPlayer* player = animPlayer.Get()) player->Stop();
    DropClicks();
    return true;
}

void ZBUIUpgradeBuilding::FocusUpgrade(int folder) {
    // Counts the folders really in use, so the index stays on a filled one: with 3 in use, asking
    // for 5 selects 2. With none the result is 0 and selectedUpgrade decides whether there is a
    // card.
    const int used = static_cast<int>(std::min(Folders().size(), upgradeItems.size()));
    selected_ = std::clamp(folder, 0, std::max(0, used - 1));
    // Moving the focus always closes the details, so the next tap on the button shows them again
    // before it spends anything.
    details_ = false;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet())
        if (ZBUpgradeProgress* entry = profile->GetUpgradeProgress(selectedUpgrade())) entry->isNew = false;
    if (ZBUIUpgradeBuildingItemDescription* d = descriptionSlider.Get()) d->ShowFirstPage();
    RefreshDescription();
    Refresh();
}

void ZBUIUpgradeBuilding::OnTimedUpgradeEnded(const ZBUpgradeData& endedUpgrade) {
    // Only the card in view needs this; other folders are brought up to date by Refresh.
    if (IsShowing() && selectedUpgrade() == &endedUpgrade) {
        FocusUpgrade(selected_);
        SetAnimForCurrentSelectedUpgrade();
    }
}

// Null for Clip::None, which StartAnim handles like a clip that could not be resolved.
const engine::ClipTransition* ZBUIUpgradeBuilding::TransitionOf(Clip clip) const {
    switch (clip) {
        case Clip::Appear: return &appearAnim;
        case Clip::Idle: return &IdleAnim;
        case Clip::DetailsStart: return &showUpgradeDetailsStartAnim;
        case Clip::DetailsIdle: return &showUpgradeDetailsIdleAnim;
        case Clip::TimedStart: return &startTimedUpgradeAnim;
        case Clip::TimedIdle: return &timedUpgradeIdleAnim;
        case Clip::TimedEnd: return &endTimedUpgradeAnim;
        case Clip::None: break;
    }
    return nullptr;
}

// Makes clip the current one and remembers nextAnim for when it ends. A looping clip never calls
// OnAnimEnded from here, so a nextAnim given with one would not be reached.
void ZBUIUpgradeBuilding::StartAnim(Clip clip, bool forceEndEventsForPreviewsAnim, Clip nextAnim) {
    // The clip cut short still ends what it began (the upgrade clip's lock on the panel).
    if (forceEndEventsForPreviewsAnim && (current_ == Clip::TimedStart || current_ == Clip::TimedEnd))
        playingUpgradeAnim_ = false;
    // The callback below keeps this number. Any later StartAnim or ClosePanel raises playSerial_,
    // and the old callback then does nothing.
    const uint32_t serial = ++playSerial_;
    current_ = clip;
    pending_ = nextAnim;
    if (clip == Clip::TimedStart || clip == Clip::TimedEnd) playingUpgradeAnim_ = true;

    const engine::ClipTransition* t = TransitionOf(clip);
    const engine::AnimationClip* resolved = t && !t->clip.empty() ? t->Resolve() : nullptr;
    // The clip's own flag decides; without a clip the three idle states count as looping, which
    // also stops the chain of missing clips from running on.
    const bool loops = resolved ? resolved->loop
                                : (clip == Clip::Idle || clip == Clip::DetailsIdle || clip == Clip::TimedIdle);
    engine::AnimationPlayer* player = animPlayer.Get();
    if (player && resolved) {
        // The callback may fire after the panel is gone, so it holds a Ref and checks it instead
        // of capturing this.
        engine::Ref<ZBUIUpgradeBuilding> self = this;
        engine::AnimationCallback onEnd;
        if (!loops)
            onEnd = [self, serial] {
                ZBUIUpgradeBuilding* panel = self.Get();
                if (panel && panel->playSerial_ == serial) panel->OnAnimEnded();
            };
        player->Play(*t, engine::AnimationPlayer::kBaseLayer, std::move(onEnd));
        return;
    }
    // A clip that is not there ends at once, so the chain goes on without it.
    if (!loops) OnAnimEnded();
}

// Moves the chain on: first the clip the caller asked for, then the built-in follow-up of a start
// clip. With a missing TimedEnd clip and Idle as next, StartAnim calls this directly, this starts
// Idle, and the chain rests there.
void ZBUIUpgradeBuilding::OnAnimEnded() {
    const Clip ended = current_;
    if (ended == Clip::None) return;
    // Taken out first, because StartAnim overwrites pending_.
    const Clip next = pending_;
    pending_ = Clip::None;
    if (ended == Clip::TimedStart || ended == Clip::TimedEnd) playingUpgradeAnim_ = false;
    if (next != Clip::None) return StartAnim(next, true, Clip::None);
    if (ended == Clip::DetailsStart) return StartAnim(Clip::DetailsIdle, false, Clip::None);
    if (ended == Clip::TimedStart) return StartAnim(Clip::TimedIdle, false, Clip::None);
    // A one-shot with nothing after it holds its last pose.
    current_ = Clip::None;
}

// Cuts whatever plays and goes straight to the idle clip that fits the selected card, with nothing
// queued behind it.
void ZBUIUpgradeBuilding::SetAnimForCurrentSelectedUpgrade() {
    const ZBUpgradeData* card = selectedUpgrade();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const bool running = card && profile && ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()).running;
    StartAnim(running ? Clip::TimedIdle : Clip::Idle, true, Clip::None);
}

// Uses up the waiting clicks of every button on the panel by asking for them and ignoring the
// answers.
void ZBUIUpgradeBuilding::DropClicks() {
    for (const engine::Ref<ZBUIButton>& b :
         {PanelBgAllScreenCloseBtn, closePanelButton, btnUpgrade, btnConfirmYes, btnConfirmNo})
        Clicked(b);
    for (const engine::Ref<ZBUIProfUpgradeItemFolder>& f : upgradeItems)
        if (ZBUIProfUpgradeItemFolder* folder = f.Get()) Clicked(folder->uiButton);
}

void ZBUIUpgradeBuilding::SetMessage(std::string text) {
    message_ = std::move(text);
    if (engine::ui::Text* t = txtMessage.Get()) {
        t->SetText(message_);
        // An empty text hides the line, so SetMessage({}) is the way to remove it.
        t->gameObject()->SetActive(!message_.empty());
    }
}

void ZBUIUpgradeBuilding::Tick(float deltaTime) {
    if (!IsShowing()) {
        // Clicks are also used up while the window is hidden, so none is left over for the next
        // opening.
        DropClicks();
        return;
    }
    if (IsConfirming()) {
        // The confirmation takes every tap: the panel below waits.
        const bool yes = Clicked(btnConfirmYes);
        // A tap on the background means no. The second test is skipped when the first is true;
        // DropClicks then removes that click along with those meant for the panel below.
        const bool no = Clicked(btnConfirmNo) || Clicked(PanelBgAllScreenCloseBtn);
        DropClicks();
        if (yes || no) Show(confirmRoot.Get(), false);
        const ZBUpgradeData* card = selectedUpgrade();
        if (yes && card) {
            // confirmGems_ is the price the question showed, kept from when it opened, not one
            // worked out again now.
            switch (ZBBuildingUpgrades::FinishWithGems(*card, confirmGems_, ZBTime::NowMillis())) {
                case ZBBuildingUpgrades::Refusal::None: {
                    // Only the level is wanted from this read. It is already the new one, so a
                    // level of 2 is written as 3.
                    const int level = ZBBuildingUpgrades::Read(*ZBPlayerProfile::Get(), *card, 0).level;
                    SetMessage(claimedFormat.GetLocalizedString(level + 1));
                    Write(upgradeSecuenceLevelTxt, std::to_string(level + 1));
                    // Runs before RefreshDescription, which lists the levels to come from the new
                    // level on.
                    StartAnim(Clip::TimedEnd, true, Clip::Idle);
                    RefreshDescription();
                    break;
                }
                case ZBBuildingUpgrades::Refusal::NotEnoughGems:
                    SetMessage(notEnoughGemsFormat.GetLocalizedString(confirmGems_));
                    break;
                // Any other refusal means the upgrade is no longer in the state the question was
                // about, so the idle clip is chosen afresh.
                default:
                    SetMessage(endedMeanwhileText.GetLocalizedString());
                    SetAnimForCurrentSelectedUpgrade();
                    break;
            }
        }
        Refresh();
        return;
    }
    if (Clicked(PanelBgAllScreenCloseBtn) || Clicked(closePanelButton)) {
        // When the panel refuses to close, the rest of the tick runs as usual.
        if (ClosePanel()) return;
    }
    if (Clicked(btnUpgrade) && selectedUpgrade()) OnUpgradeBuildingBtn();
    for (size_t i = 0; i < upgradeItems.size(); ++i) {
        ZBUIProfUpgradeItemFolder* folder = upgradeItems[i].Get();
        // The click is read before the card is checked, so a tap on a folder without a card is
        // used up too.
        if (folder && Clicked(folder->uiButton) && folder->upgradeData()) {
            SetMessage({});
            FocusUpgrade(static_cast<int>(i));
            SetAnimForCurrentSelectedUpgrade();
        }
    }
    // A wait that ended while the panel shows (the map's tick ends it) leaves its idle clip.
    if (const ZBUpgradeData* card = selectedUpgrade(); card && current_ == Clip::TimedIdle)
        if (const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            profile && !ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()).running)
            OnTimedUpgradeEnded(*card);
    if (ZBUIUpgradeBuildingItemDescription* d = descriptionSlider.Get()) d->Tick(deltaTime);
    // Redrawn every tick, so the countdown, the gem price and the currency amounts follow the
    // clock and the profile without any events.
    Refresh();
}

// Claims for the selected card, so the focus has to be set first. On a refusal it logs and leaves
// message, clip and description alone.
void ZBUIUpgradeBuilding::ClaimPendingBuildingUpgrade() {
    const ZBUpgradeData* card = selectedUpgrade();
    if (!card) return;
    if (ZBBuildingUpgrades::Claim(*card) != ZBBuildingUpgrades::Refusal::None) {
        engine::Log::Warning("Trying to claim a pending upgrade for store: " +
                             (building_ ? building_->buildingName : std::string()) + " But no pending upgrade was found");
        return;
    }
    const int level = ZBBuildingUpgrades::Read(*ZBPlayerProfile::Get(), *card, 0).level;
    // The level has already risen by the time it is read, so adding 1 gives the number the player
    // has just reached.
    SetMessage(claimedFormat.GetLocalizedString(level + 1));
    Write(upgradeSecuenceLevelTxt, std::to_string(level + 1));
    StartAnim(Clip::TimedEnd, true, Clip::Idle);
    RefreshDescription();
}

void ZBUIUpgradeBuilding::OnUpgradeBuildingBtn() {
    const ZBUpgradeData* card = selectedUpgrade();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!card || !profile) return;
    const int64_t now = ZBTime::NowMillis();
    // Read again on the tap instead of trusting look_, which dates from the last Refresh.
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, now);
    if (s.pending) return ClaimPendingBuildingUpgrade();
    if (s.running) {
        const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(card);
        confirmGems_ = entry ? ZBBuildingUpgrades::GemsToFinish(*card, *entry, now) : 0;
        // Nothing left to pay, or no progress entry: there is no question to ask, and the wait
        // ends by itself.
        if (confirmGems_ <= 0) return;
        Write(txtConfirm, confirmFinishFormat.GetLocalizedString(confirmGems_));
        Show(confirmRoot.Get(), true);
        // The tap that opened the question, or a quick second one, must not answer it.
        DropClicks();
        return;
    }
    if (s.AtMax()) return;
    if (!details_) {
        details_ = true;  // the first tap shows what the next level gives
        StartAnim(Clip::DetailsStart, true, Clip::None);
        Refresh();
        return;
    }
    const bool isBuilding = selected_ == 0;
    // Only the building's start takes the time, since only it can begin a wait; items are paid in
    // shards.
    const ZBBuildingUpgrades::Refusal r =
        isBuilding ? ZBBuildingUpgrades::StartWithCoins(*card, now) : ZBBuildingUpgrades::StartWithShards(*card);
    if (r != ZBBuildingUpgrades::Refusal::None) return;  // the button said it could not: nothing changed
    details_ = false;
    // Read a second time because the start may have either begun a wait or raised the level at
    // once; running tells which.
    const ZBBuildingUpgrades::Status after = ZBBuildingUpgrades::Read(*profile, *card, now);
    if (after.running) {
        // The level has not risen yet: s.level 1 is shown as 2, and the one being built is 3,
        // hence the + 2. In the other branch it has risen, so + 1 is enough.
        SetMessage(startedFormat.GetLocalizedString(s.level + 2));
        StartAnim(Clip::TimedStart, true, Clip::None);
    } else {
        SetMessage(reachedFormat.GetLocalizedString(after.level + 1));
        Write(upgradeSecuenceLevelTxt, std::to_string(after.level + 1));
        StartAnim(Clip::TimedEnd, true, Clip::Idle);
    }
    RefreshDescription();
}

// Called when the focus or the level changes, not on every tick, because these texts change only
// then.
void ZBUIUpgradeBuilding::RefreshDescription() {
    const ZBUpgradeData* card = selectedUpgrade();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!card || !profile) return;
    // A card may have a description under its own id; without that entry the general text is used,
    // filled with the names of its stats joined by commas.
    const engine::loc::LocalizedString own{"Upgrades", "DESC_" + card->upgradeUniqueId};
    std::string stats;
    for (const ZBUpgradableStat& stat : card->upgradableStats)
        stats += (stats.empty() ? "" : ", ") + ZBUIBuildingStat::NameOf(stat);
    Write(txtDescription, engine::loc::Localization::HasEntry(own.table, own.entry)
                              ? own.GetLocalizedString()
                              : genericDescription.GetLocalizedString(stats));

    // The levels to come, three at most: what each costs and how long it takes to build.
    const bool isBuilding = selected_ == 0;
    const int level = ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis()).level;
    std::string lines = nextLevelsTitle.GetLocalizedString();
    // At level 1 of 5 levels this lists 2, 3 and 4, shown as 3, 4 and 5; at level 3 only 4 is
    // left.
    for (int next = level + 1; next < card->LevelCount() && next <= level + 3; ++next) {
        // The two prices are indexed differently: coin costs by the level reached, shard costs by
        // the level left, hence next - 1.
        const int cost = isBuilding ? card->upgradeCostsCoins[static_cast<size_t>(next)]
                                    : card->GetUpgradeShardCost(next - 1);
        // The list of waits may be shorter than the levels; a level beyond it counts as no wait
        // and gets the line without a time.
        const float wait = next < static_cast<int>(card->upgradeWaitTimes.size())
                               ? card->upgradeWaitTimes[static_cast<size_t>(next)]
                               : 0.0f;
        const std::string price = (isBuilding ? priceCoinsFormat : priceShardsFormat).GetLocalizedString(cost);
        // Waits are in seconds and the countdown takes milliseconds: 90 becomes 90000.
        lines += "\n" + (wait > 0.0f ? nextLevelWaitFormat.GetLocalizedString(
                                           next + 1, price, ZBTime::CountdownText(static_cast<int64_t>(wait * 1000.0f)))
                                     : nextLevelFormat.GetLocalizedString(next + 1, price));
    }
    if (level + 1 >= card->LevelCount()) lines += "\n" + maxLabel.GetLocalizedString();
    Write(txtNextLevels, lines);
}

void ZBUIUpgradeBuilding::Refresh() {
    const ZBBuildingData* data = building_.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!data || !profile) return;
    const int64_t now = ZBTime::NowMillis();
    const ZBUpgradeData* own = data->upgrade.Get();
    // A building without its own card gets -1, so that the + 1 below shows level 0.
    const int buildingLevel = own ? ZBBuildingUpgrades::Read(*profile, *own, now).level : -1;
    Write(txtBuildingName, data->buildingName + "  " + levelFormat.GetLocalizedString(buildingLevel + 1));
    Write(txtBuildingTokenCount, std::to_string(profile->inventory.GetCurrencyAmount(data->generatedCurrency)));

    for (size_t i = 0; i < upgradeItems.size(); ++i)
        if (ZBUIProfUpgradeItemFolder* folder = upgradeItems[i].Get(); folder && folder->upgradeData()) {
            folder->UpdateLevelStuff(*profile, now);
            folder->SetSelected(static_cast<int>(i) == selected_);
        }

    const ZBUpgradeData* card = selectedUpgrade();
    if (!card) return;
    const bool isBuilding = selected_ == 0;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, now);
    Write(txtUpgradeName, card->upgradeName);
    Write(txtUpgradeLevel, levelOfFormat.GetLocalizedString(s.level + 1, s.levelCount));
    if (engine::ui::Image* icon = imgUpgradeIcon.Get()) {
        // An item without an icon borrows the building's; if that is empty too, the image is
        // switched off below.
        const std::string& sprite = card->mainIcon.empty() && own ? own->mainIcon : card->mainIcon;
        icon->spriteName = sprite;
        icon->SetEnabled(!sprite.empty());
    }
    // Never more than kStatRows, even if the card has more stats; the rows left over are hidden.
    const size_t statCount = std::min<size_t>(card->upgradableStats.size(), kStatRows);
    for (size_t i = 0; i < upgradeStats.size(); ++i)
        if (ZBUIBuildingStat* row = upgradeStats[i].Get()) {
            if (i < statCount) row->Fill(card->upgradableStats[i], s.level, details_);
            else row->Hide();
        }
    RefreshRequirements(s, isBuilding);

    Show(timerUpgradeInfoPanel.Get(), s.running);
    if (s.running) {
        Write(txtUpgradeTimer, timerFormat.GetLocalizedString(s.targetLevel + 1, ZBTime::CountdownText(s.leftMillis)));
        // With 60000 ms in all and 15000 left the bar stands at 0.75. A total of zero counts as
        // finished, which avoids the division.
        const float passed =
            s.waitMillis > 0 ? 1.0f - static_cast<float>(s.leftMillis) / static_cast<float>(s.waitMillis) : 1.0f;
        ZBUtils::SetRightAnchor(timerFill.Get(), passed);
    }
    RefreshButton(s, isBuilding, now);
}

// Fills the rows from the front and hides the rest. While an upgrade runs, waits to be claimed or
// has reached the maximum, nothing is required and all rows are hidden.
void ZBUIUpgradeBuilding::RefreshRequirements(const ZBBuildingUpgrades::Status& s, bool isBuilding) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = selectedUpgrade();
    const bool shown = profile && card && !s.running && !s.pending && !s.AtMax();
    size_t used = 0;
    auto row = [&]() -> ZBUIBuildingUpgradeRequirement* {
        // Gives out the next row, or null past the end, so a template with few rows just shows
        // fewer requirements. An empty slot is still counted as used.
        return used < requirements.size() ? requirements[used++].Get() : nullptr;
    };
    if (shown && isBuilding) {
        const int coins = profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins);
        if (ZBUIBuildingUpgradeRequirement* r = row())
            r->Fill(needCoinsText.GetLocalizedString(), std::to_string(coins) + " / " + std::to_string(s.nextCoins),
                    coins >= s.nextCoins);
        // The wait is information, not a condition, so its row is always marked as met.
        const float wait = card->GetUpgradeTimeForLevel(s.level + 1);
        if (wait > 0.0f)
            if (ZBUIBuildingUpgradeRequirement* r = row())
                r->Fill(needWaitText.GetLocalizedString(), ZBTime::CountdownText(static_cast<int64_t>(wait * 1000.0f)),
                        true);
    } else if (shown) {
        if (ZBUIBuildingUpgradeRequirement* r = row())
            r->Fill(needShardsText.GetLocalizedString(), std::to_string(s.shards) + " / " + std::to_string(s.nextShards),
                    s.shards >= s.nextShards);
    }
    for (size_t i = used; i < requirements.size(); ++i)
        if (ZBUIBuildingUpgradeRequirement* r = requirements[i].Get()) r->Hide();
}

// Works out the state through ZBUpgradeButtonLook::For and then only paints it; look_ keeps the
// result.
void ZBUIUpgradeBuilding::RefreshButton(const ZBBuildingUpgrades::Status& s, bool isBuilding, int64_t now) {
    ZBUIButton* button = btnUpgrade.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = selectedUpgrade();
    if (!button || !profile || !card) return;
    const bool canAfford = isBuilding ? profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) >= s.nextCoins
                                      : s.shards >= s.nextShards;
    const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(card);
    // The gem price means something only during a wait, so it is 0 otherwise.
    const int32_t gems = s.running && entry ? ZBBuildingUpgrades::GemsToFinish(*card, *entry, now) : 0;
    look_ = ZBUpgradeButtonLook::For(s, isBuilding, details_, canAfford, gems);

    using Kind = ZBUpgradeButtonLook::Kind;
    std::string caption;
    engine::Color color = upgradeBtnColor;
    switch (look_.kind) {
        case Kind::Upgrade: caption = upgradeLabel.GetLocalizedString(); break;
        // Names the level the tap would lead to: s.level 0 is shown as 1, so the caption says 2.
        case Kind::Confirm: caption = confirmLabel.GetLocalizedString(s.level + 2); break;
        case Kind::FinishNow:
            caption = finishNowLabel.GetLocalizedString();
            color = finishNowBtnColor;
            break;
        case Kind::Claim:
            caption = claimLabel.GetLocalizedString(s.targetLevel + 1);
            color = hasPendingUpgradeBtnColor;
            break;
        case Kind::Max:
            caption = maxLabel.GetLocalizedString();
            color = maxBtnColor;
            break;
    }
    // The cost sits beside the small caption; a caption without a cost takes the whole button.
    ShowOf(btnUpgradeLabel, look_.costShown);
    ShowOf(btnUpgradeLabelBig, !look_.costShown);
    // Only the label now visible is written; the hidden one keeps its old text.
    Write(look_.costShown ? btnUpgradeLabel : btnUpgradeLabelBig, caption);
    ShowOf(txtUpgradeItemCost, look_.costShown);
    Write(txtUpgradeItemCost, std::to_string(look_.cost));
    if (engine::ui::Image* icon = iconUpgradeItem.Get()) {
        // A claim has no cost but keeps the icon, which then shows the check mark.
        const bool iconShown = look_.costShown || look_.kind == Kind::Claim;
        Show(icon->gameObject(), iconShown);
        icon->spriteName = look_.kind == Kind::Claim          ? btnUpgradeCheckMarkSprite
                           : look_.costCurrency == CurrencyTypes::NONE ? std::string("Models/IconShard.png")
                           : CurrencyIcon(look_.costCurrency, "Models/IconCoin.png");
    }
    // A disabled button takes the colour of the maximum, also when the player merely cannot pay.
    if (engine::ui::Image* bg = button->image.Get()) bg->color = look_.enabled ? color : maxBtnColor;
    // Touched only on a change, as this runs on every tick.
    if (button->interactable != look_.enabled) button->SetButtonInteractable(look_.enabled);
}
