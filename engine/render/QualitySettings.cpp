#include "engine/render/QualitySettings.h"

#include <utility>

namespace engine {

namespace {

struct QualityState {
    std::vector<std::string> names;
    int level = -1;
};

QualityState& State() {
    static QualityState state;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return State().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    QualityState& s = State();
    s.names = std::move(names);
    // A fresh list starts at its highest level, the way a new install does.
    s.level = static_cast<int>(s.names.size()) - 1;
}

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int index) {
    QualityState& s = State();
    if (index < 0 || index >= static_cast<int>(s.names.size())) return;
    s.level = index;
}

void QualitySettings::Reset() { State() = QualityState{}; }

}  // namespace engine
