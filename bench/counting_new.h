#pragma once
// Counts heap allocations: include in exactly one file of a benchmark program, which then reads
// gAllocations before and after the work it measures. Replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

using namespace ps;

inline std::atomic<long long> gAllocations{0};
/// The allocations made on the calling thread (a frame thread's own, whatever workers do).
inline thread_local long long tThreadAllocations = 0;

[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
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
