#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DebrisWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "presentation/pawn_look/PuppetRig.h"

namespace {

using engine::GameObject;

// Clothes on the rig's puppet, standing on a floor: a hat and a necklace that follow bones, each
// with a dissolve on its own renderer and a presentation-only body.
class Clothes : public zbtest::PuppetFixture {
protected:
    void SetUp() override {
        PuppetFixture::SetUp();
        clothes = puppet->gameObject()->AddComponent<CharacterClothesController>();
        clothes->_puppet = puppet;
        puppet->_clothesController = clothes;
        head = GameObject::Create("Head", bones->_root.Get())->transform();
        head->SetLocalPosition({0.0f, 1.5f, 0.0f});
        neck = GameObject::Create("Neck", bones->_root.Get())->transform();
        hat = Item("Hat");
        necklace = Item("Necklace");
        clothes->currentHat = hat;
        clothes->hatParent = head;
        clothes->additionalAttachments = {{neck, necklace}};
        auto* floor = GameObject::Create("Floor")->AddComponent<engine::BoxCollider>();
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->size = {20.0f, 1.0f, 20.0f};
    }

    DroppableVisualItem* Item(const char* name, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : puppet->transform());
        go->SetActive(false);  // as a template's object: live once its fields are set
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->presentationOnly = true;
        rb->isKinematic = true;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {0.38f, 0.1f, 0.4f};
        box->isTrigger = true;
        box->SetEnabled(false);
        go->SetActive(true);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(NewMaterial(name));
        auto* fx = go->AddComponent<DissolveVFX>();
        fx->_renderers = {r};
        auto* item = go->AddComponent<DroppableVisualItem>();
        item->_dissolveFX = fx;
        item->rendererComp = r;
        item->_rigidbody = rb;
        item->_collider = box;
        item->timeToDisappearWhenDropped = 0.2f;
        fx->SetDuration(0.2f);
        return item;
    }
    // Frames with the puppet's late step, as its brain gives it.
    void LiveFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            puppet->LateTick(zbtest::kPuppetFrame);
        }
    }
    static float Amount(const DroppableVisualItem* item) {
        return item->rendererComp->MaterialAt(0)->properties.GetFloat(DissolveVFX::PROPERTY_DISSOLVE_AMOUNT);
    }

    CharacterClothesController* clothes = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* neck = nullptr;
    DroppableVisualItem* hat = nullptr;
    DroppableVisualItem* necklace = nullptr;
};

TEST_F(Clothes, DeathDropsEverythingAndTheNextLifeWearsItAgain) {
    puppet->Init();
    puppet->LateTick(zbtest::kPuppetFrame);
    EXPECT_EQ(hat->transform()->position(), head->position());

    puppet->Die(false, {}, 0.0f, true);
    EXPECT_TRUE(hat->itemWasDropped);
    EXPECT_TRUE(necklace->itemWasDropped);
    EXPECT_TRUE(hat->isFalling());
    LiveFrames(40);  // the wait and the dissolve
    EXPECT_EQ(Amount(hat), 1.0f);
    EXPECT_EQ(Amount(necklace), 1.0f);
    // Off the head and down on the floor, at rest, never below it.
    EXPECT_LT(hat->transform()->position().y, head->position().y);
    LiveFrames(150);
    EXPECT_FALSE(hat->isFalling());
    const engine::Bounds rest = hat->_collider->bounds();
    EXPECT_GE(rest.min().y, -0.02f);
    EXPECT_LT(rest.min().y, 0.05f);

    puppet->Init();
    EXPECT_FALSE(hat->itemWasDropped);
    EXPECT_FALSE(hat->isFalling());
    EXPECT_EQ(Amount(hat), 0.0f);
    puppet->LateTick(zbtest::kPuppetFrame);
    EXPECT_EQ(hat->transform()->position(), head->position());
}

TEST_F(Clothes, ASecondDropDoesNothing) {
    puppet->Init();
    hat->LetDropItem();
    LiveFrames(3);
    const engine::Vector3 speed = engine::DebrisWorld::Instance().Velocity(*hat->_rigidbody);
    const float fxTime = hat->_dissolveFX->dissolveTime;
    hat->LetDropItem();
    EXPECT_EQ(hat->_dissolveFX->dissolveTime, fxTime);  // no fresh wait
    EXPECT_EQ(engine::DebrisWorld::Instance().Velocity(*hat->_rigidbody), speed);  // no second blast
}

// The bundled hats: each drops with a body the simulation's world never holds, worn or dropped.
TEST_F(Clothes, BundledHatsFallInThePresentationWorldOnly) {
    engine::Physics::Simulate(0.02f);  // the world as the fixture left it, built
    const uint64_t rebuilds = engine::PhysicsWorld::Instance().Rebuilds();
    for (const char* name : {"HatHorns", "HatFeather", "HatFlower"}) {
        SCOPED_TRACE(name);
        const GameObject* original = engine::Resources::LoadTemplate(std::string("Pawns/Looks/") + name);
        ASSERT_TRUE(original);
        GameObject* copy = engine::Instantiate(*original, puppet->transform());
        ASSERT_TRUE(copy);
        auto* item = copy->GetComponent<DroppableVisualItem>();
        ASSERT_TRUE(item && item->_rigidbody && item->_collider);
        EXPECT_TRUE(item->_rigidbody->presentationOnly);
        item->LetDropItem();
        EXPECT_TRUE(item->isFalling());
        EXPECT_TRUE(item->_collider->enabled());
        EXPECT_EQ(item->_collider->CreationOrder(), 0u);
        EXPECT_EQ(engine::PhysicsWorld::Instance().Body(*item->_rigidbody), nullptr);
    }
    engine::Physics::Simulate(0.02f);
    EXPECT_EQ(engine::PhysicsWorld::Instance().Rebuilds(), rebuilds);
}

TEST_F(Clothes, AnItemThatCannotDropStaysOnButStillDissolves) {
    puppet->Init();
    hat->canBeDropped = false;
    hat->LetDropItem();
    EXPECT_FALSE(hat->isFalling());
    Frames(30);
    puppet->LateTick(zbtest::kPuppetFrame);
    EXPECT_EQ(hat->transform()->position(), head->position());
    EXPECT_EQ(Amount(hat), 1.0f);
}

TEST_F(Clothes, AnInactiveItemDroppedIsDeactivated) {
    puppet->Init();
    hat->gameObject()->SetActive(false);
    hat->LetDropItem();
    EXPECT_FALSE(hat->_dissolveFX->dissolving);
    EXPECT_FALSE(hat->gameObject()->activeSelf());
}

TEST_F(Clothes, FollowingItsOwnParentSnapsAndStopsFollowing) {
    hat->transform()->SetLocalPosition({0.3f, 0.2f, 0.1f});
    hat->SetAttachParent(puppet->transform());
    EXPECT_EQ(hat->attachmentParent.Get(), nullptr);
    EXPECT_EQ(hat->transform()->localPosition(), engine::Vector3::zero);
}

TEST_F(Clothes, HatsAreDrawnForTheBodysGenderOnly) {
    GameObject* maleHat = GameObject::Create("MaleHatTemplate");
    maleHat->AddComponent<DroppableVisualItem>();
    maleHat->SetActive(false);
    clothes->currentHat = nullptr;
    clothes->hatOptions = {{TypeOfCharacter::Male, maleHat}};
    clothes->Init(TypeOfCharacter::Female);
    EXPECT_FALSE(clothes->currentHat);
    clothes->Init(TypeOfCharacter::Male);
    ASSERT_TRUE(clothes->currentHat);
    EXPECT_EQ(clothes->currentHat->transform()->parent(), clothes->transform());
    // With updateHat off a hat stays whatever the gender.
    DroppableVisualItem* worn = clothes->currentHat.Get();
    clothes->Init(TypeOfCharacter::Female);
    EXPECT_EQ(clothes->currentHat.Get(), worn);
}

TEST_F(Clothes, ConfigWithoutOptionsWarnsAndLeavesAnEmptyEntry) {
    struct Preset : engine::DataAsset, iZBAppearancePreset {
        std::vector<ZBAttachmentConfig> configs;
        const std::vector<ZBAttachmentConfig>& Attachments() const override { return configs; }
    };
    Preset preset;
    preset.configs = {ZBAttachmentConfig{ZBAttachmentLocation::Neck, {}}};
    puppet->animPreset = &preset;
    engine::LogCapture log;
    clothes->Init(TypeOfCharacter::Male);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to get random item from empty array"), 1);
    ASSERT_EQ(clothes->attachments.size(), 1u);
    EXPECT_FALSE(clothes->attachments[0].item);
}

}  // namespace
