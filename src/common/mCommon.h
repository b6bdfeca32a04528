#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>

#include <functional>

// Plain procedures shared by every part of the programs.
namespace mCommon {

// Busy pointer with a nesting counter: the hourglass shows while the count
// is above zero. The window layer installs the pointer switch; without one
// only the count is kept.
void BusyOn();
void BusyOff();
int BusyDepth();
void SetBusyPointerHook(std::function<void(bool busy)> hook);

// The larger or smaller of two values, returned as given. Numbers (and
// texts that read as numbers) compare by value, other values as texts by
// character code; on a tie the second value wins.
QVariant MaxOf(const QVariant &first, const QVariant &second);
QVariant MinOf(const QVariant &first, const QVariant &second);
inline double MaxOf(double a, double b) { return a > b ? a : b; }
inline double MinOf(double a, double b) { return a < b ? a : b; }
inline int MaxOf(int a, int b) { return a > b ? a : b; }
inline int MinOf(int a, int b) { return a < b ? a : b; }

QString CapitaliseWords(const QString &text);
// Each character lower-cased after a letter (of any alphabet), else
// upper-cased: "SMITH-JONES" gives "Smith-Jones", "ØDEGÅRD" "Ødegård".
QString ProperCase(const QString &text);
QString QuoteTrimmed(const QVariant &value);
QString QuoteString(const QString &text);
QString DoubleAmpersands(QString &text);
// The text cut or filled to `width` characters as a reader counts them
// (never cut inside one), filled with the first character of `fill`.
QString PadTo(const QString &text, int width, const QString &fill);
QString AgeAt(const QString &referenceDate, const QString &dateOfBirth);

// The start-up's fatal report: the message text, and the report itself,
// which shows it and ends the program.
QString FatalErrorText(const AppError &error);
[[noreturn]] void ReportFatalError(const AppError &error);
// How ReportFatalError ends the program (tests replace it).
void SetTerminateHook(std::function<void(int code)> hook);

}
