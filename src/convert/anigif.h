#pragma once
// modAniGif: the frames of an animated GIF for the converter's busy animation.
// No widgets here: the caller shows the message and plays the frames.
#include <QImage>
#include <QList>
#include <QString>

struct GifFrame {
    QImage image;     // the whole picture as this frame shows it
    int delay = 0;    // how long it stays, in milliseconds (0: the animation stops here)
};

// Reads every frame of the GIF at path into *frames.  False when the path is empty
// or no file is there, when the file is no GIF (it has to start with "GIF" and hold
// a frame's graphic control block), when it cannot be read or a frame is damaged;
// *error then receives the message for the user (shown with a critical icon).
bool LoadAnimatedGif(const QString &path, QList<GifFrame> *frames, QString *error = nullptr);
