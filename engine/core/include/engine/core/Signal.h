#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of a Signal, for RemoveListener.
using ListenerId = std::uint64_t;

/// A list of listeners called in the order they were added (a button's click, a finished
/// request, a changed value). Listeners may add or remove listeners while it is being invoked: the
/// change applies from the next invocation, and a listener removed during an invocation is
/// not called later in that same invocation.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; keep the id to remove it again. Empty functions are ignored (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) {
            return 0;
        }
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    /// Removes one listener; unknown ids are ignored.
    void RemoveListener(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                          [&e](const Entry& o) { return o.id == e.id; });
            if (stillThere) {
                (*e.call)(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> call;  // shared: a listener may outlive its removal mid-call
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
