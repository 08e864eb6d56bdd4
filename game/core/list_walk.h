#pragma once
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"
#include "game/core/obj_base.h"

namespace list_walk_detail {
template <class T>
concept HasListHint = requires(T* t) {
    t->listHint = 0;
};
}  // namespace list_walk_detail

// Remembers where an entry was just seen, for findListed.
template <class T>
void noteListed(T* object, int index) {
    if constexpr (list_walk_detail::HasListHint<T>) object->listHint = index;
}

// Where `object` stands now in `list`, or -1. The search starts at the place it was last seen: entries
// only move down, so it runs down from there first, then up for one that was put back in some other
// way. A stale or missing hint costs time, never the answer.
template <class T>
int findListed(const std::vector<eng::RefPtr<T>>& list, T* object) {
    const int n = int(list.size());
    int from = n - 1;
    if constexpr (list_walk_detail::HasListHint<T>) {
        if (object->listHint >= 0 && object->listHint < n) from = object->listHint;
    }
    for (int i = from; i >= 0; --i)
        if (list[size_t(i)].get() == object) return noteListed(object, i), i;
    for (int i = from + 1; i < n; ++i)
        if (list[size_t(i)].get() == object) return noteListed(object, i), i;
    return -1;
}

// Where `object` stands now in a list that was walked from the back. Entries only ever move down
// (removals) or are appended behind, so the search runs from where it stood downwards; -1 once it has
// left the list.
template <class T>
int indexFrom(const std::vector<eng::RefPtr<T>>& list, const T* object, int was) {
    for (int i = std::min(was, int(list.size()) - 1); i >= 0; --i)
        if (list[size_t(i)].get() == object) return i;
    return -1;
}

// Takes the entry at `index` out of `list`, keeping the order of the rest. A reference is one pointer, so
// the entries behind are shifted down as raw pointers in one move (their counts stay as they are) rather
// than one move-assignment each: the projectile list runs to thousands and loses hundreds a frame.
template <class T>
void eraseListed(std::vector<eng::RefPtr<T>>& list, int index) {
    static_assert(sizeof(eng::RefPtr<T>) == sizeof(T*) && std::is_standard_layout_v<eng::RefPtr<T>>);
    eng::RefPtr<T> gone = std::move(list[size_t(index)]);
    const size_t behind = list.size() - size_t(index) - 1;
    if (behind > 0) {
        std::memmove(static_cast<void*>(list.data() + index),
                     static_cast<const void*>(list.data() + index + 1), behind * sizeof(T*));
        // The last slot now repeats the entry moved into the one before it: clear it without a release.
        T* none = nullptr;
        std::memcpy(static_cast<void*>(&list.back()), &none, sizeof none);
    }
    list.pop_back();
}

// Visits a manager's list from the last entry to the first as it stood when the walk began, so that
// removals during the walk (of the entry visited or of any other, by the visit or by what it sets off)
// can neither skip an entry nor visit one twice. `visit(T* entry, int index)` gets each entry that is
// still listed, with its index at that moment; entries that left the list are passed over, and entries
// appended meanwhile wait for the next walk. A visit that returns bool ends the walk by returning false.
// The walk holds a reference to every entry it started with until it ends.
template <class T, class Visit>
void walkBackwards(std::vector<eng::RefPtr<T>>& list, Visit&& visit) {
    const std::vector<eng::RefPtr<T>> walk(list);
    constexpr int kAhead = 8;
    for (int w = int(walk.size()) - 1; w >= 0; --w) {
        if constexpr (std::is_base_of_v<ObjBase, T>)
            if (w >= kAhead) prefetchObject(walk[size_t(w - kAhead)].get());
        T* entry = walk[size_t(w)].get();
        int i = indexFrom(list, entry, w);
        if (i < 0) continue;
        noteListed(entry, i);
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, T*, int>, bool>) {
            if (!visit(entry, i)) return;
        } else {
            visit(entry, i);
        }
    }
}
