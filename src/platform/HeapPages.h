// Large pages under the process's heap, asked of the C library at the start of a program.
#pragma once

namespace platform {

// The C library reads its allocator's settings once, as a process starts: where the system gives
// large pages only to memory that asks for them, this runs the program again (argv, from main) with
// the setting that has the heap ask for them, so that a start that builds hundreds of megabytes of
// records takes a fault per 2 MB rather than one per 4 KB page. Returns at once when the setting is
// there already, when large pages are given to every mapping or to none, or when the program cannot
// be run again (it then goes on as it is).
void useLargeHeapPages(char** argv);

}  // namespace platform
