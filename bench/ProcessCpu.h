#pragma once
// CPU time of every thread of this process. The software rasteriser's threads do most of a
// frame's work, and this figure moves less than the wall clock when the machine is shared.
#include <ctime>

namespace bench {

inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

}  // namespace bench
