// The level info panel on its own: which variant a button's record opens, its cards and
// stars, its wait, a state change while it shows, and Play refused where the level is shut.
#include "world_map/ZBLevelInfoContainerMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"

namespace {

using engine::GameObject;

// Builds the panel and the map around it by hand, so each test sets only a progress record, a
// button and its state, then drives the panel through Init, Tick and Hide. The helpers below read
// flags on the objects, so nothing has to be drawn.
class LevelInfoPanel : public zbtest::EngineFixture {
protected:
    LevelInfoPanel() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        profile.inventory.Validate();
        world = GameObject::Create("World")->AddComponent<ZB3DWorldMenuController>();
        map = GameObject::Create("Map")->AddComponent<ZBMap3DController>();
        world->map3DController = map;
        // The order fixes the indices: island 0 is open and island 1 is clouded. Button() relies
        // on this when it sets biomeIndex.
        for (bool open : {true, false}) {
            ZBMap3DBiome* island = GameObject::Create(open ? "Open" : "Clouded")->AddComponent<ZBMap3DBiome>();
            island->isUnlock = open;
            map->instantiatedBiomes.emplace_back(island);
        }

        GameObject* root = GameObject::Create("LevelInfo");
        root->AddComponent<engine::ui::RectTransform>();
        panel = root->AddComponent<ZBLevelInfoContainerMenu>();
        panel->world = world;
        // With the panel's own time at zero, the delay handed to Init is the whole wait a test has
        // to count.
        panel->timeToShowPanel = 0.0f;
        GameObject* content = Child("Content", root);
        panel->container = content;
        GameObject* normal = Child("Normal", content);
        panel->normalContainer = normal;
        panel->lockContainer = Child("Locked", content);
        panel->normalTittleText = Child("Title", normal)->AddComponent<engine::ui::Text>();
        panel->levelNumberText = Child("Number", normal)->AddComponent<engine::ui::Text>();
        panel->lockText = Child("Reason", panel->lockContainer.Get())->AddComponent<engine::ui::Text>();
        panel->playButton = Child("Play", normal)->AddComponent<ZBUIButton>();
        // Stars hang from the content and cards from the normal container, so stars can still be
        // seen when the locked variant replaces the normal one.
        for (int i = 0; i < 3; ++i) {
            panel->starsOwned.emplace_back(Child("Star" + std::to_string(i), content));
            GameObject* card = Child("Card" + std::to_string(i), normal);
            auto* c = card->AddComponent<ZBLevelInfoCardContainerMenu>();
            c->pawnIcon = Child("Icon", card)->AddComponent<engine::ui::Image>();
            c->lockObject = Child("Lock", card);
            c->emptyLabel = Child("Empty", card);
            panel->pawnCards.emplace_back(c);
        }
        // Comes last, once the parts are wired: the panel starts hidden, and Init has to switch
        // its root on.
        root->SetActive(false);
    }

    // The parent must not be null, as its transform is read at once. Each child gets a
    // RectTransform before any UI component is added to it.
    static GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent->transform());
        o->AddComponent<engine::ui::RectTransform>();
        return o;
    }

    // A button of the level on the open island (or the clouded one), in the given state.
    ZBMap3DLevel* Button(const char* levelId, levelState state, bool openIsland = true) {
        auto* button = GameObject::Create(levelId)->AddComponent<ZBMap3DLevel>();
        button->levelData = ScriptableActiveLevels::Get()->GetLevelData(levelId);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. An unknown
        // level id is reported by name and the button still comes back, without level data.
        EXPECT_NE(button->levelData.Get(), nullptr) << levelId;
        button->biomeIndex = openIsland ? 0 : 1;
        button->currentState = state;
        return button;
    }
    // Passing true asks for a record even when the profile has none, which is why the result is
    // used unchecked. Both unlock flags move together, so a record made here is never open yet
    // unrevealed in the menu.
    ZBPlayerLevelProgression* Record(const char* levelId, bool unlocked, int stars = 0) {
        ZBPlayerLevelProgression* record = profile.GetLevelProgress(levelId, true);
        record->unlocked = record->unlockedInMenu = unlocked;
        record->stars = stars;
        return record;
    }

    // activeSelf is the card's own flag and ignores its parents. A card therefore counts even
    // while the normal container is off, which is why the locked cases still expect 1.
    int CardsShown() const {
        int shown = 0;
        for (const auto& card : panel->pawnCards) shown += card->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : panel->starsOwned) shown += star->activeSelf() ? 1 : 0;
        return shown;
    }
    // Also the button's own flag: in the locked view Play must be off itself, not merely under a
    // hidden parent.
    bool PlayShown() const { return panel->playButton->gameObject()->activeSelf(); }

    ZBPlayerProfile profile;
    // Must stay below profile: it is built from that member, and members are destroyed in reverse
    // order, so the scope ends while the profile still exists.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZB3DWorldMenuController* world = nullptr;
    ZBMap3DController* map = nullptr;
    ZBLevelInfoContainerMenu* panel = nullptr;
};

TEST_F(LevelInfoPanel, TheRecordChoosesTheVariantItsCardsAndStars) {
    ZBSpells* leap = engine::Resources::Load<ZBSpells>("Spells/Leap");
    ASSERT_NE(leap, nullptr);
    struct Case {
        const char* name;
        const char* levelId;
        bool unlocked;
        int stars;
        bool ownsLeap;
        bool locked;
        int cards;       // shown
        bool cardIcon;   // the first card's icon shows
        bool cardLock;   // the first card's lock shows
    };
    // The two LeapGap rows differ in stars and in the owned spell; only the spell turns the locked
    // view with a card lock into the normal view without one.
    const Case cases[] = {
        {"no spell asked: one empty card", "Tutorial1", true, 2, false, false, 1, false, false},
        {"not open yet", "Tutorial2", false, 0, false, true, 1, false, false},
        {"its spell missing", "LeapGap", true, 1, false, true, 1, true, true},
        {"its spell owned", "LeapGap", true, 3, true, false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.levelsProgress.clear();
        // The inventory is not reset between cases, unlike the level records, so the row that
        // gives the spell has to stay last.
        if (c.ownsLeap) profile.inventory.GiveSpell(leap);
        Record(c.levelId, c.unlocked, c.stars);
        // The state follows the record alone. LeapGap without its spell is thus available on the
        // map, yet the panel is expected to show it locked.
        ZBMap3DLevel* button = Button(c.levelId, c.unlocked ? levelState::available : levelState::notAvailable);

        panel->Init(button, 0.0f);  // delay 0: shown in the same frame
        EXPECT_TRUE(panel->IsShowing());
        EXPECT_EQ(panel->IsLockedView(), c.locked);
        EXPECT_EQ(PlayShown(), !c.locked);
        EXPECT_EQ(panel->normalContainer->activeSelf(), !c.locked);
        // Stars come from the record in both variants: LeapGap with its spell missing is locked
        // and still shows its 1 star.
        EXPECT_EQ(StarsShown(), c.stars);
        EXPECT_EQ(CardsShown(), c.cards);
        const ZBLevelInfoCardContainerMenu* first = panel->pawnCards[0].Get();
        EXPECT_EQ(first->pawnIcon->gameObject()->activeSelf(), c.cardIcon);
        EXPECT_EQ(first->lockObject->activeSelf(), c.cardLock);
        EXPECT_EQ(first->emptyLabel->activeSelf(), !c.cardIcon);  // a bare card says why it is bare
        EXPECT_TRUE(button->isSelected);
        // Counted from 1, as the map's captions are.
        EXPECT_EQ(panel->levelNumberText->text, "Lv." + std::to_string(button->levelData->idx + 1));
        if (c.locked) {
            EXPECT_FALSE(panel->lockText->text.empty());
        }

        // No tick runs between Hide and the checks, so it must switch the root off and release the
        // button at once. The next case reuses this same panel.
        panel->Hide();
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(button->isSelected);
        EXPECT_FALSE(button->uiHidden);
    }
}

TEST_F(LevelInfoPanel, AButtonOnACloudedIslandOpensNothingAndLeavesAnOpenPanel) {
    Record("Tutorial1", true);
    ZBMap3DLevel* open = Button("Tutorial1", levelState::available);
    panel->Init(open, 0.0f);
    ASSERT_TRUE(panel->IsShowing());

    // The false places the button on island 1. Had it replaced the open level, its notAvailable
    // state would have turned the view locked.
    panel->Init(Button("Tutorial2", levelState::notAvailable, false), 0.0f);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->currLevel.Get(), open);
    EXPECT_FALSE(panel->IsLockedView());

    // Capture starts after the two earlier Init calls, so the single entry expected can only come
    // from the null one.
    engine::LogCapture log;
    panel->Init(nullptr, 0.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("null Level"), std::string::npos);
    EXPECT_EQ(panel->currLevel.Get(), open);
}

TEST_F(LevelInfoPanel, ADelayedShowWaitsAndAnUnlockWhileOpenSwitchesNextFrame) {
    Record("Tutorial2", false);
    ZBMap3DLevel* button = Button("Tutorial2", levelState::notAvailable);
    panel->Init(button, 0.5f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->IsShowing());
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so the second one reaches
    // the delay without rounding doubt.
    panel->Tick(0.25f);
    EXPECT_FALSE(panel->IsShowing());
    panel->Tick(0.25f);
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_TRUE(panel->IsLockedView());

    // The map's next build opens it: the record first, then the button's state.
    Record("Tutorial2", true);
    button->currentState = levelState::available;
    // There is no second Init: the open panel has to notice the new state during its own Tick.
    panel->Tick(0.02f);
    EXPECT_FALSE(panel->IsLockedView());
    EXPECT_TRUE(PlayShown());
}

TEST_F(LevelInfoPanel, PlayOnALevelThatCannotBePlayedHandsNothingOver) {
    struct Case {
        const char* name;
        const char* levelId;
        levelState state;
    };
    // LeapGap's spell is missing: the button may read playable (only a first play asks for
    // it), the panel still keeps it shut.
    const Case cases[] = {
        {"spell missing, button playable", "LeapGap", levelState::available},
        {"spell missing, button locked", "LeapGap", levelState::locked},
        {"open record, button not yet revealed", "Tutorial1", levelState::notAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is open in each case, so what refuses Play is either the missing spell or the
        // button's state.
        Record(c.levelId, true);
        panel->Init(Button(c.levelId, c.state), 0.0f);
        // The click is sent straight to the button, even if the panel hides it, and the panel
        // handles it in the Tick that follows.
        panel->playButton->OnClick();
        panel->Tick(0.02f);
        // The same world serves all the cases, so a level handed over in one would also fail those
        // after it.
        EXPECT_FALSE(world->goToGameLevel);
        EXPECT_FALSE(panel->playButton->CheckIfClicked());  // the click was taken, not left for later
    }
}

}  // namespace
