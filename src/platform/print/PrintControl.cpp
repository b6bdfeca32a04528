/*
 * Records report drawing as per-page lists of text and line items in tenths of a millimetre, then
 * replays them onto any QPrinter. Setters check and hold the current font, pen, alignment and
 * page. textAt, textInBox and drawLine stamp those values into items appended to the current page.
 * render scales tenths to the device's dots and paints every page, and print and writePdf call it.
 * print, preview and printerSetup are wrapped in Busy, so stateChanged reports the activity and
 * then Idle. The printer is made on first use and replaced by a copy after a failed print.
 */
#include "platform/print/PrintControl.h"

#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/print/PrintWindows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QWidget>

namespace {

const QString Source = QStringLiteral("PrintControl");

// Layout is measured at this resolution whatever the output device.
constexpr int MeasureDpi = 1200;
// 25.4 mm per inch makes 254 tenths of a millimetre per inch; a device's dots per inch divided by
// it gives dots per tenth.
constexpr double TenthsPerInch = 254.0;

[[noreturn]] void invalid(const QString &what)
{
    throw AppError(ErrorNumber::InvalidArgument, Source, QStringLiteral("Invalid %1").arg(what));
}

const QPaintDevice &measureDevice()
{
    // The 1×1 image carries only a resolution, so font metrics taken on it are the same on any
    // machine. It is built once, on first call: 1200 / 0.0254 gives about 47244 dots per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFont qtFont(const PrintFont &f)
{
    QFont font(PrintControl::fontFamily(f.name));
    // Sizes are tenths of a point, so 80 is 8 pt. Bold and italic are bits of style. Measuring and
    // painting both take their font from here, so both have hinting and kerning off.
    font.setPointSizeF(f.size / 10.0);
    font.setBold(f.style & PrintFont::Bold);
    font.setItalic(f.style & PrintFont::Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

Qt::PenStyle qtPenStyle(int style)
{
    // Codes 1 to 4 pick dashed and dotted patterns and 5 draws nothing; any other value, 0
    // included, is solid.
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QColor qtColour(int colour)
{
    // The low byte is red, the next green and the next blue; bits above these are ignored. So
    // 0x0000FF is pure red.
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// The sheet in millimetres with the printer's unprintable margins, in the
// current orientation.
QPageLayout layoutInMillimetres(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

int tenths(double millimetres)
{
    // A 210 mm sheet gives 2100.
    return qRound(millimetres * 10);
}

void paintPage(QPainter &painter, const PrintPage &page, double scale)
{
    for (const PrintItem &item : page) {
        if (item.kind == PrintItem::Line) {
            // Lines are never clipped, so any clip left by an earlier boxed text is switched off
            // first.
            painter.setClipping(false);
            if (item.pen.style == 5)
                continue;
            // Width and end points are tenths of a millimetre times scale. A flat cap ends the
            // line at its end points rather than half its width past them.
            QPen pen(qtColour(item.pen.colour), item.pen.width * scale, qtPenStyle(item.pen.style));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(item.x * scale, item.y * scale),
                             QPointF(item.x2 * scale, item.y2 * scale));
            continue;
        }
        const QFont font = qtFont(item.font);
        // Placement is measured on the painter's own device, not on the fixed measuring image.
        const QFontMetricsF metrics(font, painter.device());
        QPointF topLeft(item.x * scale, item.y * scale);
        // For RightBottom the given point is the text's lower-right corner, so the text moves left
        // by its width and up by its height.
        if (item.align == PrintControl::RightBottom)
            topLeft -= QPointF(metrics.horizontalAdvance(item.text), metrics.height());
        if (item.boxed)
            painter.setClipRect(QRectF(item.box.topLeft() * scale, item.box.bottomRight() * scale));
        else
            painter.setClipping(false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent is added to the top.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), item.text);
    }
}

// Whether the printer has somewhere to send pages: a printer of the
// machine, or a named file.
bool HasOutput(const QPrinter &printer)
{
    // A PDF printer with no file name has nowhere to write.
    return printer.outputFormat() == QPrinter::NativeFormat || !printer.outputFileName().isEmpty();
}

// A new printer carrying the user's choices of the old one.
std::unique_ptr<QPrinter> FreshCopy(const QPrinter &old)
{
    // Only the settings listed here carry over. The printer name is copied only for a native
    // printer, and the file name only when one is set.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(old.fullPage());
    printer->setOutputFormat(old.outputFormat());
    if (old.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(old.printerName());
    if (!old.outputFileName().isEmpty())
        printer->setOutputFileName(old.outputFileName());
    printer->setPageLayout(old.pageLayout());
    printer->setCopyCount(old.copyCount());
    printer->setCollateCopies(old.collateCopies());
    printer->setColorMode(old.colorMode());
    printer->setDuplex(old.duplex());
    printer->setPageOrder(old.pageOrder());
    printer->setDocName(old.docName());
    return printer;
}

}

// Reports the busy state while an output runs and the idle state after it,
// also when the output fails.
class PrintControl::Busy
{
public:
    Busy(PrintControl &control, State state) : m_control(control)
    {
        emit m_control.stateChanged(state);
    }
    ~Busy() { emit m_control.stateChanged(Idle); }

private:
    PrintControl &m_control;
};

PrintControl::PrintControl(QObject *parent)
    : QObject(parent)
    , m_title(AppInfo::Title)
{
    // The document always holds at least one page, so add() has a current page from the start.
    newDocument();
}

PrintControl::~PrintControl() = default;

QPrinter &PrintControl::printer() const
{
    // m_printer is mutable, so const getters can create it.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Coordinates are from the sheet's corner; the margins are the
        // reports' own business.
        m_printer->setFullPage(true);
        m_printer->setPageOrientation(QPageLayout::Portrait);
        m_printer->setDocName(m_title);
    }
    return *m_printer;
}

void PrintControl::newDocument()
{
    m_pages = {PrintPage()};
    // m_current counts from 1; add() indexes m_pages[m_current - 1].
    m_current = 1;
    m_y = 0;
    m_align = LeftTop;
    m_font = PrintFont{QStringLiteral("Courier New"), 80, 0};
    m_pen = PrintPen{};
}

void PrintControl::setOwnerWindow(QWidget *window)
{
    m_owner = window;
}

QWidget *PrintControl::ownerWindow() const
{
    return m_owner.data();
}

void PrintControl::setDocumentTitle(const QString &title)
{
    m_title = title;
    if (m_printer)
        m_printer->setDocName(title);
}

void PrintControl::setMappingMode(int mode)
{
    // Only tenths of a millimetre is accepted. Accepting it changes nothing, because every
    // coordinate is already in that unit.
    if (mode != TenthsOfMillimetre)
        invalid(QStringLiteral("mapping mode %1").arg(mode));
}

void PrintControl::setOrientation(int orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        invalid(QStringLiteral("orientation %1").arg(orientation));
    printer().setPageOrientation(orientation == Landscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

int PrintControl::orientation() const
{
    return printer().pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

int PrintControl::pageWidth() const
{
    // fullRect is the sheet in its current orientation, so width and height swap in landscape.
    return tenths(layoutInMillimetres(printer()).fullRect().width());
}

int PrintControl::pageHeight() const
{
    return tenths(layoutInMillimetres(printer()).fullRect().height());
}

PrintArea PrintControl::printableArea() const
{
    const QPageLayout layout = layoutInMillimetres(printer());
    const QRectF sheet = layout.fullRect();
    const QMarginsF unprintable = layout.minimumMargins();
    // right and bottom are distances from the sheet's left and top edges, not margins. A 210 mm
    // sheet with a 5 mm right margin gives right = 2050.
    return PrintArea{tenths(unprintable.left()), tenths(unprintable.top()),
                     tenths(sheet.width() - unprintable.right()),
                     tenths(sheet.height() - unprintable.bottom())};
}

void PrintControl::setCurrentPage(int page)
{
    if (page < 1)
        invalid(QStringLiteral("page number %1").arg(page));
    // Pages are only ever added; a lower number just returns to that page.
    while (m_pages.size() < page)
        m_pages.append(PrintPage());
    m_current = page;
}

void PrintControl::setTextAlign(int align)
{
    if (align != LeftTop && align != RightBottom)
        invalid(QStringLiteral("text alignment %1").arg(align));
    m_align = align;
}

void PrintControl::setFont(const QString &name, int size, int style)
{
    // The name is not checked; only a size of zero or less is refused.
    if (size <= 0)
        invalid(QStringLiteral("font size %1").arg(size));
    m_font = PrintFont{name, size, style};
}

QSizeF PrintControl::textExtent(const QString &text) const
{
    const QFontMetricsF metrics(qtFont(m_font), &measureDevice());
    // Converts measuring dots to tenths of a millimetre: a 600-dot advance is 600 × 254 / 1200 =
    // 127 tenths.
    const double toTenths = TenthsPerInch / MeasureDpi;
    return QSizeF(metrics.horizontalAdvance(text) * toTenths, metrics.height() * toTenths);
}

void PrintControl::add(PrintItem item)
{
    // Relies on m_current staying within 1..pageCount, which newDocument and setCurrentPage keep.
    m_pages[m_current - 1].append(std::move(item));
}

PrintItem PrintControl::textItem(double x, double y, const QString &text) const
{
    PrintItem item;
    item.x = x;
    item.y = y;
    item.text = text;
    item.font = m_font;
    item.align = m_align;
    return item;
}

void PrintControl::textInBox(double x, double y, const QString &text,
                             double left, double top, double right, double bottom)
{
    PrintItem item = textItem(x, y, text);
    item.boxed = true;
    item.box = QRectF(QPointF(left, top), QPointF(right, bottom));
    add(std::move(item));
}

void PrintControl::textAt(double x, double y, const QString &text)
{
    add(textItem(x, y, text));
}

void PrintControl::setPen(int style, int width, int colour)
{
    // Stored unchecked; paintPage interprets the style and colour codes.
    m_pen = PrintPen{style, width, colour};
}

void PrintControl::drawLine(double x1, double y1, double x2, double y2)
{
    PrintItem item;
    item.kind = PrintItem::Line;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.pen = m_pen;
    add(std::move(item));
}

void PrintControl::render(QPrinter &printer) const
{
    QPainter painter;
    // Throws an AppError; print() catches it to replace the printer.
    if (!painter.begin(&printer))
        throw AppError(ErrorNumber::PrinterError, Source, QStringLiteral("Printer error"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At 600 dpi this is 600 / 254, about 2.36 dots per tenth of a millimetre.
    const double scale = printer.resolution() / TenthsPerInch;
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        // begin() already opened the first page, so a new page is started only before each later
        // one.
        if (i > 0)
            printer.newPage();
        paintPage(painter, m_pages[i], scale);
    }
    painter.end();
}

void PrintControl::print()
{
    // With no printer on the machine the printer is a PDF writer without a
    // file: the print dialog offers its PDF output, and a user who closes
    // it has printed nothing.
    if (!HasOutput(printer()) && printWindows() && !printerSetup())
        return;
    // Emits Printing here and Idle when leaving, also when render throws.
    Busy busy(*this, Printing);
    printer().setDocName(m_title);
    try {
        render(printer());
    } catch (const AppError &) {
        // A printer that failed to start stays active and refuses every
        // later setting and print: a fresh one with the same choices
        // leaves the next attempt free.
        m_printer = FreshCopy(printer());
        throw;
    }
}

void PrintControl::preview()
{
    Busy busy(*this, Previewing);
    // With no windows installed nothing opens, though Printing-style state still reports
    // Previewing then Idle.
    if (PrintWindows *windows = printWindows())
        windows->preview(*this);
}

bool PrintControl::printerSetup()
{
    Busy busy(*this, SettingUp);
    PrintWindows *windows = printWindows();
    // False when no windows are installed.
    return windows && windows->printerSetup(*this);
}

void PrintControl::writePdf(const QString &path) const
{
    // A separate printer leaves the user's printer untouched; only its paper size and orientation
    // are taken.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setFullPage(true);
    pdf.setPageSize(printer().pageLayout().pageSize());
    pdf.setPageOrientation(printer().pageLayout().orientation());
    pdf.setDocName(m_title);
    pdf.setOutputFileName(path);
    render(pdf);
}

QString PrintControl::fontFamily(const QString &name)
{
    // The reports were laid out in "Courier New"; Liberation Mono has the
    // same metrics and ships with the system.
    if (name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}
