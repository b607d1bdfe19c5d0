/*
 * Writes input sessions to a text file and reads them back. The recorder puts the header out
 * first, then for each Frame call one frame line followed by its event lines; Load attaches every
 * event to the last frame it has read. Both sides share the magic line and the table of kind
 * names, and a change to the fields of an event line on one side must be made on the other.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "engine/core/Limits.h"

namespace engine {
namespace {

constexpr const char* MAGIC = "zevivor-recording 1";

// Indexed by the enum's value, so the order must match InputEvent::Kind. The assertion below
// catches a missing name, but not two that are swapped.
const char* const KIND_NAMES[] = {"FingerDown", "FingerMove", "FingerUp",  "FingerCancel",
                                  "FingerLost", "MouseMove",  "MouseDown", "MouseUp",
                                  "KeyDown",    "KeyUp",      "Resize"};
constexpr int KIND_COUNT = static_cast<int>(sizeof KIND_NAMES / sizeof KIND_NAMES[0]);
static_assert(KIND_COUNT == static_cast<int>(InputEvent::Kind::Resize) + 1, "a name for every kind of event");

// Floats widen to double without loss, and strtod in Load reads this form back to the same value.
std::string Hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const std::string& scene, uint32_t seed,
                             const std::string& mode)
    : _path(path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    // An error here is not looked at: if the folder is still missing, the open below fails and
    // throws.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) throw std::runtime_error("cannot write the recording " + path);
    // An empty mode is written as "-" so the line keeps its second word; Load turns it back into
    // an empty string.
    _out << MAGIC << "\nscene " << scene << "\nseed " << seed << "\nmode " << (mode.empty() ? "-" : mode)
         << "\n";
    // Puts the scene, seed and mode on disk at once, so they survive a session that ends before
    // the first periodic flush.
    _out.flush();
}

void InputRecorder::Frame(double dt, const std::vector<InputEvent>& events) {
    _out << "frame " << Hex(dt) << "\n";
    for (const InputEvent& e : events) {
        const int kind = static_cast<int>(e.kind);
        _out << "event " << (kind >= 0 && kind < KIND_COUNT ? KIND_NAMES[kind] : "?") << ' ' << e.id << ' '
             << Hex(e.position.x) << ' ' << Hex(e.position.y) << ' ' << static_cast<int32_t>(e.key) << ' '
             << Hex(e.size.x) << ' ' << Hex(e.size.y) << "\n";
    }
    // A second's worth at a time reaches the disk: a crash loses at most that.
    if (++_frames % 60 == 0) _out.flush();
}

InputRecording InputRecording::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error(path + ": not a recording file");
    // Checked before anything is read. If the size cannot be had, file_size returns the largest
    // uintmax_t, so that case is refused here too.
    if (std::filesystem::file_size(path, ec) > limits::RECORDING_BYTES)
        throw std::runtime_error(path + ": larger than a recording may be");
    std::ifstream in(path, std::ios::binary);
    InputRecording r;
    std::string line;
    long lineNo = 0;
    // Throws, so the code after a failed check never goes on with the bad value. lineNo is the
    // last line read.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + why);
    };
    auto number = [&](std::istringstream& words, const char* what) {
        std::string w;
        if (!(words >> w)) fail(std::string("missing ") + what);
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        // The whole word must be used up: "12x" stops at the x and is refused. So are infinities
        // and NaN, which strtod accepts.
        if (!end || *end || !std::isfinite(v)) fail(std::string("not a number for ") + what + ": " + w);
        return v;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1) {
            // getline strips only '\n' and the file is opened as binary, so a recording saved with
            // "\r\n" line ends fails here.
            if (line != MAGIC) fail("not a recording (it starts with \"" + std::string(MAGIC) + "\")");
            continue;
        }
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (key == "scene") {
            // Takes the rest of the line, so a scene path may contain spaces.
            std::getline(words >> std::ws, r.scene);
        } else if (key == "seed") {
            const double s = number(words, "the seed");
            // A double holds every uint32_t exactly, so nothing is lost on the way: 4294967295
            // passes, 4294967296 and 1.5 do not.
            if (s < 0 || s > 4294967295.0 || s != std::floor(s)) fail("the seed is a whole number");
            r.seed = static_cast<uint32_t>(s);
        } else if (key == "mode") {
            words >> r.mode;
            if (r.mode == "-") r.mode.clear();
        } else if (key == "frame") {
            const double dt = number(words, "the frame time");
            if (!(dt > 0 && dt <= 10)) fail("a frame time is more than 0 and at most 10 s");
            if (static_cast<long>(r.frames.size()) >= limits::PLAYTEST_FRAMES) fail("too many frames");
            r.frames.push_back(Frame{dt, {}});
        } else if (key == "event") {
            if (r.frames.empty()) fail("an event before the first frame");
            std::string kind;
            words >> kind;
            InputEvent e;
            int k = 0;
            while (k < KIND_COUNT && kind != KIND_NAMES[k]) ++k;
            if (k == KIND_COUNT) fail("unknown event \"" + kind + "\"");
            // The position in the table is the enum's value.
            e.kind = static_cast<InputEvent::Kind>(k);
            const double id = number(words, "the id");
            if (id < -1 || id > 1000 || id != std::floor(id)) fail("an event id is a small whole number");
            e.id = static_cast<int>(id);
            e.position.x = static_cast<float>(number(words, "x"));
            e.position.y = static_cast<float>(number(words, "y"));
            const double code = number(words, "the key");
            if (code < 0 || code > 1e6 || code != std::floor(code)) fail("a key code is a whole number");
            e.key = static_cast<KeyCode>(static_cast<int32_t>(code));
            e.size.x = static_cast<float>(number(words, "the width"));
            e.size.y = static_cast<float>(number(words, "the height"));
            r.frames.back().events.push_back(e);
        } else {
            fail("unknown line \"" + key + "\"");
        }
    }
    if (lineNo == 0) fail("empty");
    // Only the scene is required. Without a seed line the seed stays 1, and without a mode line
    // the mode stays empty.
    if (r.scene.empty()) fail("no scene line");
    return r;
}

}  // namespace engine
