/*
 * Runs the energy refill window: it builds one from a template, prices a refill, polls the buttons
 * and redraws the labels. Create sets up an instance for the menu or a level, and Tick then drives
 * it in a fixed order: effect countdown, timed refill, taps, Refresh, so the labels show the
 * outcome of the same frame. ZBEnergy decides each refill, and its answer either closes the window
 * or becomes the reason shown. isFromMainMenu is the shared switch that picks the effect, tells
 * the level's bar or not, and decides whether the home button ends the level.
 */
#include "menus/ZBUIEnergyWindow.h"

#include "menus/ZBUIFx.h"

#include <algorithm>
#include <cstdint>

#include "core/CurrencyTypes.h"
#include "core/BoonsType.h"
#include "core/ZBTime.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIEnergyBar.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBEnergy.h"
#include "profile/economy/ZBStoreData.h"

ZB_REGISTER_COMPONENT(ZBUIEnergyWindow);

engine::Ref<ZBUIEnergyWindow> ZBUIEnergyWindow::Instance;

namespace {

// Reading a press also uses it up, which is why some callers drop the result. A button that
// resolves to null counts as not pressed.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void SetFill(const engine::Ref<engine::ui::RectTransform>& fill, float fraction) {
    ZBUtils::SetRightAnchor(fill.Get(), std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace

void ZBUIEnergyWindow::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, openButton);
    ZB_FIELD(v, chipText);
    ZB_FIELD(v, chipFill);
    ZB_FIELD(v, window);
    ZB_FIELD(v, homeButton);
    ZB_FIELD(v, backdropButton);
    ZB_FIELD(v, fillButton);
    ZB_FIELD(v, videoButton);
    ZB_FIELD(v, countText);
    ZB_FIELD(v, timerText);
    ZB_FIELD(v, reasonText);
    ZB_FIELD(v, valueText);
    ZB_FIELD(v, energyRefillsText);
    ZB_FIELD(v, windowFill);
    ZB_FIELD(v, popUpContainer);
    ZB_FIELD(v, mapEnergyFillVFX);
    ZB_FIELD(v, lvlEnergyFillVFX);
    ZB_FIELD(v, fillVfxSeconds);
}

ZBUIEnergyWindow* ZBUIEnergyWindow::Create(engine::Transform* parent, bool fromMainMenu) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const ZBUIEnergyWindow* model = source ? source->GetComponent<ZBUIEnergyWindow>() : nullptr;
    if (!model) {
        engine::Log::Error("ZBUIEnergyWindow: the resource \"" + std::string(kTemplateName) +
                           "\" has no ZBUIEnergyWindow");
        return nullptr;
    }
    ZBUIEnergyWindow* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    made->gameObject()->SetActive(true);
    for (const engine::Ref<ZBUIButton>& b :
         {made->openButton, made->homeButton, made->backdropButton, made->fillButton, made->videoButton})
        if (ZBUIButton* button = b.Get()) button->Init();
    // The window starts closed. IsShowing reads this same active flag, so there is no separate
    // open state to keep in step.
    if (engine::GameObject* w = made->window.Get()) w->SetActive(false);
    made->isFromMainMenu = fromMainMenu;
    if (!fromMainMenu) {
        // The level's bar opens it; the home button says it leaves.
        if (ZBUIButton* chip = made->openButton.Get()) chip->gameObject()->SetActive(false);
        // Over a tutorial's lines and hand, which draw over the level's interface.
        if (engine::GameObject* w = made->window.Get(); w && !w->GetComponent<engine::ui::Canvas>()) {
            // With its own canvas and overridden sorting the window is drawn by the order set here
            // instead of by its place under the parent. The raycaster added below goes with it, so
            // that taps are tested against the lifted window.
            auto* lifted = w->AddComponent<engine::ui::Canvas>();
            lifted->overrideSorting = true;
            lifted->sortingLayerName = "UI";
            lifted->sortingOrder = 20;
            w->AddComponent<engine::ui::GraphicRaycaster>();
        }
        if (ZBUIButton* home = made->homeButton.Get()) {
            if (auto* r = home->gameObject()->GetComponent<engine::ui::RectTransform>()) r->sizeDelta.x = 260.0f;
            if (engine::ui::Text* label = home->label.Get()) {
                // This can only shrink the label: a size of 40 becomes 34, while 28 stays 28.
                label->fontSize = std::min(label->fontSize, 34.0f);
                if (auto* binding = label->GetComponent<engine::loc::LocalizeStringEvent>())
                    binding->SetStringReference(made->leaveLevelLabel);
                else
                    label->SetText(made->leaveLevelLabel.GetLocalizedString());
            }
        }
    }
    // Must follow the assignment of isFromMainMenu, because the Refresh inside Init reads it to
    // decide whether there is a chip to write.
    made->Init();
    if (fromMainMenu) Instance = made;
    return made;
}

// The price comes from the maximum, not from the missing amount, so it is the same with one unit
// held or with four. It is kept in gemsToSpend, which both the button's label and the purchase
// use. Without a profile the maximum is 0, and without store data the gem value passed on is 0.
void ZBUIEnergyWindow::Init() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    energyMaxAmount = profile ? ZBEnergy::Max(*profile) : 0;
    const ZBStoreData* store = ZBStoreData::Get();
    gemsToSpend = ZBEnergy::RefillGemCost(energyMaxAmount, store ? store->gemValueInEnergy : 0.0f);
    EndFillVfx();
    Refresh();
}

bool ZBUIEnergyWindow::IsShowing() const {
    const engine::GameObject* w = window.Get();
    return w && w->activeSelf();
}

// Init runs first, so price, maximum and panel are fresh at each opening. On a closed window its
// Refresh stops before the window's own labels; those are filled by the Refresh at the end of
// Tick, once the window is active.
void ZBUIEnergyWindow::Show(bool fromMainMenu, const std::string& reason) {
    isFromMainMenu = fromMainMenu;
    if (!fromMainMenu)
        if (ZBUIEnergyBar* bar = energyBar.Get()) bar->NoEnergy();
    Init();
    SetReason(reason);
    if (engine::GameObject* w = window.Get()) w->SetActive(true);
    // Taps made before it opened are not meant for it.
    for (const engine::Ref<ZBUIButton>& b : {homeButton, backdropButton, fillButton, videoButton}) Clicked(b);
}

// Resets the effect and the reason as well, so it works both when the countdown runs out and when
// a tap closes the window while the effect still plays.
void ZBUIEnergyWindow::Close() {
    EndFillVfx();
    if (engine::GameObject* w = window.Get()) w->SetActive(false);
    SetReason({});
}

// Hides only the panel and leaves the window object active, so IsShowing stays true during the
// effect and Tick keeps counting. With no effect object for this mode, or when ZBUIFx::Presented
// is false, there is nothing to wait for and the window closes at once.
void ZBUIEnergyWindow::CloseAfterFillVfx() {
    engine::GameObject* vfx = (isFromMainMenu ? mapEnergyFillVFX : lvlEnergyFillVFX).Get();
    if (!vfx || !ZBUIFx::Presented()) {
        Close();
        return;
    }
    if (engine::GameObject* panel = popUpContainer.Get()) panel->SetActive(false);
    vfx->SetActive(true);
    // Counting starts on the next tick. With 3 seconds and ticks of 0.5 the sixth tick reaches
    // exactly 0, which still counts as playing, and the seventh goes below it and closes the
    // window.
    vfxLeft_ = fillVfxSeconds;
}

// Both effects are switched off, whichever mode is set, because Show can change isFromMainMenu
// between a start and this call. The panel comes back too, or the next opening would show an empty
// window.
void ZBUIEnergyWindow::EndFillVfx() {
    vfxLeft_ = -1.0f;
    for (const engine::Ref<engine::GameObject>& vfx : {mapEnergyFillVFX, lvlEnergyFillVFX})
        if (engine::GameObject* go = vfx.Get()) go->SetActive(false);
    if (engine::GameObject* panel = popUpContainer.Get()) panel->SetActive(true);
}

// In the menu this is the same as Close. In a level the end condition is checked before the fade
// to the main menu starts, and without a levelRoot the window closes and the level goes on.
void ZBUIEnergyWindow::Hide() {
    Close();
    if (isFromMainMenu) return;
    ZBGameManager* gm = levelRoot.Get();
    if (!gm) return;
    gm->CheckEndGameCondition(true);
    if (gm->app)
        ZBUITransitionFadePanel::StartFadeToScene(*gm->app, std::string(ZBSceneManager::SCENE_ID_MAINMENU), false);
}

// Opens in menu mode, so the home button just closes the window. A missing profile is reported as
// 0 held.
void ZBUIEnergyWindow::ShowOutOfEnergy(int32_t cost) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    Show(true, outOfEnergyText.GetLocalizedString(cost, profile ? ZBEnergy::Held(*profile) : 0));
}

// The text is kept even without a label, so reason() still answers. An empty text hides the
// label's object instead of leaving a blank line in the panel.
void ZBUIEnergyWindow::SetReason(std::string text) {
    reason_ = std::move(text);
    if (engine::ui::Text* t = reasonText.Get()) {
        t->SetText(reason_);
        t->gameObject()->SetActive(!reason_.empty());
    }
}

void ZBUIEnergyWindow::Tick(float deltaTime) {
    // The subtraction runs only while the value is not negative, so the idle -1 never drifts and
    // Close is called once per effect.
    if (vfxLeft_ >= 0.0f && (vfxLeft_ -= deltaTime) < 0.0f) Close();
    const int64_t now = ZBTime::NowMillis();
    // In a level the clock is read only while the window shows: the menu's tick gives the rest.
    if ((isFromMainMenu || IsShowing()) && ZBEnergy::RefillByTime(now) > 0 && IsShowing()) {
        // Time has added energy while the window was open, so an earlier message, such as being
        // out of energy, may no longer hold.
        SetReason({});
        Refilled();
    }
    // The press is read before the window's state, so a tap on the chip while the window is open
    // is used up and cannot reopen it later. Show discards waiting taps, so the chain below does
    // nothing in the frame of opening.
    if (Clicked(openButton) && !IsShowing()) Show(true);
    if (IsShowing()) {
        // Each press is read once and the window closes on a refill, so a second tap buys nothing.
        if (Clicked(homeButton)) {
            Hide();
        } else if (Clicked(backdropButton)) {
            Close();
        } else if (Clicked(fillButton)) {
            // A refusal leaves the window open with its reason, so the player can try the boon
            // instead. Refusals other than Full share the message about gems.
            switch (ZBEnergy::BuyRefillWithGems(gemsToSpend, now)) {
                case ZBEnergy::Refusal::None: Refilled(); Close(); break;
                case ZBEnergy::Refusal::Full: SetReason(alreadyFullText.GetLocalizedString()); break;
                default: SetReason(notEnoughGemsText.GetLocalizedString(gemsToSpend)); break;
            }
        } else if (Clicked(videoButton)) {
            switch (ZBEnergy::RefillWithBoon(now)) {
                case ZBEnergy::Refusal::None: Refilled(); CloseAfterFillVfx(); break;
                case ZBEnergy::Refusal::Full: SetReason(alreadyFullText.GetLocalizedString()); break;
                default: SetReason(noBoonText.GetLocalizedString()); break;
            }
        }
    } else {
        Clicked(homeButton);
        Clicked(backdropButton);
        Clicked(fillButton);
        Clicked(videoButton);
    }
    Refresh();
}

// In the menu no bar needs telling: the Refresh that ends the tick redraws the chip.
void ZBUIEnergyWindow::Refilled() {
    if (ZBUIEnergyBar* bar = energyBar.Get(); bar && !isFromMainMenu) bar->EnergyRefilled();
}

void ZBUIEnergyWindow::Refresh() {
    // A level's window has no chip: closed, it writes nothing (and allocates nothing a frame).
    if (!isFromMainMenu && !IsShowing()) return;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    const int32_t held = ZBEnergy::Held(*profile);
    const int32_t max = ZBEnergy::Max(*profile);
    const int64_t toNext = ZBEnergy::MillisToNext(ZBTime::NowMillis());
    // At or above the maximum the countdown gives way to the full text. The same string serves the
    // chip and the window's timer.
    const std::string next = held >= max ? fullText.GetLocalizedString() : nextFormat.GetLocalizedString(ZBTime::CountdownText(toNext));
    Write(chipText, chipFormat.GetLocalizedString(held, max, next));
    // The casts matter, since 3 / 5 in integers would be 0 instead of 0.6. A maximum of 0 gives an
    // empty bar and avoids a division by zero.
    const float fraction = max > 0 ? static_cast<float>(held) / static_cast<float>(max) : 0.0f;
    SetFill(chipFill, fraction);
    if (!IsShowing()) return;
    Write(countText, countFormat.GetLocalizedString(held, max));
    Write(timerText, next);
    SetFill(windowFill, fraction);
    Write(valueText, fillLabel.GetLocalizedString(gemsToSpend));
    Write(energyRefillsText, boonLabel.GetLocalizedString(profile->inventory.GetBoons(BoonsType::EnergyRefill)));
}
