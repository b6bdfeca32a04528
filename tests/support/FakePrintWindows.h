#pragma once

#include "platform/print/PrintControl.h"
#include "platform/print/PrintWindows.h"

#include <QPrinter>

#include <QStringList>

// Stands in for the preview, printer set-up and web page windows: records
// what was asked, with the pages the preview would have shown.
class FakePrintWindows : public PrintWindows
{
public:
    FakePrintWindows() { installPrintWindows(this); }
    ~FakePrintWindows() override { installPrintWindows(nullptr); }

    void preview(PrintControl &control) override
    {
        asked << QStringLiteral("preview");
        previewedPages = int(control.pages().size());
    }
    bool printerSetup(PrintControl &control) override
    {
        asked << QStringLiteral("setup");
        if (setupAnswer && !setupPdf.isEmpty())
            control.printer().setOutputFileName(setupPdf);
        return setupAnswer;
    }
    void webPreview(const QString &address, QWidget *) override
    {
        asked << QStringLiteral("web");
        webAddress = address;
    }

    QStringList asked;
    int previewedPages = 0;
    bool setupAnswer = true;
    // The PDF file a confirmed set-up sends the printer to, if any.
    QString setupPdf;
    QString webAddress;
};

// The number of pages a PDF file says it holds; -1 when it says nothing.
inline int pdfPageCount(const QByteArray &pdf)
{
    const qsizetype pages = pdf.indexOf("/Type /Pages");
    if (pages < 0)
        return -1;
    const qsizetype count = pdf.indexOf("/Count ", pages);
    if (count < 0)
        return -1;
    qsizetype i = count + 7;
    int n = 0;
    while (i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9')
        n = n * 10 + (pdf[i++] - '0');
    return n;
}
