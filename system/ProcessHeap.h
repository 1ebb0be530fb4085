#pragma once
// The process's heap, set once at start, before any thread starts, by the
// program and by the peer tool (bench/peers), which open a group's accounts
// on workers (system/WorkerPool.h), and by the benchmarks, which measure the
// program's code.
//
// Each worker's heap is made with room for what opening an account takes
// (2 MB) at once. Made with a few pages and widened as it fills, a heap
// was widened a page or a few at a time, about 60 times an account, each
// time under the process's address-space lock, which the other workers'
// page faults and mappings wait for, and often while holding the heap's
// own lock or the resource files' one (platform/services) that the other
// workers wait for in turn. The room is only reserved: a page costs memory
// once it is used.
//
// Setting the room ends the allocator's own rule, which raises the size
// from which a block is mapped on its own (from 128 KB to at most 32 MB)
// and the free room a heap keeps at its top (twice that) as large blocks
// are released. Left at 128 KB, every large block of a statement's import
// is mapped, filled and unmapped afresh, which doubled its time; so both
// are set to where that rule ends: blocks under 32 MB come from the heap,
// and a heap hands back free room at its top beyond 64 MB.

// Sets the heap up; a second call changes nothing.
void SetUpProcessHeap();

// Hands the free room of the heaps back to the system, wherever it lies in
// them, so that memory freed earlier is no longer resident: a measure of
// the memory some work adds starts from there. Costs a walk of the heaps'
// free blocks.
void ReleaseFreeHeapMemory();
