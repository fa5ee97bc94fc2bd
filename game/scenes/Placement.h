#pragma once
// Where a widget sits in its parent, in the units of the 1920×1080 canvas, written with the names of its numbers:
//     HudStyle::at(title, {.anchor = Top, .y = 24, .w = 640, .h = 96});
// x and y are the distance from the anchor point into the parent: x grows to the right from a left or middle
// anchor and to the left from a right one; y grows downward from a top or middle anchor and upward from a bottom
// one. w × h is the widget's size. A file that lays widgets out says `using enum Anchor;` once.

enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

struct Placement {
    Anchor anchor = Anchor::TopLeft;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};
