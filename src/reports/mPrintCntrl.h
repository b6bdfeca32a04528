#pragma once

#include <QString>
#include <QStringList>

class PrintControl;

// The page layer every report is composed through: the page box inside the
// margins, flowed fixed-width lines with their "abg" metrics, page headers
// repeated on every page, end footers after the last line, line blocks kept
// on one page, page numbers, and in HTML mode an echo of every flowed line
// into the web page. Coordinates are in tenths of a millimetre.
//
// The state lives for the whole run, one document at a time, on the one
// print control of the program.
namespace mPrintCntrl {

enum OutputMode { ToPrinter = 0, ToPreview = 1, ToHtml = 2 };

// The program's print control. The main window makes itself its owner
// window (its caption becomes each document's title) and follows its
// state signal.
PrintControl &spDoc();

void SetPrintMargin(int margin);
void BeginPrintDoc(int mode, int orientation);
void EndPrintDoc();
// An empty name, a size of 0 and a style of 0 keep the current ones; a
// negative style selects the normal style.
void SetPrintFont(const QString &name, int style, int size);
void SetPrintPage(int page);
void NumberPrintPages();

// x = y = 0: a flowed line; otherwise a line positioned at (x, y).
void PrintLine(const QString &text, int x = 0, int y = 0);
void PrintHeading(const QString &text);

void ClearPageHeaders();
void AddPageHeader(const QString &text);
void PrintPageHeaders();
void AddEndFooter(const QString &text);
void PrintEndFooters();
void AddCreditFooter();
void BeginLineBlock();
void EndLineBlock();

void SetPrintPen(int style, float width, int colour);
void DrawPrintLine(double x1, double y1, double x2, double y2);

void PrintDocument();
void ShowPrintPreview();
void ShowPrinterSetup();
void ShowWebPreview();

// The page box and metrics of the current document.
int PageLeft();
int PageTop();
int PageRight();
int PageBottom();
int LineHeight();
int FitHeight();
int OutputMode();

// "web.htm" in the data folder: the page every HTML report writes.
QString WebPagePath();
// The distributor lines printed after the sentence naming the program
// (setting "CreditLines", one line per line; none by default).
QStringList CreditLines();
// The sentence naming the program that opens the credit footer.
QString CreditSentence();

}
