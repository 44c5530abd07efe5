#pragma once
// Bullet allocates through one process-wide hook. The engine points it at a SmallBlockPool when the program
// starts, before any Bullet object exists, so that pairs forming and parting, broadphase tree nodes and
// contact arrays reuse freed blocks instead of calling malloc in every step of a busy world. The pool keeps
// the largest amount Bullet has held at once; that is the price of an allocation-free step.
//
// Builds with AddressSanitizer leave Bullet on malloc, so that its reads and writes stay checked.
namespace skyrend::physics {

// Whether Bullet's allocations go through the pool in this build.
bool BulletUsesBlockPool();

}  // namespace skyrend::physics
