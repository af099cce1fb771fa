#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct Bounds;

// glTF 2.0 models (.gltf) by resource name under "<data root>/resources/", e.g.
// "Models/Caveman.gltf". Each file is read once; its meshes go to MeshLibrary as
// "<file>#<mesh>" (a mesh's primitives are its sub-meshes), its animations to ClipLibrary as
// "<file>#<clip>", its materials stay with the model.
//
// glTF is right-handed with +z toward the viewer; the engine is left-handed with +z forward.
// Loading mirrors z: positions, normals and translations negate z, rotations (x, y, z, w)
// become (-x, -y, z, w), matrices negate their z row and column, each triangle swaps two
// indices (so Cross(b - a, c - a) points out of the surface in engine space), and v of a
// texture coordinate becomes 1 - v (rows bottom-up).
//
// False with one message naming the file and what is wrong; a failed file is not read again.
bool LoadGltfModel(std::string_view file, std::string& error);

// Whether the file has the clip "<file>#<clip>" (name); while models wait for their first use
// (below), from the file's outline, its clips unread.
bool GltfNamesClip(std::string_view file, std::string_view name);

// A template of the model's default scene: a root named after the file (no extension) whose
// children are the scene's nodes, names and poses kept, with a MeshFilter and MeshRenderer on
// each node with a mesh, a SkinnedMeshRenderer on each skinned one (bones: the skin's joints,
// root bone: its skeleton or first joint) and an Animation on the root when the file has
// animations. Null (and the error in errors) when the file cannot be loaded.
std::unique_ptr<GameObject> BuildGltfTemplate(std::string_view file, std::vector<std::string>& errors);

// The bounds of a mesh "<file>#<mesh>" not read yet, from the file's outline, while models
// wait for their first use (below); false when the outline does not say them.
bool GltfMeshBounds(std::string_view name, Bounds& out);

// On: a model's template is built from the file's outline alone (its nodes, skins, materials
// and the names of its meshes and clips); the meshes and clips are read when MeshLibrary or
// ClipLibrary is first asked for one of them. A run that draws nothing reads the meshes'
// bounds from the outline and the clips' names and lengths, never a character's whole look.
// A file whose geometry is broken then reports it at that first use. Off by default.
void SetGltfGeometryOnDemand(bool onDemand);

// Forgets every model read (tests). The meshes and clips stay in their libraries.
void ClearGltfModels();

}  // namespace engine
