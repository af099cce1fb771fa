/*
 * Keeps one process-wide list of quality levels and the index in use, and writes an accepted
 * choice to the preferences. The stored index is read back when a list is installed, so a value
 * that reaches the preferences later has no effect until the list is set again.
 */
#include "engine/render/QualitySettings.h"

#include <utility>

#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

struct QualityState {
    std::vector<QualityLevel> levels;
    int level = -1;
};

QualityState& State() {
    static QualityState state;
    return state;
}

// Relies on the member defaults of QualityLevel: full resolution and each feature on.
const QualityLevel& Everything() {
    static const QualityLevel all{"Default"};
    return all;
}

}  // namespace

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
    return {
        {"Low", 0.6f, false, false, false},
        {"Medium", 0.8f, true, false, true},
        {"High", 1.0f, true, true, true},
    };
}

void QualitySettings::OfferDefaultLevels() {
    if (State().levels.empty()) SetLevels(DefaultLevels());
}

const std::vector<QualityLevel>& QualitySettings::Levels() { return State().levels; }

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    QualityState& s = State();
    s.levels = std::move(levels);
    const int count = static_cast<int>(s.levels.size());
    // With three levels a stored 1 is kept, while a stored 5 gives index 2; that fallback is not
    // written back. An empty list gives -1, as count - 1.
    const int stored = Prefs::GetInt(kPrefsKey, -1);
    // A fresh device starts at the highest level; the first-run check brings it down.
    s.level = stored >= 0 && stored < count ? stored : count - 1;
}

void QualitySettings::SetNames(const std::vector<std::string>& names) {
    std::vector<QualityLevel> levels;
    for (const std::string& name : names) levels.push_back(QualityLevel{name});
    SetLevels(std::move(levels));
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : State().levels) names.push_back(level.name);
    return names;
}

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int index) {
    QualityState& s = State();
    // Rejected before the write, so a bad index leaves both the level and the preferences as they
    // were.
    if (index < 0 || index >= static_cast<int>(s.levels.size())) return;
    s.level = index;
    Prefs::SetInt(kPrefsKey, index);
}

const QualityLevel& QualitySettings::Current() {
    const QualityState& s = State();
    return s.level >= 0 && s.level < static_cast<int>(s.levels.size()) ? s.levels[static_cast<size_t>(s.level)]
                                                                         : Everything();
}

void QualitySettings::Reset() { State() = QualityState{}; }

}  // namespace engine
