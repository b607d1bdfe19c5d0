#pragma once
// The enabled components of one type, in the order they were enabled: cameras and lights are
// few, and the renderer asks for them every frame without walking the scene.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EnabledList {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
};

}  // namespace engine
