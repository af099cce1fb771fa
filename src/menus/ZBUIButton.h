#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"

// A polled interface button: a click (the player's release over its element, or OnClick
// from code acting for the player) is kept until its owner polls CheckIfClicked. Its object
// needs a RectTransform and a raycast-target graphic (an Image) on a canvas with a
// GraphicRaycaster to be hit by the pointer.
class ZBUIButton : public engine::Script, public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBUIButton, engine::Script)
public:
    std::string buttonId;  // for finding the button in lists
    // Only a button with a selected state is ever selected, by a click or by SetSelected.
    bool hasSelectedState = false;
    // A click on a selected auto-toggle button turns it off; every other click selects.
    bool autoToogleSelectedState = false;
    std::string text;  // the caption
    bool isSelected = false;
    bool interactable = true;
    std::vector<std::function<void()>> onClick;  // called on every accepted click, in order

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, buttonId);
        ZB_FIELD(v, hasSelectedState);
        ZB_FIELD(v, autoToogleSelectedState);
        ZB_FIELD(v, text);
        ZB_FIELD(v, isSelected);
        ZB_FIELD(v, interactable);
    }

    // Drops any click the button holds.
    void Init();
    // Ignored by a button without a selected state.
    void SetSelected(bool state);
    void SetBtnText(const std::string& newText) { text = newText; }
    // Acts as the player's click. Ignored while not interactable.
    virtual void OnClick();
    // Whether it was clicked since the last call; clears the click.
    bool CheckIfClicked();

    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    bool initialized_ = false;
    bool clicked_ = false;
};
