/*
 * A print layer over one shared PrintControl. It flows text lines down the page in tenths of a
 * millimetre, breaks pages, repeats page headers, keeps blocks of lines together, and in HTML mode
 * copies each flowed line to a web page. All state lives in one static Module. SetPrintMargin must
 * come before BeginPrintDoc, which resets the state and works out the page box from the margin.
 * EndPrintDoc prints the end footers and commits the web page, and NumberPrintPages is called
 * after it.
 */
#include "reports/mPrintCntrl.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/CheckedSaveFile.h"
#include "platform/UserSettings.h"
#include "platform/print/PrintControl.h"
#include "platform/print/PrintWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace mPrintCntrl {

namespace {

// Names this module in the errors it raises and to the save file it opens.
const QString Source = QStringLiteral("mPrintCntrl");
const QString ReportFont = QStringLiteral("Courier New");

// Style codes of the layer's text: headings and page headers, end footers.
constexpr int HeadingStyle = PrintFont::Bold;
constexpr int FooterStyle = PrintFont::Italic;

// LineHeight is the step between flowed lines; FitHeight is the smaller height used to test
// whether something still fits. HeadersPrinted false means the next flowed line prints the page
// headers first. BlockLines holds lines collected while BlockMode is on.
struct Module {
    int PrintMargin = 0;
    int OutputMode = ToPrinter;
    std::unique_ptr<CheckedSaveFile> HtmlFile;
    int PageLeft = 0;
    int PageTop = 0;
    int PageRight = 0;
    int PageBottom = 0;
    QString PrintFontName = ReportFont;
    int PrintFontSize = 8;
    int PrintFontStyle = 0;
    int LineHeight = 0;
    int FitHeight = 0;
    bool HeadersPrinted = false;
    QStringList PageHeaders;
    QStringList EndFooters;
    QStringList BlockLines;
    bool BlockMode = false;
};

Module &m()
{
    // A single instance is created on first use and shared by every report, so only one document
    // can be composed at a time.
    static Module module;
    return module;
}

PrintControl &doc() { return spDoc(); }

double Y() { return doc().currentY(); }

void NextPage()
{
    // Y returns to the top of the page box, above any headers; the caller prints the headers when
    // they are wanted.
    doc().setCurrentPage(doc().currentPage() + 1);
    doc().setCurrentY(m().PageTop);
}

void WriteHtml(const QString &line)
{
    // Without an open page this does nothing. Each line is written as UTF-8 and ended with CR LF.
    if (CheckedSaveFile *file = m().HtmlFile.get())
        file->Write(line.toUtf8() + "\r\n");
}

// The page is written beside "web.htm" and put in its place only when the
// report is complete: a report that fails part-way, or a full disk, leaves
// the last page whole.
void OpenHtml()
{
    // An earlier page left uncommitted is dropped before a new one is opened.
    m().HtmlFile.reset();
    m().HtmlFile = std::make_unique<CheckedSaveFile>(WebPagePath(), Source);
    // The page is UTF-8 and says so, so that "½" and accented names read
    // the same in any browser.
    WriteHtml(QStringLiteral("<HTML><HEAD><META http-equiv=\"Content-Type\" "
                             "content=\"text/html; charset=utf-8\"></HEAD><BODY><PRE>"));
}

void CloseHtml()
{
    if (!m().HtmlFile)
        return;
    WriteHtml(QStringLiteral("</PRE></BODY></HTML>"));
    // The module gives up the file before Commit runs, so it holds no page afterwards whatever
    // Commit does.
    std::unique_ptr<CheckedSaveFile> file = std::move(m().HtmlFile);
    file->Commit();
}

}

PrintControl &spDoc()
{
    // Owned by the application object, so it goes before the application
    // and its printer support do.
    static QPointer<PrintControl> control;
    // A QPointer turns null if the control is deleted, and a new one is then made.
    if (!control)
        control = new PrintControl(QCoreApplication::instance());
    return *control;
}

void SetPrintMargin(int margin)
{
    m().PrintMargin = margin;
}

void BeginPrintDoc(int mode, int orientation)
{
    Module &s = m();
    // Dropping the file here discards the page of a run that never reached EndPrintDoc.
    s.HtmlFile.reset();
    s.OutputMode = mode;
    s.HeadersPrinted = false;
    s.PageHeaders.clear();
    s.EndFooters.clear();
    s.BlockLines.clear();
    s.BlockMode = false;

    PrintControl &c = doc();
    // The owner window is kept across newDocument and set again afterwards.
    QWidget *owner = c.ownerWindow();
    c.newDocument();
    c.setOwnerWindow(owner);
    if (owner)
        c.setDocumentTitle(owner->windowTitle());
    c.setMappingMode(PrintControl::TenthsOfMillimetre);
    c.setOrientation(orientation);

    const PrintArea area = c.printableArea();
    const int margin = s.PrintMargin;
    s.PageLeft = std::max(area.left, margin);
    s.PageTop = std::max(area.top, margin);
    // Only half the margin is taken off the printable right edge. Example: margin 100, printable
    // right 2050, page width 2100 gives min(2000, 2000) = 2000. With margin 0 the box is the
    // printable area.
    s.PageRight = std::min(area.right - margin / 2, c.pageWidth() - margin);
    s.PageBottom = std::min(area.bottom, c.pageHeight() - margin);

    c.setCurrentY(s.PageTop);
    // Style -1 sets the regular style: 0 would keep the current one, and max(-1, 0) stores 0.
    SetPrintFont(ReportFont, -1, 8);
    if (mode == ToHtml)
        OpenHtml();
}

void EndPrintDoc()
{
    PrintEndFooters();
    if (m().OutputMode == ToHtml)
        CloseHtml();
}

void SetPrintFont(const QString &name, int style, int size)
{
    Module &s = m();
    // An empty name, a size of 0 or a style of 0 each keep the current value.
    if (!name.isEmpty())
        s.PrintFontName = name;
    if (size != 0)
        s.PrintFontSize = size;
    if (style != 0)
        s.PrintFontStyle = std::max(style, 0);

    PrintControl &c = doc();
    c.setPen(0, 2, 0);
    // FitHeight is measured at 8/10 of the size in plain style and LineHeight at full size in
    // heading style, so the fit test is stricter than no test but looser than the step. "abg"
    // covers both ascender and descender.
    c.setFont(s.PrintFontName, s.PrintFontSize * 8, 0);
    s.FitHeight = Basic::CLng(c.textExtent(QStringLiteral("abg")).height());
    c.setFont(s.PrintFontName, s.PrintFontSize * 10, HeadingStyle);
    s.LineHeight = Basic::CLng(c.textExtent(QStringLiteral("abg")).height());
    c.setFont(s.PrintFontName, s.PrintFontSize * 10, s.PrintFontStyle);
    c.setTextAlign(PrintControl::LeftTop);
}

void SetPrintPage(int page)
{
    doc().setCurrentPage(page);
}

void NumberPrintPages()
{
    const Module &s = m();
    PrintControl &c = doc();
    const int count = c.pageCount();
    for (int page = 1; page <= count; ++page) {
        c.setCurrentPage(page);
        // This font change is not recorded in Module, so it is meant to run after the document is
        // complete.
        c.setFont(s.PrintFontName, 60, 0);
        c.setTextAlign(PrintControl::RightBottom);
        // Right-bottom alignment at PageTop puts the text just above the page box, at its top
        // right corner.
        c.textAt(s.PageRight - 10, s.PageTop,
                 QStringLiteral("Page %1 of %2").arg(page).arg(count));
    }
}

void PrintLine(const QString &text, int x, int y)
{
    Module &s = m();
    // In block mode lines are only collected; nothing is drawn and no headers are triggered.
    if (s.BlockMode) {
        s.BlockLines.append(text);
        return;
    }
    if (!s.HeadersPrinted)
        PrintPageHeaders();

    PrintControl &c = doc();
    // Text placed at x and y is not flowed: it causes no page break, does not move Y, and is not
    // written to the web page.
    if (x != 0 || y != 0) {
        c.setTextAlign(PrintControl::LeftTop);
        c.textInBox(x, y, text, x, y, s.PageRight, y + s.LineHeight);
        return;
    }
    // The fit test uses FitHeight, while the step below is 1.2 × LineHeight.
    if (Y() + s.FitHeight > s.PageBottom) {
        NextPage();
        PrintPageHeaders();
    }
    const double top = Y();
    c.setTextAlign(PrintControl::LeftTop);
    c.textInBox(s.PageLeft, top, text, s.PageLeft, top, s.PageRight, top + s.LineHeight);
    c.setCurrentY(top + 1.2 * s.LineHeight);
    // Report lines carry names and other user text: escaped, they show as
    // typed and can't change the page.
    if (s.OutputMode == ToHtml)
        WriteHtml(text.toHtmlEscaped());
}

void PrintHeading(const QString &text)
{
    const int size = m().PrintFontSize;
    // Two sizes larger in heading style. Afterwards the style goes back to regular, not to
    // whatever style was set before.
    SetPrintFont(QString(), HeadingStyle, size + 2);
    PrintLine(text);
    SetPrintFont(QString(), -1, size);
}

void ClearPageHeaders()
{
    m().PageHeaders.clear();
}

void AddPageHeader(const QString &text)
{
    m().PageHeaders.append(text);
    // Adding a header clears HeadersPrinted, so the next flowed line prints the whole list again,
    // even partway down a page.
    m().HeadersPrinted = false;
}

void PrintPageHeaders()
{
    Module &s = m();
    // Set before the headers are printed, because each header goes through PrintLine, which would
    // otherwise print them again.
    s.HeadersPrinted = true;
    if (s.PageHeaders.isEmpty())
        return;
    SetPrintFont(QString(), HeadingStyle, 0);
    // Room is kept for the headers plus two lines, so the headers are not left alone at the bottom
    // of a page.
    if (Y() + (s.PageHeaders.size() + 2) * s.FitHeight > s.PageBottom)
        NextPage();
    const QStringList headers = s.PageHeaders;
    for (const QString &header : headers)
        PrintLine(header);
    SetPrintFont(QString(), -1, 0);
}

void AddEndFooter(const QString &text)
{
    m().EndFooters.append(text);
}

void PrintEndFooters()
{
    Module &s = m();
    // Room is kept for the footers plus four lines, so they start on a page where they all fit, as
    // far as one page allows.
    if (Y() + (s.EndFooters.size() + 4) * s.FitHeight > s.PageBottom)
        NextPage();
    SetPrintFont(QString(), FooterStyle, 0);
    PrintLine(QString());
    const QStringList footers = s.EndFooters;
    for (const QString &footer : footers)
        PrintLine(footer);
    SetPrintFont(QString(), -1, 0);
}

void AddCreditFooter()
{
    AddEndFooter(CreditSentence());
    for (const QString &line : CreditLines())
        AddEndFooter(line);
}

void BeginLineBlock()
{
    m().BlockMode = true;
}

void EndLineBlock()
{
    Module &s = m();
    s.BlockMode = false;
    // The block and its closing blank line are kept together on one page when they fit. A longer
    // block still breaks inside PrintLine.
    if (Y() + (s.BlockLines.size() + 1) * s.FitHeight > s.PageBottom)
        NextPage();
    const QStringList lines = s.BlockLines;
    for (const QString &line : lines)
        PrintLine(line);
    // BlockMode is already off, so these lines are printed, not collected again.
    PrintLine(QString());
    s.BlockLines.clear();
}

void SetPrintPen(int style, float width, int colour)
{
    doc().setPen(style, Basic::CLng(width), colour);
}

void DrawPrintLine(double x1, double y1, double x2, double y2)
{
    doc().drawLine(Basic::CLng(x1), Basic::CLng(y1), Basic::CLng(x2), Basic::CLng(y2));
}

void PrintDocument()
{
    // Only printer mode sends the document to the printer; preview and HTML runs do not.
    if (m().OutputMode == ToPrinter)
        doc().print();
}

void ShowPrintPreview()
{
    doc().preview();
}

void ShowPrinterSetup()
{
    doc().printerSetup();
}

void ShowWebPreview()
{
    if (PrintWindows *windows = printWindows())
        windows->webPreview(WebPagePath(), doc().ownerWindow());
}

int PageLeft() { return m().PageLeft; }
int PageTop() { return m().PageTop; }
int PageRight() { return m().PageRight; }
int PageBottom() { return m().PageBottom; }
int LineHeight() { return m().LineHeight; }
int FitHeight() { return m().FitHeight; }
int OutputMode() { return m().OutputMode; }

QString WebPagePath()
{
    // With no database open there is no folder for the page, and an AppError is thrown.
    if (!gDatabase)
        throw AppError(ErrorNumber::PathNotFound, Source, QStringLiteral("Path not found"));
    return QDir(gDatabase->DataDir()).filePath(QStringLiteral("web.htm"));
}

QStringList CreditLines()
{
    QString text = UserSettings::Get(UserSettings::Configuration, QStringLiteral("CreditLines"), QString());
    // Example: "A\r\nB\r\n\r\n" becomes ["A", "B"]. Trailing line breaks are dropped, but blank
    // lines between text are kept.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith('\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split('\n');
}

QString CreditSentence()
{
    return QStringLiteral("Produced by ") + AppInfo::Title;
}

}
