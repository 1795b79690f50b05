#pragma once
// Typed copies of untyped lists.
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/ValueCodec.h"

class ArrayListExtensions {
public:
    // Each element converted to T, in order; an empty element (or one that does not
    // convert) stays T's default.
    template <typename T>
    static std::vector<T> ToList(const engine::ValueArray& arrayList) {
        std::vector<T> list(arrayList.size());
        for (std::size_t i = 0; i < arrayList.size(); ++i) {
            if (!arrayList[i].IsNull()) engine::ValueCodec<T>::From(arrayList[i], list[i]);
        }
        return list;
    }
};
