// Replaces the global operator new and delete of the program that includes this header with ones
// that count every allocation. Include it in exactly one source file of a program. Under AddressSanitizer
// the sanitizer's own operators stay and nothing is counted (kAllocationsCounted is false).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TESTING_SUPPORT_COUNTING_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTING_SUPPORT_COUNTING_NEW 0
#endif
#endif
#ifndef TESTING_SUPPORT_COUNTING_NEW
#define TESTING_SUPPORT_COUNTING_NEW 1
#endif

namespace testing_support {

inline constexpr bool kAllocationsCounted = TESTING_SUPPORT_COUNTING_NEW;

inline std::atomic<std::size_t>& allocationCounter() {
    static std::atomic<std::size_t> n{0};
    return n;
}

// Allocations made by operator new since the program started.
inline std::size_t allocationCount() {
    return allocationCounter().load(std::memory_order_relaxed);
}

inline std::size_t& threadAllocationCounter() {
    static thread_local std::size_t n = 0;
    return n;
}

// Allocations made by operator new on the calling thread since it started.
inline std::size_t threadAllocationCount() {
    return threadAllocationCounter();
}

// Called on every allocation while set (on the allocating thread): a place to stop a debugger or
// print a trace when looking for where the allocations come from.
inline std::atomic<void (*)(std::size_t)>& allocationWatch() {
    static std::atomic<void (*)(std::size_t)> f{nullptr};
    return f;
}

namespace counting_new {

inline void note(std::size_t size) {
    allocationCounter().fetch_add(1, std::memory_order_relaxed);
    ++threadAllocationCounter();
    if (auto f = allocationWatch().load(std::memory_order_relaxed)) f(size);
}

inline void* counted(std::size_t size) {
    note(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* countedAligned(std::size_t size, std::align_val_t align) {
    note(size);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace counting_new
}  // namespace testing_support

#if TESTING_SUPPORT_COUNTING_NEW

void* operator new(std::size_t size) {
    return testing_support::counting_new::counted(size);
}
void* operator new[](std::size_t size) {
    return testing_support::counting_new::counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    testing_support::counting_new::note(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    testing_support::counting_new::note(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return testing_support::counting_new::countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return testing_support::counting_new::countedAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif
