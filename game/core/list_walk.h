#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

// Where `object` stands now in a list that was walked from the back. Entries only ever move down
// (removals) or are appended behind, so the search runs from where it stood downwards; -1 once it has
// left the list.
template <class T>
int indexFrom(const std::vector<eng::RefPtr<T>>& list, const T* object, int was) {
    for (int i = std::min(was, int(list.size()) - 1); i >= 0; --i)
        if (list[size_t(i)].get() == object) return i;
    return -1;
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
    for (int w = int(walk.size()) - 1; w >= 0; --w) {
        T* entry = walk[size_t(w)].get();
        int i = indexFrom(list, entry, w);
        if (i < 0) continue;
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, T*, int>, bool>) {
            if (!visit(entry, i)) return;
        } else {
            visit(entry, i);
        }
    }
}
