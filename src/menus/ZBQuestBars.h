#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class ZBAppContext;
class ZBQuestQuestGodData;

// One quest's progress bar, with its claim button and claimed mark.
class ZBQuestBars : public engine::Script {
    ZB_TYPE(ZBQuestBars, engine::Script)
public:
    bool canClaim = false;
    bool showTotal = true;                            // "3/20" rather than "3"
    engine::Ref<engine::ui::RectTransform> fillRect;  // its right anchor is the fill
    engine::Ref<engine::ui::Text> questAmmount;
    std::vector<engine::Ref<engine::GameObject>> completeIcons;  // shown while it can be claimed
    engine::Ref<ZBUIButton> chestButton;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Image> decoration;
    engine::Ref<engine::GameObject> claimed;  // the claimed mark
    bool isClaimed = false;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateBar(float currentValue, float maxValue);
    void SetDescriptionText(const std::string& text);
    void Configure(const ZBQuestQuestGodData& god);
    void SetClaimed(bool value);
    // The fill last set, 0 to 1.
    float Fill() const { return fill_; }

private:
    float fill_ = 0.0f;
};

// The badge on the main menu's quest button: shown while a quest waits to be claimed.
class ZBUiQuesButton : public engine::Script {
    ZB_TYPE(ZBUiQuesButton, engine::Script)
public:
    engine::Ref<engine::GameObject> challengeCompletedNotification;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, challengeCompletedNotification); }

    // The badge shows while that application's player has a challenge to claim.
    void tick(const ZBAppContext& app);
    void TryEnableChallengeNotification(bool enable);
};

// A toast that hides itself after showTime seconds.
class ZBQuestCompleteUI : public engine::Script {
    ZB_TYPE(ZBQuestCompleteUI, engine::Script)
public:
    float showTime = 2.0f;
    float currentShowTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, showTime); }

    void Show();
    void Tick(float deltaTime);
};
