#include "engine/core/HeapTuning.h"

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
