#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// Listeners of a widget's event (a click, a new value), added and removed while
// the game runs. A listener removed or added while the event is being raised
// takes effect at once for removal and from the next raise for addition, so a
// listener may remove itself.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint32_t;

    Id AddListener(Listener listener) {
        const Id id = ++lastId_;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed).
    bool RemoveListener(Id id) {
        for (Entry& e : entries_) {
            if (e.id != id) continue;
            e.id = 0;  // swept after the raise under way, if any
            if (raising_ == 0) Sweep();
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.id = 0;
        if (raising_ == 0) Sweep();
    }
    // True while the listener of that id is still added.
    bool Contains(Id id) const {
        for (const Entry& e : entries_)
            if (e.id != 0 && e.id == id) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.id != 0;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();  // added during the raise wait for the next one
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].id == 0) continue;
            Listener l = entries_[i].listener;  // the vector may grow under the call
            l(args...);
        }
        if (--raising_ == 0) Sweep();
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    void Sweep() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine::ui
