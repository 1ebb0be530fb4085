#pragma once
// The process's heap, set once at start, before any thread starts, by the
// program and by the peer tool (bench/peers), which open a group's accounts
// on workers (system/WorkerPool.h).
//
// Each worker's heap is made with room for what opening an account takes
// (2 MB) at once. Made with a few pages and widened as it fills, a heap
// was widened a page or a few at a time, about 60 times an account, each
// time under the process's address-space lock, which the other workers'
// page faults and mappings wait for, and often while holding the heap's
// own lock or the resource files' one (platform/services) that the other
// workers wait for in turn. The room is only reserved: a page costs memory
// once it is used. A heap also keeps up to that much free room at its top
// instead of handing it back, and the size from which a block the heap has
// no room for is mapped on its own stays at 128 KB instead of rising with
// the blocks released.

// Sets the heap up; a second call changes nothing.
void SetUpProcessHeap();
