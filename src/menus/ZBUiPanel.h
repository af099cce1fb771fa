#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/CanvasGroup.h"

// A screen that a panel (or the main menu) shows and ticks. Empty hooks in the base.
class ZBUIPanelDelegate : public engine::Script {
    ZB_TYPE(ZBUIPanelDelegate, engine::Script)
public:
    virtual void PanelShow() {}
    virtual void PanelHide() {}
    virtual void PanelTick(float /*deltaTime*/) {}
};

// Fades its canvas group in and out through a transition level, moved only by its owner's
// Tick (or at once). Takes input only when fully open and not closing, so neither a half-faded
// panel nor one that has begun to fade out can be pressed.
class ZBUiPanel : public engine::Script {
    ZB_TYPE(ZBUiPanel, engine::Script)
public:
    engine::Ref<ZBUIPanelDelegate> panelDelegate;  // told on every open and close
    bool deactiveObjectOnClosePanel = true;
    // Seconds for a full open or close; 0 is at once.
    float fadeLerpSpeed = 0.01f;
    bool isOpenAndVisible = false;  // level above 0
    bool interactable = false;      // level at 1, and not closing
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float transitionLevel = 0.0f;
    float targetTransitionLevel = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, panelDelegate);
        ZB_FIELD(v, deactiveObjectOnClosePanel);
        ZB_FIELD(v, fadeLerpSpeed);
        ZB_FIELD(v, canvasGroup);
    }

    virtual void ClosePanel(bool immediately) { SetPanelOpen(false, immediately); }
    virtual void OpenPanel(bool immediately) { SetPanelOpen(true, immediately); }
    void OpenImmediately() { SetPanelOpen(true, true); }
    // The delegate hears of it even when the panel already has that target.
    void SetPanelOpen(bool open, bool immediately);
    void Tick(float deltaTime);
    void SetTransitionLevel(float level);
    bool IsTransitioning() const { return transitionLevel != targetTransitionLevel; }

protected:
    void Awake() override;

private:
    void ApplyToGroup();
};
