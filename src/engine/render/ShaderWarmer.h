#pragma once
// Draws with programs a frame is about to need, on a thread and in a GL context of its own, so
// that a software rasteriser compiles them on a second core while the frame compiles the rest.
// The driver compiles a program for each state it is drawn in, and keeps what it compiled in its
// shader cache, where the frame's own context then finds it: a first launch waits for about
// half as many compiles. Nothing here is needed for a correct picture, so a failure only costs
// the time it would have saved, and is reported as a warning.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/RenderPass.h"

namespace engine {

class ShaderWarmer {
public:
    // How a job's draw is set up: the pass whose state makes the driver compile a program again.
    using Pass = RenderPass;
    struct Job {
        std::string name, vertexHeader, fragmentHeader;
        const char* vertex = nullptr;  // sources that outlive the warmer
        const char* fragment = nullptr;
        Pass pass = Pass::Plain;
        bool window = false;  // into buffers like the window's, else like the scene's render targets
    };

    // One for a software rasteriser, whose compiles this saves; null for any other driver. When
    // the current context draws into a `window`, asks it for the alpha bits of its buffers.
    static std::unique_ptr<ShaderWarmer> ForThisDriver(bool gles, bool window);

    // `windowAlpha`: the alpha bits of the window's colour buffer, or -1 when frames never go
    // to a window; its jobs are then dropped.
    ShaderWarmer(bool gles, int windowAlpha);
    bool drawsLikeTheWindow() const { return _windowAlpha >= 0; }
    ~ShaderWarmer();  // drops what is queued and waits for the job in hand
    ShaderWarmer(const ShaderWarmer&) = delete;
    ShaderWarmer& operator=(const ShaderWarmer&) = delete;

    void Submit(std::vector<Job> jobs);
    // Logs what went wrong since the last call (from the caller's thread: the log is not the
    // worker's to write).
    void ReportFailures();
    // Until every submitted job has been drawn or dropped.
    void WaitIdle();
    long drawn() const;  // jobs drawn so far

private:
    void Run();
    void Draw(const Job& job);
    void SetState(const Job& job);
    void Release();  // the context, until the next job

    bool _gles;
    int _windowAlpha;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _queue;
    std::vector<std::string> _failures;
    bool _busy = false, _stop = false;
    long _drawn = 0;
    struct Gl;  // the worker's context and what it draws into, made on the worker
    std::unique_ptr<Gl> _gl;
    std::thread _thread;  // last: it starts once everything above is made
};

}  // namespace engine
