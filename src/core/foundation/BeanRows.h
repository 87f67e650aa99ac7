// One piece of memory for the rows of a list: each row's record, with its shared counts, is carved from it
// in turn, so a list of n rows costs one allocation rather than n.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace game {

// Made for one list and given back when the list is made and every row carved from it (and every weak
// reference to one) is gone: a row kept alone keeps the whole piece. Rows are carved on the thread that
// makes the list; they may be freed on any thread.
class RowBlock {
  public:
    // Room for `rows` rows, made with the first row (whose size it learns then).
    static RowBlock* open(size_t rows);
    // The list is made: no more rows are carved, and the block goes with its last row.
    void close();

    // Room for one row of `bytes`; nullptr when the block is full or the room could not be had.
    void* take(size_t bytes, size_t align);
    bool holds(const void* p) const {
        return room_ && static_cast<const char*>(p) >= room_ && static_cast<const char*>(p) < room_ + size_;
    }
    // A row (carved or not) is freed.
    void release();
    // A row made elsewhere because the block had no room: counted, so that the block outlives it.
    void countOutside() { ++made_; }

    // Blocks not given back yet, in the whole process.
    static size_t alive() { return alive_.load(std::memory_order_relaxed); }

  private:
    explicit RowBlock(size_t rows) : rows_(rows) {}
    ~RowBlock();

    // While the list is made, rows are counted by made_ alone; live_ holds kOpen less the rows freed.
    static constexpr uint64_t kOpen = uint64_t{1} << 62;
    // Blocks from kMappedRows up to kLargePagedRows bytes are mapped with their pages made.
    static constexpr size_t kPageBytes = 4096;
    static constexpr size_t kMappedRows = 256 * 1024;
    static constexpr size_t kLargePagedRows = 4 * 1024 * 1024;
    std::atomic<uint64_t> live_{kOpen};
    uint64_t made_ = 0;
    size_t rows_;
    char* room_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
    size_t align_ = 0;
    bool mapped_ = false;  // room_ from mapWrittenPages
    static inline std::atomic<size_t> alive_{0};
};

// The allocator of the rows of one list, for std::allocate_shared: from its block while it has room, else
// from the heap.
template <class U>
struct RowAllocator {
    using value_type = U;

    explicit RowAllocator(RowBlock* b) noexcept : block(b) {}
    template <class V>
    RowAllocator(const RowAllocator<V>& other) noexcept : block(other.block) {}  // NOLINT: rebinding

    U* allocate(size_t n) {
        if (void* p = block->take(n * sizeof(U), alignof(U))) return static_cast<U*>(p);
        U* p = std::allocator<U>().allocate(n);
        block->countOutside();
        return p;
    }
    void deallocate(U* p, size_t n) noexcept {
        if (!block->holds(p)) std::allocator<U>().deallocate(p, n);
        block->release();
    }
    template <class V>
    bool operator==(const RowAllocator<V>& other) const noexcept {
        return block == other.block;
    }

    RowBlock* block;
};

}  // namespace game
