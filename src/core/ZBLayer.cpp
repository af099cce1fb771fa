/*
 * Writes a layer to an object, then recursively to its children; null does nothing.
 */
#include "core/ZBLayer.h"

#include "engine/core/GameObject.h"

void ZBLayer::SetLayerRecursively(engine::GameObject* object, int layer) {
    if (!object) return;
    object->layer = layer;
    for (const auto& child : object->children()) SetLayerRecursively(child.get(), layer);
}
