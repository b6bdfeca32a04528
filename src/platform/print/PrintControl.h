#pragma once

#include "platform/print/PrintPage.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>

class QPrinter;
class QWidget;

// The printable rectangle of the sheet, in tenths of a millimetre from its
// top-left corner.
struct PrintArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The print-and-preview control the reports are composed on. A document is
// a list of pages of recorded drawing commands; the same recording is
// rendered to the printer, to the preview and to a PDF file, so all three
// paginate alike, and tests read the pages directly.
//
// Text is measured at a fixed resolution with hinting off, so that a
// report's layout does not depend on the printer chosen or on the display.
class PrintControl : public QObject
{
    Q_OBJECT

public:
    enum Orientation { Portrait = 1, Landscape = 2 };
    // Where the point given for a text lies on it.
    enum Alignment { LeftTop = 0, RightBottom = 10 };
    // Reported through stateChanged while the control is busy; 0 when done.
    enum State { Idle = 0, Printing = 1, Previewing = 2, SettingUp = 4 };
    // The one mapping mode: tenths of a millimetre.
    static constexpr int TenthsOfMillimetre = 2;

    explicit PrintControl(QObject *parent = nullptr);
    ~PrintControl() override;

    // Discards the document; one empty page, current.
    void newDocument();

    void setOwnerWindow(QWidget *window);
    QWidget *ownerWindow() const;
    void setDocumentTitle(const QString &title);
    QString documentTitle() const { return m_title; }
    void setMappingMode(int mode);

    void setOrientation(int orientation);
    int orientation() const;
    // The whole sheet and its printable part for the current printer,
    // paper and orientation.
    int pageWidth() const;
    int pageHeight() const;
    PrintArea printableArea() const;

    int currentPage() const { return m_current; }
    // Setting a number after the last page adds pages up to it; an existing
    // number returns to that page.
    void setCurrentPage(int page);
    int pageCount() const { return int(m_pages.size()); }

    double currentY() const { return m_y; }
    void setCurrentY(double y) { m_y = y; }

    int textAlign() const { return m_align; }
    void setTextAlign(int align);

    // Size in tenths of a point; style a combination of PrintFont's codes.
    void setFont(const QString &name, int size, int style);
    PrintFont font() const { return m_font; }
    // Width and height of the text in the current font.
    QSizeF textExtent(const QString &text) const;

    // Text with its reference point at (x, y) in the current alignment,
    // clipped to the box. The vertical position does not move.
    void textInBox(double x, double y, const QString &text,
                   double left, double top, double right, double bottom);
    void textAt(double x, double y, const QString &text);

    void setPen(int style, int width, int colour);
    PrintPen pen() const { return m_pen; }
    void drawLine(double x1, double y1, double x2, double y2);

    // Output. print() sends the document to the printer (set up by
    // printerSetup); a printer with nowhere to send pages (no printer on
    // the machine, no PDF file chosen) has the set-up window offered first,
    // and a print that fails leaves a printer with the same choices ready
    // for the next attempt. preview() and printerSetup() open the installed
    // windows (PrintWindows) and return when they close.
    void print();
    void preview();
    bool printerSetup();
    void writePdf(const QString &path) const;
    // Paints every page onto a printer begun here (the preview's printer
    // included). Fails with a printer error when the printer can't start.
    void render(QPrinter &printer) const;

    const QList<PrintPage> &pages() const { return m_pages; }
    // Made on first use: making a printer asks the print system for its
    // printers and settings, which the program's start need not wait for.
    QPrinter &printer() const;

    // The font family a report font name is drawn with.
    static QString fontFamily(const QString &name);

signals:
    void stateChanged(int state);

private:
    class Busy;
    PrintItem textItem(double x, double y, const QString &text) const;
    void add(PrintItem item);

    mutable std::unique_ptr<QPrinter> m_printer;
    QPointer<QWidget> m_owner;
    QString m_title;
    QList<PrintPage> m_pages;
    int m_current = 1;
    double m_y = 0;
    int m_align = LeftTop;
    PrintFont m_font;
    PrintPen m_pen;
};
