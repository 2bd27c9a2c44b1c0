#pragma once
// Sizes the number labels of a floor's objects together: each at its template's size where the room
// allows, a long number shrunk only as far as its neighbours and the floor's room need, so that no
// two labels run together (kLabelGap apart side by side, kLabelLineGap one above the other; a
// chest's gold may touch a neighbour, its "$" keeps them apart). Where two neighbours would have to
// shrink far, the label of the one the hero meets first moves up a row instead, while the room is
// high enough.
namespace ps {

class FloorController;

/// Lays out the labels of the objects `floor` holds now; nothing without objects.
void LayOutFloorLabels(const FloorController& floor);

}  // namespace ps
