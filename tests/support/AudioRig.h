/*
 * Runs the application for audio tests and builds clips, definitions and controllers for them.
 * SetUp starts it with an emptied preferences folder and then puts in the fixture's own null
 * device; TearDown undoes this in reverse. Clips and definitions made by the helpers belong to the
 * fixture, and tests get plain pointers that last until it is destroyed. Time passes only when a
 * test calls Frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"

namespace zbtest {

// A running application on the bundled data with its own preferences folder and a recording
// null device: sounds advance on the game's clock, one frame at a time.
class AudioRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        // The folder carries the test's name to keep tests apart, and is removed first in case an
        // earlier run left it behind.
        prefsDir_ = std::filesystem::path(testing::TempDir()) /
                    ("zb_audiorig_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(prefsDir_);
        // Set before the application begins, so that startup already sees this folder.
        engine::Prefs::SetDirectory(prefsDir_.string());
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        engine::AudioSystem::SetDevice(&device_);
    }
    void TearDown() override {
        // The device is a member of the fixture, so the audio system must let go of it before the
        // fixture is destroyed.
        engine::AudioSystem::SetDevice(nullptr);
        engine::Application::End();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefsDir_);
    }

    // A flat clip of the given seconds at 22050 Hz.
    engine::AudioClip* Clip(const std::string& name, float seconds = 0.2f) {
        // 0.2 seconds make 4410 samples. Rounding keeps a product just under a whole number from
        // losing a sample.
        const int n = static_cast<int>(std::lround(seconds * 22050.0f));
        clips_.push_back(engine::AudioClip::Create(name, n, 1, 22050));
        const std::vector<float> v(static_cast<size_t>(n), 0.5f);
        clips_.back()->SetData(v.data(), v.size());
        return clips_.back().get();
    }
    ZBAudioDefinition* Definition(const std::string& name, float volume = 100.0f, float seconds = 0.2f) {
        defs_.push_back(std::make_unique<ZBAudioDefinition>());
        defs_.back()->audioRef = Clip(name, seconds);
        defs_.back()->Volume = volume;
        defs_.back()->SpatialBlend = 0.0f;
        return defs_.back().get();
    }
    std::vector<engine::Ref<ZBAudioDefinition>> Definitions(std::initializer_list<const char*> names) {
        std::vector<engine::Ref<ZBAudioDefinition>> out;
        for (const char* name : names) out.emplace_back(Definition(name));
        return out;
    }
    // A controller on its own object (under parent when given) with one clip of that name.
    ZBAudioController* Controller(const std::string& name, float seconds = 0.2f, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // Keeps the source from starting by itself, so that what is heard comes from the test.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* controller = go->AddComponent<ZBAudioController>();
        // The definitions have to be in place before Init is called.
        controller->audios = {engine::Ref<ZBAudioDefinition>(Definition(name, 100.0f, seconds))};
        controller->Init();
        return controller;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame(kFrame);
    }

    engine::NullAudioDevice device_;
    std::filesystem::path prefsDir_;
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
    // Declared after clips_ and so destroyed before it: the definitions go before the clips they
    // refer to.
    std::vector<std::unique_ptr<ZBAudioDefinition>> defs_;
};

}  // namespace zbtest
