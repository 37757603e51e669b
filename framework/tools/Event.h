#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace maskfire {

// A multicast event: synchronous, called in subscription order. A subscription is identified
// by its target object and method; unsubscribing removes one matching subscription. The set of
// callbacks is fixed when the event is raised: changes made by a callback affect later raises
// only. Raising allocates nothing, and in steady state neither do changes: outside a raise the
// list is changed in place, during one a spare list is reused for the copy.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // A member function as the callback: Subscribe<&Listener::OnDie>(this).
    template <auto Method, typename T>
    void Subscribe(T* target) {
        Add(target, MethodKey<Method>(), [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); });
    }
    template <auto Method, typename T>
    void Unsubscribe(T* target) {
        Remove(target, MethodKey<Method>());
    }

    // Any callable, identified by `target` (and `key` when one target subscribes several).
    void Subscribe(const void* target, Callback callback, const void* key = nullptr) {
        Add(target, key, std::move(callback));
    }
    void Unsubscribe(const void* target, const void* key = nullptr) { Remove(target, key); }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _list; // pins the list for this raise
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.Function(args...);
        }
    }

    bool Empty() const { return !_list || _list->empty(); }
    size_t Count() const { return _list ? _list->size() : 0; }
    void Clear() {
        _list.reset();
        _spare.reset();
    }

private:
    struct Entry {
        const void* Target;
        const void* Key;
        Callback Function;
    };
    using List = std::vector<Entry>;

    template <auto Method>
    static const void* MethodKey() {
        static const char key = 0;
        return &key;
    }

    // The list to change: the current one when no raise holds it, else a copy. The list an
    // earlier copy replaced is kept and reused once its raise has let go of it.
    List& Writable() {
        if (!_list) {
            _list = std::make_shared<List>();
        } else if (_list.use_count() > 1) {
            if (_spare && _spare.use_count() == 1) {
                *_spare = *_list;
            } else {
                _spare = std::make_shared<List>(*_list);
            }
            std::swap(_list, _spare);
        }
        return *_list;
    }

    void Add(const void* target, const void* key, Callback callback) {
        Writable().push_back({target, key, std::move(callback)});
    }

    void Remove(const void* target, const void* key) {
        if (!_list) {
            return;
        }
        // The most recent matching subscription goes first, as with multicast delegates.
        for (size_t i = _list->size(); i-- > 0;) {
            const Entry& entry = (*_list)[i];
            if (entry.Target == target && entry.Key == key) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<List> _list;
    std::shared_ptr<List> _spare;
};

} // namespace maskfire
