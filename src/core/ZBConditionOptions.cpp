/*
 * Builds the run-time names of condition options by expanding the header's value lists into one
 * switch per enum, so an entry added to a list gains its enumerator and its text together.
 */
#include "core/ZBConditionOptions.h"

#define ZB_CONDITION_NAME_CASE(name, value) \
    case value:                             \
        return #name;

// A number used twice in a list gives two equal case labels and stops the build.
#define ZB_CONDITION_NAMES(Enum, LIST)                                    \
    std::string_view ZBConditionOptionName(Enum v) {                      \
        switch (static_cast<int32_t>(v)) { LIST(ZB_CONDITION_NAME_CASE) } \
        return {};                                                        \
    }

// The words and and or are C++ operator tokens: they can be turned into text but cannot name
// enumerators, so this list is kept apart from the enum and must match its values.
#define ZB_CONDITION_TYPES(X) X(and, 0) X(or, 1)

ZB_CONDITION_NAMES(ZBConditionType, ZB_CONDITION_TYPES)
ZB_CONDITION_NAMES(ZBConditionOtherObjects, ZB_CONDITION_OTHER_OBJECTS)
ZB_CONDITION_NAMES(ZBConditionOptionsForUpgrades, ZB_CONDITION_UPGRADE_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForLevels, ZB_CONDITION_LEVEL_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForEventSequence, ZB_CONDITION_SEQUENCE_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForEventChest, ZB_CONDITION_CHEST_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForSceneManager, ZB_CONDITION_SCENE_MANAGER_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForGameManager, ZB_CONDITION_GAME_MANAGER_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForPlayerProfile, ZB_CONDITION_PROFILE_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForInput, ZB_CONDITION_INPUT_OPTIONS)
ZB_CONDITION_NAMES(ZBConditionOptionsForMenuController, ZB_CONDITION_MENU_OPTIONS)
