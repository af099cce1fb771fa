#include "player/ZBCommandObjects.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;

class ZBCommandObjectsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::SceneManager::Reset(); }
};

// Siblings of one name are told apart by their order; a name that itself ends in "#<digits>"
// still reads back as itself.
TEST_F(ZBCommandObjectsTest, EveryObjectReadsBackFromItsPath) {
    GameObject* board = GameObject::Create("Board");
    GameObject::Create("Board");  // a second root of the same name
    GameObject* first = GameObject::Create("Fence", board->transform());
    GameObject* second = GameObject::Create("Fence", board->transform());
    GameObject* hashed = GameObject::Create("Gate#2", board->transform());
    GameObject* spaced = GameObject::Create("Old Fence", second->transform());

    EXPECT_EQ(ZBCommandObjects::PathOf(first), "Board/Fence");
    EXPECT_EQ(ZBCommandObjects::PathOf(second), "Board/Fence#1");
    EXPECT_EQ(ZBCommandObjects::PathOf(spaced), "Board/Fence#1/Old Fence");
    for (GameObject* go : {board, first, second, hashed, spaced})
        EXPECT_EQ(ZBCommandObjects::Find(ZBCommandObjects::PathOf(go)), go) << ZBCommandObjects::PathOf(go);

    EXPECT_EQ(ZBCommandObjects::Find("Board/Fence#2"), nullptr);
    EXPECT_EQ(ZBCommandObjects::Find("Board/Wall"), nullptr);
    EXPECT_EQ(ZBCommandObjects::Find(""), nullptr);
    EXPECT_EQ(ZBCommandObjects::PathOf(nullptr), "");
}

}  // namespace
