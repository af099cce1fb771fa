#pragma once

// An offscreen OpenGL context and device for the drawing benchmarks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/gl/GLRenderDevice.h"
#include "support/GlTestContext.h"

namespace bench {

struct GlBench {
    std::unique_ptr<engine::test::GlTestContext> context;
    std::unique_ptr<engine::GLRenderDevice> device;

    // False, and the benchmark skipped saying why, when there is no context or device here.
    bool Create(benchmark::State& state, int width, int height) {
        std::string why;
        context = engine::test::GlTestContext::Create(width, height, why);
        if (!context) {
            state.SkipWithError(("no OpenGL context: " + why).c_str());
            return false;
        }
        device = engine::GLRenderDevice::Create(why);
        if (!device) {
            state.SkipWithError(why.c_str());
            return false;
        }
        return true;
    }
};

}  // namespace bench
