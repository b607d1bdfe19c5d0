// The allocator set up for a game: large blocks keep mappings of their own, and a thread done
// with a burst hands its free pages back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// A sanitizer brings an allocator of its own in place of the C library's, which is then left
// with nothing to tune.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OWN_ALLOCATOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool OWN_ALLOCATOR = true;
#else
constexpr bool OWN_ALLOCATOR = false;
#endif
#else
constexpr bool OWN_ALLOCATOR = false;
#endif

// The compiler may drop a malloc whose block is never looked at, and the free with it.
void* Kept(void* block) {
    asm volatile("" : : "g"(block) : "memory");
    return block;
}

// Pages of this process in memory, from the kernel; read without allocating, so that the
// reading moves nothing in the heap it measures.
size_t ResidentPages() {
    char text[128] = {};
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    size_t size = 0, resident = 0;
    if (n <= 0 || std::sscanf(text, "%zu %zu", &size, &resident) != 2) return 0;
    return resident;
}

}  // namespace

TEST(HeapTuningTest, ALargeBlockKeepsAMappingOfItsOwnAfterOneIsFreed) {
    if (OWN_ALLOCATOR) GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
    engine::TuneHeap();
    // Untuned, freeing a mapped 300 KB block raises the threshold past it, and the next one
    // comes from the heap.
    constexpr size_t LARGE = 300 * 1024;
    void* first = Kept(std::malloc(LARGE));
    ASSERT_NE(first, nullptr);
    std::free(first);
    const size_t mapped = mallinfo2().hblks;
    void* second = Kept(std::malloc(LARGE));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1);
    std::free(second);
    EXPECT_EQ(mallinfo2().hblks, mapped) << "given back when freed";
}

TEST(HeapTuningTest, FreedHeapIsHandedBack) {
    if (OWN_ALLOCATOR) GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
    // 8 MB from the heap in blocks under the mapping threshold, freed below a block still in use
    // (of a size no earlier hole serves, so it lies above them): the free pages stay resident
    // until they are handed back.
    constexpr size_t BLOCK = 64 * 1024;
    std::vector<void*> blocks(128);
    for (void*& b : blocks) {
        b = Kept(std::malloc(BLOCK));
        ASSERT_NE(b, nullptr);
        std::memset(b, 1, BLOCK);
    }
    void* above = Kept(std::malloc(48 * 1024));
    for (void* b : blocks) std::free(b);
    const size_t before = ResidentPages();
    ASSERT_GT(before, 0u);
    engine::ReleaseFreedHeap();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    EXPECT_GT(before - std::min(before, ResidentPages()), (4u << 20) / page) << "over 4 MB given back";
    std::free(above);
}
#endif
