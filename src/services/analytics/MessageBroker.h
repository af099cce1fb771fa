#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace QxAnalytics {

// A typed publish and subscribe facility. Delivery is synchronous, inside Publish, in the
// order of subscription. Main thread only.
class MessageBroker {
public:
    // Ends its subscription when disposed or destroyed; movable, not copyable.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Dispose();
                end_ = std::move(other.end_);
                other.end_ = nullptr;
            }
            return *this;
        }
        ~Subscription() { Dispose(); }
        void Dispose() {
            if (end_) std::exchange(end_, nullptr)();
        }

    private:
        friend class MessageBroker;
        explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
        std::function<void()> end_;
    };

    // The process-wide broker, for callers that pass none.
    static MessageBroker& Default() {
        static MessageBroker broker;
        return broker;
    }

    template <class T>
    Subscription Subscribe(std::function<void(const T&)> handler) {
        const int id = nextId_++;
        handlers_[std::type_index(typeid(T))].emplace(
            id, [handler = std::move(handler)](const void* message) { handler(*static_cast<const T*>(message)); });
        std::weak_ptr<int> alive = alive_;
        return Subscription([this, alive, id] {
            if (alive.expired()) return;
            handlers_[std::type_index(typeid(T))].erase(id);
        });
    }

    template <class T>
    void Publish(const T& message) {
        const auto found = handlers_.find(std::type_index(typeid(T)));
        if (found == handlers_.end()) return;
        // A copy: a handler may subscribe or unsubscribe while it runs.
        const auto handlers = found->second;
        for (const auto& [id, handler] : handlers) handler(&message);
    }

private:
    // Ids grow, so the ordered map keeps subscription order.
    std::map<std::type_index, std::map<int, std::function<void(const void*)>>> handlers_;
    int nextId_ = 1;
    // Lets a subscription outlive the broker without touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace QxAnalytics
