// A user campaign's carried force and a node's battle made one battle: the
// merge of the unit, leader, formation and map-object tables, and the
// auxiliary units around the between-battle purchase.
#pragma once

#include <cstdint>

// Set by the driver around the second merge of a node (after its purchase);
// the auxiliary units join only in the first.
extern bool gSecondCoreMerge;

// Loads the node's battle file and rebuilds the tables from the carried side-0
// force (or, for the first node of a FIXED core, the file's own side-0 units),
// the node's auxiliary units and its side-1 force. False, with every table and
// the scenario state as they were, when the file cannot be read or the merged
// force does not fit.
bool CarryCoreForceIntoBattle(std::int16_t campaign, std::int16_t node, bool firstFixedCore);

// Takes the auxiliary units off the map, or puts fixed ones that ride in a
// carrier on their fixed hex (hidden after the purchase, shown before it).
void PlaceAuxiliaryUnits(bool beforePurchase);
