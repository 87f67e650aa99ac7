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

// While one lives on a thread, the scratch of reading texts larger than a reply there (the padded copy
// of the text and the fast reader's buffers, done with once a parse returns) is kept from one parse to
// the next instead of being made for each: for a burst of large texts, such as a table load. Freed
// when the last one on the thread ends; main thread or a worker's own, never shared between threads.
class LargeTextScratch {
  public:
    LargeTextScratch();
    ~LargeTextScratch();
    LargeTextScratch(const LargeTextScratch&) = delete;
    LargeTextScratch& operator=(const LargeTextScratch&) = delete;
};

}  // namespace platform::json
