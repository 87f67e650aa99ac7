// A first-in first-out queue over one ring of slots that only grows: once it has room for its peak, a
// push and a pop allocate nothing (a deque takes and frees blocks as the queue moves through memory).
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace game {

// Keeps the entries in a vector used as a circle: head_ is the slot of the front entry, count_ the
// number held, and entry i lies at (head_ + i) modulo the slot count. A push writes behind the
// last entry and a pop moves head_ on, so neither shifts the other entries. When the slots are
// full, or reserve asks for more, resize moves the entries into a larger vector. The iterators
// read through at, so a walk follows queue order even where the entries wrap.
template <class T>
class RingQueue {
public:
    // Holds a position counted from the front, not a slot, so it still names the same entry after
    // the ring grows; after a pop_front the same position names the entry one further back.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingQueue* q, size_t i) : q_(q), i_(i) {}
        reference operator*() const { return q_->at(i_); }
        pointer operator->() const { return &q_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++i_;
            return old;
        }
        // Compares positions only, so both iterators must come from the same queue.
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RingQueue* q_ = nullptr;
        size_t i_ = 0;
    };

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        iterator(RingQueue* q, size_t i) : q_(q), i_(i) {}
        reference operator*() const { return q_->at(i_); }
        pointer operator->() const { return &q_->at(i_); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            auto old = *this;
            ++i_;
            return old;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

    private:
        RingQueue* q_ = nullptr;
        size_t i_ = 0;
    };

    RingQueue() = default;
    RingQueue(const RingQueue&) = default;
    RingQueue& operator=(const RingQueue&) = default;
    // The source's head_ and count_ are zeroed too; otherwise it would claim entries in slots it
    // no longer has.
    RingQueue(RingQueue&& o) noexcept : slots_(std::move(o.slots_)), head_(o.head_), count_(o.count_) {
        o.slots_.clear();
        o.head_ = o.count_ = 0;
    }
    RingQueue& operator=(RingQueue&& o) noexcept {
        if (this != &o) {
            slots_ = std::move(o.slots_);
            head_ = o.head_;
            count_ = o.count_;
            o.slots_.clear();
            o.head_ = o.count_ = 0;
        }
        return *this;
    }

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }
    // Needs a non-empty queue, as front and pop_front do.
    T& back() { return at(count_ - 1); }
    const T& back() const { return at(count_ - 1); }

    void push_back(T value) {
        if (count_ == slots_.size()) grow();
        // With 8 slots, head_ 6 and count_ 3, the entries fill slots 6, 7 and 0, and the new one
        // goes to (6 + 3) % 8 = 1.
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    // The slot is emptied (T{}), so a queue of handles lets go of what it held.
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        if (--count_ == 0) head_ = 0;
    }
    // Grows the ring, when needed, to room for n entries.
    void reserve(size_t n) {
        if (n <= slots_.size()) return;
        // Doubles from 8 or the present size: n = 20 on a new queue gives 8, 16, 32.
        size_t size = slots_.empty() ? 8 : slots_.size();
        while (size < n) size *= 2;
        resize(size);
    }
    // Empties the queue and keeps its room.
    void clear() {
        for (auto& s : slots_) s = T{};
        head_ = count_ = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

    // The i-th entry from the front.
    T& at(size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& at(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& operator[](size_t i) { return at(i); }
    const T& operator[](size_t i) const { return at(i); }

private:
    void grow() { resize(slots_.empty() ? 8 : slots_.size() * 2); }
    void resize(size_t size) {
        std::vector<T> bigger(size);
        // Lays the entries out from slot 0 in queue order. at still needs the old slots_ and head_
        // here, so both are replaced only after the loop; size must be at least count_.
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(at(i));
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace game
