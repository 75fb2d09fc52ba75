#pragma once
// Colouring of a web editor's source ("Přebarvení kódu", Ctrl+F7) and its
// removal ("Bezbarvý kód").  Colouring changes character formats only: the text,
// the selection, the undo history and the modified flag stay as they were.
#include "colorizer.h"

class RichTextBox;

namespace Coloring {

struct Timing {
    qint64 scanMs = 0;    // reading the text and working out the runs
    qint64 applyMs = 0;   // setting the formats
    int runs = 0;
};

// The whole text is coloured in one edit block, with the editor not repainted
// while it runs and the busy pointer shown.
void ColorColoringCode(RichTextBox *box, const Colors &colors = Colors(), Timing *timing = nullptr);
// Everything black and not bold, caret at the start.
void RemoveColoring(RichTextBox *box);

} // namespace Coloring
