#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widgets.h"
#include "presentation/audio/ZBAudioController.h"

// A polled interface button: a click (the player's release over its element, or OnClick
// from code acting for the player) is kept until its owner polls CheckIfClicked; two clicks
// between polls read as one. Its object needs a RectTransform and a raycast-target graphic
// (an Image) on a canvas with a GraphicRaycaster to be hit by the pointer. With a standard
// Button beside it, clicks come through that button's event instead.
class ZBUIButton : public engine::Script, public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBUIButton, engine::Script)
public:
    std::string buttonId;  // for finding the button in lists
    // Only a button with a selected state is ever selected, by a click or by SetSelected.
    bool hasSelectedState = false;
    // A click on a selected auto-toggle button turns it off; every other click selects.
    bool autoToogleSelectedState = false;
    engine::Ref<engine::ui::Text> label;
    std::string text;  // the caption
    // A caption from the string tables, kept in step with the language by localizeStringEvent
    // (the label's own, made on it when missing). Takes the place of text.
    engine::loc::LocalizedString localizedString;
    engine::Ref<engine::loc::LocalizeStringEvent> localizeStringEvent;
    engine::Ref<engine::ui::Image> image;
    std::string spriteEnabled;  // texture names; empty keeps the image's sprite
    std::string spriteDisabled;
    engine::Ref<engine::Animator> anim;
    std::string disableAnimTag = "Disabled";
    std::string enabledAnimTag = "Normal";
    bool isSelected = false;
    bool interactable = true;
    engine::Ref<engine::ui::Button> buttonComponent;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    // Played on a click; unset: the interface's shared click (ClickSound).
    engine::Ref<ZBAudioController> soundOnClick;
    // Cosmetic only: the owner's logic polls CheckIfClicked.
    std::vector<std::function<void()>> onClick;  // on every accepted click, in order
    // Bound in data too: a card's look (a dim or a glow) follows its selection.
    engine::EventList onSelect;
    engine::EventList onDeselect;

    void Fields(engine::FieldVisitor& v) override;

    // The shared click every button without a sound of its own plays: kept across scenes, made
    // from the resource kClickSoundResource on first use. Null where the data has none.
    static constexpr std::string_view kClickSoundResource = "UI/ButtonClickSound";
    static ZBAudioController* ClickSound();

    // Drops any click the button holds and wires the standard button's click to OnClick.
    virtual void Init();
    // Acts as the player's click. Ignored while not interactable.
    virtual void OnClick();
    // Ignored by a button without a selected state, and when nothing changes.
    virtual void SetSelected(bool selected);
    virtual void SetButtonInteractable(bool value);
    // A plain caption: drops the localized one, so a change of language leaves it alone.
    virtual void SetBtnText(const std::string& newText);
    // A caption from the string tables with its arguments, rewritten on every change of language.
    void SetBtnText(const engine::loc::LocalizedString& caption, std::vector<engine::loc::FormatArg> arguments = {});
    // Whether it was clicked since the last call; clears the click.
    bool CheckIfClicked();
    bool initialized() const { return initialized_; }

    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    static void Raise(const std::vector<std::function<void()>>& listeners);
    bool AnimUsable() const;
    void ApplyLocalizedCaption(std::vector<engine::loc::FormatArg> arguments);
    void PlayClickSound();
    void EnsureInit();

    bool initialized_ = false;
    bool clicked_ = false;
    engine::ui::UiEvent<>::Id listener_ = 0;
};
