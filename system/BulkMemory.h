#pragma once

// Memory for a large buffer that is filled whole at once (a file's contents
// read in one go). It comes uninitialised and, where the system offers them,
// in large pages, so that filling it takes a few page faults rather than
// one for every 4 KB.

#include <cstddef>

// A block of at least `size` bytes (size > 0); nullptr when the memory is
// not there. The block is only ever given back with ReleaseBulkMemory and
// the same size.
void* AllocateBulkMemory(std::size_t size);
void ReleaseBulkMemory(void* block, std::size_t size);
