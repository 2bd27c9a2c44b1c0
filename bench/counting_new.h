#pragma once
// Counts heap allocations: include in exactly one file of a benchmark program, which then reads
// gAllocations before and after the work it measures. Replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

using namespace ps;

inline std::atomic<long long> gAllocations{0};
/// Set by a benchmark whose figure is one thread's work (a frame): allocations of other threads (a
/// worker reading a fetched document, the ad stand-in's timers) are then not counted.
inline std::atomic<bool> gOnlyThisThread{false};
inline const std::thread::id gCountedThread = std::this_thread::get_id();  // the thread main runs on

inline bool Counted() {
    return !gOnlyThisThread.load(std::memory_order_relaxed) || std::this_thread::get_id() == gCountedThread;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (Counted()) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (Counted()) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return ::operator new(size, t);
}
// Out of line, so the compiler does not pair an inlined malloc or free with new or delete and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
