#pragma once
// CPU time per iteration of a benchmark's timed loop: of every thread of this process, and of
// the calling one. The software rasteriser's threads do most of a frame's work, and these
// figures move less than the wall clock when the machine is shared. The game's own thread also
// hands the driver its draws (the driver shades vertices and bins triangles there): a frame on
// many cores is no shorter than its time.
#include <benchmark/benchmark.h>

#include <ctime>

namespace bench {

inline double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Made just before the timed loop; Report, just after it, adds cpu_ms/frame and main_ms/frame.
class FrameCpu {
public:
    FrameCpu() : _process(CpuMs(CLOCK_PROCESS_CPUTIME_ID)), _thread(CpuMs(CLOCK_THREAD_CPUTIME_ID)) {}
    void Report(benchmark::State& state) const {
        const double frames = double(state.iterations());
        state.counters["cpu_ms/frame"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - _process) / frames;
        state.counters["main_ms/frame"] = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - _thread) / frames;
    }

private:
    double _process, _thread;
};

}  // namespace bench
