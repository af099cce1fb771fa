#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardPawn.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace zbtest {

// A pawn as the board sees it: position, kind and the movement's answers.
class BoardPawn : public engine::Script, public iZBBoardPawn {
    ZB_TYPE(BoardPawn, engine::Script)
public:
    // Kept apart from the transform: the board reads this field through BoardPhysicPosition, while
    // a step sound is placed at the transform. A test that moves a pawn must change both.
    engine::Vector3 position;
    ZBPawnType type = ZBPawnType::PawnBasic;
    bool moving = true;
    bool ignoresDanger = false;
    // The test sets this itself; registering a pawn with a ground does not fill it in.
    ZBGround* heading = nullptr;  // the ground its movement heads for
    int toldToLeave = 0;

    engine::Vector3 BoardPhysicPosition() const override { return position; }
    ZBPawnType BoardPawnType() const override { return type; }
    bool BoardIgnoresDangerousZones() const override { return ignoresDanger; }
    bool BoardIsMoving() const override { return moving; }
    // Counts the order to leave, then gives the slot back by unregistering from the ground. With
    // heading left null only the count changes and the slot stays taken.
    void BoardHeadForNoGround() override {
        ++toldToLeave;
        if (heading) heading->UnregisterPawnTargeting(this);
        heading = nullptr;
    }
};

// Loads a board of data/scenes/Boards and bakes its neighbours, as the level does at load:
// tiles inside cell templates cannot carry saved records.
class BoardFixture : public EngineFixture {
protected:
    BoardFixture() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ZBBoardServices::Reset(ZBBoardLevel::Current());
        ZBBoardLevel::Current().boardSurfaceTiles.clear();
    }
    // The level's tiles are dropped while the engine still runs, before the base class takes the
    // scene's objects away.
    void TearDown() override {
        ZBBoardServices::Reset(ZBBoardLevel::Current());
        ZBBoardLevel::Current().boardSurfaceTiles.clear();
        EngineFixture::TearDown();
    }

    void Load(const std::string& board) {
        const auto result = engine::SceneManager::LoadScene("scenes/Boards/" + board);
        // A fatal assertion leaves only this function, so a test continues after a failed Load and
        // its lookups may then return null.
        ASSERT_TRUE(result.ok) << board;
        for (const std::string& e : result.errors) ADD_FAILURE() << e;
        ZBTileBaker::BakeActiveScene();
        // The groups stand on the fixture's level, as the registry hands them at a level's start.
        ZBTilesUtils::HandBoard(ZBBoardLevel::Current());
    }

    static engine::GameObject* Object(const std::string& name) {
        return engine::SceneManager::ActiveScene().Find(name);
    }
    static ZBTileGroup* Group(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go ? go->GetComponent<ZBTileGroup>() : nullptr;
    }
    static ZBGround* Ground(const std::string& name) {
        ZBTileGroup* g = Group(name);
        return g ? g->GetGround() : nullptr;
    }
    static std::string NameOf(const ZBTileGroup* g) { return g ? g->gameObject()->name : "none"; }
    // A tile in a group is named with it, as in "Cell0/Tile_t00"; a loose tile gives its own name
    // alone and null gives "none".
    static std::string NameOf(const ZBTile* t) {
        if (!t) return "none";
        const ZBTileGroup* g = t->GetComponentInParent<ZBTileGroup>(true);
        return (g ? g->gameObject()->name + "/" : std::string()) + t->gameObject()->name;
    }

    // The position goes to both the transform and the field, so the two agree from the start. The
    // collider is left out unless asked for, since the ground's slot logic works from the pawn
    // interface.
    static BoardPawn* MakePawn(const engine::Vector3& at, ZBPawnType type = ZBPawnType::PawnBasic,
                               bool withCollider = false) {
        engine::GameObject* go = engine::GameObject::Create("Pawn");
        go->transform()->SetPosition(at);
        BoardPawn* pawn = go->AddComponent<BoardPawn>();
        pawn->position = at;
        pawn->type = type;
        if (withCollider) {
            go->layer = 8;  // Pawn
            go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        }
        return pawn;
    }
};

}  // namespace zbtest
