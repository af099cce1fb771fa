/*
 * Shows a current value against a maximum as text, as a fill and through an object switched on
 * when full. The text is formatted only on a change, while the fill and the full state are worked
 * out on each call.
 */
#include "level_ui/ZBUIBarWithNumber.h"

#include <array>
#include <cmath>

#include "core/ZBUtils.h"
#include "engine/loc/Format.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ZB_REGISTER_COMPONENT(ZBUIBarWithNumber);

void ZBUIBarWithNumber::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, color);
    ZB_FIELD(v, icon);
    ZB_FIELD(v, format);
    ZB_FIELD(v, objFull);
    ZB_FIELD(v, txtAmount);
    ZB_FIELD(v, fillImage);
    ZB_FIELD(v, fillRect);
    ZB_FIELD(v, iconImage);
    ZB_FIELD(v, txtLevel);
    ZB_FIELD(v, txtCurrentLevel);
    ZB_FIELD(v, txtNextLevel);
    ZB_FIELD(v, txtPawnSelected);
}

void ZBUIBarWithNumber::SetValues(int current, int maxAmount) {
    // Both stored values start at -1, so a first call with values of 0 or more writes the text.
    if (current != lastCurrent || maxAmount != lastMax) {
        lastCurrent = current;
        lastMax = maxAmount;
        if (engine::ui::Text* label = txtAmount.Get()) {
            const std::array<engine::loc::FormatArg, 2> args{current, maxAmount};
            label->SetText(engine::loc::FormatText(format, args));
        }
    }
    if (engine::GameObject* full = objFull.Get()) {
        const bool isFull = current >= maxAmount;
        if (full->activeSelf() != isFull) full->SetActive(isFull);
    }
    // 30 of 40 gives 0.75; 50 of 40, and 5 of 0, which divides to infinity, are cut to 1.
    float fill = static_cast<float>(current) / static_cast<float>(maxAmount);
    if (!(fill < 1.0f)) fill = 1.0f;  // also NaN, from 0 / 0
    ZBUtils::SetRightAnchor(fillRect.Get(), fill);
}
