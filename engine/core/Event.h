#pragma once
// A list of handlers called in the order they were added. Functions have no
// identity, so Add returns the id that Remove takes. Handlers may subscribe or leave
// while the event runs; that takes effect from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        if (!handler) return 0;
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { handlers.clear(); }
    bool empty() const { return handlers.empty(); }
    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        const auto current = handlers;
        for (const auto& entry : current) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

}  // namespace engine
