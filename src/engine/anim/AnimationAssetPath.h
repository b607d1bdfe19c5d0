#pragma once
#include <string>

namespace engine {

// The file of an animation asset named in scene data: `name` ("door", "door.yaml", "doors/main")
// under <root>/<folder>/, ".yaml" added when left out. Names stay inside the folder. Throws
// std::invalid_argument saying what was looked for; `what` names the asset kind in the message.
std::string ResolveAnimationAsset(const std::string& root, const char* folder, const std::string& name,
                                  const char* what);

}  // namespace engine
