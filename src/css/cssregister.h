#pragma once
// The style sheet windows (style builder, CSS toolbar, class editor) make
// themselves known to the main window here: one call at start-up.
class DocumentHost;
class QObject;

namespace Css {
// Registers the style sheet windows for this host; undone when context is destroyed.
void registerAll(DocumentHost &h, QObject *context);
} // namespace Css
