/*
 * Holds the behaviour of the interactive controls: pointer events and calls from code end in one
 * private setter per control. Such a setter cleans the new value, stores it, refreshes the linked
 * graphics and raises the change event last, so listeners see a finished state. The variants
 * without notify take the same path but skip the event. An open dropdown builds its list as child
 * objects and queues them for destruction on closing. Input fields share one static focus pointer,
 * so one field at a time has the focus.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(Button);
ZB_REGISTER_COMPONENT(Toggle);
ZB_REGISTER_COMPONENT(Slider);
ZB_REGISTER_COMPONENT(Dropdown);
ZB_REGISTER_COMPONENT(DropdownItem);
ZB_REGISTER_COMPONENT(InputField);

bool Selectable::IsInteractable() const {
    // Asked afresh on each call, so a change to the widget or to a canvas group above it counts
    // from the next event.
    return interactable && IsActiveAndEnabled() && EffectiveGroupState(*gameObject()).interactable;
}

// --- Button ---

void Button::Press() {
    // Presses from code pass the same check as clicks, so a disabled button ignores both.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

// --- Toggle ---

void Toggle::Set(bool value, bool notify) {
    const bool changed = isOn != value;
    isOn = value;
    // Applied even when the value is unchanged, so setting the same value again brings the graphic
    // back in line.
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
    if (changed && notify) onValueChanged.Invoke(isOn);
}
void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn);
}

// --- Slider ---

namespace {
float Clean(float v, float lo, float hi, bool whole) {
    // Comes before the swap, so a NaN becomes the slider's minValue even when the limits are
    // reversed. The swap is needed because clamp requires ordered limits.
    if (!std::isfinite(v)) v = lo;
    if (hi < lo) std::swap(lo, hi);
    v = std::clamp(v, lo, hi);
    return whole ? std::round(v) : v;
}
}  // namespace

float Slider::normalizedValue() const {
    // Guards the division for an empty range. A reversed range works: with minimum 10, maximum 0
    // and value 4 the result is 0.6.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    const float clean = Clean(v, minValue, maxValue, wholeNumbers);
    // Compares the cleaned value, so dragging beyond an end or within one whole step raises no
    // event.
    const bool changed = clean != value;
    value = clean;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 aMin{0.0f, 0.0f};
        Vector2 aMax{1.0f, 1.0f};
        // References to the chosen axis let the same lines serve horizontal and vertical sliders;
        // the other axis keeps its full span.
        float& lo = vertical ? aMin.y : aMin.x;
        float& hi = vertical ? aMax.y : aMax.x;
        // A reversed fill grows from the high end by moving its low edge: at 0.25 it spans 0.75 to
        // 1.
        if (reversed)
            lo = 1.0f - t;
        else
            hi = t;
        fill->anchorMin = aMin;
        fill->anchorMax = aMax;
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors meet at one point along the axis, so the handle follows the value and its
        // own size delta gives its length there.
        const float at = reversed ? 1.0f - t : t;
        Vector2 aMin{0.0f, 0.0f};
        Vector2 aMax{1.0f, 1.0f};
        (vertical ? aMin.y : aMin.x) = at;
        (vertical ? aMax.y : aMax.x) = at;
        handle->anchorMin = aMin;
        handle->anchorMax = aMax;
    }
}

void Slider::SetFromPointer(const Vector2& screenPx) {
    // The fill's parent (the track) is the range, else the slider itself.
    const RectTransform* track = fillRect.Get() ? fillRect->parentRect() : nullptr;
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    // A screen point that cannot be mapped onto the track leaves the value as it is.
    if (!track->ScreenPointToLocal(screenPx, local)) return;
    const Rect r = track->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float len = vertical ? r.height : r.width;
    if (len <= 0.0f) return;
    // The local origin need not be the track's edge, so the edge is subtracted first. With the
    // edge at -100, width 200 and the pointer at 50 this gives 0.75, or 0.25 when reversed.
    float t = std::clamp(((vertical ? local.y - r.y : local.x - r.x)) / len, 0.0f, 1.0f);
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked again on every drag event, so a slider disabled in the middle of a drag stops
    // following the pointer.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetFromPointer(e.position);
}

// --- Dropdown ---

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}
void Dropdown::ClearOptions() {
    options.clear();
    // Set directly, so clearing the options does not raise onValueChanged.
    value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The empty case is split off because clamp would get an upper limit of -1, below its lower
    // one. With three options, 7 becomes 2.
    const int clean = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clean != value;
    value = clean;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value);
}
void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
    // The value is among the visited fields but the options are not, so the index can be out of
    // range until options are added; the caption is then empty.
    const OptionData* o = value >= 0 && value < static_cast<int>(options.size()) ? &options[value] : nullptr;
    if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
    if (Image* i = captionImage.Get()) {
        i->sprite = o ? o->image : Sprite{};
        i->SetEnabled(i->sprite.texture != nullptr);
    }
}

void Dropdown::Show() {
    // Keeps a second call from building another list over the first.
    if (expanded_) return;
    expanded_ = true;
    const RectTransform* own = gameObject()->GetComponent<RectTransform>();
    const float rowHeight = own && own->rect().height > 0.0f ? own->rect().height : 60.0f;
    const Text* caption = captionText.Get();
    const int count = static_cast<int>(options.size());

    // Hangs below the dropdown, as wide, over everything else on the screen.
    GameObject* list = UiQuery::CreateElement("Dropdown List", gameObject());
    list_ = list;
    auto* rt = list->GetComponent<RectTransform>();
    // Anchored along the dropdown's bottom edge with the pivot at its own top, so the list hangs
    // from that edge. Three rows of 60 make it 180 high, and a width delta of 0 keeps the
    // dropdown's width.
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 0.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {0.0f, 0.0f};
    rt->sizeDelta = {0.0f, rowHeight * static_cast<float>(count)};
    auto* canvas = list->AddComponent<Canvas>();
    // Sorts the list on its own rather than with the canvas it sits in.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;
    list->AddComponent<GraphicRaycaster>();
    list->AddComponent<Image>()->color = Color(0.12f, 0.14f, 0.2f, 0.95f);

    for (int i = 0; i < count; ++i) {
        GameObject* row = UiQuery::CreateElement("Item " + std::to_string(i), list);
        auto* rr = row->GetComponent<RectTransform>();
        rr->anchorMin = {0.0f, 1.0f};
        rr->anchorMax = {1.0f, 1.0f};
        rr->pivot = {0.5f, 1.0f};
        // Rows are placed down from the list's top: with height 60, row 2 lies at -120.
        rr->anchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
        rr->sizeDelta = {0.0f, rowHeight};
        // The chosen option's row is lit; the others are clear but still take the pointer.
        row->AddComponent<Image>()->color = i == value ? Color(0.3f, 0.45f, 0.7f, 0.9f) : Color(0.0f, 0.0f, 0.0f, 0.0f);
        auto* item = row->AddComponent<DropdownItem>();
        // The row keeps only its index, and its label is filled once below, so options changed
        // while the list is open do not show until it is opened again.
        item->dropdown = this;
        item->index = i;
        GameObject* label = UiQuery::CreateElement("Item Label", row);
        auto* lr = label->GetComponent<RectTransform>();
        lr->anchorMin = {0.0f, 0.0f};
        lr->anchorMax = {1.0f, 1.0f};
        lr->sizeDelta = {-24.0f, 0.0f};
        auto* text = label->AddComponent<Text>();
        // Leaves the row's image as what the pointer hits.
        text->raycastTarget = false;
        text->alignment = TextAnchor::MiddleLeft;
        if (caption) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
            text->color = caption->color;
        }
        text->SetText(options[i].text);
    }
}

void Dropdown::Hide() {
    expanded_ = false;
    // Gone from the screen and the pointer now; destroyed with the frame, since the row whose
    // click closes it is still answering that click.
    if (GameObject* list = list_.Get()) {
        list->SetActive(false);
        Lifecycle::QueueDestroy(list);
    }
    list_ = nullptr;
}

void Dropdown::Select(int index) {
    // The value goes first, so listeners run while the list is still open. Choosing the current
    // option raises nothing but still closes it.
    SetValue(index);
    Hide();
}

void DropdownItem::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (Dropdown* d = dropdown.Get()) d->Select(index);
    // The row lies inside the dropdown, whose own click handler toggles the list, so the click is
    // marked as used once it is answered.
    e.Use();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    expanded_ ? Hide() : Show();
}

// --- InputField ---

namespace {
// Returned by reference so that callers can assign the shared pointer as well as read it.
InputField*& FocusedField() {
    static InputField* focused = nullptr;  // cleared when the field leaves focus or dies
    return focused;
}
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Counts the bytes that start a UTF-8 code point by leaving out continuation bytes, so a
    // two-byte letter counts as one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

InputField::~InputField() {
    // Without this the shared pointer would outlive the field, and Focused would read a destroyed
    // object.
    if (FocusedField() == this) FocusedField() = nullptr;
}

InputField* InputField::Focused() {
    InputField* f = FocusedField();
    return f && f->isFocused() ? f : nullptr;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // The field losing focus ends its edit, and its onEndEdit runs, before this one takes over.
    // Activating the focused field again raises nothing.
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    FocusedField() = this;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is given up before the event, so a listener that deactivates the field again returns
    // at once instead of raising it twice.
    focused_ = false;
    if (FocusedField() == this) FocusedField() = nullptr;
    onEndEdit.Invoke(text);
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) {
        // Cut at the limit's code point.
        size_t n = 0;
        for (size_t i = 0; i < value.size(); ++i) {
            // Stops at the first byte of the code point just past the limit, so no character is
            // split. With limit 2, "aéb" is cut at byte 3 and "aé" stays.
            if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && n++ == static_cast<size_t>(characterLimit)) {
                value.resize(i);
                break;
            }
        }
    }
    // Compared after the cut, so input that only exceeds the limit counts as no change.
    const bool changed = value != text;
    text = std::move(value);
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text);
}
void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::Type(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    // A full field takes nothing more; a longer piece typed into a field with some room is cut to
    // fit by Set.
    if (characterLimit > 0 && CodePoints(text) >= static_cast<size_t>(characterLimit)) return;
    SetText(text + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || text.empty()) return;
    std::string t = text;
    size_t i = t.size();
    while (i > 0 && (static_cast<unsigned char>(t[i - 1]) & 0xC0) == 0x80) --i;  // continuation bytes
    // The loop stopped just after the lead byte, so one more byte goes: "aé" has 3 bytes, i ends
    // at 2 and 1 byte remains.
    t.resize(i > 0 ? i - 1 : 0);
    SetText(std::move(t));
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text);
    // The placeholder shows only while the field is empty.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Needs no check of its own, since activation refuses a field that is not interactable.
    ActivateInputField();
}

void Selectable::Fields(FieldVisitor& v) {
    ZB_FIELD(v, interactable);
    ZB_FIELD(v, targetGraphic);
}

void Toggle::Fields(FieldVisitor& v) {
    // Derived widgets visit the shared fields first. Event listeners are not among the fields and
    // have to be added by code.
    Selectable::Fields(v);
    ZB_FIELD(v, isOn);
    ZB_FIELD(v, graphic);
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    ZB_FIELD(v, minValue);
    ZB_FIELD(v, maxValue);
    ZB_FIELD(v, wholeNumbers);
    ZB_FIELD(v, value);
    ZB_FIELD(v, direction);
    ZB_FIELD(v, fillRect);
    ZB_FIELD(v, handleRect);
}

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    ZB_FIELD(v, value);
    ZB_FIELD(v, captionText);
    ZB_FIELD(v, captionImage);
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    ZB_FIELD(v, text);
    ZB_FIELD(v, characterLimit);
    ZB_FIELD(v, textComponent);
    ZB_FIELD(v, placeholder);
}

}  // namespace engine::ui
