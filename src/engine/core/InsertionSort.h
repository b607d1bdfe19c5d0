#pragma once
// A stable sort that never allocates (std::stable_sort takes a temporary buffer), for the short
// lists that per-frame code orders: canvases, resumed sequences.
#include <iterator>
#include <utility>

namespace engine {

template <typename It, typename Less>
void InsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        while (j != first && less(value, *std::prev(j))) {
            *j = std::move(*std::prev(j));
            --j;
        }
        *j = std::move(value);
    }
}

}  // namespace engine
