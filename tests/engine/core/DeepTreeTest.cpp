#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class DeepTree : public EngineFixture {
protected:
    static double MillisecondsForFrames(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) engine::Application::RunFrame(0.02f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// A frame walks the scene once; a deep chain must cost what as many siblings cost, not the
// square of its depth (2,000 levels took about 300 times longer than siblings).
TEST_F(DeepTree, AFrameCostsTheSameForAChainAsForSiblings) {
    constexpr int kObjects = 2000;
    constexpr int kFrames = 50;
    engine::Transform* root = engine::GameObject::Create("Flat")->transform();
    for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("N", root);
    const double flat = MillisecondsForFrames(kFrames);
    engine::SceneManager::Reset();

    engine::Transform* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) parent = engine::GameObject::Create("N", parent)->transform();
    const double chain = MillisecondsForFrames(kFrames);
    EXPECT_LT(chain, 10.0 * flat + 5.0) << "chain " << chain << " ms, siblings " << flat << " ms";
}

}  // namespace
}  // namespace zbtest
