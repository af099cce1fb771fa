/*
 * Checks how world stains are chosen, placed, animated and recycled. A request finds a definition
 * by stain type and pawn type, floor requests then look for ground below the point, and an
 * instance comes from that definition's pool and is listed in activeStains. An instance ends its
 * life by being switched off; a later pass over the definition takes it off the list so that the
 * next request can reuse it. The first tests build a small scene by hand, later ones load the
 * bundled stains, and the last ones drive the sprite sheet splat on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZBLayer.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "presentation/effects/BloodSplatVFX.h"
#include "presentation/effects/WorldStainVFX.h"
#include "presentation/effects/WorldStainsVFXManager.h"
#include "support/EngineFixture.h"

namespace world_stains_test {

using engine::GameObject;
using engine::Vector3;
using P = ZBPawnType;
using S = WorldStainType;

// A level's stain manager with a squash stain for tanks, a generic one and a god light, over a
// floor tile whose top is at y 1.
class Stains : public zbtest::EngineFixture {
protected:
    // The base SetUp has to run first because everything below creates scene objects. The order of
    // the three Define calls is part of the fixture: tests address the definitions by index, 0 for
    // the tank squash, 1 for the generic squash and 2 for the god light.
    void SetUp() override {
        EngineFixture::SetUp();
        manager_ = GameObject::Create("Stains")->AddComponent<WorldStainsVFXManager>();
        tankSquash_ = Template("TankSquash");
        anySquash_ = Template("AnySquash");
        light_ = Template("GodLight");
        Define(S::squashedFace, {P::PawnTank}, tankSquash_);
        Define(S::squashedFace, {P::Invalid}, anySquash_);
        Define(S::godLight, {P::Invalid}, light_);
        floor_ = Box("Tile", Vector3(2, 0.5f, 2), Vector3(4, 1, 4), ZBLayer::Ground);
    }

    // Templates are kept inactive, so a stain found active in a test is an instance that the
    // manager switched on.
    GameObject* Template(const char* name) {
        GameObject* t = GameObject::Create(name);
        t->SetActive(false);
        return t;
    }
    // Adds to the end of the list, and lookup order is list order. The push can move the whole
    // vector, so take pointers or references to definitions after the last Define.
    void Define(S type, std::vector<P> pawns, GameObject* stain) {
        WorldStainDefinition d;
        d.stainType = type;
        d.pawnType = std::move(pawns);
        d.stainTemplate = stain->transform();
        manager_->worldStainsDefinitions.push_back(std::move(d));
    }
    // The position is the box's centre, so a box 1 high placed at y 0.5 has its top at y 1. The
    // layer decides whether the box counts as ground.
    static GameObject* Box(const char* name, const Vector3& at, const Vector3& size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }

    WorldStainsVFXManager* manager_ = nullptr;
    GameObject* tankSquash_ = nullptr;
    GameObject* anySquash_ = nullptr;
    GameObject* light_ = nullptr;
    GameObject* floor_ = nullptr;
};

TEST_F(Stains, TheFirstDefinitionServingThePawnTypeWins) {
    // Comparing addresses shows which list entry was picked, and that the manager hands out the
    // entry itself and not a copy.
    EXPECT_EQ(manager_->GetWorldStainDefinition(S::squashedFace, P::PawnTank), &manager_->worldStainsDefinitions[0]);
    EXPECT_EQ(manager_->GetWorldStainDefinition(S::squashedFace, P::PawnBasic), &manager_->worldStainsDefinitions[1])
        << "Invalid serves every pawn type";
    // The swap exchanges the contents while the two addresses stay put, so index 0 now holds the
    // generic definition. An exact pawn match gets no priority over list order, which means
    // specific definitions must be listed before generic ones.
    std::swap(manager_->worldStainsDefinitions[0], manager_->worldStainsDefinitions[1]);
    EXPECT_EQ(manager_->GetWorldStainDefinition(S::squashedFace, P::PawnTank), &manager_->worldStainsDefinitions[0])
        << "a generic definition listed first serves the tank too";

    // The capture has to exist before the failing lookup, or its message would not be recorded.
    engine::LogCapture log;
    EXPECT_EQ(manager_->GetWorldStainDefinition(S::popOnDead, P::PawnGloomBro), nullptr);
    EXPECT_TRUE(log.Contains("World stain was not defined for popOnDead If you want a generic one use pawntype --> "
                             "invalid and the vfx will works for all pawns"));
    // The point lies over the floor tile, so the null comes from the absent definition and not
    // from absent ground.
    EXPECT_EQ(manager_->GetAndSetVFXOnFloor(S::popOnDead, P::PawnGloomBro, Vector3(2, 1, 2), Vector3::zero, false),
              nullptr);
}

// Traces one floor stain: the request is at y 1.05, the tile's top is at 1, and the stain ends at
// 1.01. The height is thus taken from the ground plus a 0.01 gap, while x and z are kept from the
// request.
TEST_F(Stains, AFloorStainLiesOnTheGroundBelowTurnedByTheHit) {
    const engine::Transform* stain =
        manager_->GetAndSetVFXOnFloor(S::squashedFace, P::PawnTank, Vector3(2.5f, 1.05f, 1.5f), Vector3::forward, false);
    ASSERT_NE(stain, nullptr);
    // The pool is empty until a definition is first used, so it must be checked before it is
    // dereferenced.
    ASSERT_TRUE(manager_->worldStainsDefinitions[0].pool);
    EXPECT_EQ(manager_->worldStainsDefinitions[0].pool->InstanceAt(0), stain) << "from the tank's pool";
    EXPECT_TRUE(stain->gameObject()->activeSelf());
    EXPECT_NEAR(stain->position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(stain->position().y, 1.01f, 1e-5f) << "just above the tile's top";
    EXPECT_NEAR(stain->position().z, 1.5f, 1e-5f);
    // The dot product of two unit vectors reaches 1 only when they point the same way, so this
    // fixes the stain's forward axis to straight up on a level tile.
    EXPECT_NEAR(Vector3::Dot(stain->forward(), Vector3::up), 1.0f, 1e-4f) << "forward along the floor's normal";
    EXPECT_EQ(stain->parent(), manager_->transform());
}

// The three points fail for different reasons: x 20 is past both boxes, x 10 is over a box on the
// Wall layer, and y 12 is 11 above the tile's top, beyond the reach of 10.
TEST_F(Stains, NoGroundUnderThePointShowsNothing) {
    Box("Wall", Vector3(10, 0.5f, 2), Vector3(4, 1, 4), ZBLayer::Wall);
    const struct {
        Vector3 at;
    } cases[] = {{Vector3(20, 1, 2)}, {Vector3(10, 1.05f, 2)}, {Vector3(2, 12.0f, 2)}};
    for (const auto& c : cases)
        EXPECT_EQ(manager_->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, c.at, Vector3::right, false), nullptr)
            << "a hole, a wall's top and ground more than 10 below";
    // The ground is looked for before the pool is touched, so a failed request neither creates a
    // pool nor leaves an instance marked as taken.
    EXPECT_FALSE(manager_->worldStainsDefinitions[1].pool) << "no instance is taken";
}

// Placing by pose keeps x and z and lifts the god light by 20, from y 2 to 22. The result is not
// pulled down to the tile's top, unlike a floor stain.
TEST_F(Stains, AGodLightByPoseStandsAboveThePoint) {
    const engine::Transform* stain =
        manager_->GetAndSetVFXOnPosition(S::godLight, P::PawnBasic, Vector3(1, 2, 3), engine::Quaternion::identity);
    ASSERT_NE(stain, nullptr);
    EXPECT_EQ(stain->position(), Vector3(1, 22, 3));
}

// Follows the pool through three requests: two stains showing at once need two instances, then one
// is hidden and the third request takes that one back, so the count stays at 2.
TEST_F(Stains, AHiddenStainGoesBackToItsPoolAndIsReused) {
    engine::Transform* first =
        manager_->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(2, 1, 2), Vector3::right, false);
    ASSERT_NE(first, nullptr);
    // This reference into the definitions vector stays valid because no definition is added after
    // it.
    WorldStainDefinition& d = manager_->worldStainsDefinitions[1];
    engine::Transform* second =
        manager_->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(3, 1, 2), Vector3::right, false);
    EXPECT_NE(first, second) << "a stain still showing is not taken";
    first->gameObject()->SetActive(false);  // its particles ended
    // Hiding a stain does not by itself free it. VerifyPool finds the inactive entry, drops it
    // from activeStains (2 becomes 1) and makes its instance available.
    d.VerifyPool();
    EXPECT_EQ(d.activeStains.size(), 1u);
    EXPECT_EQ(manager_->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(1, 1, 2), Vector3::right, false),
              first);
    EXPECT_EQ(d.pool->Count(), 2);
}

// The delay of 0.1 runs over application frames of 0.05. After one frame nothing may have been
// taken from the pool; three more bring the total to 0.2, which leaves room for the frame on which
// the wait ends.
TEST_F(Stains, AWaitedStainShowsAfterItsDelay) {
    WorldStainsVFXManager::ShowVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(2, 1, 2), Vector3::right, 0.1f, false);
    engine::Application::RunFrame(0.05f);
    EXPECT_FALSE(manager_->worldStainsDefinitions[1].pool) << "not yet";
    for (int i = 0; i < 3; ++i) engine::Application::RunFrame(0.05f);
    ASSERT_TRUE(manager_->worldStainsDefinitions[1].pool);
    EXPECT_EQ(manager_->worldStainsDefinitions[1].activeStains.size(), 1u);
}

// A stain with a camera-facing part and a foot part half a unit out, over the tile's edge.
TEST_F(Stains, InitSnapsFixingPartsOnlyWhenTheStainHasCameraFacingParts) {
    // The camera stands to one side of the stain, at x 2 against 3.8, so facing it needs a turn
    // about y that is clearly not zero.
    GameObject::Create("MainCamera")->AddComponent<engine::Camera>()->transform()->SetPosition(Vector3(2, 10, -8));
    for (const bool facing : {false, true}) {
        GameObject* stain = GameObject::Create("Stain");
        stain->transform()->SetPosition(Vector3(3.8f, 1.01f, 2));
        auto* vfx = stain->AddComponent<WorldStainVFX>();
        engine::Transform* foot = GameObject::Create("Foot", stain->transform())->transform();
        // Half a unit from x 3.8 puts the foot at 4.3, which is 0.3 beyond the tile's edge at x 4.
        foot->SetLocalPosition(Vector3(0.5f, 0, 0));
        vfx->fixingObjectWithFloor.emplace_back(foot);
        if (facing) {
            vfx->objectsToLookCamera.emplace_back(GameObject::Create("Face", stain->transform())->transform());
            // The axis flags are matched by index with objectsToLookCamera, so both lists must
            // grow together. Here only the y axis may turn.
            vfx->axisObjectsRotation.push_back({false, true, false});
        }
        // The argument is the gap kept above the floor: the tile's top at 1 plus 0.01 gives the
        // foot's expected height of 1.01.
        vfx->Init(0.01f);
        if (!facing) {
            // With no camera-facing part, Init leaves the foot hanging past the edge, exactly
            // where its parent puts it.
            EXPECT_EQ(foot->position(), Vector3(4.3f, 1.01f, 2));
            continue;
        }
        EXPECT_NEAR(foot->position().x, 4.0f, 1e-5f) << "pulled onto the tile's nearest point";
        EXPECT_NEAR(foot->position().y, 1.01f, 1e-5f);
        // Facing the camera happens in Tick and does not depend on elapsed time, so a step of zero
        // is enough.
        vfx->Tick(0.0f);
        const Vector3 e = vfx->objectsToLookCamera[0]->localEulerAngles();
        EXPECT_NEAR(e.x, 0.0f, 1e-3f) << "only y follows the camera";
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        EXPECT_GT(std::abs(e.y), 1.0f);
    }
}

// The bundled stains: a squash leaves the blood stain, which hides itself when its particles
// end and goes back to its pool for the next death.
class BundledStains : public zbtest::EngineFixture {
protected:
    // Points the engine fixture at the bundled data so that the template below can be loaded by
    // its resource path.
    BundledStains() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledStains, ASquashStainFadesAwayAndIsReused) {
    const GameObject* source = engine::Resources::LoadTemplate("Effects/WorldStains");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(engine::Resources::LoadErrors().empty());
    auto* manager = engine::Instantiate(*source)->GetComponent<WorldStainsVFXManager>();
    ASSERT_NE(manager, nullptr);
    GameObject* tile = GameObject::Create("Tile");
    tile->layer = ZBLayer::Ground;
    // The tile stays at the origin, so its top is at y 0.5, the height used in the requests below.
    tile->AddComponent<engine::BoxCollider>()->size = Vector3(4, 1, 4);

    manager->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(0, 0.5f, 0), Vector3::right, true);
    WorldStainDefinition* d = manager->GetWorldStainDefinition(S::squashedFace, P::PawnBasic);
    ASSERT_EQ(d->activeStains.size(), 1u);
    // The raw pointer outlives the entry in activeStains because a finished stain is hidden and
    // pooled, not destroyed.
    engine::Transform* stain = d->activeStains[0].Get();
    engine::Application::RunFrame(0.1f);
    ASSERT_TRUE(stain->gameObject()->activeSelf());
    // The limit of 120 frames, or 12 seconds, makes a stain that never ends fail the check below
    // instead of hanging the test.
    for (int i = 0; i < 120 && stain->gameObject()->activeSelf(); ++i) engine::Application::RunFrame(0.1f);
    EXPECT_FALSE(stain->gameObject()->activeSelf()) << "its particles ended and hid it";
    // One more frame is needed because hiding the stain and returning it to the pool are separate
    // steps; this time the manager does it without a direct VerifyPool call.
    engine::Application::RunFrame(0.1f);
    EXPECT_TRUE(d->activeStains.empty()) << "the manager's frame returned it";
    EXPECT_EQ(manager->GetAndSetVFXOnFloor(S::squashedFace, P::PawnBasic, Vector3(1, 0.5f, 0), Vector3::right, true),
              stain);
}

// The sheet has 4 x 3 = 12 frames, numbered 0 to 11. An override of -1 means the sheet's own end,
// 2 to 5 is used as given, and values outside the sheet are clamped: -4 gives 0, and both 12, the
// first index past the end, and 40 give 11.
TEST(BloodSplat, LastFrameStaysOnTheSheet) {
    struct Case {
        int32_t minFrame, maxFrame, first, last;
    };
    for (const Case c : {Case{-1, -1, 0, 11}, Case{2, 5, 2, 5}, Case{-4, 12, 0, 11}, Case{0, 40, 0, 11}}) {
        SplatData s;
        s.numCols = 4;
        s.numRows = 3;
        s.overrideMinFrame = c.minFrame;
        s.overrideMaxFrame = c.maxFrame;
        EXPECT_EQ(s.FirstFrame(), c.first);
        EXPECT_EQ(s.LastFrame(), c.last) << c.maxFrame;
    }
}

class Splat : public zbtest::EngineFixture {};

// Four frames of 0.1 s and a fade of 0.2 s take about 0.6 s. The loop allows 40 steps of 0.05 s,
// so it normally stops because the parent was hidden.
TEST_F(Splat, PlaysItsSheetsThenFadesAndHidesItsParent) {
    engine::Material sheet(engine::ShaderKind::Transparent);
    sheet.properties.SetInt("_Cols", 2);
    sheet.properties.SetInt("_Rows", 2);
    sheet.properties.SetFloat("_FrameDuration", 0.1f);
    sheet.properties.SetColor("_Color", engine::Color(1, 0, 0, 0.8f));
    GameObject* parent = GameObject::Create("Stain");
    GameObject* host = GameObject::Create("Splat", parent->transform());
    // The host stays inactive while its fields are filled, since the splat sets itself up when
    // activated and needs the parent, the renderer and the splat list by then.
    host->SetActive(false);
    auto* splat = host->AddComponent<BloodSplatVFX>();
    splat->parent = parent;
    auto* quad = GameObject::Create("Quad", host->transform())->AddComponent<engine::MeshRenderer>();
    quad->SetSharedMaterial(&sheet);
    SplatData data;
    data._renderer = quad;
    data.fadeOutDuration = 0.2f;
    // The list stores a copy of data, so the values worked out during setup must be read from
    // splats[0], as below, and not from the local.
    splat->splats.push_back(data);

    host->SetActive(true);
    ASSERT_TRUE(splat->initialized);
    const SplatData& s = splat->splats[0];
    EXPECT_EQ(s.numCols * s.numRows, 4);
    EXPECT_EQ(s.material->properties.GetInt("_UseManualLoop"), 1);
    EXPECT_EQ(sheet.properties.GetInt("_UseManualLoop"), 0) << "the renderer's own copy, not the shared sheet";
    std::vector<int32_t> frames;
    float lowestAlpha = 1.0f;
    for (int i = 0; i < 40 && parent->activeSelf(); ++i) {
        engine::Application::RunFrame(0.05f);
        const int32_t f = s.material->properties.GetInt("_StartFrame");
        // Only changes are recorded, so a frame shown for several steps appears once, while a wrap
        // back to frame 0 would add a fifth entry and fail the comparison.
        if (frames.empty() || frames.back() != f) frames.push_back(f);
        // Alpha starts at 0.8 and the lowest value seen must be exactly 0, so the fade has to
        // complete before the parent is hidden.
        lowestAlpha = std::min(lowestAlpha, s.material->properties.GetColor("_Color").a);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FALSE(parent->activeSelf()) << "the last sheet hides the parent once faded";
    EXPECT_EQ(lowestAlpha, 0.0f);
}

}  // namespace
