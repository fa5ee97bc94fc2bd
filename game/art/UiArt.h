#pragma once
// Interface shapes, all white and greys so that the tint colour set at draw time gives them their colour:
// - "panel" 128×128, a rounded card with a thin darker border and a light inner edge; 9-slice with a 32-pixel
//   border on every side (corner radius 26). Tint it, for example dark navy at 90 % alpha for menus.
// - "button" 128×128, a raised rounded button: face on top of a 10-pixel ledge; 9-slice with borders 40 left,
//   right and top and 52 at the bottom. "buttonPressed" is the same button pushed down (face 6 pixels lower,
//   ledge 4 pixels), same borders, so swapping the two keeps the layout.
// - "circle" 128×128 a filled disc; "ring" 128×128 a ring 8 pixels wide (centre-line radius 58).
// - "joystickBase" 256×256, a translucent pad with a rim and four direction marks; "joystickKnob" 128×128, a
//   glossy knob. Draw the knob at about half the base's size.
// - "white" 4×4, plain opaque white, for filled rectangles and bars.
#include "engine/render/Pixmap.h"

class UiArt {
public:
    static constexpr int panelBorder = 32;
    static constexpr int buttonBorder = 40;
    static constexpr int buttonBottomBorder = 52;

    static engine::Pixmap panel();
    static engine::Pixmap button(bool pressed);
    static engine::Pixmap circle();
    static engine::Pixmap ring();
    static engine::Pixmap joystickBase();
    static engine::Pixmap joystickKnob();
    static engine::Pixmap white();
};
