#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A widget the player acts on. It takes pointer events only while interactable
// itself and under canvas groups that are.
class Selectable : public Behaviour {
    ZB_TYPE(Selectable, Behaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    void Fields(FieldVisitor& v) override;
    bool IsInteractable() const;
};

// Raises onClick on a click (or Press from code acting for the player) while
// interactable.
class Button : public Selectable, public IPointerClickHandler {
    ZB_TYPE(Button, Selectable)
public:
    UiEvent<> onClick;

    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

// On or off, flipped by a click; onValueChanged follows every change but the
// quiet one. Its graphic (the check mark) is enabled while on.
class Toggle : public Selectable, public IPointerClickHandler {
    ZB_TYPE(Toggle, Selectable)
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool value, bool notify);
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between min and max, set by pressing or dragging along its rectangle.
// The fill's far anchor and the handle's anchors follow the value at once.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    ZB_TYPE(Slider, Selectable)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const Vector2& screenPx);
};

// A choice among options: a click opens its list; Select (a click on a row of
// the open list) sets the value, writes the caption and closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
    ZB_TYPE(Dropdown, Selectable)
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };
    std::vector<OptionData> options;
    int value = 0;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    // Opens the list of options under it, on a canvas of its own above the rest, one row
    // per option (the chosen one marked); a click on a row selects it and closes the list.
    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }
    // The open list's object ("Dropdown List"), null while closed.
    GameObject* list() const { return list_.Get(); }
    void Select(int index);
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    bool expanded_ = false;
    Ref<GameObject> list_;
};

// One row of an open dropdown's list.
class DropdownItem : public Behaviour, public IPointerClickHandler {
    ZB_TYPE(DropdownItem, Behaviour)
public:
    Ref<Dropdown> dropdown;
    int index = 0;
    void OnPointerClick(PointerEventData& e) override;
};

// An editable text: a click focuses it; while focused, typed text and backspace
// edit it (the event system routes them) and return ends the edit, as losing
// focus does.
class InputField : public Selectable, public IPointerClickHandler {
    ZB_TYPE(InputField, Selectable)
public:
    std::string text;
    int characterLimit = 0;  // 0: none; counts code points
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void Fields(FieldVisitor& v) override;
    ~InputField() override;
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit when focused
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // While focused: appends what was typed (UTF-8), within the limit.
    void Type(std::string_view typed);
    void Backspace();
    void OnPointerClick(PointerEventData& e) override;

    // The focused field, if any.
    static InputField* Focused();

private:
    void Set(std::string value, bool notify);
    void Refresh();
    bool focused_ = false;
};

}  // namespace engine::ui
