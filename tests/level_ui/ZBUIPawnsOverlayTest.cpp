/*
 * Tests the markers that point at special pawns outside the screen, and the marker under a
 * selected pawn. The fixture hangs a camera, a spell manager and the pawn manager on the shared
 * game manager, after which a test builds an overlay whose Init makes the eight faces. Tests then
 * spawn or move pawns and call Tick by hand, because the tick hands out faces and updates the
 * markers. The last test runs the same Init on the bundled template instead of the hand-built one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "core/ZBRoundState.h"
#include "level_ui/ZBUIPawnsOverlay.h"
#include "menus/ZBUIButton.h"
#include "pawns/PawnManagerFixture.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCameraController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ZBUIPawnsOverlayTest : public zbtest::PawnManagerFixture {
protected:
    // The base set-up has to run first, since it provides the gm_ that the camera and the managers
    // are attached to here.
    void SetUp() override {
        PawnManagerFixture::SetUp();
        // The pixel values expected below hold only for this size: the screen's centre is (500,
        // 1000), and the marker box is measured against 1000 by 2000.
        engine::Screen::SetResolution(1000, 2000);
        // The level camera at the origin, looking along +z.
        GameObject* rig = GameObject::Create("CameraRig");
        camera_ = rig->AddComponent<ZBCameraController>();
        camera_->cam = rig->AddComponent<engine::Camera>();
        gm_->gameCamera = camera_;

        GameObject* spells = GameObject::Create("Spells");
        gm_->spellManager = spells->AddComponent<ZBSpellManager>();
        // Both spells name the same pawn type and differ only in their image, so a test can tell
        // which of two matching spells gives a face its look.
        for (const char* image : {"Textures/BomberOld.png", "Textures/Bomber.png"}) {
            auto spell = std::make_unique<ZBSpells>();
            spell->pawnType = ZBPawnType::PawnBomber;
            spell->imageSpell = image;
            spell->colorSpell = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
            // The plain pointer is taken before the unique_ptr is moved away. Moving the owner
            // does not move the spell, so the pointer in the manager's list stays good.
            gm_->spellManager->availableSpells.push_back(spell.get());
            spells_.push_back(std::move(spell));
        }
        gm_->pawnManager = &Manager();
    }

    static GameObject* UiObject(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }

    // Builds the overlay by hand and returns it initialised. The template and the container must
    // be set before Init, which fills pawnsOverlay with faces made from them.
    ZBUIPawnsOverlayController* Overlay() {
        GameObject* faceGo = UiObject("FaceTemplate", nullptr);
        auto* face = faceGo->AddComponent<ZBPawnOverlayFace>();
        face->canvasGroup = faceGo->AddComponent<engine::ui::CanvasGroup>();
        face->overlayButton = faceGo->AddComponent<ZBUIButton>();
        GameObject* marker = UiObject("Marker", faceGo);
        face->dynamicIndicator = marker;
        face->indicatorArrow = UiObject("Arrow", marker)->GetComponent<engine::ui::RectTransform>();
        face->pawnImage = UiObject("Portrait", marker)->AddComponent<engine::ui::Image>();
        face->pawnMaskImage = UiObject("Frame", marker)->AddComponent<engine::ui::Image>();
        // Only the pattern is switched off, once its parts are attached. The faces that tests look
        // at are the ones Init puts into pawnsOverlay.
        faceGo->SetActive(false);

        GameObject* root = UiObject("PawnsOverlay", nullptr);
        auto* overlay = root->AddComponent<ZBUIPawnsOverlayController>();
        overlay->pawnFaceTemplate = face;
        overlay->container = root->transform();
        overlay->dynamicCanvas = root->AddComponent<engine::ui::Canvas>();
        overlay->Init(gm_);
        return overlay;
    }

    // Searches the faces in order and gives null when the pawn has none, so callers that need a
    // face assert on the result first. A null pawn would match the first face whose own pawn is
    // null.
    static ZBPawnOverlayFace* FaceOf(const ZBUIPawnsOverlayController& overlay, const ZBPawn* pawn) {
        for (const auto& face : overlay.pawnsOverlay)
            if (face->pawn.Get() == pawn) return face.Get();
        return nullptr;
    }

    ZBCameraController* camera_ = nullptr;
    // Owns the spells for the length of the test; the spell manager's list is filled from these
    // objects without taking them over.
    std::vector<std::unique_ptr<ZBSpells>> spells_;
};

TEST_F(ZBUIPawnsOverlayTest, EightFacesGoToTheFirstSpecialPawnsWithTheLastSpellsLook) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    ASSERT_EQ(overlay->pawnsOverlay.size(), 8u);
    EXPECT_EQ(overlay->dynamicCanvas->sortingLayerName, "UI");
    EXPECT_EQ(overlay->dynamicCanvas->sortingOrder, 11);
    ZBPawn* basic = Spawn(ZBPawnType::PawnBasic, {0.0f, 0.0f, 10.0f});
    std::vector<ZBPawn*> bombers;
    // Nine bombers against eight faces, so exactly one is left over. The basic pawn was spawned
    // earlier and would take the first face if its type did not rule it out.
    for (int i = 0; i < 9; ++i) bombers.push_back(Spawn(ZBPawnType::PawnBomber, {0.0f, 0.0f, 10.0f}));
    overlay->Tick();
    overlay->Tick();  // a pawn that has its face keeps it

    EXPECT_EQ(FaceOf(*overlay, basic), nullptr);
    EXPECT_FALSE(basic->hasOverlaySetted);
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(overlay->pawnsOverlay[static_cast<size_t>(i)]->pawn.Get(), bombers[static_cast<size_t>(i)]);
        EXPECT_TRUE(bombers[static_cast<size_t>(i)]->hasOverlaySetted);
    }
    EXPECT_EQ(FaceOf(*overlay, bombers[8]), nullptr) << "a ninth special pawn gets no face";
    const ZBPawnOverlayFace* face = overlay->pawnsOverlay[0].Get();
    EXPECT_EQ(face->pawnImage->spriteName, "Textures/Bomber.png");
    EXPECT_EQ(face->pawnMaskImage->color, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Spells 0 and 1 both match a bomber; the face ends up with spell 1, the later entry in
    // availableSpells, and so with its image and not the "BomberOld" one.
    EXPECT_EQ(face->spell.Get(), spells_[1].get());

    overlay->TooglePawnsOverlay(false);
    EXPECT_FLOAT_EQ(overlay->pawnsOverlay[0]->canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(overlay->pawnsOverlay[7]->canvasGroup->alpha, 0.0f);
    overlay->TooglePawnsOverlay(true);
    EXPECT_FLOAT_EQ(overlay->pawnsOverlay[0]->canvasGroup->alpha, 1.0f);
}

TEST_F(ZBUIPawnsOverlayTest, FacesWithoutAPawnKeepTheirAlpha) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    Spawn(ZBPawnType::PawnBomber, {0.0f, 0.0f, 10.0f});
    overlay->Tick();
    // The single bomber took face 0, so face 1 is free. 0.3 is neither of the two values that
    // toggling writes, so any write to this face would show.
    overlay->pawnsOverlay[1]->canvasGroup->alpha = 0.3f;
    overlay->TooglePawnsOverlay(false);
    EXPECT_FLOAT_EQ(overlay->pawnsOverlay[1]->canvasGroup->alpha, 0.3f);
}

// The four edge cases sit exactly on x = 0, x = 1000, y = 0 and y = 2000 and count as outside. The
// last case has a negative depth and is still visible: x and y alone decide.
TEST_F(ZBUIPawnsOverlayTest, OnlyPointsStrictlyInsideTheScreenAreVisible) {
    const struct {
        Vector3 at;
        bool visible;
    } cases[] = {
        {{500.0f, 1000.0f, 10.0f}, true}, {{0.0f, 1000.0f, 10.0f}, false},   {{1000.0f, 1000.0f, 10.0f}, false},
        {{500.0f, 0.0f, 10.0f}, false},   {{500.0f, 2000.0f, 10.0f}, false}, {{500.0f, 1000.0f, -10.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        EXPECT_EQ(ZBPawnOverlayFace::IsTargetVisible(c.at), c.visible);
    }
}

TEST_F(ZBUIPawnsOverlayTest, TheMarkerShowsClampedWhileThePawnIsOffScreen) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber, {0.0f, 0.0f, 10.0f});
    overlay->Tick();
    ZBPawnOverlayFace* face = FaceOf(*overlay, bomber);
    ASSERT_NE(face, nullptr);
    // On this screen the box runs from 50 to 950 across, 5 % in from either side, and from 70 up
    // to 1600, which is 80 % of the height. The top margin is therefore much wider than the bottom
    // one.
    EXPECT_FLOAT_EQ(face->xMinOffset, 50.0f);
    EXPECT_FLOAT_EQ(face->xMaxOffset, 950.0f);
    EXPECT_NEAR(face->yMinOffset, 70.0f, 1e-3f);  // 3.5 % of the height, in single precision
    EXPECT_FLOAT_EQ(face->yMaxOffset, 1600.0f);
    // A pawn straight ahead of the camera projects to the middle of the screen, so it has a face
    // but no marker.
    EXPECT_TRUE(face->isTargetVisible);
    EXPECT_FALSE(face->dynamicIndicator->activeSelf());

    // Far to the right and high up: pinned to the box's right and top edges.
    bomber->SetPosition({1000.0f, 1000.0f, 10.0f}, true);
    overlay->Tick();
    EXPECT_FALSE(face->isTargetVisible);
    EXPECT_TRUE(face->isShowing);
    ASSERT_TRUE(face->dynamicIndicator->activeSelf());
    // The marker's transform position is in screen pixels, so it can be compared directly with the
    // box's limits.
    const Vector3 placed = face->dynamicIndicator->transform()->position();
    EXPECT_FLOAT_EQ(placed.x, 950.0f);
    EXPECT_FLOAT_EQ(placed.y, 1600.0f);

    // Back on screen: the marker hides through its animation, so its object stays active.
    bomber->SetPosition({0.0f, 0.0f, 10.0f}, true);
    overlay->Tick();
    EXPECT_FALSE(face->isShowing);
    EXPECT_TRUE(face->dynamicIndicator->activeSelf());
}

// Only a face shown in the hierarchy follows its pawn: with its container or itself hidden, an
// off-screen pawn raises no marker until the face shows again.
TEST_F(ZBUIPawnsOverlayTest, AHiddenFaceOrContainerLeavesTheMarkerAlone) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber, {0.0f, 0.0f, 10.0f});
    overlay->Tick();
    ZBPawnOverlayFace* face = FaceOf(*overlay, bomber);
    ASSERT_NE(face, nullptr);
    bomber->SetPosition({1000.0f, 1000.0f, 10.0f}, true);
    // Hiding the container leaves the face's own active flag set but takes it out of the
    // hierarchy; hiding the face clears the flag itself. Both ways must stop the marker. The pawn
    // was moved without a tick, so isShowing is still false when the loop starts.
    for (GameObject* hidden : {overlay->container->gameObject(), face->gameObject()}) {
        SCOPED_TRACE(hidden->name);
        hidden->SetActive(false);
        overlay->Tick();
        EXPECT_FALSE(face->isShowing);
        // Shown again without a tick, so the second pass also starts with no marker raised.
        hidden->SetActive(true);
    }
    // The pawn has not moved since the loop. The marker coming up now proves that the hidden
    // objects held it back, and not the pawn's position.
    overlay->Tick();
    EXPECT_TRUE(face->isShowing);
}

TEST_F(ZBUIPawnsOverlayTest, ADeadPawnsMarkerStaysOnlyWhileItsBodyIsOffScreen) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    // Spawned far to the right, so the very first tick both assigns the face and raises its
    // marker.
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber, {1000.0f, 0.0f, 10.0f});
    overlay->Tick();
    ZBPawnOverlayFace* face = FaceOf(*overlay, bomber);
    ASSERT_TRUE(face->isShowing);
    bomber->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    overlay->Tick();
    EXPECT_TRUE(face->isShowing) << "hidden, then shown again by the same frame's marker update";
    // Killing the pawn left its object active, and the marker with it. Once the object is off the
    // marker goes, and its own object is inactive after the same tick, unlike when a living pawn
    // comes back on screen.
    bomber->gameObject()->SetActive(false);
    overlay->Tick();
    EXPECT_FALSE(face->isShowing);
    EXPECT_FALSE(face->dynamicIndicator->activeSelf());
}

TEST_F(ZBUIPawnsOverlayTest, AFaceTapFocusesTheCameraUntilTheRoundEnds) {
    ZBUIPawnsOverlayController* overlay = Overlay();
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber, {1000.0f, 0.0f, 10.0f});
    overlay->Tick();
    ZBPawnOverlayFace* face = FaceOf(*overlay, bomber);
    // Set to true beforehand so that the check below can see the tap take the camera back from
    // free movement.
    camera_->playerWantsFreeCamMovement = true;
    face->overlayButton->OnClick();
    overlay->Tick();
    EXPECT_FALSE(camera_->playerWantsFreeCamMovement);
    EXPECT_TRUE(camera_->shouldCamFollowDemiGod);
    EXPECT_TRUE(camera_->smoothFollowAutoStopOnArrived);
    EXPECT_TRUE(camera_->pawnWantsCameraFollow);

    // Cleared by hand, because the first tap left it true; otherwise an ignored second tap could
    // not be told from one that worked.
    camera_->shouldCamFollowDemiGod = false;
    gm_->gameState = ZBGameState::Ended;
    face->overlayButton->OnClick();
    overlay->Tick();
    EXPECT_FALSE(camera_->shouldCamFollowDemiGod) << "clicks are ignored once the round is over";
    // The pawn is still off screen at x = 1000, so it is the end of the round that takes the
    // marker down.
    EXPECT_FALSE(face->isShowing);
    EXPECT_FALSE(face->dynamicIndicator->activeSelf());
}

TEST_F(ZBUIPawnsOverlayTest, TheSelectedPawnMarkerFollowsItsPawnAndHidesWhenCleared) {
    Manager();
    GameObject* go = GameObject::Create("Selected");
    auto* indicator = go->AddComponent<ZBUISelectedPawnIndicator>();
    GameObject* marker = GameObject::Create("Marker", go->transform());
    // Starts hidden, so that its being active below can come only from the selection.
    marker->SetActive(false);
    indicator->UIWorldIndicator = marker->transform();
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber, {3.0f, 0.0f, 4.0f});
    // No tick runs before the checks: SetPawnSelected itself shows the marker and places it. The
    // marker takes the pawn's world position, not a screen point as the overlay's markers do.
    indicator->SetPawnSelected(bomber);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->position(), Vector3(3.0f, 0.0f, 4.0f));
    indicator->SetPawnSelected(nullptr);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(indicator->pawnSelected.Get(), nullptr);
}

}  // namespace

namespace {

TEST_F(ZBUIPawnsOverlayTest, TheBundledOverlayTemplateLoadsCleanAndMakesItsFaces) {
    // The data root must be set before the template is loaded, as templates are looked up beneath
    // it.
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    engine::GameObject* prototype = engine::Resources::LoadTemplate("UI/PawnsOverlay");
    ASSERT_NE(prototype, nullptr);
    // The streamed message is evaluated only when the check fails, which means the list has an
    // entry, so front() is never called on an empty one.
    EXPECT_TRUE(engine::Resources::TemplateErrors("UI/PawnsOverlay").empty())
        << engine::Resources::TemplateErrors("UI/PawnsOverlay").front();
    engine::GameObject* copy = engine::Instantiate(*prototype);
    ASSERT_NE(copy, nullptr);
    auto* overlay = copy->GetComponent<ZBUIPawnsOverlayController>();
    ASSERT_NE(overlay, nullptr);
    overlay->Init(gm_);
    ASSERT_EQ(overlay->pawnsOverlay.size(), 8u);
    const ZBPawnOverlayFace* face = overlay->pawnsOverlay[0].Get();
    // The new face must hang under the copy's own container; hiding that container is what hides
    // the faces with it.
    EXPECT_EQ(face->transform()->parent(), overlay->container.Get());
    EXPECT_NE(face->overlayButton.Get(), nullptr);
    EXPECT_NE(face->indicatorArrow.Get(), nullptr);
    EXPECT_FALSE(face->dynamicIndicator->activeSelf());
}

}  // namespace
