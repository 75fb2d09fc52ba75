#pragma once
// Top-level windows that open larger than the screen, or partly below it, are
// made to fit the screen's available area (without panels and task bars).
class QWidget;

// Shrinks the window to the available area of its screen and moves it inside;
// centre: places it in the middle of that area.
void fitToScreen(QWidget *w, bool centre = false);
