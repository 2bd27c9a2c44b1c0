#pragma once
// A stable sort that never allocates (std::stable_sort asks for a temporary buffer): insertion by
// binary search. Meant for short or nearly sorted lists, sorted again every frame.
#include <algorithm>
#include <iterator>

namespace ps {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        if (!less(*i, *std::prev(i))) continue;  // already in place (the common case)
        const It at = std::upper_bound(first, i, *i, less);
        std::rotate(at, i, std::next(i));
    }
}

}  // namespace ps
