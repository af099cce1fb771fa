#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

// A polled interface button: a click (the player's release over its element, or OnClick
// from code acting for the player) is kept until its owner polls CheckIfClicked. Its object
// needs an engine::ui::RectElement to be hit by the pointer.
class ZBUIButton : public engine::Script, public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBUIButton, engine::Script)
public:
    bool interactable = true;
    // A click on a selected auto-toggle button turns it off; every other click selects.
    bool autoToggle = false;
    bool isSelected = false;
    std::string btnText;
    std::vector<std::function<void()>> onClick;  // called on every accepted click, in order

    void Fields(engine::FieldVisitor& v) override {
        v.Field("interactable", interactable);
        v.Field("autoToggle", autoToggle);
        v.Field("isSelected", isSelected);
        v.Field("btnText", btnText);
    }

    // Drops any click the button holds.
    void Init();
    void SetSelected(bool state) { isSelected = state; }
    void SetBtnText(const std::string& text) { btnText = text; }
    // Acts as the player's click. Ignored while not interactable.
    virtual void OnClick();
    // Whether it was clicked since the last call; clears the click.
    bool CheckIfClicked();

    void OnPointerClick(const engine::ui::PointerEventData& e) override;

private:
    bool initialized_ = false;
    bool clicked_ = false;
};
