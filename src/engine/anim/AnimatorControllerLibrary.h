#pragma once
// Finds controller assets by their path under content/animators/ ("door" or "door.yaml",
// "doors/main.yaml") and reads each file once.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorControllerLibrary {
public:
    static AnimatorControllerLibrary& Get();

    // The folder holding animators/ (content/ of this checkout unless told otherwise).
    void SetContentRoot(std::string root);
    const std::string& contentRoot() const { return _root; }

    // The controller, read and checked on first use. Throws DataError (file:line:column) for a
    // broken file and std::invalid_argument for a name that is not a file under animators/.
    std::shared_ptr<const AnimatorController> Load(const std::string& name);
    // Empty when the controller loads, else why not.
    std::string Check(const std::string& name);
    void Clear() { _loaded.clear(); }

private:
    AnimatorControllerLibrary();
    std::string Resolve(const std::string& name) const;
    std::string _root;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _loaded;
};

}  // namespace engine
