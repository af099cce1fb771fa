/*
 * Runs the window in which the player uncovers clouds for the rewards beneath them. RunUIMinigame
 * picks the bridge and opens the window, then Tick reads the buttons and passes a tap to the
 * handlers. The minigame asset changes the board and the profile; the window asks for the board
 * again through Board and copies its options into the cloud buttons on each repaint. A tap grants
 * its reward first and then starts a routine that shows it, and the revealing flag keeps further
 * reveals out until that routine ends or the window closes.
 */
#include "world_map/UIStormCloudsMinigame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "menus/ZBUIChestOpener.h"
#include "presentation/audio/ZBAudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

ZB_REGISTER_COMPONENT(UICloudParticles);
ZB_REGISTER_COMPONENT(UICloudButton);
ZB_REGISTER_COMPONENT(UIStormCloudsMinigame);

namespace {

using engine::ui::SetText;

// An unset reference is passed over, so a missing part of the window does no harm here.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Empty without a reward. A chest brings its own name; other items get the inventory's localized
// name, plural from an amount of 2, or the asset's name when there is none.
std::string RewardName(const ZBStormCloudReward* reward, int32_t amount) {
    const engine::DataAsset* item = reward ? reward->stormCloudReward.Get() : nullptr;
    if (!item) return {};
    if (const auto* chest = dynamic_cast<const ZBStorePurchaseDefinition*>(item)) return chest->purchaseName;
    const engine::loc::LocalizedString* name = ZBPlayerInventory::GetLocalizedName(item, amount > 1);
    return name ? name->GetLocalizedString() : item->name;
}

std::string RewardSprite(const ZBStormCloudReward* reward) {
    const engine::DataAsset* item = reward ? reward->stormCloudReward.Get() : nullptr;
    if (!item) return {};
    // A chest drawn without a picture of its own shows the chest icon.
    if (const auto* chest = dynamic_cast<const ZBStorePurchaseDefinition*>(item))
        return chest->image.empty() ? std::string("Models/IconChest.png") : chest->image;
    return ZBPlayerInventory::GetItemSprite(item);
}

// The store's one chest grant with its opener: the rewards are rolled once, the cards set up from
// the holdings, then granted, so they are in the profile before the first card shows.
void GrantChest(const ZBStorePurchaseDefinition& chest) {
    // The cast is there because the reveal hands over a const definition while GiveChest takes a
    // mutable pointer.
    ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&chest), ZBChest3DModel::Horns, false, nullptr,
                         true, true);
}

// No opener counts as no chest showing, so the wait in RevealShow ends instead of hanging.
bool OpenerShowsChest() {
    const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    return opener && opener->isShowingChest;
}

constexpr float kDiscountSeconds = 0.9f;
constexpr float kTau = 6.2831853f;

}  // namespace

// Builds a holder with count puffs and poses them, but does not call Play: Repaint starts the
// wisps and RevealShow the explosion. With burst set the effect runs once for duration seconds,
// otherwise it loops with that period.
UICloudParticles* UICloudParticles::Create(engine::Transform* parent, const std::string& name, bool burst, int count,
                                           float duration, float radius, float size, const engine::Color& color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Holder and puffs are anchored to the middle of their parents, so the positions set in Pose
    // are offsets from the centre.
    rect->anchorMin = rect->anchorMax = engine::Vector2(0.5f, 0.5f);
    rect->sizeDelta = engine::Vector2(0.0f, 0.0f);
    auto* made = object->AddComponent<UICloudParticles>();
    made->burst = burst;
    made->count = count;
    made->duration = duration;
    made->radius = radius;
    made->size = size;
    made->color = color;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* puff = engine::GameObject::Create("Puff" + std::to_string(i), object->transform());
        auto* r = puff->AddComponent<engine::ui::RectTransform>();
        r->anchorMin = r->anchorMax = engine::Vector2(0.5f, 0.5f);
        r->sizeDelta = engine::Vector2(size, size * 0.7f);
        auto* image = puff->AddComponent<engine::ui::Image>();
        image->spriteName = made->sprite;
        // Keeps the puffs from catching taps meant for the cloud.
        image->raycastTarget = false;
        made->puffs_.emplace_back(image);
    }
    // Needs the fields and puffs set up above; without it the puffs would lie on one spot until
    // the first update.
    made->Pose();
    return made;
}

// Starts over from zero even when already playing, so a caller that wants a loop to run on must
// check IsPlaying first.
void UICloudParticles::Play() {
    gameObject()->SetActive(true);
    time_ = 0.0f;
    playing_ = true;
    // Posed at once, or a replayed burst would first show the faded pose its last run ended on.
    Pose();
}

void UICloudParticles::Stop() {
    playing_ = false;
    gameObject()->SetActive(false);
}

void UICloudParticles::Update() {
    if (!playing_) return;
    time_ += engine::Time::DeltaTime();
    // A burst ends itself here, which is what RevealShow waits for. A loop lets time_ grow on,
    // since the sine and cosine in Pose repeat by themselves.
    if (burst && time_ >= duration) {
        Stop();
        return;
    }
    Pose();
}

// Sets every puff from time_ alone and keeps nothing between calls, so it can be called at any
// moment.
void UICloudParticles::Pose() {
    // At least 1, as the angles divide by it.
    const float n = static_cast<float>(std::max(1, count));
    const float share = duration > 0.0f ? time_ / duration : 1.0f;
    for (size_t i = 0; i < puffs_.size(); ++i) {
        engine::ui::Image* image = puffs_[i].Get();
        if (!image) continue;
        auto* rect = image->GetComponent<engine::ui::RectTransform>();
        // Spreads the puffs evenly round a circle, turned by 0.4 radians so that the first does
        // not lie exactly to the right.
        const float angle = kTau * static_cast<float>(i) / n + 0.4f;
        engine::Color c = color;
        float distance = radius, scale = 1.0f;
        if (burst) {
            // Out fast, slowing, growing and fading.
            const float out = 1.0f - (1.0f - share) * (1.0f - share);
            // Half way through, out is 1 - 0.5 * 0.5 = 0.75: the puff has gone three quarters of
            // the way, has scale 1.0 and half its opacity.
            distance = radius * out;
            scale = 0.6f + 0.8f * share;
            c.a = color.a * (1.0f - share);
        } else {
            // Each wisp bobs round its place on the cloud's rim, out of step with the others.
            const float phase = kTau * (share + static_cast<float>(i) / n);
            // Distance and scale swing between 0.7 and 1.0 of their full value, and the opacity
            // between 0.3 and 0.8 of the colour's. One swing takes duration seconds.
            distance = radius * (0.85f + 0.15f * std::sin(phase));
            scale = 0.85f + 0.15f * std::cos(phase);
            c.a = color.a * (0.55f + 0.25f * std::sin(phase));
        }
        // The height is cut to 0.6, which makes the circle a flat ellipse: a radius of 105 reaches
        // 63 up and down.
        if (rect) rect->anchoredPosition = engine::Vector2(std::cos(angle) * distance, std::sin(angle) * distance * 0.6f);
        image->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
        image->color = c;
    }
}

// rewardOption and cloudParticles are not listed, because RepaintWindow and BuildEffects fill them
// in at run time.
void UICloudButton::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cloudBtn);
    ZB_FIELD(v, cloudRewardImg);
    ZB_FIELD(v, txtQty);
    ZB_FIELD(v, cloudLook);
}

// Draws the cloud from rewardOption, which RepaintWindow must have refreshed from the board just
// before. A claimed option shows the reward picture with the button off; an unclaimed one shows
// the cloud.
void UICloudButton::Repaint(const ScriptableStormCloudsMinigame& minigame) {
    const bool revealed = rewardOption.claimed;
    const ZBStormCloudReward* reward = minigame.RewardOf(rewardOption);
    if (ZBUIButton* button = cloudBtn.Get()) button->SetButtonInteractable(!revealed);
    SetActive(cloudLook, !revealed);
    if (UICloudParticles* wisps = cloudParticles.Get()) {
        // Play would restart running wisps from zero, and they would jump at each repaint.
        if (revealed) wisps->Stop();
        else if (!wisps->IsPlaying()) wisps->Play();
    }
    if (engine::ui::Image* image = cloudRewardImg.Get()) {
        image->gameObject()->SetActive(revealed);
        if (revealed) image->spriteName = RewardSprite(reward);
    }
    if (engine::ui::Text* qty = txtQty.Get()) {
        // The drawn amount is not saved: a cloud revealed before a restart shows its reward only.
        const bool known = revealed && reward && reward->lastCalculatedAmount > 0;
        qty->gameObject()->SetActive(known);
        qty->SetText(known ? std::to_string(reward->lastCalculatedAmount) : "");
    }
}

// The minigame asset, the explosion and the sound are absent here: RunUIMinigame and BuildEffects
// supply them.
void UIStormCloudsMinigame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, zbUiPanel);
    ZB_FIELD(v, uiCloudButtons);
    ZB_FIELD(v, txtTitle);
    ZB_FIELD(v, txtHelp);
    ZB_FIELD(v, txtPlayerThunders);
    ZB_FIELD(v, gemsWarningContainer);
    ZB_FIELD(v, txtGemsWarning);
    ZB_FIELD(v, txtGemsWarningPrice);
    ZB_FIELD(v, txtRefreshTime);
    ZB_FIELD(v, gemsWarningBtn);
    ZB_FIELD(v, rewardPopup);
    ZB_FIELD(v, txtPopupReward);
    ZB_FIELD(v, popupRewardImg);
    ZB_FIELD(v, continueBtn);
    ZB_FIELD(v, closeBtn);
    ZB_FIELD(v, titleLocalized);
    ZB_FIELD(v, helpLocalized);
    ZB_FIELD(v, continueLocalized);
    ZB_FIELD(v, boltsLocalized);
    ZB_FIELD(v, getMoreBoltsLocalized);
    ZB_FIELD(v, refreshCloudsLocalized);
    ZB_FIELD(v, refreshInLocalized);
    ZB_FIELD(v, discountThunderTxtColor);
    ZB_FIELD(v, incrementThunderTxtColor);
    ZB_FIELD(v, thunderDiscountAnimator);
    ZB_FIELD(v, txtDiscoutValue);
}

// Makes the window from its template and leaves it closed. Gives null when the template has no
// such component or cannot be instantiated, so callers must check.
UIStormCloudsMinigame* UIStormCloudsMinigame::Create(engine::Transform* parent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const UIStormCloudsMinigame* model = source ? source->GetComponent<UIStormCloudsMinigame>() : nullptr;
    if (!model) {
        engine::Log::Error("UIStormCloudsMinigame: the resource \"" + std::string(kTemplateName) +
                           "\" has no UIStormCloudsMinigame");
        return nullptr;
    }
    UIStormCloudsMinigame* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    for (const auto& cloud : made->uiCloudButtons)
        if (UICloudButton* c = cloud.Get())
            if (ZBUIButton* b = c->cloudBtn.Get()) b->Init();
    for (const engine::Ref<ZBUIButton>& b : {made->gemsWarningBtn, made->continueBtn, made->closeBtn})
        if (ZBUIButton* button = b.Get()) button->Init();
    // Without presentation there are no effects, and the rest of the window has to work with those
    // references empty.
    if (engine::Application::Settings().presented) made->BuildEffects();
    // The resting place is noted before the first animation moves the object; DiscountPop measures
    // from it and returns to it.
    if (engine::GameObject* pop = made->thunderDiscountAnimator.Get())
        if (auto* rect = pop->GetComponent<engine::ui::RectTransform>()) made->discountHome_ = rect->anchoredPosition;
    // Closed until a bridge opens it: an inactive window takes no taps.
    made->gameObject()->SetActive(true);
    if (ZBUiPanel* panel = made->zbUiPanel.Get()) panel->ClosePanel(true);
    made->gameObject()->SetActive(false);
    return made;
}

// A window without a panel counts as open whenever its object is active.
bool UIStormCloudsMinigame::IsOpen() const {
    const ZBUiPanel* panel = zbUiPanel.Get();
    return gameObject()->activeSelf() && (!panel || panel->isOpenAndVisible);
}

// Null until RunUIMinigame has set a bridge, or without a profile. The pointer leads to the
// player's own progress data, so changes made through it are changes to the board itself; callers
// fetch it anew instead of keeping it.
StormCloudRewardsOptions* UIStormCloudsMinigame::Board() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !profile || bridgeId.empty()) return nullptr;
    return &minigame->GetPlayerProgressDataByBonusMap(*profile, bridgeId, ZBTime::NowMillis());
}

void UIStormCloudsMinigame::RunUIMinigame(const ScriptableBonus3DMapData& bridge) {
    if (!scriptableStormCloudsMinigame) scriptableStormCloudsMinigame = ScriptableStormCloudsMinigame::Get();
    // Must be set before RepaintWindow, which draws nothing while Board gives null.
    bridgeId = bridge.bonusInMapId;
    canContinue = false;
    SetActive(rewardPopup, false);
    gameObject()->SetActive(true);
    if (ZBUiPanel* panel = zbUiPanel.Get()) panel->OpenPanel(true);
    RepaintWindow();
}

void UIStormCloudsMinigame::RepaintWindow() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    if (!minigame || !board) return;
    const int64_t now = ZBTime::NowMillis();
    // Checks the board's rewards before anything is drawn from it.
    minigame->VerifyPlayerPoolOfRewards(*board, now);
    SetText(txtTitle, titleLocalized.GetLocalizedString());
    SetText(txtHelp, helpLocalized.GetLocalizedString());
    if (ZBUIButton* b = continueBtn.Get()) b->SetBtnText(continueLocalized.GetLocalizedString());
    SetText(txtPlayerThunders, boltsLocalized.GetLocalizedString(board->playerRemainingThunders));
    for (size_t i = 0; i < uiCloudButtons.size(); ++i) {
        UICloudButton* cloud = uiCloudButtons[i].Get();
        if (!cloud) continue;
        // Buttons beyond the end of the board get a blank option in place of one left from another
        // bridge.
        cloud->rewardOption = i < board->rewardOptions.size() ? board->rewardOptions[i] : RewardOption{};
        cloud->Repaint(*minigame);
    }
    // The offer: more bolts while clouds are hidden, a new board once all are revealed.
    const bool all = ScriptableStormCloudsMinigame::RevealedAllClouds(*board);
    // With bolts left and a cloud still hidden there is no offer. With all clouds revealed there
    // is one even if bolts remain.
    const bool offer = all || board->playerRemainingThunders <= 0;
    SetActive(gemsWarningContainer, offer);
    if (!offer) return;
    const int32_t price = minigame->GemOfferPrice(*board);
    SetText(txtGemsWarning, all ? refreshCloudsLocalized.GetLocalizedString() : getMoreBoltsLocalized.GetLocalizedString());
    SetText(txtGemsWarningPrice, "x" + std::to_string(price));
    if (engine::ui::Text* t = txtGemsWarningPrice.Get()) {
        const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        const bool canPay = profile && profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) >= price;
        // White is set back explicitly, or the warning colour would stay after the player has
        // earned enough gems.
        t->color = canPay ? engine::Color::white : discountThunderTxtColor;
    }
    // The time left is held at zero or above and passed on in seconds: 90500 ms becomes 90.5.
    SetText(txtRefreshTime, refreshInLocalized.GetLocalizedString(
                                ZBTime::GetTimeSpanAsString(static_cast<double>(std::max<int64_t>(0, ScriptableStormCloudsMinigame::TimeLeftMillis(*board, now))) / 1000.0)));
}

// Reads the buttons once per call and does nothing while the window is closed. The countdown comes
// first, so a tap in the same call meets the refreshed board.
void UIStormCloudsMinigame::Tick(float deltaTime) {
    if (!IsOpen()) return;
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    if (ScriptableStormCloudsMinigame::CountdownExpired(*board, ZBTime::NowMillis())) {
        engine::Log::Info("Refreshing player pool rewards from minigame window");
        minigame->RefreshPoolRewards(*board, ZBTime::NowMillis());
        // Saved at once, so that the new board is the one found after a restart.
        profile->Save();
        RepaintWindow();
    }
    const engine::GameObject* popup = rewardPopup.Get();
    if (popup && popup->activeSelf()) {
        // Counts from the zero set in ShowPopup. Once the delay has passed the continue button
        // appears, and canContinue keeps this step from running again for the same popup.
        popupTime += deltaTime;
        if (!canContinue && popupTime >= minigame->delayPopUpToContinue) {
            canContinue = true;
            if (ZBUIButton* b = continueBtn.Get()) b->gameObject()->SetActive(true);
        }
        if (ZBUIButton* b = continueBtn.Get(); b && b->CheckIfClicked() && canContinue) OnPressContinue();
        // One reveal at a time: the clouds wait for the popup.
        for (const auto& cloud : uiCloudButtons)
            if (UICloudButton* c = cloud.Get())
                if (ZBUIButton* b = c->cloudBtn.Get()) b->CheckIfClicked();
        // The gem offer and the close button are not asked while the popup is up.
        return;
    }
    for (size_t i = 0; i < uiCloudButtons.size(); ++i)
        if (UICloudButton* c = uiCloudButtons[i].Get())
            if (ZBUIButton* b = c->cloudBtn.Get(); b && b->CheckIfClicked()) {
                // One cloud per call: the first tapped button in list order wins, and the offer
                // and close buttons wait for the next call.
                OnSelectCloud(static_cast<int>(i));
                return;
            }
    if (ZBUIButton* b = gemsWarningBtn.Get(); b && b->CheckIfClicked()) OnPressGemsWarningBtn();
    if (ZBUIButton* b = closeBtn.Get(); b && b->CheckIfClicked()) CloseMinigame();
}

// Each effect is made only where its reference is still empty, so a second call adds nothing.
void UIStormCloudsMinigame::BuildEffects() {
    // The wisps sit under each cloud's look, so they go with it; the explosion over the board.
    for (const auto& ref : uiCloudButtons)
        if (UICloudButton* cloud = ref.Get(); cloud && !cloud->cloudParticles)
            cloud->cloudParticles = UICloudParticles::Create(cloud->transform(), "Wisps", false, 5, 3.0f, 105.0f, 52.0f,
                                                             engine::Color(0.92f, 0.94f, 1.0f, 1.0f));
    // One explosion serves the whole board; RevealShow moves it to the tapped cloud. It shares the
    // clouds' parent, or hangs on the window when there is no first cloud.
    if (!uiCloudExplosionParticles) {
        engine::Transform* parent = uiCloudButtons.empty() || !uiCloudButtons.front()
                                        ? transform()
                                        : uiCloudButtons.front()->transform()->parent();
        uiCloudExplosionParticles = UICloudParticles::Create(parent, "Explosion", true, 10, 0.55f, 190.0f, 90.0f,
                                                             engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // Hidden until the first Play.
        uiCloudExplosionParticles->gameObject()->SetActive(false);
    }
    if (!cloudDissapearAudioController) {
        const engine::GameObject* source = engine::Resources::LoadTemplate("UI/StormCloudSound");
        const ZBAudioController* prototype = source ? source->GetComponent<ZBAudioController>() : nullptr;
        // Without the sound template the reference stays empty and reveals are silent.
        if (ZBAudioController* sound = prototype ? engine::Instantiate(*prototype, transform()) : nullptr) {
            sound->Init();
            cloudDissapearAudioController = sound;
        }
    }
}

// Tick calls this with the index of the button, which is also the index into the board's options.
void UIStormCloudsMinigame::OnSelectCloud(int position) {
    // Holds off a second reveal while the explosion or the chest of the last one is still showing.
    if (revealing) return;
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    if (position < 0 || static_cast<size_t>(position) >= board->rewardOptions.size()) return;
    // A forced reward moves under the tapped cloud, in the window and in the saved board.
    if (overrideForNextReward >= 0 && overrideForNextReward != position &&
        static_cast<size_t>(overrideForNextReward) < board->rewardOptions.size() &&
        !board->rewardOptions[static_cast<size_t>(position)].claimed) {
        // With 3 forced and cloud 1 tapped, options 1 and 3 change places, and the reveal below
        // then draws what lay under cloud 3.
        std::swap(board->rewardOptions[static_cast<size_t>(position)],
                  board->rewardOptions[static_cast<size_t>(overrideForNextReward)]);
        overrideForNextReward = -1;
    }
    // The reward is given with the tap, saved with its bolt; what follows only shows it.
    const ScriptableStormCloudsMinigame::Reveal reveal = minigame->RevealCloud(*profile, *board, position, GrantChest);
    // A refused reveal starts no show and leaves the window free for the next tap.
    if (!reveal) return;
    ++reveals;
    // Set before the routine starts, because RevealShow clears it at its end and, with neither
    // explosion nor chest, has nothing to wait for on the way.
    revealing = true;
    selectCloudRoutine = StartRoutine(RevealShow(position, reveal));
}

// Takes the reveal by value: the routine goes on over later frames, when the caller's local is
// gone. It shows in turn the explosion, the bolt being spent, and the chest or the popup.
engine::Routine UIStormCloudsMinigame::RevealShow(int position, ScriptableStormCloudsMinigame::Reveal reveal) {
    UICloudButton* cloud = static_cast<size_t>(position) < uiCloudButtons.size() ? uiCloudButtons[static_cast<size_t>(position)].Get() : nullptr;
    if (cloud)
        if (UICloudParticles* wisps = cloud->cloudParticles.Get()) wisps->Stop();
    if (UICloudParticles* boom = uiCloudExplosionParticles.Get()) {
        // Moved before it plays, as the explosion still lies where the last reveal left it.
        if (cloud) boom->transform()->SetPosition(cloud->transform()->position());
        boom->Play();
        ++explosions;
    }
    if (ZBAudioController* sound = cloudDissapearAudioController.Get()) sound->PlayRandomSoundOneShoot();
    // Repainted while the explosion plays, so the reward and the lower bolt count are already in
    // place when it clears.
    RepaintWindow();
    while (uiCloudExplosionParticles && uiCloudExplosionParticles->IsPlaying()) co_await engine::NextFrame{};
    PlayDiscountAnimation("-1", discountThunderTxtColor);
    // A chest shows in the chest opener; the window waits under it.
    if (reveal.chest) {
        // The opener is first asked a frame later; asked before its chest is up, it would end the
        // wait below at once.
        co_await engine::NextFrame{};
        while (OpenerShowsChest()) co_await engine::NextFrame{};
    } else {
        ShowPopup(reveal);
    }
    // The popup may still be up at this point; from here on it is Tick's popup branch that keeps
    // the clouds from being opened.
    revealing = false;
    RepaintWindow();
}

// Text and colour are set before the routine starts, since DiscountPop takes the colour it finds
// as the one to fade from and to restore.
void UIStormCloudsMinigame::PlayDiscountAnimation(const std::string& text, const engine::Color& color) {
    ++discountPlays;
    engine::GameObject* pop = thunderDiscountAnimator.Get();
    if (engine::ui::Text* t = txtDiscoutValue.Get()) {
        t->SetText(text);
        t->color = color;
    }
    if (!pop) return;
    pop->SetActive(true);
    // Two running pops would move and fade the same object against each other.
    if (discountRoutine_.IsRunning()) StopRoutine(discountRoutine_);
    discountRoutine_ = StartRoutine(DiscountPop());
}

// Runs over kDiscountSeconds of game time and then puts position and colour back and hides the
// object. A run that is stopped early skips that, which is why the next one starts from
// discountHome_ and a freshly set colour.
engine::Routine UIStormCloudsMinigame::DiscountPop() {
    engine::GameObject* pop = thunderDiscountAnimator.Get();
    auto* rect = pop ? pop->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::Text* text = txtDiscoutValue.Get();
    const engine::Color base = text ? text->color : engine::Color::white;
    for (float t = 0.0f; t < kDiscountSeconds; t += engine::Time::DeltaTime()) {
        // The scale grows from 0.6 to about 1.2 in the first fifth, 0.18 seconds, then settles
        // from 1.16 towards 1.0.
        const float share = t / kDiscountSeconds;
        // Pops up big, then rises and fades.
        const float scale = share < 0.2f ? 0.6f + 3.0f * share : 1.2f - 0.2f * share;
        if (rect) rect->anchoredPosition = discountHome_ + engine::Vector2(0.0f, 50.0f * share);
        if (pop) pop->transform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
        if (text) {
            engine::Color c = base;
            // Opaque up to share 0.6, then fading in a straight line: at 0.8 the opacity is 1 -
            // 0.2 / 0.4 = 0.5.
            c.a = share < 0.6f ? 1.0f : 1.0f - (share - 0.6f) / 0.4f;
            text->color = c;
        }
        co_await engine::NextFrame{};
    }
    if (rect) rect->anchoredPosition = discountHome_;
    if (text) text->color = base;
    if (pop) pop->SetActive(false);
}

void UIStormCloudsMinigame::ShowPopup(const ScriptableStormCloudsMinigame::Reveal& reveal) {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    // An index outside the reward list gives null, and the popup then has the amount without a
    // name or picture.
    const ZBStormCloudReward* reward =
        minigame && reveal.rewardIndex >= 0 && static_cast<size_t>(reveal.rewardIndex) < minigame->minigameRewards.size()
            ? &minigame->minigameRewards[static_cast<size_t>(reveal.rewardIndex)]
            : nullptr;
    SetText(txtPopupReward, std::to_string(reveal.amount) + " " + RewardName(reward, reveal.amount));
    if (engine::ui::Image* image = popupRewardImg.Get()) image->spriteName = RewardSprite(reward);
    // Restarts the delay that Tick counts, so the button of an earlier popup cannot be pressed
    // straight away.
    canContinue = false;
    popupTime = 0.0f;
    if (ZBUIButton* b = continueBtn.Get()) b->gameObject()->SetActive(false);
    // An active popup is what switches Tick over to its popup branch.
    SetActive(rewardPopup, true);
}

void UIStormCloudsMinigame::OnPressContinue() {
    canContinue = true;
    // With the popup hidden, Tick reads the clouds again.
    SetActive(rewardPopup, false);
}

// Serves both offers, more bolts and a new board; BuyWithGems works out which from the board.
void UIStormCloudsMinigame::OnPressGemsWarningBtn() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    // A refusal, whatever its cause, leaves the window as it is.
    if (minigame->BuyWithGems(*profile, *board) != ScriptableStormCloudsMinigame::Refusal::None) return;
    RepaintWindow();
    PlayDiscountAnimation("+" + std::to_string(ScriptableStormCloudsMinigame::MAX_THUNDERS), incrementThunderTxtColor);
}

void UIStormCloudsMinigame::CloseMinigame() {
    // The reward was given with the tap: a show cut short loses nothing.
    StopAllRoutines();
    // The stopped routine no longer reaches the line that clears this, and a flag left set would
    // block every tap after reopening.
    revealing = false;
    if (UICloudParticles* boom = uiCloudExplosionParticles.Get()) boom->Stop();
    // DiscountPop hides this at its own end, which a stopped run does not reach.
    SetActive(thunderDiscountAnimator, false);
    SetActive(rewardPopup, false);
    if (ZBUiPanel* panel = zbUiPanel.Get()) panel->ClosePanel(true);
    gameObject()->SetActive(false);
}

// Looks for the item on the current board by its id and notes the position; OnSelectCloud does the
// swap at the tap. Needs an open bridge, since without a board it ends in the warning, as it does
// for a null reward.
void UIStormCloudsMinigame::ForceRewardOnNextClick(engine::DataAsset* reward) {
    const std::string id = reward ? ZBPlayerInventory::GetItemId(reward) : std::string("None");
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    if (minigame && board && reward)
        for (size_t i = 0; i < board->rewardOptions.size(); ++i) {
            const ZBStormCloudReward* r = minigame->RewardOf(board->rewardOptions[i]);
            if (r && r->stormCloudReward && ZBPlayerInventory::GetItemId(r->stormCloudReward.Get()) == id) {
                // The first match is taken when the same item lies under several clouds.
                overrideForNextReward = static_cast<int>(i);
                engine::Log::Info("Setted override reward, idx: " + std::to_string(i));
                return;
            }
        }
    engine::Log::Warning("Trying to force a reward that is not available for this minigame: " + id);
}
