/*
 * Checks stored conditions, joins their answers and describes them as text. A scriptable group
 * holds groups and a group holds conditions, and both levels are joined by the same helper, which
 * stops asking once the result is settled. Validation walks down the same tree, building a path
 * for each field and replacing values that have no known kind. Summaries and debug rows are both
 * built from the condition labels; the debug rows show the stored last result and do not evaluate
 * anything.
 */
#include "profile/ZBConditionsGroup.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "events/ZBEventSequence.h"
#include "profile/ScriptableLevelData.h"
#include "core/CurrencyTypes.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

ZB_REGISTER_ASSET(ZBScriptableConditionGroup);

namespace {

// An empty option name is the sign of an unknown value. The value is reported under its full path,
// for example "conditions[2].menuConditions", and then replaced in place through the reference, so
// the caller can go on using it.
template <class E>
void RequireKnown(engine::ValidationContext& ctx, const std::string& prefix, std::string_view field, E& value) {
    if (!ZBConditionOptionName(value).empty()) return;
    // With an empty prefix the field name stands alone, without a leading dot.
    const std::string path = prefix.empty() ? std::string(field) : prefix + "." + std::string(field);
    ctx.Reject(path, std::to_string(static_cast<int64_t>(value)) + " is no known kind");
    // A value the read added to a list has nothing to go back to: the first kind then.
    if (!ctx.Restore(path, value)) value = E{};
}

// "and"/"or" over answers given one at a time; an empty list holds in neither case.
template <class Items, class Answer>
bool Combine(ZBConditionType type, Items& items, Answer answer) {
    if (items.empty()) return false;
    for (auto& item : items) {
        // Asking can change an item, for example by clearing a one-time trap flag. Items after the
        // deciding one are not asked, so they keep their flags and their order in the list
        // matters.
        const bool held = answer(item);
        if (type == ZBConditionType::And && !held) return false;
        if (type == ZBConditionType::Or && held) return true;
    }
    // At the end of the list no "and" item has failed, or no "or" item has held. A type that is
    // neither asks every item and then answers false.
    return type == ZBConditionType::And;
}

std::string Number(float value) { return engine::FieldNumber(value); }

}  // namespace

void ZBCondition::Validate(engine::ValidationContext& ctx, std::string_view field) {
    const std::string prefix(field);
    // Checked first because the switch further down chooses the option field by this value.
    RequireKnown(ctx, prefix, "otherConditionObjectSelected", otherConditionObjectSelected);
    // Comparisons are checked by number, with 0 and 5 both allowed. A comparison added after the
    // last one needs this limit raised, or it will be rejected.
    if (static_cast<int32_t>(operation) < 0 || static_cast<int32_t>(operation) > 5) {
        ctx.Reject(prefix + ".operation", std::to_string(static_cast<int32_t>(operation)) + " is no known comparison");
        if (!ctx.Restore(prefix + ".operation", operation)) operation = Comparisions::Equals;
    }
    // Only the option of the subject that decides is read: an unused one may hold anything.
    if (connectedUpgradeData) RequireKnown(ctx, prefix, "upgradeCondition", upgradeCondition);
    // levelCondition serves two subjects, a connected level asset and the active level progress,
    // so it is checked in both places.
    if (connectedLevel) RequireKnown(ctx, prefix, "levelCondition", levelCondition);
    if (connectedSecuence) RequireKnown(ctx, prefix, "secuenceCondition", secuenceCondition);
    if (connectedChest) RequireKnown(ctx, prefix, "chestCondition", chestCondition);
    switch (otherConditionObjectSelected) {
        case ZBConditionOtherObjects::sceneManager:
            RequireKnown(ctx, prefix, "sceneManagerConditions", sceneManagerConditions);
            break;
        case ZBConditionOtherObjects::gameManager:
            RequireKnown(ctx, prefix, "gameManagerConditions", gameManagerConditions);
            break;
        case ZBConditionOtherObjects::playerProfile:
            RequireKnown(ctx, prefix, "playerProfileConditions", playerProfileConditions);
            break;
        case ZBConditionOtherObjects::inputs:
            RequireKnown(ctx, prefix, "inputConditions", inputConditions);
            break;
        case ZBConditionOtherObjects::menuController:
            RequireKnown(ctx, prefix, "menuConditions", menuConditions);
            break;
        case ZBConditionOtherObjects::activeLevelsProgress:
            RequireKnown(ctx, prefix, "levelCondition", levelCondition);
            break;
        default:
            break;
    }
}

// The first subject found names the condition, in the order upgrade, currency, level, other asset;
// with none connected the name of the system subject is used. An inverted "unlocked" condition on
// a level named Cove reads "Level:Cove is NOT unlocked".
std::string ZBCondition::GetConditionLabel() const {
    std::string label;
    if (const ZBUpgradeData* upgrade = connectedUpgradeData.Get()) {
        label = upgrade->upgradeName + " " + std::string(ZBConditionOptionName(upgradeCondition)) + " " +
                std::string(ZBUtils::GetLabel(operation)) + " " + Number(value2);
    } else if (const ZBCurrencyDefinition* currency = connectedCurrencyDefinition.Get()) {
        // A currency type without a name leaves that part empty, and the comparison is still
        // printed.
        label = std::string(ZBEnumToName(currency->currencyType).value_or("")) + " " +
                std::string(ZBUtils::GetLabel(operation)) + " " + Number(value2);
    } else if (const ScriptableLevelData* level = connectedLevel.Get()) {
        switch (levelCondition) {
            case ZBConditionOptionsForLevels::unlocked:
            case ZBConditionOptionsForLevels::completed:
                // These two say NOT inside the sentence and nowhere else.
                return "Level:" + level->lvlName + " is" + (inverse ? " NOT" : "") +
                       (levelCondition == ZBConditionOptionsForLevels::unlocked ? " unlocked" : " completed");
            case ZBConditionOptionsForLevels::stars:
                label = "Get " + Number(value2) + " at level: " + level->lvlName;
                break;
            case ZBConditionOptionsForLevels::completeInSecondPool:
                label = "You need to complete in second pool: " + level->lvlName;
                break;
        }
    } else if (const engine::Object* asset = OtherAsset()) {
        label = asset->name;
    } else {
        label = std::string(ZBConditionOptionName(otherConditionObjectSelected));
    }
    return inverse ? "NOT " + label : label;
}

const engine::Object* ZBCondition::OtherAsset() const {
    if (connectedSecuence) return connectedSecuence.Get();
    if (connectedChest) return connectedChest.Get();
    if (connectedScriptableConditionsGroup) return connectedScriptableConditionsGroup.Get();
    // May be null. The label code relies on that to fall through to the name of the system
    // subject.
    return connectedConditionObject.Get();
}

// Only a condition on active level progress with no level asset needs its own wording, since it
// knows the level just by index. All others reuse the label.
std::string ZBCondition::GUIDebug() const {
    if (connectedLevel || otherConditionObjectSelected != ZBConditionOtherObjects::activeLevelsProgress)
        return GetConditionLabel();
    std::string name;
    // Without a profile, or with an index outside its list, the name stays empty and the line
    // starts "Level Idx:9 ()".
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet())
        if (activeLevelIdx >= 0 && activeLevelIdx < static_cast<int32_t>(profile->levelsProgress.size()))
            name = profile->levelsProgress[static_cast<size_t>(activeLevelIdx)].name;
    std::string line = "Level Idx:" + std::to_string(activeLevelIdx) + " (" + name + ")";
    switch (levelCondition) {
        case ZBConditionOptionsForLevels::unlocked:
            return line + "is " + (inverse ? "NOT" : "") + " unlocked.";
        case ZBConditionOptionsForLevels::completed:
            return line + "is " + (inverse ? "NOT" : "") + " completed.";
        case ZBConditionOptionsForLevels::completeInSecondPool:
            return line + "is " + (inverse ? "NOT" : "") + " completed in second pool.";
        case ZBConditionOptionsForLevels::stars:
            return line + "stars " + (inverse ? "NOT" : "") + " " + std::string(ZBUtils::GetLabel(operation)) + " " +
                   Number(value2);
    }
    return line;
}

// Decides whether a subject may be offered. If the list holds only inputs, IncludeItems allows
// inputs alone, and the remaining filter type allows everything except inputs. An empty list thus
// allows nothing in the first case and everything in the second.
bool ZBCondition::CanShowConditionTypes(ZBConditionOtherObjects conditionType) const {
    if (!useFilter || filterType == ZBFilterTypes::NONE) return true;
    bool listed = false;
    for (ZBConditionOtherObjects t : conditionTypesFilter) listed = listed || t == conditionType;
    return filterType == ZBFilterTypes::IncludeItems ? listed : !listed;
}

void ZBConditionsGroup::Validate(engine::ValidationContext& ctx, std::string_view field) {
    const std::string prefix(field);
    if (ZBConditionOptionName(conditionType).empty()) RequireKnown(ctx, prefix, "conditionType", conditionType);
    // Each element gets its index in the path, such as "conditionGroups[0].conditions[2]", so that
    // a rejected value can be found and restored individually.
    for (size_t i = 0; i < conditions.size(); ++i)
        conditions[i].Validate(ctx, prefix + ".conditions[" + std::to_string(i) + "]");
}

bool ZBConditionsGroup::Evaluate(const ZBEventContext& ctx) {
    return Combine(conditionType, conditions, [&ctx](ZBCondition& c) { return c.Evaluate(ctx); });
}

// Reaches every condition, including those that the last evaluation skipped.
void ZBConditionsGroup::Restart() {
    for (ZBCondition& c : conditions) c.Restart();
}

// Also goes to every condition, whatever the join type and whether or not it holds.
void ZBConditionsGroup::Highlight(const ZBEventContext& ctx) {
    for (ZBCondition& c : conditions) c.Highlight(ctx);
}

std::string ZBConditionsGroup::GetSummary() const {
    if (conditions.empty()) return {};
    // Checked before the loop because the joining word below knows only two types. An empty group
    // has already returned, so it logs nothing.
    if (conditionType != ZBConditionType::And && conditionType != ZBConditionType::Or) {
        engine::Log::Write(engine::LogLevel::Error, "Unknown conditiontype");
        return {};
    }
    std::string summary;
    for (const ZBCondition& condition : conditions) {
        // The joining word goes in front of every label but the first, which avoids a trailing "
        // AND ".
        if (!summary.empty()) summary += conditionType == ZBConditionType::And ? " AND " : " OR ";
        summary += condition.GetConditionLabel();
    }
    return summary;
}

std::string ZBConditionsGroup::GUIDebug() const {
    std::string rows;
    // A single condition gets no heading, since "all" and "any" mean the same for it.
    if (conditions.size() > 1) rows = conditionType == ZBConditionType::And ? "ALL\n" : "ANY\n";
    for (size_t i = 0; i < conditions.size(); ++i) {
        // Uses the stored result, because evaluating here could use up one-time flags. A condition
        // skipped by the join shows whatever was stored last.
        const char* colour = conditions[i].lastEvaluatedResult ? "green" : "red";
        rows +=
            "<color=" + std::string(colour) + ">" + std::to_string(i) + "</color> " + conditions[i].GUIDebug() + "\n";
    }
    return rows;
}

void ZBScriptableConditionGroup::Validate(engine::ValidationContext& ctx) {
    // The empty prefix marks the top of the tree, so the path is just the field name.
    if (ZBConditionOptionName(conditionTypeBetweenGroups).empty())
        RequireKnown(ctx, {}, "conditionTypeBetweenGroups", conditionTypeBetweenGroups);
    for (size_t i = 0; i < conditionGroups.size(); ++i)
        conditionGroups[i].Validate(ctx, "conditionGroups[" + std::to_string(i) + "]");
}

bool ZBScriptableConditionGroup::Evaluate(const ZBEventContext& ctx) {
    // Stopping early works across whole groups: if the first of two "and" groups fails, no
    // condition of the second is asked.
    return Combine(conditionTypeBetweenGroups, conditionGroups, [&ctx](ZBConditionsGroup& g) { return g.Evaluate(ctx); });
}

void ZBConditionsGroup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, conditionType);
    ZB_FIELD(v, conditions);
}

void ZBScriptableConditionGroup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, conditionTypeBetweenGroups);
    ZB_FIELD(v, conditionGroups);
}
