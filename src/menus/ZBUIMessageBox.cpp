/*
 * Shows a modal box as a routine: Show fills and activates it, waits for the show clip, then polls
 * the confirm button once a frame until active turns false. It then starts the hide clip, whose
 * end calls Hide, or hides the box at once without one. Two flags track this: active ends with the
 * confirmation, visible only when the box is really gone.
 */
#include "menus/ZBUIMessageBox.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIButton.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"

ZB_REGISTER_COMPONENT(ZBUIMessageBox);

void ZBUIMessageBox::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtTitle);
    ZB_FIELD(v, txtContent);
    ZB_FIELD(v, btnConfirm);
    ZB_FIELD(v, animPlayer);
    v.Field("animShow", animShow);
    v.Field("animHide", animHide);
}

engine::Routine ZBUIMessageBox::Play(const engine::ClipTransition& clip) {
    engine::AnimationPlayer* player = animPlayer.Get();
    // Without a player or a clip no callback would ever set the flag, so the wait is skipped.
    if (!player || !clip.IsValid()) co_return;
    // Shared by the callback and the routine, so it stays valid for whichever of them lasts
    // longer.
    auto done = std::make_shared<bool>(false);
    player->Play(clip, engine::AnimationPlayer::kBaseLayer, [done]() { *done = true; });
    co_await engine::WaitUntil{[done] { return *done; }};
}

engine::Routine ZBUIMessageBox::Show(std::string title, std::string content, bool useConfirmBtn) {
    title_ = std::move(title);
    content_ = std::move(content);
    if (engine::ui::Text* t = txtTitle.Get()) t->SetText(title_);
    if (engine::ui::Text* t = txtContent.Get()) t->SetText(content_);
    gameObject()->SetActive(true);
    ZBUIButton* confirm = btnConfirm.Get();
    if (confirm) {
        confirm->gameObject()->SetActive(useConfirmBtn);
        confirm->Init();  // a click left from an earlier box does not confirm this one
    }
    active = true;
    visible = true;
    // The routine runs on the transition screen: the box may be gone when it resumes.
    engine::Ref<ZBUIMessageBox> self = this;
    co_await Play(animShow);
    if (!self) co_return;
    // Clearing active from outside ends the wait too, which also works for a box without a confirm
    // button.
    while (active) {
        if (ZBUIButton* b = btnConfirm.Get(); b && b->CheckIfClicked()) active = false;
        if (!active) break;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    engine::AnimationPlayer* player = animPlayer.Get();
    if (player && animHide.IsValid()) {
        // Show does not wait for this clip: the routine ends while the box is still visible, and
        // the callback looks the box up again in case it is gone.
        player->Play(animHide, engine::AnimationPlayer::kBaseLayer, [self]() {
            if (ZBUIMessageBox* box = self.Get()) box->Hide();
        });
    } else {
        Hide();
    }
}

void ZBUIMessageBox::Simple(ZBAppContext& app, const std::string& title, const std::string& content) {
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(app);
    if (panel && panel->messageBox) panel->StartRoutine(panel->messageBox->Show(title, content, true));
}

void ZBUIMessageBox::Hide() {
    gameObject()->SetActive(false);
    visible = false;
}
