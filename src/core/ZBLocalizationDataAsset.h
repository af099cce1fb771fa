/*
 * Holds the unit texts for days, hours, minutes and seconds as serialised strings, and gives
 * access to the shared asset that carries them.
 */
#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The localised time-unit texts the clock formats with.
class ZBLocalizationDataAsset : public engine::DataAsset {
    ZB_TYPE(ZBLocalizationDataAsset, engine::DataAsset)
public:
    // These defaults stand for any text the visitor does not overwrite.
    std::string daysStringEntry = "d";
    std::string hoursStringEntry = "h";
    std::string minutesStringEntry = "m";
    std::string secondsStringEntry = "s";
    // Separate from the plain seconds text, though both start as "s".
    std::string secondsWithSlashStringEntry = "s";

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, daysStringEntry);
        ZB_FIELD(v, hoursStringEntry);
        ZB_FIELD(v, minutesStringEntry);
        ZB_FIELD(v, secondsStringEntry);
        ZB_FIELD(v, secondsWithSlashStringEntry);
    }

    // The asset "localizationDataAsset", loaded once.
    static ZBLocalizationDataAsset* Get();
};
