// Replays the fuzz corpora through the fuzz targets' own code (fuzz/targets/), so the ordinary
// builds catch a reader fault the fuzzer once found: fuzz/regressions/<corpus>/ holds those inputs,
// fuzz/corpus/<corpus>/ the seeds. A fault shows as a crash, or as a sanitizer report in the
// sanitizer pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Gltf.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// The sound decoder tells WAV from OGG itself: both corpora feed one target.
std::string TargetOf(const std::string& corpus) { return corpus == "wav" || corpus == "ogg" ? "audio" : corpus; }

class FuzzReplay : public ::testing::Test {
protected:
    void SetUp() override { previousRoot_ = engine::Resources::DataRoot(); }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::ClearGltfModels();
        engine::Resources::SetDataRoot(previousRoot_);
        engine::Prefs::SetDirectory("");
    }

    // Every file of every corpus folder under `folder`; the count of files fed.
    int ReplayAll(const std::string& folder) {
        int fed = 0;
        if (!fs::exists(folder)) return fed;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string corpus = file.parent_path().filename().string();
            SCOPED_TRACE(file.string());
            auto target = zbfuzz::Targets().find(TargetOf(corpus));
            EXPECT_NE(target, zbfuzz::Targets().end()) << "no fuzz target reads the corpus " << corpus;
            if (target == zbfuzz::Targets().end()) continue;
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            engine::LogCapture quiet;  // broken inputs are reported; that is not what is checked
            target->second(bytes.data(), bytes.size());
            ++fed;
        }
        return fed;
    }

private:
    std::string previousRoot_;
};

TEST_F(FuzzReplay, RegressionCasesAndSeedsReadWithoutFault) {
    ReplayAll(std::string(ZB_SOURCE_DIR) + "/fuzz/regressions");
    EXPECT_GT(ReplayAll(std::string(ZB_SOURCE_DIR) + "/fuzz/corpus"), 0);
}

}  // namespace
