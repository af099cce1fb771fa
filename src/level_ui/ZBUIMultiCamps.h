#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"

// Chooses which camp (spawner run index) the next sends apply to, on levels whose spawners
// belong to several runs. Its buttons and scene bindings call Next and Back.
class ZBUIMultiCamps : public engine::Script {
    ZB_TYPE(ZBUIMultiCamps, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBUIMultiCamps");

    engine::Ref<engine::ui::Text> textCamps;
    int startCampIndex = 0;  // the camp selected at Init
    int activeSpawners = 0;  // distinct run indices when last counted
    int currIdx = 0;         // position in idxSpawners
    // Taken at Init and kept: Next and Back step through this list, not a fresh count.
    std::vector<int32_t> idxSpawners;
    bool initialized = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // Shown only when there is a camp to choose: more than one in the list Init took.
    void RefreshVisibility();
    // Not localised: the label reads "Camp 2 of 3".
    void SetText(int currIndex, int totalIndex);
    void Restart() { initialized = false; }
    void Next();
    void Back();

private:
    bool MayChangeCamp() const;
    void ApplyCurrent();
};
