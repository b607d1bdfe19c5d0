/*
 * Resolves a relative UTF-8 path against the content folder and returns the file's bytes. Load
 * first rejects bad paths by their text alone, then looks for the file, and last compares real
 * locations with links resolved. The root is one shared value, chosen on first use unless it was
 * set before.
 */
#include "engine/core/TextResources.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& Root() {
    static std::optional<fs::path> root;
    return root;
}

// char8_t makes the path library read the bytes as UTF-8 whatever the platform's narrow encoding
// is.
fs::path FromUtf8(std::string_view text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// True when `inner` lies in `outer`; both already canonical.
bool Contains(const fs::path& outer, const fs::path& inner) {
    // Compares whole path parts: "/a/content" does not contain "/a/content2/x", though it is a
    // prefix of it as text.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

}  // namespace

void TextResources::SetContentRoot(const fs::path& root) {
    Root() = root;
}

const fs::path& TextResources::ContentRoot() {
    auto& root = Root();
    if (!root) {
        std::error_code ec;
        root = fs::is_directory("content", ec) ? fs::path("content") : fs::path(ZV_SOURCE_DIR "/content");
    }
    return *root;
}

std::string TextResources::Load(std::string_view path) {
    const std::string shown(path);
    const fs::path relative = FromUtf8(path);
    // The root name is tested apart because on Windows "C:x" has a drive but no root directory.
    if (path.empty() || relative.has_root_name() || relative.has_root_directory())
        throw std::invalid_argument("text resource path must be relative to the content folder: \"" + shown +
                                    "\"");
    for (const auto& part : relative)
        if (part == "..")
            throw std::invalid_argument("text resource path leaves the content folder: \"" + shown + "\"");

    const fs::path& root = ContentRoot();
    fs::path file = root / relative;
    // "text/a" falls back to "text/a.txt"; "text/a.b" counts as having an extension and gets no
    // second try.
    if (!IsFile(file) && !relative.has_extension()) {
        fs::path withTxt = file;
        withTxt += ".txt";
        if (IsFile(withTxt)) file = withTxt;
    }
    if (!IsFile(file)) throw std::out_of_range("text resource not found: \"" + shown + "\"");

    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    // Skipped when the root failed, so that its error is not overwritten; a failure of either is
    // refused below.
    const fs::path realFile = ec ? fs::path() : fs::canonical(file, ec);
    if (ec || !Contains(realRoot, realFile))
        throw std::invalid_argument("text resource path leaves the content folder: \"" + shown + "\"");

    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open text resource: \"" + shown + "\"");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read text resource: \"" + shown + "\"");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace engine
