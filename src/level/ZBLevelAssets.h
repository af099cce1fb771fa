#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"

// The interface creation options; a stand-in with no settings of its own.
class ZBCreationOptions : public engine::DataAsset {
    ZB_TYPE(ZBCreationOptions, engine::DataAsset)
public:
    static constexpr const char* uiConfigurationPath = "UI/CreationOptions";
    static inline engine::Ref<ZBCreationOptions> uiCreationOptions;

    static ZBCreationOptions* Get();
};

// Captures a level's loadout picture; hidden until a level is prepared for it.
class ZBLoadoutCreation : public engine::Script {
    ZB_TYPE(ZBLoadoutCreation, engine::Script)
public:
    engine::Ref<ZBGameManager> gameManager;
    bool isPrepareCamera = false;

    void Fields(engine::FieldVisitor& v) override;
    void PrepareLevel();

protected:
    void Awake() override { gameObject()->SetActive(false); }
};

// The first-run quality check's scene marker: no fields, no behaviour.
class ZBQualityCheck : public engine::Script {
    ZB_TYPE(ZBQualityCheck, engine::Script)
};
