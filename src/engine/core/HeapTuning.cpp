#include "engine/core/HeapTuning.h"

#include <cstdlib>  // before the test below: a C library header is what defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TuneHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ReleaseFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
