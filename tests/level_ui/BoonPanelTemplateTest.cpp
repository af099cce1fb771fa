/*
 * Instantiates the bundled boon panel under a temporary player profile and checks the buttons that
 * Init makes from the panel's template. Each must refer to its own button and texts, show the
 * profile's amount, and put a boon in the manager's queue when clicked. The profile must be
 * current and the manager assigned before Init runs.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Instantiate.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "menus/ZBUIButton.h"
#include "player/ZBBoonsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "support/EngineFixture.h"

namespace {

class BoonPanelTemplateTest : public zbtest::EngineFixture {
protected:
    BoonPanelTemplateTest() : EngineFixture(ZB_DATA_DIR) {}
};

// The bundled panel makes its buttons from its own template: each copy's parts are its own.
TEST_F(BoonPanelTemplateTest, EachBoonButtonIsACopyWiredToItsOwnParts) {
    ZBPlayerProfile profile;
    profile.inventory.Validate();
    profile.inventory.GiveBoons(BoonsType::thunderbolt, 2);
    // Declared after the profile, so it is destroyed before the profile it was given.
    ZBPlayerProfile::ScopedCurrent current{profile};
    const engine::GameObject* prefab = engine::Resources::LoadTemplate("UI/BoonPanel");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* go = engine::Instantiate(*prefab);
    auto* panel = go->GetComponent<ZBUIBoonSelection>();
    ASSERT_NE(panel, nullptr);
    panel->boonManager = engine::GameObject::Create("Boons")->AddComponent<ZBBoonsManager>();
    panel->Init(nullptr);
    ASSERT_EQ(panel->boonButtons.size(), 4u);
    ZBUIButtonBoon* thunder = panel->GetBoonBtnFor(BoonsType::thunderbolt);
    ASSERT_NE(thunder, nullptr);
    EXPECT_NE(thunder, panel->spellButtonTemplate.Get());
    EXPECT_EQ(thunder->transform()->parent(), panel->pawnCreationRow->transform());
    // A copy that kept the template's references would fail here: its button would belong to the
    // template's object.
    EXPECT_EQ(thunder->button->gameObject(), thunder->gameObject());
    EXPECT_EQ(thunder->txtAmount->GetText(), "2");
    // boons have no icon art yet: each button names its boon
    EXPECT_EQ(thunder->txtName->GetText(), "Thunder");
    EXPECT_EQ(panel->GetBoonBtnFor(BoonsType::hint)->txtName->GetText(), "Hint");
    EXPECT_TRUE(thunder->isActive());
    // A boon the test never gave still has a button that can be looked up by type, but that button
    // is inactive.
    EXPECT_FALSE(panel->GetBoonBtnFor(BoonsType::reinforcements)->isActive());

    thunder->button->OnClick();
    // The queue is read after a tick of zero length, so the click must take effect without any
    // time passing.
    panel->Tick(0.0f);
    EXPECT_EQ(panel->boonManager->boonInQueue.size(), 1u);
}

}  // namespace
