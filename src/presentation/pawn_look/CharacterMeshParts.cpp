/*
 * Builds a body's look from template meshes. RandomCloths stores the skeleton, draws a skin and
 * then parts of the same type, and copies their meshes onto the body's own renderers, binding
 * bones by name. LateTick measures the distance to the camera and swaps near and far meshes when
 * the level changes, using the choices RandomCloths kept. With merging on, both paths end in
 * MergeParts, which joins skin and parts into one mesh shared between equal bodies. The bone name
 * cache, the scratch marks, the camera and the merged meshes are shared by every instance.
 */
#include "presentation/pawn_look/CharacterMeshParts.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(CharacterMeshParts);

void SkinnedMeshsLods::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, type);
    ZB_FIELD(v, lods);
}

void MeshParts::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, completeBody); }

// Switches whole game objects, so other components on them go on and off too.
void MeshParts::SetActive(bool on) const {
    for (const engine::Ref<engine::Renderer>& r : completeBody)
        if (engine::Renderer* renderer = r.Get()) renderer->gameObject()->SetActive(on);
}

void CharacterMeshParts::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mesh);
    ZB_FIELD(v, skeletonMesh);
    ZB_FIELD(v, baseMaterials);
    ZB_FIELD(v, skinnedMeshRendererForSwap);
    ZB_FIELD(v, rootForSwap);
    ZB_FIELD(v, renderers);
    ZB_FIELD(v, lodDistance);
    ZB_FIELD(v, useVariations);
    ZB_FIELD(v, pawnMaterial);
    ZB_FIELD(v, clothMaterial);
    ZB_FIELD(v, skins);
    ZB_FIELD(v, necklaces);
    ZB_FIELD(v, beards);
    ZB_FIELD(v, handleR);
    ZB_FIELD(v, handleL);
    ZB_FIELD(v, pants);
    ZB_FIELD(v, skinLOD);
    ZB_FIELD(v, beardLOD);
    ZB_FIELD(v, handle_LLOD);
    ZB_FIELD(v, handle_RLOD);
    ZB_FIELD(v, necklaceLOD);
    ZB_FIELD(v, pantLOD);
    ZB_FIELD(v, mergePartsIntoSkin);
}

// A cache of bone names by instance id, common to all bodies. CopyMeshAndSkeletonData fills an
// entry the first time it meets a mesh.
std::map<uint32_t, std::vector<std::string>>& CharacterMeshParts::SourceSkin() {
    static std::map<uint32_t, std::vector<std::string>> names;
    return names;
}

// Scratch marks reused to save an allocation for each copy. They hold nothing between calls, and
// two copies running at once would overwrite each other's marks.
std::vector<bool>& CharacterMeshParts::TestedBones() {
    static std::vector<bool> taken;
    return taken;
}

// Clears the last look before a new draw. Without it, a part with no option for the new type would
// go on showing its old mesh.
void CharacterMeshParts::ResetMeshes() {
    for (const SkinnedMeshsLods* set : {&skinLOD, &beardLOD, &handle_LLOD, &handle_RLOD, &necklaceLOD, &pantLOD})
        for (const engine::Ref<engine::SkinnedMeshRenderer>& r : set->lods)
            if (engine::SkinnedMeshRenderer* renderer = r.Get()) {
                renderer->gameObject()->SetActive(true);
                // MergeParts disables the part renderers, so they have to be enabled again here.
                renderer->SetEnabled(true);
                renderer->SetSharedMesh(nullptr);
                renderer->mesh.clear();
            }
    mesh.SetActive(true);
    skeletonMesh.SetActive(false);
}

// Each part takes its own draw, so the two handles can differ. The order of the calls decides
// which number each part gets, and with it the look that a given stream produces.
void CharacterMeshParts::RandomCloths(const iZBAppearancePreset* /*preset*/,
                                      const std::vector<engine::Transform*>& bones,
                                      const std::vector<std::string>& names) {
    // Stored before the early return and before any copying, because CopyMeshAndSkeletonData binds
    // through this map.
    boneMap.transforms.assign(bones.begin(), bones.end());
    boneMap.names = names;
    if (!useVariations || skins.empty()) return;
    const SkinnedMeshsLods& skin = skins[static_cast<size_t>(LookRandom().Range(0, static_cast<int>(skins.size())))];
    // The skin is drawn first because its type filters the options for every other part.
    typeGender = skin.type;
    // Copied so that UpdateLod can fetch the near or far mesh later without a new draw.
    currentSkin = skin;
    FillInstances(skin.lods, skinLOD, pawnMaterial.Get());
    InitLods(beards, beardLOD, pawnMaterial.Get(), currentBeards);
    InitLods(handleL, handle_LLOD, clothMaterial.Get(), currentHandleL);
    InitLods(handleR, handle_RLOD, clothMaterial.Get(), currentHandleR);
    InitLods(pants, pantLOD, clothMaterial.Get(), currentPants);
    InitLods(necklaces, necklaceLOD, clothMaterial.Get(), currentNecklaces);
    const engine::SkinnedMeshRenderer* skinInstance = skinLOD.lods.empty() ? nullptr : skinLOD.lods.front().Get();
    // Remembers the plain skin before merging. Afterwards the renderer holds the merged mesh, and
    // merging from that would add the parts a second time.
    skinSource_ = skinInstance ? skinInstance->sharedMesh() : nullptr;
    if (mergePartsIntoSkin) MergeParts();
}

// The pointers lead into options, so they are good only until that list changes.
std::vector<const SkinnedMeshsLods*> CharacterMeshParts::GetFilterMesh(const std::vector<SkinnedMeshsLods>& options,
                                                                      TypeOfCharacter type) {
    std::vector<const SkinnedMeshsLods*> out;
    for (const SkinnedMeshsLods& o : options)
        if (o.type == type) out.push_back(&o);
    return out;
}

void CharacterMeshParts::InitLods(const std::vector<SkinnedMeshsLods>& options, const SkinnedMeshsLods& instances,
                                  engine::Material* material, SkinnedMeshsLods& selection) {
    const std::vector<const SkinnedMeshsLods*> filtered = GetFilterMesh(options, typeGender);
    if (filtered.empty()) {
        // An empty selection tells UpdateLod to skip this part. The random stream is not advanced.
        selection = SkinnedMeshsLods{};
        return;
    }
    selection = *filtered[static_cast<size_t>(LookRandom().Range(0, static_cast<int>(filtered.size())))];
    FillInstances(selection.lods, instances, material);
}

void CharacterMeshParts::FillInstances(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& templates,
                                       const SkinnedMeshsLods& instances, engine::Material* material) {
    if (templates.empty() || instances.lods.empty()) return;
    for (size_t i = 0; i < instances.lods.size(); ++i) {
        engine::SkinnedMeshRenderer* target = instances.lods[i].Get();
        // When there are fewer templates than instances the last one repeats: 3 instances and 2
        // templates use templates 0, 1 and 1.
        const engine::SkinnedMeshRenderer* source = templates[std::min(i, templates.size() - 1)].Get();
        if (!target || !source) continue;
        CopyMeshAndSkeletonData(*source, *target);
        // Set after the copy, so the given material wins over the template's.
        if (material) target->SetSharedMaterial(material);
    }
}

void CharacterMeshParts::CopyMeshAndSkeletonData(const engine::SkinnedMeshRenderer& source,
                                                 engine::SkinnedMeshRenderer& target) {
    target.mesh = source.mesh;
    target.SetSharedMesh(source.sharedMesh());
    // A template without a material leaves the instance's: one set of mesh options then serves
    // every pawn type's skin colour. The same material is not set again, so the renderer keeps
    // its own instance (and a dissolve or tint on it) across a level-of-detail swap.
    if (engine::Material* material = source.sharedMaterial(); material && material != target.sharedMaterial())
        target.SetSharedMaterial(material);
    // By mesh: a mesh's bones keep their names and order on every renderer that draws it, and
    // the library keeps its meshes for the run, so the cache stays as small as the art.
    const engine::Mesh* sourceMesh = source.sharedMesh();
    // A source without a mesh is cached under its own instance id instead.
    std::vector<std::string>& sourceNames = SourceSkin()[sourceMesh ? sourceMesh->InstanceId() : source.InstanceId()];
    // An empty list means the names have not been read yet. A source without bones stays empty and
    // is simply looked at again.
    if (sourceNames.empty())
        for (const engine::Ref<engine::Transform>& bone : source.bones) {
            const engine::Transform* b = bone.Get();
            // A missing bone still takes a place in the list, since vertex weights refer to bones
            // by position.
            sourceNames.push_back(b ? b->gameObject()->name : std::string());
        }
    std::vector<bool>& taken = TestedBones();
    taken.assign(boneMap.names.size(), false);
    std::vector<engine::Ref<engine::Transform>> bound(sourceNames.size());
    // Each map entry serves one bone, so repeated names pair up in order. With source bones Hip,
    // Hand, Hand and map names Hip, Hand, Arm, Hand, the bones bind to entries 0, 1 and 3. A name
    // not found leaves an empty reference in its place.
    for (size_t i = 0; i < sourceNames.size(); ++i)
        for (size_t j = 0; j < boneMap.names.size(); ++j)
            if (!taken[j] && boneMap.names[j] == sourceNames[i]) {
                // The name list may be longer than the transform list; such a bone is left empty
                // rather than read past the end.
                bound[i] = j < boneMap.transforms.size() ? boneMap.transforms[j] : engine::Ref<engine::Transform>();
                taken[j] = true;
                break;
            }
    target.bones = std::move(bound);
}

void CharacterMeshParts::ActivateLods(const SkinnedMeshsLods& instances, bool on) {
    for (const engine::Ref<engine::SkinnedMeshRenderer>& r : instances.lods)
        if (engine::SkinnedMeshRenderer* renderer = r.Get()) renderer->gameObject()->SetActive(on);
}

void CharacterMeshParts::SetSkinMaterial(engine::Material* material) {
    for (const engine::Ref<engine::SkinnedMeshRenderer>& r : skinLOD.lods)
        if (engine::SkinnedMeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
    for (const engine::Ref<engine::Renderer>& r : mesh.completeBody)
        if (engine::Renderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

void CharacterMeshParts::SetSkeletonMaterial(engine::Material* material) {
    for (const engine::Ref<engine::Renderer>& r : skeletonMesh.completeBody)
        if (engine::Renderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

void CharacterMeshParts::ResetMaterials() {
    // The two lists are indexed together below, so they are made equally long first. Slots added
    // here are empty and leave the renderer's material alone.
    MeshRendererExtensions::ChangeMaterialSize(baseMaterials, static_cast<int>(mesh.completeBody.size()));
    for (size_t i = 0; i < mesh.completeBody.size(); ++i)
        if (engine::Renderer* renderer = mesh.completeBody[i].Get())
            if (engine::Material* base = baseMaterials[i].Get()) renderer->SetSharedMaterial(base);
}

// completeBody and renderers are separate lists, and both must be covered for the whole body to
// take the block. SetMeshLayer walks the same two.
void CharacterMeshParts::SetPropertyBlock(const engine::MaterialPropertyBlock& block, int materialIndex) {
    for (const engine::Ref<engine::Renderer>& r : mesh.completeBody)
        if (engine::Renderer* renderer = r.Get()) renderer->SetPropertyBlock(block, materialIndex);
    for (const engine::Ref<engine::Renderer>& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->SetPropertyBlock(block, materialIndex);
}

void CharacterMeshParts::SetMeshLayer(int layer) {
    for (const engine::Ref<engine::Renderer>& r : mesh.completeBody)
        if (engine::Renderer* renderer = r.Get()) renderer->gameObject()->layer = layer;
    for (const engine::Ref<engine::Renderer>& r : renderers)
        if (engine::Renderer* renderer = r.Get()) renderer->gameObject()->layer = layer;
}

// Finding the main camera walks the scene: once a frame for every body, not once a body.
void CharacterMeshParts::LateTick() {
    if (forceNearLod) {
        // The body's own position as the viewer gives distance 0, which is the near level for any
        // lodDistance above 0.
        UpdateLod(transform()->position());
        return;
    }
    static int frame = -1;
    static engine::Ref<engine::Camera> camera;
    // The camera is looked up again within the same frame only if the remembered one is gone.
    if (frame != engine::Time::FrameCount() || !camera) {
        frame = engine::Time::FrameCount();
        camera = engine::Camera::main();
    }
    // Without a camera the body keeps its current level.
    if (const engine::Camera* c = camera.Get()) UpdateLod(c->transform()->position());
}

namespace {
// The part's far mesh needs a second entry; a choice with one entry keeps its near mesh.
const engine::SkinnedMeshRenderer* LodEntry(const SkinnedMeshsLods& choice, ZBLevelLOD level) {
    if (choice.lods.empty()) return nullptr;
    // Only entries 0 and 1 are used here; further entries in a choice have no effect on the swap.
    const size_t index = level == ZBLevelLOD::High ? 0 : 1;
    return index < choice.lods.size() ? choice.lods[index].Get() : nullptr;
}

engine::SkinnedMeshRenderer* FirstInstance(const SkinnedMeshsLods& instances) {
    return instances.lods.empty() ? nullptr : instances.lods.front().Get();
}
}  // namespace

// Picks the level by distance and does the costly copying only when it changes. With lodDistance
// 10, a distance of 9.9 is High and exactly 10 is Low.
void CharacterMeshParts::UpdateLod(const engine::Vector3& viewer) {
    const float distance = (viewer - transform()->position()).magnitude();
    const ZBLevelLOD level = distance < lodDistance ? ZBLevelLOD::High : ZBLevelLOD::Low;
    currLodLevel = level;
    if (level == lastLod) return;
    lastLod = level;
    if (!currentSkin.lods.empty()) {
        const engine::SkinnedMeshRenderer* near = currentSkin.lods.front().Get();
        const engine::Mesh* nearMesh = near ? near->sharedMesh() : nullptr;
        // The skin is swapped only if its near mesh has blend shapes. Any other skin keeps its
        // mesh at every distance, while the parts below still change.
        if (nearMesh && !nearMesh->blendShapes.empty())
            if (const engine::SkinnedMeshRenderer* source = LodEntry(currentSkin, level))
                if (engine::SkinnedMeshRenderer* target = FirstInstance(skinLOD)) {
                    CopyMeshAndSkeletonData(*source, *target);
                    // Set again after each swap, so that the first shape is at full weight on the
                    // mesh just copied.
                    target->SetBlendShapeWeight(0, 100.0f);
                    // The merge below must start from the skin mesh now in use, not the one from
                    // the other level.
                    skinSource_ = target->sharedMesh();
                }
    }
    // Pairs each kept choice with the renderers that show it. Only the first renderer of each set
    // is changed.
    const std::pair<const SkinnedMeshsLods*, const SkinnedMeshsLods*> parts[] = {
        {&currentBeards, &beardLOD},   {&currentHandleL, &handle_LLOD}, {&currentHandleR, &handle_RLOD},
        {&currentNecklaces, &necklaceLOD}, {&currentPants, &pantLOD}};
    for (const auto& [choice, instances] : parts) {
        if (choice->lods.empty()) continue;
        const engine::SkinnedMeshRenderer* source = LodEntry(*choice, level);
        engine::SkinnedMeshRenderer* target = FirstInstance(*instances);
        if (source && target) CopyMeshAndSkeletonData(*source, *target);
    }
    // Comes last, because it joins whatever meshes the copies above have just put on the part
    // renderers.
    if (mergePartsIntoSkin) MergeParts();
}

namespace {
// Adds exactly count entries so that the list stays parallel to the vertices. A part with 100
// vertices and no normals gets 100 copies of the fill, and so does one whose list has the wrong
// length.
template <class T> void AppendOr(std::vector<T>& to, const std::vector<T>& from, size_t count, const T& fill) {
    if (from.size() == count)
        to.insert(to.end(), from.begin(), from.end());
    else
        to.insert(to.end(), count, fill);
}

// The library's meshes live for the run: a merged mesh names its pieces without owning them.
std::shared_ptr<const engine::Mesh> Unowned(const engine::Mesh& mesh) {
    // The aliasing constructor with an empty owner gives a pointer that counts and deletes
    // nothing, so the mesh has to outlive it.
    return std::shared_ptr<const engine::Mesh>(std::shared_ptr<const engine::Mesh>(), &mesh);
}

// The skin with every part after it as one more sub-mesh; parts share the skin's bones. The
// merged mesh keeps what it was built of, so a crowd can be drawn part by part.
std::unique_ptr<engine::Mesh> Merge(const engine::Mesh& skin, const std::vector<const engine::Mesh*>& parts) {
    auto out = std::make_unique<engine::Mesh>();
    out->pieces.push_back({0, Unowned(skin), true});
    for (const engine::Mesh* part : parts) out->pieces.push_back({1, Unowned(*part), false});
    out->name = skin.name + "+parts";
    out->vertices = skin.vertices;
    out->normals = skin.normals;
    out->uv = skin.uv;
    out->colors = skin.colors;
    out->boneWeights = skin.boneWeights;
    out->bindposes = skin.bindposes;
    out->blendShapes = skin.blendShapes;
    out->triangles = skin.triangles;
    // Counts indices, not triangles: 1000 triangles give 3000.
    const uint32_t skinTriangles = static_cast<uint32_t>(skin.triangles.size());
    for (const engine::Mesh* part : parts) {
        const size_t n = part->vertices.size();
        // Part indices start at 0 and must move past the vertices already there. After a skin of
        // 1000 vertices and a part of 200, the next part has base 1200, and its index 5 becomes
        // 1205.
        const uint32_t base = static_cast<uint32_t>(out->vertices.size());
        out->vertices.insert(out->vertices.end(), part->vertices.begin(), part->vertices.end());
        // A list the skin lacks stays empty. Filling it for the parts alone would line their
        // values up with the skin's first vertices.
        if (!skin.normals.empty()) AppendOr(out->normals, part->normals, n, engine::Vector3::up);
        if (!skin.uv.empty()) AppendOr(out->uv, part->uv, n, engine::Vector2::zero);
        if (!skin.colors.empty()) AppendOr(out->colors, part->colors, n, engine::Color::white);
        if (!skin.boneWeights.empty()) AppendOr(out->boneWeights, part->boneWeights, n, engine::BoneWeight{});
        // Every shape needs a delta for each vertex, so the part's vertices get zeros and stay put
        // when a skin shape is applied. Blend shapes of the parts themselves are not carried over.
        for (engine::BlendShape& shape : out->blendShapes) {
            shape.deltaVertices.insert(shape.deltaVertices.end(), n, engine::Vector3::zero);
            if (!shape.deltaNormals.empty()) shape.deltaNormals.insert(shape.deltaNormals.end(), n, engine::Vector3::zero);
        }
        for (uint32_t i : part->triangles) out->triangles.push_back(base + i);
    }
    // Each pair is a start and a length in indices: 3000 for the skin and 3900 in total give {0,
    // 3000} and {3000, 900}. All parts share the second one, and so one material slot.
    out->subMeshes = {{0, skinTriangles}, {skinTriangles, static_cast<uint32_t>(out->triangles.size()) - skinTriangles}};
    out->RecalculateBounds();
    return out;
}
}  // namespace

// Starts from skinSource_, because the skin renderer may still hold an earlier merged mesh.
void CharacterMeshParts::MergeParts() {
    engine::SkinnedMeshRenderer* skin = FirstInstance(skinLOD);
    if (!skin || !skinSource_) return;
    std::vector<const engine::Mesh*> parts;
    // The key lists the instance ids, skin first and then the parts in a fixed order, such as
    // 12,40,41. Bodies with the same choices therefore arrive at the same key.
    std::string key = std::to_string(skinSource_->InstanceId());
    for (const SkinnedMeshsLods* set : {&beardLOD, &handle_LLOD, &handle_RLOD, &necklaceLOD, &pantLOD})
        for (const engine::Ref<engine::SkinnedMeshRenderer>& r : set->lods) {
            engine::SkinnedMeshRenderer* part = r.Get();
            if (!part) continue;
            // Joined vertices keep their bone indices and use the skin's bind poses, so only a
            // mesh with the same number of them is taken.
            if (const engine::Mesh* m = part->sharedMesh();
                m && m->bindposes.size() == skinSource_->bindposes.size()) {
                parts.push_back(m);
                key += "," + std::to_string(m->InstanceId());
            }
            // The merged mesh draws the joined part from now on; leaving its own renderer on would
            // draw it twice.
            part->SetEnabled(false);
        }
    // Shared by every body wearing the same choice, and let go with the last of them.
    static std::map<std::string, std::weak_ptr<engine::Mesh>> merged;
    // The lookup adds an empty entry for a new key. An empty or expired entry locks to null, and
    // the mesh is then built.
    std::shared_ptr<engine::Mesh> mesh = merged[key].lock();
    if (!mesh) {
        // Expired entries are swept out only once the map has passed 512 and a new mesh is due.
        // The sweep may also take the entry just added for this key, which is written again below.
        if (merged.size() > 512) std::erase_if(merged, [](const auto& entry) { return entry.second.expired(); });
        mesh = Merge(*skinSource_, parts);
        merged[key] = mesh;
    }
    // This is the owning reference. The map holds a weak one and the renderer gets a raw pointer,
    // so the mesh lives only as long as some body keeps it here.
    mergedMesh_ = mesh;
    skin->SetSharedMesh(mesh.get());
    // One slot for each sub-mesh, skin and parts.
    if (skin->sharedMaterials.size() < 2) skin->sharedMaterials.resize(2);
    // Filled only when empty, so a material already set for the parts survives a new merge.
    if (!skin->sharedMaterials[1]) skin->sharedMaterials[1] = clothMaterial;
}

// Refills the bone map from rootForSwap first, since the copies bind through it. The map stays
// that way, so later level swaps bind through it as well.
void CharacterMeshParts::SwapMesh() {
    boneMap.FillWithRoot(rootForSwap.Get());
    const engine::SkinnedMeshRenderer* source = skinnedMeshRendererForSwap.Get();
    if (!source) return;
    for (const engine::Ref<engine::SkinnedMeshRenderer>& r : skinLOD.lods)
        if (engine::SkinnedMeshRenderer* target = r.Get()) CopyMeshAndSkeletonData(*source, *target);
}

void MeshRendererExtensions::AddMaterial(engine::Renderer* renderer, engine::Material* material) {
    if (!renderer) return;
    renderer->sharedMaterials.emplace_back(material);
}

// Removes the first match only, and the slots behind it move up by one. A null material removes
// the first empty slot.
void MeshRendererExtensions::RemoveMaterial(engine::Renderer* renderer, engine::Material* material) {
    if (!renderer) return;
    auto& list = renderer->sharedMaterials;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == material) {
            list.erase(it);
            return;
        }
}

void MeshRendererExtensions::ChangeMaterialSize(std::vector<engine::Ref<engine::Material>>& materials, int size) {
    // A negative size counts as 0; cast directly, it would turn into a huge unsigned number.
    materials.resize(static_cast<size_t>(std::max(0, size)));
}

namespace {
// Searches depth first, starting with t itself, so with repeated names the first one in child
// order is found.
engine::Transform* FindByName(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* found = FindByName(t->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

void MeshRendererExtensions::SetNewArmature(engine::SkinnedMeshRenderer& renderer, engine::Transform* newRoot) {
    // Checked before anything is destroyed, so a null root leaves the renderer as it was.
    if (!newRoot) return;
    // Passing the root already in use destroys nothing.
    if (engine::Transform* old = renderer.rootBone.Get(); old && old != newRoot) engine::Destroy(old->gameObject());
    renderer.rootBone = newRoot;
    for (engine::Ref<engine::Transform>& bone : renderer.bones) {
        const engine::Transform* b = bone.Get();
        if (!b) continue;
        // Bones are replaced in place, which keeps their order and so the meaning of the vertex
        // weights.
        if (engine::Transform* match = FindByName(newRoot, b->gameObject()->name)) bone = match;
    }
}
