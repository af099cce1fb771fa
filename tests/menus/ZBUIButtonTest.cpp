#include "menus/ZBUIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

class ZBUIButtonTest : public zbtest::EngineFixture {
protected:
    // A button read from data the way a scene or template holds it.
    ZBUIButton* Read(const char* components, std::vector<std::string>& errors) {
        engine::ObjectTreeReader reader("button.json", errors);
        root_ = reader.ReadObject(engine::Json::parse(std::string(R"({"name": "Button", "components": )") +
                                                      components + "}"),
                                  "button");
        reader.Finish();
        return root_ ? root_->GetComponent<ZBUIButton>() : nullptr;
    }
    std::unique_ptr<engine::GameObject> root_;
};

TEST_F(ZBUIButtonTest, TheStoredFieldsAreReadByTheirNames) {
    std::vector<std::string> errors;
    const ZBUIButton* button = Read(R"([{"type": "ZBUIButton", "buttonId": "pause", "hasSelectedState": true,
                                         "autoToogleSelectedState": true, "text": "Pause"}])",
                                    errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonId, "pause");
    EXPECT_TRUE(button->hasSelectedState);
    EXPECT_TRUE(button->autoToogleSelectedState);
    EXPECT_EQ(button->text, "Pause");
}

TEST_F(ZBUIButtonTest, OnlyAButtonWithASelectedStateIsSelectedAndAnAutoToggleOneAlternates) {
    const struct {
        bool hasSelectedState;
        bool autoToggle;
        std::vector<bool> afterClicks;
    } cases[] = {
        {false, false, {false, false}},
        {false, true, {false, false}},
        {true, false, {true, true}},
        {true, true, {true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasSelectedState << c.autoToggle);
        auto* button = engine::GameObject::Create("Button")->AddComponent<ZBUIButton>();
        button->hasSelectedState = c.hasSelectedState;
        button->autoToogleSelectedState = c.autoToggle;
        for (bool selected : c.afterClicks) {
            button->OnClick();
            EXPECT_TRUE(button->CheckIfClicked());
            EXPECT_EQ(button->isSelected, selected);
        }
        button->SetSelected(true);
        EXPECT_EQ(button->isSelected, c.hasSelectedState);
    }
}

}  // namespace
