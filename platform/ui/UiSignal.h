#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace maskfire {

// The signal of a widget (a click, a changed value) with listeners added at run time.
template <typename... Args>
class UiSignal {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    // Listeners added while invoking wait for the next invocation.
    void Invoke(Args... args) {
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            Listener listener = _listeners[i]; // survives a listener that clears the list
            listener(args...);
        }
    }

private:
    std::vector<Listener> _listeners;
};

} // namespace maskfire
