#pragma once
// Finds one-clip animation assets by their path under content/clips/ ("screw_out" or
// "screw_out.yaml") and reads each file once. A file holds one clip:
//
//   loop: false                 # optional
//   length: 0.6                 # optional; the last key's time when left out
//   tracks:
//     - path: ""                # below the playing object; "" is the object itself
//       position: [{time: 0, value: [0, 0, 0]}, {time: 0.6, value: [0, 0, 0.03]}]
//       rotation: [{time: 0, value: [0, 0, 0]}, {time: 0.6, value: [0, 0, 1080]}]
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimationClipFile {
    std::string file;
    AnimationClip clip;
    std::vector<std::string> targetPaths;  // what the clip's tracks animate, by index
};

class AnimationClipLibrary {
public:
    static AnimationClipLibrary& Get();

    // The folder holding clips/ (content/ of this checkout unless told otherwise).
    void SetContentRoot(std::string root);

    // The clip, read and checked on first use. Throws DataError (file:line:column) for a broken
    // file and std::invalid_argument for a name that is not a file under clips/.
    std::shared_ptr<const AnimationClipFile> Load(const std::string& name);
    // Empty when the clip loads, else why not.
    std::string Check(const std::string& name);
    void Clear() { _loaded.clear(); }

private:
    AnimationClipLibrary();
    std::string _root;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClipFile>> _loaded;
};

}  // namespace engine
