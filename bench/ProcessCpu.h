#pragma once
// CPU time of every thread of this process, and of the calling one. The software rasteriser's
// threads do most of a frame's work, and these figures move less than the wall clock when the
// machine is shared. The game's own thread also hands the driver its draws (the driver shades
// vertices and bins triangles there): a frame on many cores is no shorter than its time.
#include <ctime>

namespace bench {

inline double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
inline double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
inline double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

}  // namespace bench
