/*
 * Checks how a fog zone marks board tiles as dangerous, clears them after a delay and fades the
 * props on its markers. The fixture builds a detection area over part of the lane, initialises it
 * and then hands it to the fog. DeactivateDetectionZone() starts the countdown, Frames() runs it
 * down, and the results are read from the tile groups, the listener's count and the props.
 */
#include <gtest/gtest.h>

#include "support/HandBoard.h"
#include "board/BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFog.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/effects/ZBFbxSelector.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Zone = ZBTileGroup::TypeZone;

class Fog : public zbtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Load("Lane");
        GameObject* go = GameObject::Create("Fog");
        fog_ = go->AddComponent<ZBFog>();
        fog_->fogDisappear = go->AddComponent<ZBAudioController>();
        // Counts the clear events, so a test can tell one raise from a repeated one.
        fog_->onActivate.AddListener([this](const engine::EventArg&) { ++cleared_; });
        GameObject* areaObject = GameObject::Create("FogArea", go->transform());
        areaObject->AddComponent<ZBTarget>()->targetType = ZBTargetType::DetectionArea;
        auto* area = areaObject->AddComponent<ZBDetectionArea>();
        GameObject* volume = GameObject::Create("Volume", areaObject->transform());
        volume->transform()->SetPosition({4.0f, 1.0f, 2.0f});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        // Centred on (4, 1, 2), the box spans x 0 to 8 and z 0 to 4. That takes in Cell0 and Cell1
        // and leaves Cell2 outside.
        box->size = {8.0f, 4.0f, 4.0f};
        box->isTrigger = true;
        area->_collisions.emplace_back(volume->AddComponent<ZBTargetsCollisionsController>());
        zbtest::HandBoard();
        area->Init();
        fog_->detectionArea = area;
        fog_->Init();
    }

    // The clock is advanced before Update(), so each update sees its own frame's dt. Only the fog
    // is updated; the rest of the scene stands still.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(dt);
            fog_->Update();
        }
    }
    static bool Fogged() {
        return Group("Cell0")->typeZone == Zone::DANGEROUS && Group("Cell1")->typeZone == Zone::DANGEROUS;
    }

    ZBFog* fog_ = nullptr;
    int cleared_ = 0;
};

// Cleared at t, the tiles stay dangerous until t + 3 s of frame time, then the area goes off
// and the clear events are raised once; a round restart fogs the tiles again.
TEST_F(Fog, ClearsItsTilesThreeSecondsAfterTheCall) {
    EXPECT_TRUE(Fogged());
    EXPECT_EQ(Group("Cell2")->typeZone, Zone::DEFAULT);
    Frames(10, 0.25f);  // nothing runs down before the call
    fog_->DeactivateDetectionZone();
    EXPECT_EQ(fog_->fogDisappear->oneShotsRequested, 1);
    // 11 * 0.25 = 2.75 s, one frame short of the 3 s; the next frame reaches it exactly, as 0.25
    // adds up without rounding. Had the ten frames before the call counted, the fog would already
    // be gone here.
    Frames(11, 0.25f);
    EXPECT_TRUE(Fogged());
    EXPECT_EQ(cleared_, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(Group("Cell0")->typeZone, Zone::DEFAULT);
    EXPECT_EQ(Group("Cell1")->typeZone, Zone::DEFAULT);
    EXPECT_EQ(cleared_, 1);
    // The countdown is re-armed but switched off, so the 5 s of frames that follow must not raise
    // the events again.
    EXPECT_FALSE(fog_->disable);
    EXPECT_EQ(fog_->timeRemaining, ZBFog::kClearingTime);
    Frames(20, 0.25f);
    EXPECT_EQ(cleared_, 1);
    fog_->Init();
    EXPECT_TRUE(Fogged());
}

// The area's markers carry a fog prop: placing a marker draws its model, clearing the fog sends
// every prop off to fade, and a round restart brings them back.
TEST_F(Fog, ClearingSendsTheMarkersPropsAway) {
    GameObject* marker = GameObject::Create("FogMarker");
    marker->SetActive(false);
    auto* vfx = marker->AddComponent<ZBDetectionAreaVfx>();
    GameObject* propObject = GameObject::Create("Prop", marker->transform());
    auto* prop = propObject->AddComponent<ZBFbxSelector>();
    // With a single model in the list, the random draw can only give index 0.
    prop->listObjects.emplace_back(GameObject::Create("Puff", propObject->transform())->transform());
    ZBDetectionArea* area = fog_->detectionArea.Get();
    area->templateToInstanceOnTopOfTiles = vfx;
    zbtest::HandBoard();
    // The area was already initialised in SetUp() without a template, so it has to run again to
    // place the markers.
    area->Init();
    ASSERT_EQ(area->templatesInstantiatedOnTopOfTiles.size(), 2u);
    std::vector<ZBFbxSelector*> props;
    for (const auto& m : area->templatesInstantiatedOnTopOfTiles) props.push_back(m->GetComponentInChildren<ZBFbxSelector>(true));
    for (const ZBFbxSelector* p : props) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->randomIdxObj, 0) << "placing the marker drew its model";
        EXPECT_FALSE(p->disappear);
    }
    fog_->DeactivateDetectionZone();
    // No frame has run since the call: the props start to fade at once, not when the 3 s are up.
    for (const ZBFbxSelector* p : props) EXPECT_TRUE(p->disappear);
    // Stands for a prop that has faded out completely, so the restart has something to bring back.
    props[0]->alpha = 0.0f;
    area->Restart();
    EXPECT_EQ(props[0]->alpha, 1.0f);
}

}  // namespace
