#pragma once

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"

class ZBAppContext;
class ZBUIButton;

// The modal box on the transition screen: a title, a text and an optional confirm button.
// Show returns a routine that the caller runs; it polls the confirm button itself.
class ZBUIMessageBox : public engine::Script {
    ZB_TYPE(ZBUIMessageBox, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtContent;
    engine::Ref<ZBUIButton> btnConfirm;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition animShow;  // may name no clip
    engine::ClipTransition animHide;
    bool active = false;   // waits for its confirm
    bool visible = false;  // on screen

    void Fields(engine::FieldVisitor& v) override;

    // The button is shown or hidden on every Show, so a box without it does not leave the
    // next one without a way to confirm.
    engine::Routine Show(std::string title, std::string content, bool useConfirmBtn);
    // Shows with the confirm button on the transition screen's box.
    static void Simple(ZBAppContext& app, const std::string& title, const std::string& content);
    // Leaves `active` and a running Show alone: whoever hides the box stops that routine.
    void Hide();

    const std::string& title() const { return title_; }
    const std::string& content() const { return content_; }

private:
    // Waits for the clip, or not at all without one (headless, or a template without clips).
    engine::Routine Play(const engine::ClipTransition& clip);

    std::string title_;
    std::string content_;
};
