#pragma once

#include "platform/print/PrintPage.h"

#include <QString>

#include <ostream>
#include <vector>

// A recorded text reduced to what a positioned report decides: where it
// stands, what it says and in which size (tenths of a point) and style.
struct PlacedText {
    int x = 0;
    int y = 0;
    QString text;
    int size = 0;
    int style = 0;
    bool operator==(const PlacedText &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const PlacedText &t)
{
    return out << "(" << t.x << ", " << t.y << ") \"" << t.text.toStdString() << "\" " << t.size << "/" << t.style;
}

struct PlacedLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int width = 0;
    bool operator==(const PlacedLine &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const PlacedLine &l)
{
    return out << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") w" << l.width;
}

// The page's texts in drawing order; empty texts draw nothing and are left
// out.
inline std::vector<PlacedText> textsOf(const PrintPage &page)
{
    std::vector<PlacedText> texts;
    for (const PrintItem &item : page)
        if (item.kind == PrintItem::Text && !item.text.isEmpty())
            texts.push_back({int(item.x), int(item.y), item.text, item.font.size, item.font.style});
    return texts;
}

// The page's solid black lines in drawing order; any other pen shows as
// width -1 so that a wrong pen can't pass.
inline std::vector<PlacedLine> linesOf(const PrintPage &page)
{
    std::vector<PlacedLine> lines;
    for (const PrintItem &item : page)
        if (item.kind == PrintItem::Line)
            lines.push_back({int(item.x), int(item.y), int(item.x2), int(item.y2),
                             item.pen.style == 0 && item.pen.colour == 0 ? item.pen.width : -1});
    return lines;
}
