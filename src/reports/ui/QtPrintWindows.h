#pragma once

#include "platform/print/PrintWindows.h"

// The windows the program installs for its output: Qt's print preview and
// printer dialog on the print control's printer, and the web page preview.
class QtPrintWindows : public PrintWindows
{
public:
    void preview(PrintControl &control) override;
    bool printerSetup(PrintControl &control) override;
    void webPreview(const QString &address, QWidget *owner) override;
};
