// The scratch of reading large texts, kept for a burst of them (Json.cpp).
#pragma once

#include <cstddef>

namespace platform::json {

// Asks the system to back the whole 2 MB pages within [data, data + bytes) of a fresh buffer of several
// megabytes with large pages where it can: the buffer's first writes then take a few faults rather than one
// per 4 KB page. A hint only; nothing for a smaller buffer.
void adviseLargePages(void* data, size_t bytes);

// Fresh zeroed pages for a buffer of a few hundred kilobytes that is written through at once (the records
// of a table's list): made in one call rather than one fault for each page at its first write. nullptr when
// none could be had; given back by freeWrittenPages with the same size.
void* mapWrittenPages(size_t bytes);
void freeWrittenPages(void* data, size_t bytes);

// The size of text that the spare buffers kept by this thread's scratch have room for; 0 when it keeps none.
size_t keptSpareCapacity();

// Frees the reader that this thread's scratch keeps, for a burst whose large texts have all been read
// while its documents live on: the next large text, if any, makes one again. Nothing without a scratch.
void releaseLargeTextReader();

// While one lives on a thread, the scratch of reading texts larger than a reply there (the padded copy
// of the text and the fast reader's buffers, done with once a parse returns) is kept from one parse to
// the next instead of being made for each: for a burst of large texts, such as a table load. Freed
// when the last one on the thread ends; main thread or a worker's own, never shared between threads.
class LargeTextScratch {
  public:
    // What a scratch keeps of the documents freed while it lives.
    enum class Spare {
        // Those up to a few megabytes: the tables of a load are freed one by one while the next sets'
        // records are made, and tens of megabytes kept meanwhile would only add to the load's peak.
        small,
        // Whatever their size, with the reader and the documents made a quarter larger than their texts:
        // for a burst whose last large text (a login reply after the tables) is about the size of an
        // earlier one and is read into the pages that one left, instead of fresh ones.
        any,
    };
    explicit LargeTextScratch(Spare spare = Spare::small);
    ~LargeTextScratch();
    LargeTextScratch(const LargeTextScratch&) = delete;
    LargeTextScratch& operator=(const LargeTextScratch&) = delete;

  private:
    bool keepsAny_;
};

}  // namespace platform::json
