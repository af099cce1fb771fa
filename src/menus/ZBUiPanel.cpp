#include "menus/ZBUiPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIPanelDelegate);
ZB_REGISTER_COMPONENT(ZBUiPanel);

void ZBUiPanel::Awake() {
    // Data may leave them out: the object's own group and screen are meant.
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!panelDelegate) panelDelegate = GetComponent<ZBUIPanelDelegate>();
    // Below this a fade is not seen anyway.
    if (fadeLerpSpeed < 0.05f) fadeLerpSpeed = 0.0f;
    // A panel placed closed looks closed before its first open; its object stays as placed.
    ApplyToGroup();
}

void ZBUiPanel::SetPanelOpen(bool open, bool immediately) {
    if (open) gameObject()->SetActive(true);
    if (ZBUIPanelDelegate* d = panelDelegate.Get()) {
        if (open)
            d->PanelShow();
        else
            d->PanelHide();
    }
    targetTransitionLevel = open ? 1.0f : 0.0f;
    if (fadeLerpSpeed == 0.0f || immediately) {
        SetTransitionLevel(targetTransitionLevel);
    } else if (!open) {
        // A closing panel takes no input from here on, not from its next tick.
        interactable = false;
        ApplyToGroup();
    }
}

void ZBUiPanel::Tick(float deltaTime) {
    if (transitionLevel == targetTransitionLevel) return;
    const float sign = targetTransitionLevel > transitionLevel ? 1.0f : -1.0f;
    const float step = fadeLerpSpeed > 0.0f ? sign * deltaTime / fadeLerpSpeed : sign * 2.0f;
    const float lo = std::min(transitionLevel, targetTransitionLevel);
    const float hi = std::max(transitionLevel, targetTransitionLevel);
    SetTransitionLevel(std::clamp(transitionLevel + step, lo, hi));
}

void ZBUiPanel::SetTransitionLevel(float level) {
    transitionLevel = level;
    isOpenAndVisible = level > 0.0f;
    interactable = level >= 1.0f && targetTransitionLevel >= 1.0f;
    ApplyToGroup();
    if (level <= 0.0f && deactiveObjectOnClosePanel) gameObject()->SetActive(false);
}

void ZBUiPanel::ApplyToGroup() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    const float t = std::clamp(transitionLevel, 0.0f, 1.0f);
    group->alpha = t * t * (3.0f - 2.0f * t);
    group->interactable = transitionLevel >= 1.0f && targetTransitionLevel >= 1.0f;
}
