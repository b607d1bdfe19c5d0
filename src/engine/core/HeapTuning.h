#pragma once

namespace engine {

// Sets the C allocator up for a game: called once, first thing in main. glibc serves a large
// block from a mapping of its own, given back when freed, until the first such block is freed;
// then it raises that threshold to the size freed, so later blocks of that size (images, staging
// buffers, the driver's) come from the heap and leave holes in it when freed. A fixed threshold
// keeps them mapped. Nothing allocates per frame, so the mappings cost nothing there.
void TuneHeap();

// Hands the free pages of the allocator's arenas back to the system: for a thread that is done
// with a burst of allocations it will not make again soon.
void ReleaseFreedHeap();

}  // namespace engine
