/*
 * Gives animation tests a chain of three bones and small clips whose poses can be worked out by
 * hand. The clip builders fill a clip, hand it over to the global clip library and return the full
 * name under which it can be played. The library is cleared both before and after each test, so
 * tests can reuse the same short names.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace zbtest {

// Root / Arm / Hand, and clips registered as "Test/Rig.gltf#<name>" that the tests build.
class AnimRigFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ClipLibrary::Clear();
        root = engine::GameObject::Create("Root")->transform();
        arm = engine::GameObject::Create("Arm", root)->transform();
        hand = engine::GameObject::Create("Hand", arm)->transform();
    }
    void TearDown() override {
        engine::ClipLibrary::Clear();
        EngineFixture::TearDown();
    }

    // Expects one value for each time and leaves the interpolation at the channel's default.
    // Rotations are passed as quaternions in x, y, z, w order.
    static engine::AnimationChannel Key(std::string path, engine::AnimationChannel::Property p,
                                        std::vector<float> times, std::vector<engine::Vector4> values) {
        engine::AnimationChannel c;
        c.path = std::move(path);
        c.property = p;
        c.times = std::move(times);
        c.values = std::move(values);
        return c;
    }

    // Arm.x goes from `from` to `to` over `length` seconds.
    static std::string Slide(const std::string& name, float length, float from, float to, bool loop = true,
                             std::vector<engine::AnimationEvent> events = {}) {
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = loop;
        clip->events = std::move(events);
        // From 0 to 2 over 1 second, for example, gives Arm.x = 1 at half a second.
        clip->channels.push_back(
            Key("Arm", engine::AnimationChannel::Property::Translation, {0, length}, {{from, 0, 0, 0}, {to, 0, 0, 0}}));
        const std::string full = "Test/Rig.gltf#" + name;
        // Ownership moves to the library here, so the clip must be complete by now.
        engine::ClipLibrary::Add(full, std::move(clip));
        return full;
    }

    // Holds one pose: Arm.x = armX and Hand turned by handYaw degrees, for `length` seconds.
    static std::string Hold(const std::string& name, float length, float armX, float handYaw, bool loop = true) {
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = loop;
        const engine::Quaternion q = engine::Quaternion::Euler(0, handYaw, 0);
        using P = engine::AnimationChannel::Property;
        // Two equal keys keep the value constant over the whole length, so a blended pose depends
        // on the weights alone and not on the time.
        clip->channels.push_back(Key("Arm", P::Translation, {0, length}, {{armX, 0, 0, 0}, {armX, 0, 0, 0}}));
        clip->channels.push_back(
            Key("Arm/Hand", P::Rotation, {0, length}, {{q.x, q.y, q.z, q.w}, {q.x, q.y, q.z, q.w}}));
        const std::string full = "Test/Rig.gltf#" + name;
        engine::ClipLibrary::Add(full, std::move(clip));
        return full;
    }

    // In degrees, and local, so a turn of Arm would not count. It reads as a plain yaw because the
    // clips turn Hand about the y axis only.
    float HandYaw() const { return hand->localRotation().eulerAngles().y; }

    engine::Transform* root = nullptr;
    engine::Transform* arm = nullptr;
    engine::Transform* hand = nullptr;
};

}  // namespace zbtest
