/*
 * Rewrites HTML in one pass from left to right, copying text and building each kept tag again from
 * its parsed parts. The main loop sorts what it meets at a "<" into comment, declaration, plain
 * character or tag, and readTag parses the last of these into a Tag. Tag names are then checked
 * against the two drop lists, and attributes go through keepAttribute before escapeAttribute
 * writes them out. Entities are not decoded at any point, so the checks see the values as they
 * were written.
 */
#include "RichTextSanitizer.h"

#include <QList>
#include <QSet>

namespace {

// Dropped with everything inside them.
const QSet<QString> droppedWithContent = {
    QStringLiteral("script"), QStringLiteral("style"),  QStringLiteral("title"), QStringLiteral("template"),
    QStringLiteral("iframe"), QStringLiteral("object"), QStringLiteral("svg"),   QStringLiteral("math")};
// Dropped themselves; their text stays. Some of them load resources in Qt (link) or are forms and frames.
const QSet<QString> droppedTags = {
    QStringLiteral("link"),     QStringLiteral("meta"),   QStringLiteral("base"),     QStringLiteral("frame"),
    QStringLiteral("frameset"), QStringLiteral("embed"),  QStringLiteral("applet"),   QStringLiteral("form"),
    QStringLiteral("input"),    QStringLiteral("button"), QStringLiteral("textarea"), QStringLiteral("select"),
    QStringLiteral("option"),   QStringLiteral("audio"),  QStringLiteral("video"),    QStringLiteral("source")};
// keepAttribute falls back to this list for names other than href, src and style. An attribute
// that can name a resource needs its own check there and must not simply be added here.
const QSet<QString> layoutAttributes = {
    QStringLiteral("alt"),         QStringLiteral("title"),   QStringLiteral("width"),   QStringLiteral("height"),
    QStringLiteral("align"),       QStringLiteral("valign"),  QStringLiteral("colspan"), QStringLiteral("rowspan"),
    QStringLiteral("color"),       QStringLiteral("face"),    QStringLiteral("size"),    QStringLiteral("dir"),
    QStringLiteral("name"),        QStringLiteral("id"),      QStringLiteral("border"),  QStringLiteral("cellpadding"),
    QStringLiteral("cellspacing"), QStringLiteral("bgcolor"), QStringLiteral("type"),    QStringLiteral("start"),
    QStringLiteral("value"),       QStringLiteral("lang"),    QStringLiteral("class")};

// A colon is not a name character, so "<o:p>" reads as the tag "o" with an attribute ":p", which
// keepAttribute then drops.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'); }

// Trimming and ignoring case affect only the test; the caller writes the value with its original
// spaces and case.
bool startsWithScheme(const QString& value, std::initializer_list<const char*> schemes) {
    const QString trimmed = value.trimmed();
    for (const char* scheme : schemes)
        if (trimmed.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

// A style whose value could name a resource, hidden behind escapes or not. Quotes and angle brackets are
// refused too, so a kept style is written back unchanged.
bool safeStyle(const QString& value) {
    const QString lower = value.toLower();
    for (const char* risky : {"url", "image", "import", "expression", "&", "\\", "\"", "'", "<", ">"})
        if (lower.contains(QLatin1String(risky)))
            return false;
    return true;
}

// Expects the tag and attribute names in lower case, as readTag delivers them. The named cases
// come first because their values decide; for the rest the name alone does.
bool keepAttribute(const QString& tag, const QString& name, const QString& value) {
    if (name == QLatin1String("href"))
        return tag == QLatin1String("a") && startsWithScheme(value, {"http://", "https://", "mailto:"});
    if (name == QLatin1String("src"))
        return tag == QLatin1String("img") && startsWithScheme(value, {"data:"});
    if (name == QLatin1String("style"))
        return safeStyle(value);
    return layoutAttributes.contains(name);
}

// "&" is left alone because the value is still in its source form: escaping it would turn
// "a&amp;b" into "a&amp;amp;b". Quotes must go, since a value read from single quotes may contain
// the double quote that now delimits it.
QString escapeAttribute(QString value) {
    return value.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

struct Tag {
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    // In source order, duplicates included. Names are lower case; values have lost their quotes
    // but keep their entities, and an attribute without "=" has an empty value.
    QList<std::pair<QString, QString>> attributes;
    qsizetype end = 0; // just past the ">", or the end of the text when it never came
};

// Reads the tag that starts at html[at] == '<', followed by an optional '/' and a letter.
Tag readTag(const QString& html, qsizetype at) {
    Tag tag;
    qsizetype i = at + 1;
    const qsizetype size = html.size();
    // Reading this character without a bounds check relies on the caller having found a letter, or
    // a slash and a letter, after the "<".
    if (html[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < size && isNameChar(html[i]))
        ++i;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    while (i < size) {
        const QChar c = html[i];
        if (c == QLatin1Char('>')) {
            ++i;
            break;
        }
        if (c == QLatin1Char('/') || c.isSpace()) {
            // Only a slash with nothing between it and the ">" counts: "<br/>" is self-closing,
            // while a later space or attribute sets this back to false.
            tag.selfClosing = c == QLatin1Char('/');
            ++i;
            continue;
        }
        tag.selfClosing = false;
        const qsizetype attributeStart = i;
        while (i < size && !html[i].isSpace() && html[i] != QLatin1Char('=') && html[i] != QLatin1Char('>') &&
               html[i] != QLatin1Char('/'))
            ++i;
        if (i == attributeStart) { // a stray "=": skip it
            ++i;
            continue;
        }
        const QString name = html.mid(attributeStart, i - attributeStart).toLower();
        while (i < size && html[i].isSpace())
            ++i;
        QString value;
        if (i < size && html[i] == QLatin1Char('=')) {
            ++i;
            while (i < size && html[i].isSpace())
                ++i;
            if (i < size && (html[i] == QLatin1Char('"') || html[i] == QLatin1Char('\''))) {
                const QChar quote = html[i];
                const qsizetype close = html.indexOf(quote, i + 1);
                // An unclosed quote takes the rest of the text as its value, so the tag ends at
                // the end of the text.
                const qsizetype valueEnd = close < 0 ? size : close;
                value = html.mid(i + 1, valueEnd - i - 1);
                i = close < 0 ? size : close + 1;
            } else {
                const qsizetype valueStart = i;
                // A slash does not end an unquoted value, so "width=10/>" gives the value "10/"
                // and a tag that is not self-closing.
                while (i < size && !html[i].isSpace() && html[i] != QLatin1Char('>'))
                    ++i;
                value = html.mid(valueStart, i - valueStart);
            }
        }
        tag.attributes.append({name, value});
    }
    tag.end = i;
    return tag;
}

// Just past the closing tag of `name` from `from` on; the end of the text when there is none.
qsizetype skipElement(const QString& html, const QString& name, qsizetype from) {
    qsizetype i = from;
    while ((i = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive)) >= 0) {
        // The name must end here: while looking for "</title", a "</titles>" is passed over
        // because "s" is a name character, and the search goes on after it.
        const qsizetype after = i + 2 + name.size();
        if (after >= html.size() || !isNameChar(html[after]))
            return readTag(html, i).end;
        i = after;
    }
    return html.size();
}

} // namespace

QString sanitizeRichText(const QString& html) {
    QString out;
    out.reserve(html.size());
    const qsizetype size = html.size();
    qsizetype i = 0;
    // Every branch moves i forward by at least one character, which is what ends the loop.
    while (i < size) {
        if (html[i] != QLatin1Char('<')) {
            const qsizetype next = html.indexOf(QLatin1Char('<'), i);
            const qsizetype textEnd = next < 0 ? size : next;
            out += QStringView(html).mid(i, textEnd - i);
            i = textEnd;
            continue;
        }
        // This has to come before the "<!" case, which stops at the first ">": "<!-- a > b -->"
        // would otherwise leave " b -->" behind as text.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), i + 4);
            i = close < 0 ? size : close + 3;
            continue;
        }
        if (i + 1 < size && (html[i + 1] == QLatin1Char('!') || html[i + 1] == QLatin1Char('?'))) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i);
            i = close < 0 ? size : close + 1;
            continue;
        }
        // The name starts after "<" or "</". In "a < b" a space stands there, so the "<" is
        // written as "&lt;" and the scan resumes at the space.
        const qsizetype nameAt = i + 1 < size && html[i + 1] == QLatin1Char('/') ? i + 2 : i + 1;
        if (nameAt >= size || !html[nameAt].isLetter()) {
            out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        const Tag tag = readTag(html, i);
        i = tag.end;
        if (droppedWithContent.contains(tag.name)) {
            // A closing tag on its own has no content to skip; searching from it would swallow
            // text up to the next one.
            if (!tag.closing && !tag.selfClosing)
                i = skipElement(html, tag.name, i);
            continue;
        }
        if (droppedTags.contains(tag.name))
            continue;
        if (tag.closing) {
            out += QStringLiteral("</") + tag.name + QLatin1Char('>');
            continue;
        }
        // Collected apart from the output so that an img can still be discarded once its
        // attributes are known. "<p onclick=a align=left>" comes out as "<p align="left">".
        QString written = QLatin1Char('<') + tag.name;
        bool hasSource = false;
        for (const auto& [name, value] : tag.attributes) {
            if (!keepAttribute(tag.name, name, value))
                continue;
            hasSource = hasSource || name == QLatin1String("src");
            written += QLatin1Char(' ') + name + QStringLiteral("=\"") + escapeAttribute(value) + QLatin1Char('"');
        }
        if (tag.name == QLatin1String("img") && !hasSource)
            continue; // a remote or missing picture: nothing to show
        out += written + (tag.selfClosing ? QStringLiteral(" />") : QStringLiteral(">"));
    }
    return out;
}
