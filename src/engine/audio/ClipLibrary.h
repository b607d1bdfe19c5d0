#pragma once
// Finds sound clips by name under the content folder and knows how long each one is.
#include <string>
#include <unordered_map>

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& Get();

    // The folder holding sounds/ (content/ of this checkout unless told otherwise).
    void SetContentRoot(std::string root);
    const std::string& contentRoot() const { return _root; }

    // The file a clip name stands for, or empty when there is none.
    std::string Resolve(const std::string& name) const;
    // Empty when the clip exists, else the reason.
    std::string Check(const std::string& name) const;
    // Seconds; negative when unknown (missing or unreadable).
    double Length(const std::string& name);

private:
    ClipLibrary();
    std::string _root;
    std::unordered_map<std::string, double> _lengths;
};

}  // namespace engine
