/*
 * Checks how a puppet is dressed from template meshes. Init picks an option for the skin and then
 * a beard that fits the skin's gender, and copies mesh and bone bindings from the templates onto
 * instance renderers under the puppet, with bones matched by name. UpdateLod later swaps in near
 * or far meshes as the viewer crosses a distance. Templates and puppet have separate bone objects
 * with equal names, so a wrong binding shows up as a wrong pointer. The last test covers adding
 * and removing materials on a renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "pawns/ZBPawn.h"
#include "presentation/pawn_look/PuppetRig.h"

namespace {

using engine::GameObject;
using engine::SkinnedMeshRenderer;

// A puppet whose bones are Hips > Spine, Hand, Hand (two bones share a name), with option
// templates built from meshes made here and one instance renderer per part.
class MeshParts : public zbtest::PuppetFixture {
protected:
    // The base fixture supplies the puppet, its bones and its mesh parts, so it runs first. The
    // two Hands are added after Spine, which gives the bone map the order Hips, Spine, Hand, Hand
    // that the binding test indexes.
    void SetUp() override {
        PuppetFixture::SetUp();
        engine::Transform* hips = bones->_root.Get();
        GameObject::Create("Hand", hips);
        GameObject::Create("Hand", hips);
        templates_ = GameObject::Create("Options");
        templates_->SetActive(false);
        skinInstance = Instance("SkinInstance");
        beardInstance = Instance("BeardInstance");
        meshes->skinLOD.lods = {skinInstance};
        meshes->beardLOD.lods = {beardInstance};
        meshes->useVariations = true;
    }

    // Instances start without a mesh, so a mesh found on one later was put there by the code under
    // test.
    SkinnedMeshRenderer* Instance(const char* name) {
        return GameObject::Create(name, puppet->transform())->AddComponent<SkinnedMeshRenderer>();
    }

    // A template renderer bound to bones of the given names (made under the template root).
    SkinnedMeshRenderer* Template(const std::string& meshName, const std::vector<std::string>& boneNames,
                                  int blendShapes = 0) {
        // The vector holds pointers, so a mesh keeps its address when more are added and the
        // renderers can go on referring to it.
        meshes_.push_back(std::make_unique<engine::Mesh>());
        engine::Mesh* m = meshes_.back().get();
        m->name = meshName;
        m->blendShapes.resize(static_cast<size_t>(blendShapes));
        auto* r = GameObject::Create(meshName, templates_->transform())->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(m);
        for (const std::string& b : boneNames)
            r->bones.emplace_back(GameObject::Create(b, templates_->transform())->transform());
        return r;
    }

    // The renderers are listed from nearest to farthest; the first is what Init shows and the
    // second is what a distant viewer gets.
    SkinnedMeshsLods Option(TypeOfCharacter type, std::vector<SkinnedMeshRenderer*> lods) {
        SkinnedMeshsLods o;
        o.type = type;
        for (SkinnedMeshRenderer* r : lods) o.lods.emplace_back(r);
        return o;
    }

    // An empty string stands for no mesh, so tests can compare names without a null check.
    static std::string MeshOf(const SkinnedMeshRenderer* r) {
        const engine::Mesh* m = r->sharedMesh();
        return m ? m->name : std::string();
    }

    SkinnedMeshRenderer* skinInstance = nullptr;
    SkinnedMeshRenderer* beardInstance = nullptr;

private:
    GameObject* templates_ = nullptr;
    std::vector<std::unique_ptr<engine::Mesh>> meshes_;
};

TEST_F(MeshParts, CopiedMeshBindsToThePuppetsBonesByNameTakingEachOnce) {
    SkinnedMeshRenderer* source = Template("Skin", {"Spine", "Hand", "Hand", "Tail"});
    puppet->Init();  // fills the bone map: Hips, Spine, Hand, Hand
    // Init fills the puppet's bone map, and the copy uses the one held by the mesh parts. It is
    // handed over by hand because CopyMeshAndSkeletonData is called directly here.
    meshes->boneMap = puppet->boneMap;
    meshes->CopyMeshAndSkeletonData(*source, *skinInstance);
    // The bone list keeps its length of 4 even though Tail has no match. A skinned mesh refers to
    // bones by index, so dropping the gap would shift later bones onto the wrong vertices.
    ASSERT_EQ(skinInstance->bones.size(), 4u);
    const auto& map = puppet->boneMap.transforms;
    EXPECT_EQ(skinInstance->bones[0].Get(), map[1].Get());
    EXPECT_EQ(skinInstance->bones[1].Get(), map[2].Get());
    EXPECT_EQ(skinInstance->bones[2].Get(), map[3].Get());  // the second Hand, not the first again
    EXPECT_EQ(skinInstance->bones[3].Get(), nullptr);       // no Tail on the puppet
    EXPECT_EQ(MeshOf(skinInstance), "Skin");
}

// The single skin is Female, which sets the gender for the parts chosen after it. The single beard
// is Male, so no option is left and the beard renderer stays empty.
TEST_F(MeshParts, GenderOfTheSkinFiltersTheOtherParts) {
    SkinnedMeshRenderer* female = Template("Female", {"Hips"});
    SkinnedMeshRenderer* beard = Template("Beard", {"Hips"});
    meshes->skins = {Option(TypeOfCharacter::Female, {female})};
    meshes->beards = {Option(TypeOfCharacter::Male, {beard})};
    puppet->Init();
    EXPECT_EQ(meshes->typeGender, TypeOfCharacter::Female);
    EXPECT_EQ(MeshOf(skinInstance), "Female");
    EXPECT_TRUE(meshes->currentBeards.lods.empty());
    EXPECT_EQ(MeshOf(beardInstance), "");  // cleared by ResetMeshes, never filled
}

// With more instance renderers than template meshes, the second instance gets the same mesh
// instead of staying empty.
TEST_F(MeshParts, TwoInstancesShareTheOneTemplate) {
    SkinnedMeshRenderer* second = Instance("SkinInstance2");
    meshes->skinLOD.lods.emplace_back(second);
    meshes->skins = {Option(TypeOfCharacter::Male, {Template("Only", {"Hips"})})};
    puppet->Init();
    EXPECT_EQ(MeshOf(skinInstance), "Only");
    EXPECT_EQ(MeshOf(second), "Only");
}

// The look of a pawn comes from its own generator: the same pawn and life give the same look on
// every run, other lives and pawns differ, and no shared generator moves.
TEST_F(MeshParts, LookIsSeededByPawnAndLifeAndLeavesTheSharedGeneratorAlone) {
    std::vector<SkinnedMeshsLods> beards;
    for (int i = 0; i < 6; ++i)
        beards.push_back(Option(TypeOfCharacter::Male, {Template("Beard" + std::to_string(i), {"Hips"})}));
    meshes->skins = {Option(TypeOfCharacter::Male, {Template("Male", {"Hips"})})};
    meshes->beards = beards;
    // The owner and its index must be set before the first Init, since the look is derived from
    // them.
    auto* pawn = GameObject::Create("Pawn")->AddComponent<ZBPawn>();
    pawn->pawnIndex = 3;
    puppet->SetOwner(pawn);
    // The shared generator's state is saved after the setup and compared after eight lives, so a
    // single draw from it during Init would be noticed.
    const engine::RandomState before = engine::Random::State();

    std::vector<std::string> looks;
    for (int life = 0; life < 8; ++life) {
        // Each Init call counts as a new life and picks the look afresh.
        puppet->Init();
        looks.push_back(MeshOf(beardInstance));
    }
    EXPECT_EQ(engine::Random::State(), before);
    // Six beards over eight lives may repeat, so the check asks for at least three different ones
    // and not for a particular sequence.
    EXPECT_GT(std::set<std::string>(looks.begin(), looks.end()).size(), 2u);

    // A second puppet for the same pawn index replays the same lives.
    auto* other = GameObject::Create("Other")->AddComponent<ZBPawnPuppet>();
    auto* otherMeshes = other->gameObject()->AddComponent<CharacterMeshParts>();
    auto* otherBeard = GameObject::Create("B", other->transform())->AddComponent<SkinnedMeshRenderer>();
    otherMeshes->useVariations = true;
    // The options must be the same and in the same order, otherwise an equal draw could lead to a
    // different beard.
    otherMeshes->skins = meshes->skins;
    otherMeshes->beards = beards;
    otherMeshes->skinLOD.lods = {GameObject::Create("S", other->transform())->AddComponent<SkinnedMeshRenderer>()};
    otherMeshes->beardLOD.lods = {otherBeard};
    other->_meshBodyParts = otherMeshes;
    other->SetOwner(pawn);
    for (int life = 0; life < 8; ++life) {
        other->Init();
        // The second puppet starts again at its first life even though the pawn already went
        // through eight with the other puppet, so the life count does not carry over between
        // puppets.
        EXPECT_EQ(MeshOf(otherBeard), looks[static_cast<size_t>(life)]) << "life " << life;
    }
}

TEST_F(MeshParts, FarMeshSwapsInOnceWhenTheViewerCrossesTheDistance) {
    // Both skins get one blend shape, because a skin without them is left out of the distance
    // swap, as the next test shows.
    SkinnedMeshRenderer* nearSkin = Template("SkinNear", {"Hips"}, 1);
    SkinnedMeshRenderer* farSkin = Template("SkinFar", {"Hips"}, 1);
    meshes->skins = {Option(TypeOfCharacter::Male, {nearSkin, farSkin})};
    meshes->beards = {Option(TypeOfCharacter::Male, {Template("BeardNear", {"Hips"}), Template("BeardFar", {"Hips"})})};
    meshes->lodDistance = 10.0f;
    puppet->Init();

    // The distance limit is 10: a viewer 5 away keeps the near meshes, and one 12 away switches
    // skin and beard to the far ones together.
    meshes->UpdateLod({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(meshes->currLodLevel, ZBLevelLOD::High);
    EXPECT_EQ(MeshOf(skinInstance), "SkinNear");
    // At the near level the skin's first blend shape is driven to its full weight of 100.
    EXPECT_EQ(skinInstance->GetBlendShapeWeight(0), 100.0f);
    meshes->UpdateLod({0.0f, 0.0f, 12.0f});
    EXPECT_EQ(meshes->currLodLevel, ZBLevelLOD::Low);
    EXPECT_EQ(MeshOf(skinInstance), "SkinFar");
    EXPECT_EQ(MeshOf(beardInstance), "BeardFar");

    // Staying far copies nothing again: a mesh put there by hand stays.
    beardInstance->SetSharedMesh(nullptr);
    // Going from 12 to 30 stays on the far side, so the cleared beard is not refilled. Copying
    // happens on a change of level, and 9.9 below is such a change.
    meshes->UpdateLod({0.0f, 0.0f, 30.0f});
    EXPECT_EQ(MeshOf(beardInstance), "");
    meshes->UpdateLod({0.0f, 0.0f, 9.9f});
    EXPECT_EQ(MeshOf(beardInstance), "BeardNear");
}

// These templates have no blend shapes, so even at 50 the far mesh is not used and the near one
// chosen by Init remains.
TEST_F(MeshParts, SkinWithoutBlendShapesKeepsItsMeshAtAnyDistance) {
    meshes->skins = {Option(TypeOfCharacter::Male, {Template("Near", {"Hips"}), Template("Far", {"Hips"})})};
    puppet->Init();
    meshes->UpdateLod({0.0f, 0.0f, 50.0f});
    EXPECT_EQ(MeshOf(skinInstance), "Near");
}

TEST_F(MeshParts, RemoveMaterialTakesTheFirstSameObjectOnly) {
    engine::Material* a = NewMaterial("A");
    engine::Material* frozen = NewMaterial("Frozen");
    body->sharedMaterials = {a};
    MeshRendererExtensions::AddMaterial(body, frozen);
    MeshRendererExtensions::AddMaterial(body, frozen);
    // The list goes from A, Frozen, Frozen to A, Frozen: one removal undoes one addition, so
    // effects that add the same material twice must also remove it twice.
    MeshRendererExtensions::RemoveMaterial(body, frozen);
    ASSERT_EQ(body->sharedMaterials.size(), 2u);
    EXPECT_EQ(body->sharedMaterials[1].Get(), frozen);
    // Removing a material that is not in the list leaves the list as it was.
    MeshRendererExtensions::RemoveMaterial(body, NewMaterial("Absent"));
    EXPECT_EQ(body->sharedMaterials.size(), 2u);
    MeshRendererExtensions::AddMaterial(nullptr, a);  // no renderer: nothing
}

}  // namespace
