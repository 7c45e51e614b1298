// The pictures the interface sheets are made of: bevelled buttons in their
// five states, flags, backgrounds, controls and the mouse pointers.
#pragma once

#include <string>

#include "formats/picture.h"

#include "starter/builder/canvas.h"
#include "starter/builder/flags.h"

namespace starter {

// What a button shows on its face besides its bevel.
enum class Mark { None, Left, Right, Up, Down, Plus, Minus, Number, Cross, Dot };

// "left", "right", ... as in the recipes; false for any other word.
bool ParseMark(const std::string& word, Mark& mark);

// One state of a bevelled shape button: 0 normal, 1 highlighted, 2 pressed,
// 3 highlighted and pressed, 4 label.
Canvas ButtonFrame(int w, int h, int state, Mark mark = Mark::None);
// The same button with a short text (a hot key such as "N" or "?") in a
// small blocky font, doubled, on its face; characters it lacks are skipped.
Canvas KeyButtonFrame(int w, int h, int state, const std::string& text);
// A button whose face is a swatch of the ground a tool paints: shades of the
// eight-colour ramp from `ramp`, sprinkled with `speck`'s (-1 none), and a mark.
Canvas SwatchButtonFrame(int w, int h, int state, int ramp, int speck, Mark mark = Mark::None);
Canvas FlagButtonFrame(const FlagRow& flag, int state);
Canvas SmallFlag(const FlagRow& flag);

// A picture of the recipes by its name and number (see content/sheets.txt);
// false for an unknown name.
bool NamedPicture(const std::string& name, int n, Canvas& out);

// The mouse pointer shapes: arrow, gunsight, hourglass, hand, six directions.
fmt::ShapeSheet MouseSheet();

} // namespace starter
