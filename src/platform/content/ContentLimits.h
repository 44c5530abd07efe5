#pragma once
// Upper bounds on what content may ask the game to allocate. A number or a list past them is a typing slip
// or a hostile file, never a design: validate reports it and loading refuses it, rather than the game
// running out of memory or spending minutes on it.
namespace skyrend::ContentLimits {

// Entries of one authored list (enemies, waypoints, buttons, steps).
constexpr int MaxListEntries = 100'000;
// Objects a pool keeps ready or a counter keeps in flight.
constexpr int MaxPooledObjects = 10'000;
// Boxes a hold may gain from one cargo step: every box of a full hold is scattered when the helicopter dies.
constexpr int MaxHoldGain = 1'000;
// Half the extent of any collider, in world units: the arenas are a few hundred across.
constexpr float MaxColliderSize = 100'000.0f;

}  // namespace skyrend::ContentLimits
