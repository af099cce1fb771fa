#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBSpells.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

// What every player starts from and must always own. Loaded once from the resource
// "ProfileDefaults".
class ZBPlayerDefaults : public engine::DataAsset {
    ZB_TYPE(ZBPlayerDefaults, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "ProfileDefaults";

    bool skipLogin = false;
    // The text resource holding the default player as a profile document; empty: a new record.
    std::string defaultPlayerDocument;
    std::vector<engine::Ref<ZBSpells>> defaultSpells;
    // Each default spell's card, slot for slot (an empty slot: the spell has none), so the
    // rule reads those cards and not the whole list of them; none named: the list is searched.
    std::vector<engine::Ref<ZBUpgradeData>> defaultSpellCards;

    // Read from defaultPlayerDocument when the asset loads. A document that cannot be read is
    // logged with its resource name, and players start from a new record instead.
    ZBPlayerProfile defaultPlayer;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, skipLogin);
        ZB_FIELD(v, defaultPlayerDocument);
        ZB_FIELD(v, defaultSpells);
        ZB_FIELD(v, defaultSpellCards);
    }
    void OnLoaded() override;

    static ZBPlayerDefaults* Get();

    // Every default spell owned, and each one's card at level 0 or below holding at least one
    // shard (GiveShards saves). Run on every loaded profile and on every new player.
    static void ApplyDefaultsToProfile(ZBPlayerProfile& profile);
};
