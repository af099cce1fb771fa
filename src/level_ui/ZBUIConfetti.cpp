/*
 * Computes each bit's place directly from the time since the panel was shown, rather than adding
 * up small moves. OnEnable records the layout once and resets the clock, and Advance then derives
 * height, sway and spin from that record. Records and children are matched by index, so the child
 * order must not change.
 */
#include "level_ui/ZBUIConfetti.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

ZB_REGISTER_COMPONENT(ZBUIConfetti);

void ZBUIConfetti::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, fallSpeed);
    ZB_FIELD(v, sway);
    ZB_FIELD(v, spinSpeed);
}

void ZBUIConfetti::OnEnable() {
    // Each showing starts the fall again from where the bits were laid out.
    engine::Transform* t = transform();
    // Read only on the first showing: Advance overwrites anchoredPosition, so a later reading
    // would record bits in mid-fall.
    if (bits_.empty())
        for (int i = 0; i < t->childCount(); ++i) {
            const auto* rect = t->GetChild(i)->GetComponent<engine::ui::RectTransform>();
            Bit bit;
            // A child without a rect still gets a record, which keeps the indexes aligned.
            if (rect) bit.start = rect->anchoredPosition;
            bit.phase = 1.7f * static_cast<float>(i);
            // Gives speeds from 0.75 to 1.23, repeating every five bits.
            bit.speed = 0.75f + 0.12f * static_cast<float>(i % 5);
            bits_.push_back(bit);
        }
    clock_ = 0.0f;
    Advance(0.0f);
}

void ZBUIConfetti::Update() { Advance(engine::Time::UnscaledDeltaTime()); }

void ZBUIConfetti::Advance(float seconds) {
    clock_ += seconds;
    engine::Transform* t = transform();
    const auto* area = GetComponent<engine::ui::RectTransform>();
    const float height = area ? area->rect().height : 0.0f;
    if (height <= 0.0f) return;
    constexpr float kMargin = 60.0f;  // a bit leaves the screen whole before it comes back
    const float loop = height + 2.0f * kMargin;
    for (int i = 0; i < t->childCount() && i < static_cast<int>(bits_.size()); ++i) {
        auto* rect = t->GetChild(i)->GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const Bit& bit = bits_[static_cast<size_t>(i)];
        // Heights from the bottom edge: the bit starts where it was laid out.
        const float anchorHeight = rect->anchorMin.y * height;
        const float startHeight = anchorHeight + bit.start.y;
        // Distance below the top margin, wrapped at loop. With height 1000 and a start at 900,
        // clock 0 gives 1060 - 900 = 160, so h is 900 again; after falling to -60 the bit
        // re-enters at 1060.
        const float fallen = std::fmod(height + kMargin - startHeight + bit.speed * fallSpeed * clock_, loop);
        const float h = height + kMargin - fallen;
        rect->anchoredPosition = {bit.start.x + sway * std::sin(bit.phase + 2.0f * clock_), h - anchorHeight};
        t->GetChild(i)->SetLocalEulerAngles({0.0f, 0.0f, bit.phase * 40.0f + spinSpeed * bit.speed * clock_});
    }
}
