#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// What the print control records on a page. Coordinates and sizes are in
// tenths of a millimetre from the sheet's top-left corner, y downwards.

struct PrintFont {
    // Style codes; the bits combine.
    static constexpr int Bold = 4;
    static constexpr int Italic = 8;

    QString name;
    int size = 80;    // tenths of a point
    int style = 0;

    bool operator==(const PrintFont &) const = default;
};

struct PrintPen {
    int style = 0;    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int width = 2;
    int colour = 0;   // 0x00bbggrr

    bool operator==(const PrintPen &) const = default;
};

struct PrintItem {
    enum Kind { Text, Line };
    Kind kind = Text;

    // Text: the reference point (x, y), placed by the alignment; with a box,
    // the text is clipped to it. Line: from (x, y) to (x2, y2).
    double x = 0;
    double y = 0;
    QString text;
    PrintFont font;
    int align = 0;
    bool boxed = false;
    QRectF box;
    double x2 = 0;
    double y2 = 0;
    PrintPen pen;
};

using PrintPage = QList<PrintItem>;
