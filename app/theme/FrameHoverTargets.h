#pragma once

class QQuickWindow;

// Qt 6.4 fault (seen in its QQuickPointerHandler::handlePointerEvent): on every frame in which something under a
// resting pointer moves or animates, Qt Quick sends a hover of its own, and each HoverHandler under the pointer appends
// itself to the pointing device's list of delivery targets. Only a real pointer event empties that list, so a spinner
// or a progress ring under a still pointer (or one driven from the accessibility tree) grows it by a pointer per
// handler per frame, for good. This empties it after each frame, as a real pointer event's delivery leaves it.
void keepFrameHoverTargetsBounded(QQuickWindow* window);
