#pragma once
// Mesa keeps a few small allocations until the process ends; they are not ours, so the leak
// checker looks away while a driver is loaded or released.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_HAS_LSAN 1
#endif
#endif
#if !defined(ZV_HAS_LSAN) && defined(__SANITIZE_ADDRESS__)
#define ZV_HAS_LSAN 1
#endif

#ifdef ZV_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class LeakScope {
public:
#ifdef ZV_HAS_LSAN
    LeakScope() {
        __lsan_disable();
    }
    ~LeakScope() {
        __lsan_enable();
    }
#else
    LeakScope() {}
#endif
    LeakScope(const LeakScope&) = delete;
    LeakScope& operator=(const LeakScope&) = delete;
};

}  // namespace engine
