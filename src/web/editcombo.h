#pragma once
// Editable combo boxes of the tag dialogs and the style builder whose text the
// user types: only the program's own completion may change it.
class QComboBox;

namespace EditCombo {
// Takes Qt's inline completer off the box (it would run after the program's
// completion and drop the selected rest), and keeps typed text that equals a
// list entry from turning into a choice (with its activated signal) when the
// box loses the focus.
void typedTextOnly(QComboBox *c);
} // namespace EditCombo
