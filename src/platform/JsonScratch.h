// The scratch of reading large texts, kept for a burst of them (Json.cpp).
#pragma once

namespace platform::json {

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
