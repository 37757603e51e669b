#pragma once

namespace maskfire {

// Bullet's memory (bodies, shapes, broadphase proxies and tree nodes, contact algorithms) from
// free lists per size class instead of the heap, so that colliders coming and going in play
// (pooled shots enabled and disabled) reuse blocks instead of allocating. A class that runs
// dry takes a run of blocks at once, longer each time. Blocks are kept for the process.
// Installed by the first physics world; Bullet is used from one thread only.
void UseBulletMemoryPool();

} // namespace maskfire
