#pragma once

#include <QString>

// Makes backend HTML safe for Qt's rich-text engine: scripts and style sheets go with their content; images stay
// only when embedded as data: URIs, so showing a text never reaches the network; links keep an http, https or
// mailto target; every other attribute outside a short list of layout ones is dropped, as are styles that could
// load anything. Tags are written anew from what was understood, and a "<" that starts no tag becomes "&lt;".
QString sanitizeRichText(const QString& html);
