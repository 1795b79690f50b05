#pragma once
// A list with an upper bound: adding beyond it drops the oldest element; Pop takes
// the newest back.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/log/Log.h"

template <typename T>
class CircularQuene {
public:
    explicit CircularQuene(int maxCount) : count(maxCount) {}

    int MaxCount() const { return count; }
    // Changes nothing at once; the next Add trims by one.
    void MaxCount(int value) { count = value; }

    void Add(T element) {
        items.push_back(std::move(element));
        if (static_cast<int>(items.size()) > count) items.erase(items.begin());
    }

    // The newest element; on an empty list the call is refused with an error and
    // gives a default value.
    T Pop() {
        if (items.empty()) {
            engine::Log::Error("CircularQuene.Pop on an empty list");
            return T{};
        }
        T last = std::move(items.back());
        items.pop_back();
        return last;
    }

    int Count() const { return static_cast<int>(items.size()); }
    void Clear() { items.clear(); }
    const T& operator[](std::size_t i) const { return items.at(i); }
    const std::vector<T>& Items() const { return items; }

private:
    std::vector<T> items;
    int count;
};
